#pragma once
// The employee service's reception queries, an outside component beside the employee service: what the
// tax side received of the employees' insurance information and registrations, queried asynchronously.
// Conventions: sys_param_intf.h.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "rtl/interface.h"

namespace host {

struct IEmployeeReceptionService : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{5D2F8E41-7B3A-4C6E-9A1D-2E8B4F6C0A73}");

  // The reason of the last failed start, poll or download.
  virtual void GetLastError(std::string& message) = 0;
  // A month's insurance reception rows, batch by batch: a start from the time "yyyy-mm-dd hh:nn:ss" and the
  // continuation id ("" at first) gives the handle; a poll answers 0 with the batch {"cbid" (the next
  // continuation id), "cssjc" (the next start time), "cbjfxxList" (rows)}, -1 failed, else not ready.
  virtual bool StartYgcbxxReceptionQuery(std::string& handle, const std::string& startTime,
                                         const std::string& continuation) = 0;
  virtual int32_t PollYgcbxxReceptionQuery(const std::string& handle, nlohmann::json& batch) = 0;
  // The reception of the unit's employee registrations: a query by condition, or {"yblsh"} of an earlier
  // one, gives the handle; a poll answers 0 with the package information {"jcxx": {"count", "yblshList"},
  // "cbxx": {...}}, -1 failed, else not ready; a download gives [{"yblsh", "data": [rows]}] per serial.
  virtual bool StartReceptionQuery(const nlohmann::json& condition, nlohmann::json& handle) = 0;
  virtual int32_t PollReceptionQuery(const nlohmann::json& handle, nlohmann::json& packages) = 0;
  virtual bool DownloadReceptionData(const nlohmann::json& serials, nlohmann::json& packages, void* reserved) = 0;
};

}  // namespace host
