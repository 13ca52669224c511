#pragma once
// A scriptable stand-in for the unit insurance registrations (scenario member "dwcbxxService", out value
// "list"). Every call is recorded. The annual contribution wages' stand-in ("njfgzIntf") is in
// wage_family.h.

#include <memory>

#include <nlohmann/json.hpp>

#include "host/dwcbxx_service_intf.h"
#include "host/scripted/scripted_operations.h"
#include "rtl/interfaced_object.h"

namespace host {

class ScriptedDwcbxx : public rtl::InterfacedObject<IDwcbxxService> {
public:
  // The scenario member's data, which no operation answers from.
  static const std::set<std::string>& DataMembers();
  explicit ScriptedDwcbxx(std::shared_ptr<CallJournal> journal) : script_("IDwcbxxService", journal) {}
  ScriptedOperations& Script() { return script_; }

  bool GetDwcbxxList(const nlohmann::json* condition, nlohmann::json& list, IProgressView* progress,
                     std::string& error) override;
  // dwcbxx_release.cpp: out values "list", "approver", "refresh"; the step's error is the message.
  bool QueryUnitRegistrations(const std::string& djxh, const std::string& swjgDm, nlohmann::json& list,
                              std::string& message, IProgressView* progress) override;
  bool QueryInsuranceInfo(const nlohmann::json& registration, nlohmann::json& list, std::string& message,
                          IProgressView* progress) override;
  bool QueryReleaseRecords(const nlohmann::json& registration, nlohmann::json& list, std::string& message,
                           IProgressView* progress) override;
  bool QueryApprover(const nlohmann::json& condition, nlohmann::json& approver, std::string& message,
                     IProgressView* progress) override;
  bool FetchApprovalResults(const nlohmann::json& processInsIds, std::string& message,
                            IProgressView* progress) override;
  bool SubmitRelease(const nlohmann::json& application, std::string& message, bool& refresh,
                     IProgressView* progress) override;
  // dwcbxx_registrations.cpp: the member's data "registrations" filtered and paged in their order; the
  // export writes one row per registration under a header row into the file's first sheet (or a new
  // one). A scripted step of either operation answers instead (its error the error text).
  void QueryDwcbxx(const std::string& djxh, nlohmann::json& list, std::string& error, int32_t page, int32_t size,
                   const std::string& swjgDm, const std::string& sbjbjgDm, const std::string& dwsbbm) override;
  bool ExportDwcbxx(const std::string& file, const nlohmann::json& list, std::string& error) override;
  void Load(const nlohmann::json& member, const std::string& memberPath);

private:
  // The step's answer with its out value of that name; the message is its error, or its "message" out.
  bool Answered(const char* operation, nlohmann::json arguments, const char* outName, nlohmann::json& value,
                std::string& message);

  ScriptedOperations script_;
  nlohmann::json registrations_ = nlohmann::json::array();
};


}  // namespace host
