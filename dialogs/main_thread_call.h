#pragma once
// Form work that must run on the main thread, where every form lives: at once on the main thread,
// otherwise through the main frame (message 1366, sent, so the caller waits for the result).

#include <cstdint>
#include <functional>

#include "rtl/exception.h"

namespace vcl {
class TWinControl;
}

namespace dialogs {

class EMainThreadCallError : public rtl::Exception {
public:
  using rtl::Exception::Exception;
};

// The routine's result; -1 when another thread asks and there is no main frame to run it.
int32_t CallOnMainThread(const std::function<int32_t()>& routine);

// Destroys the windows of the control and its children, the children first, so that no window is left
// to a thread that did not make it.
void DestroyHandles(vcl::TWinControl& control);

}  // namespace dialogs
