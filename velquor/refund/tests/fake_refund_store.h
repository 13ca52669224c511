#pragma once
// Test support: the refund local store as the submission and the attachment upload use it. Saved
// applications get record ids 1, 2 ... and are kept; attachment marks are recorded; the last handler is
// whatever the test sets. Queries of the management view answer nothing.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/dwtfgl_dao_intf.h"
#include "rtl/interfaced_object.h"

namespace velquor::testing {

class FakeRefundStore : public rtl::InterfacedObject<host::IDwtfglDAOIntf> {
public:
  bool IsOffsetEnabled() override { return false; }
  int32_t CountApplications(const nlohmann::json&) override { return -1; }
  bool GetApplicationPage(const nlohmann::json&, int32_t, int32_t, nlohmann::json&) override { return false; }
  bool GetStatusQueryLists(nlohmann::json&, nlohmann::json&, const std::string&, int32_t, int32_t) override {
    return false;
  }
  bool SaveStatusResult(const nlohmann::json&) override { return false; }
  bool SaveAccountCorrection(const nlohmann::json&) override { return false; }
  void GetErrorMsg(std::string& text) override { text.clear(); }
  bool GetApplicationDetails(int32_t, nlohmann::json&) override { return false; }
  bool GetLastHandler(std::string&, std::string&, std::string&, std::string&) override { return false; }
  int32_t SaveApplication(const nlohmann::json& form, const nlohmann::json& details, int32_t) override {
    saved.push_back({{"form", form}, {"details", details}});
    return static_cast<int32_t>(saved.size());
  }
  bool SetAttachmentState(int32_t id, const std::string& state, const nlohmann::json& attachments) override {
    marks.push_back({{"id", id}, {"state", state}, {"attachments", attachments}});
    return true;
  }

  std::vector<nlohmann::json> saved;
  std::vector<nlohmann::json> marks;
};

}  // namespace velquor::testing
