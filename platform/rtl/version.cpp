#include "rtl/version.h"

namespace rtl {
std::string Version() { return M7_VERSION; }
}  // namespace rtl
