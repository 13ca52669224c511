#pragma once
// A person's session on the desktop (--window): the main frame fills the screen's work area with the
// navigation of the menu down its left side, through which the person opens views as the host's menu
// does, and the messages and X events are handled until the person closes the frame: asked whether to
// leave, then every open view asked and closed.

#include <functional>
#include <string>

#include "host/host_application.h"

namespace m7host {

using SayLine = std::function<void(const std::string&)>;

// open: opens a function's view ("M7300-01-04-01-00") as the host's menu does.
void WorkInWindow(host::HostApplication& application, std::function<void(const std::string& funcCode)> open,
                  const SayLine& say);

}  // namespace m7host
