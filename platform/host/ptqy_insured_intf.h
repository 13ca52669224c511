#pragma once
// The company service's questions about the platform enterprise's occupational-injury insured
// registrations (参保登记信息), the operations of ICompanyService that the registration query asks for.
// They are offered under an interface of their own (filed beside ICompanyService in the service
// library), so that the company service's wide interface stays as the other views know it. The query
// calls GetPtqyAgencies what the company service offers as GetPtqySbjbjgList.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "host/progress_view_intf.h"
#include "rtl/interface.h"

namespace host {

struct IPtqyInsuredRegistrations : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{F8E08C5B-E2A0-409E-A6BB-898A7089EF48}");

  // The unit numbers under a tax office (valid "Y": the valid registrations only), a JSON array of texts.
  virtual void GetPtqyUnitNumbers(const std::string& zgswjg, const std::string& valid, nlohmann::json& list) = 0;
  // The agency codes of a unit number ("" for every unit), a JSON array of texts.
  virtual void GetPtqyAgencies(const std::string& zgswjg, const std::string& dwbh, nlohmann::json& list) = 0;
  // The registrations matching a unit number and an agency ("" for all): objects with "xzlxDm",
  // "tsdwlbMc", "sssfxzqhMc", "dwbh", "sbjbjgDm" and "zgswjgDm".
  virtual void QueryPtqyInsured(const std::string& zgswjg, const std::string& dwbh, const std::string& sbjbjgDm,
                                nlohmann::json& list) = 0;
  // Refreshes the stored registrations from the tax side; false with GetLastError set.
  virtual bool UpdatePtqyInsured(IProgressView* progress, int32_t share, int32_t reserved1, int32_t reserved2) = 0;
  virtual void GetLastError(std::string& text) = 0;
};

}  // namespace host
