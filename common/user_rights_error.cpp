/*
 * Asks the service for its error object and returns that object's message, or an empty text when
 * there is none.
 */
#include "common/user_rights_error.h"

#include "common/intf/user_rights_intf.h"
#include "common/service_accessors.h"

namespace common {

std::string UserRightsError() {
  rtl::ComPtr<common::IErrorInfo> error;
  common::GetIUserRightsService()->GetErrorInfo(error);
  return error ? error->GetMessage() : std::string();
}

}  // namespace common
