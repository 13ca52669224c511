#pragma once
// The company service's questions about its construction projects' insured registrations (参保登记信息),
// the operations of ICompanyService that the registration query asks for. They are offered under an
// interface of their own (filed beside ICompanyService in the service library), so that the company
// service's wide interface stays as the other views know it. GetUnitNumbers and GetLastError keep the
// names the query uses; the company service's own GetUnitNumbers/GetErrorText are other questions.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "host/progress_view_intf.h"
#include "rtl/interface.h"

namespace host {

struct IProjectInsuredRegistrations : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{F7D837F1-9B7D-4B7D-B73F-D008DD66021A}");

  // Refreshes the stored registrations from the tax side; false with GetLastError set.
  virtual bool UpdateInsuredRegistrations(IProgressView* progress, int32_t share, int32_t reserved1,
                                          int32_t reserved2) = 0;
  // The unit numbers of the stored registrations, in order.
  virtual std::vector<std::string> GetUnitNumbers() = 0;
  // Their agency codes and project numbers (JSON arrays of texts); the reserved arguments nil and 0.
  virtual void GetInsuredAgencyCodes(void* reserved, nlohmann::json& codes) = 0;
  virtual void GetInsuredProjectIds(int32_t reserved1, int32_t reserved2, nlohmann::json& ids) = 0;
  // The registrations matching the filter's members "dwbh", "sbjbjgDm", "gcxmId" (each only when given).
  virtual void QueryInsuredRegistrations(const nlohmann::json& filter, nlohmann::json& registrations) = 0;
  // A registration's delays "yqList" and amounts "jeList"; false with the error text.
  virtual bool GetInsuredDetail(const nlohmann::json& registration, nlohmann::json& detail, std::string& error) = 0;
  virtual void GetLastError(std::string& text) = 0;
};

}  // namespace host
