#include "common/common_utils.h"

#include "common/service_accessors.h"
#include "rtl/exception.h"
#include "rtl/strings.h"

namespace common {

bool TCommonUtils::ContainsCode(std::string_view code) {
  try {
    rtl::ComPtr<IKjywrInfo> company = GetIKjywrInfo();
    return company != nullptr && rtl::Pos(code, company->GetJfrlx()) > 0;
  } catch (const rtl::Exception&) {
    // A view asking before the services are up gets "no" rather than an error.
    return false;
  }
}

}  // namespace common
