#pragma once
// The refund local store (dwtfgl_dao_intf.h) as a table of our own, "sb_dwtfsqb", in the current
// company's database, reached through the host's named connection. Statements bind every value.
//
// Seeding (scenario member "refundStore"): {"offsetEnabled": flag, "applications": [rows]}, a row being an
// application object that may carry "hyzt", "tfzt", "fbzl", "fbzlscbz" and its detail rows under
// "sbftfmxGrid". The rows go into the company's table at the store's first use with a company current,
// once, and only into a table that holds no application yet.

#include <functional>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "host/db_mechanism_intf.h"
#include "host/dwtfgl_dao_intf.h"
#include "rtl/interfaced_object.h"

namespace host {

class RefundStore : public rtl::InterfacedObject<IDwtfglDAOIntf> {
public:
  // The named connection on the current company's file; null while no company is current.
  using ConnectionSource = std::function<rtl::ComPtr<IDBMechanism>()>;

  explicit RefundStore(ConnectionSource connection) : connection_(std::move(connection)) {}

  // rtl::Exception naming the member when it has the wrong type.
  void Load(const nlohmann::json& member, const std::string& path);

  bool IsOffsetEnabled() override;
  int32_t CountApplications(const nlohmann::json& query) override;
  bool GetApplicationPage(const nlohmann::json& query, int32_t page, int32_t pageSize, nlohmann::json& rows) override;
  bool GetStatusQueryLists(nlohmann::json& gzlList, nlohmann::json& jblList, const std::string& jfrlxDm, int32_t tflx,
                           int32_t scope) override;
  bool SaveStatusResult(const nlohmann::json& result) override;
  bool SaveAccountCorrection(const nlohmann::json& account) override;
  void GetErrorMsg(std::string& text) override;
  bool GetApplicationDetails(int32_t id, nlohmann::json& details) override;
  bool GetLastHandler(std::string& name, std::string& idType, std::string& idNumber, std::string& phone) override;
  int32_t SaveApplication(const nlohmann::json& form, const nlohmann::json& details, int32_t reserved) override;
  bool SetAttachmentState(int32_t id, const std::string& state, const nlohmann::json& attachments) override;

private:
  // The connection, with the seed rows written on first use; EDatabaseError without a company.
  rtl::ComPtr<IDBMechanism> Connection();
  void WriteSeeds(IDBMechanism& connection);
  // Runs an operation; an exception becomes the error text and the fallback answer.
  template <class Result, class Action>
  Result Guarded(Result fallback, Action&& action);
  // The stored row of an application, null when there is none.
  nlohmann::json StoredRow(IDBMechanism& connection, const char* where, const SqlValue& key);
  void UpdateRow(IDBMechanism& connection, const nlohmann::json& row);

  ConnectionSource connection_;
  std::mutex mutex_;
  std::string error_;
  bool offsetEnabled_ = true;
  nlohmann::json seeds_ = nlohmann::json::array();
  bool seeded_ = false;
};

}  // namespace host
