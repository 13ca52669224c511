// ShowZxzxWeb: the online consultation or the intelligent Q&A for the current company, on the main thread.

#include <exception>
#include <string>
#include <type_traits>

#include "common/log.h"
#include "host/plugin_protocol.h"
#include "ostrane/appsetup/zxzx_web.h"

namespace {

std::string TextOrEmpty(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

// isM7: a Boolean passed as an integer; the texts are zero-terminated. No exception leaves the call.
extern "C" M7_EXPORT void ShowZxzxWeb(int32_t isM7, const char* navigationId, const char* unitName,
                                      const char* unitId, const char* position) {
  try {
    ostrane::zxzx::ShowZxzxWeb(isM7 != 0, TextOrEmpty(navigationId), TextOrEmpty(unitName), TextOrEmpty(unitId),
                               TextOrEmpty(position));
  } catch (const std::exception& e) {
    common::LogError(std::string("[ShowZxzxWeb]") + e.what());
  } catch (...) {
    common::LogError("[ShowZxzxWeb]");
  }
}

// The callers bind the entry through this type.
static_assert(std::is_same_v<decltype(&ShowZxzxWeb), host::ShowZxzxWebProc>);
