#pragma once
// The unit insurance registrations, an outside component. Conventions in rcsb_mx_intf.h.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "host/progress_view_intf.h"
#include "rtl/interface.h"

namespace host {

struct IDwcbxxService : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{2AB2BCA0-7A14-48B8-8652-A6D069F6B8C3}");

  // One object per registration with "sbjbjgdm" and "dwsbbm"; condition null for all.
  virtual bool GetDwcbxxList(const nlohmann::json* condition, nlohmann::json& list, IProgressView* progress,
                             std::string& error) = 0;
  // The abnormal-household release. Each answers a success flag and leaves its message text. The unit's
  // insurance registrations with the tax side [{"swjgdm", "zgswksMc", "jfrztDm"}]; one registration's
  // insurance rows [{"sbjbjgdm", "dwsbbm"}] and release applications [{"processInsId", "spjg", "spyj",
  // "jcjg", "sbyy", "tjsj"}]; the approver {"swryDm", "gwDm", "swryjgDm", "gwxh"} of {"djxh", "swjgdm"}.
  virtual bool QueryUnitRegistrations(const std::string& djxh, const std::string& swjgDm, nlohmann::json& list,
                                      std::string& message, IProgressView* progress) = 0;
  virtual bool QueryInsuranceInfo(const nlohmann::json& registration, nlohmann::json& list, std::string& message,
                                  IProgressView* progress) = 0;
  virtual bool QueryReleaseRecords(const nlohmann::json& registration, nlohmann::json& list, std::string& message,
                                   IProgressView* progress) = 0;
  virtual bool QueryApprover(const nlohmann::json& condition, nlohmann::json& approver, std::string& message,
                             IProgressView* progress) = 0;
  // Asks for the approval of the applications with these document numbers.
  virtual bool FetchApprovalResults(const nlohmann::json& processInsIds, std::string& message,
                                    IProgressView* progress) = 0;
  // Sends an application; refresh says whether the view should load again after a failure.
  virtual bool SubmitRelease(const nlohmann::json& application, std::string& message, bool& refresh,
                             IProgressView* progress) = 0;
};

}  // namespace host
