/*
 * Scopes the display to the message loop, closing it even when Run throws.
 */
#include "vcl/display/run_windowed.h"

#include "vcl/display/x11_display.h"
#include "vcl/kernel/application.h"

namespace vcl::display {

void RunWindowed(const std::string& displayName) {
  X11Display display(displayName);
  Application->Run();
}

}  // namespace vcl::display
