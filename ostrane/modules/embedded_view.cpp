/*
 * Hosts a view inside a control supplied by the host, and turns exceptions into log entries at the
 * export boundary.
 */
#include "ostrane/modules/embedded_view.h"

#include <exception>
#include <string>

#include "common/host_protocol.h"
#include "common/log.h"
#include "vcl/controls/form.h"

namespace ostrane {

void EmbedInParent(vcl::TForm& view, vcl::TWinControl& parent) {
  view.SetParent(&parent);
  view.SetBorderStyle(vcl::bsNone);
  view.SetWindowState(vcl::wsMaximized);
  view.SetAlign(vcl::alClient);
  // Shown last, so the window first appears already borderless and filling the parent.
  view.Show();
}

void RunViewExport(const char* name, intptr_t appHandle, intptr_t parent, void (*show)(vcl::TWinControl& parent)) {
  if (parent == 0) return;
  try {
    // Set before show() runs, so the view is built with the host's application handle in place.
    common::HostSetAppHandle(static_cast<win::HWND>(appHandle));
    show(*reinterpret_cast<vcl::TWinControl*>(parent));
  } catch (const std::exception& e) {
    common::LogError(std::string("[") + name + "]" + e.what());
  } catch (...) {
    common::LogError(std::string("[") + name + "] unknown exception");
  }
}

}  // namespace ostrane
