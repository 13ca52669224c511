/*
 * Reads the manager's last error through the shared LastErrorText helper.
 */
#include "velquor/declaration/fpsb/fpsb_manager_error.h"

#include "velquor/core/last_error_text.h"

namespace velquor {

std::string FpsbManagerError(host::IFpsbIntf& manager) { return LastErrorText(manager); }

}  // namespace velquor
