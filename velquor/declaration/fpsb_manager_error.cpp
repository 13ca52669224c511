/*
 * Fetches the manager's last error as text, or an empty text without an error object.
 */
#include "velquor/declaration/fpsb_manager_error.h"

namespace velquor {

std::string FpsbManagerError(host::IFpsbIntf& manager) {
  rtl::ComPtr<host::IHostError> error;
  manager.GetLastError(error);
  std::string text;
  if (error != nullptr) error->GetText(text);
  return text;
}

}  // namespace velquor
