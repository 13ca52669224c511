/*
 * Finds a form export by name among the loaded plug-ins, casts the untyped address to the
 * protocol's function type and calls it with the runtime's application handle. A missing export
 * gives false and a reason; after a call the waiting messages are handled before true is returned.
 */
#include "export_calls.h"

#include "host/main_frame.h"
#include "host/plugin_protocol.h"
#include "vcl/kernel/application.h"

namespace m7host {

namespace {

// Writes why only when the lookup fails, so on success the caller's text stays as it was.
void* FindFormExport(host::HostApplication& application, const std::string& exportName, std::string& why) {
  void* found = application.Runtime().Plugins().FindExport(exportName);
  if (found == nullptr) why = "no loaded plug-in exports " + exportName;
  return found;
}

}  // namespace

bool EmbedExportedView(host::HostApplication& application, const std::string& exportName, std::string& why) {
  // The cast checks nothing: the name must belong to an export with the nine-argument signature.
  auto embed = reinterpret_cast<host::EmbeddedViewProc>(FindFormExport(application, exportName, why));
  if (embed == nullptr) return false;
  // The frame is on screen while a person works in the view: its controls take the focus with their
  // enter and exit events.
  application.MainFrame().Show();
  // The panel is made only once the export is known, so a failed lookup leaves no empty panel in
  // the frame.
  vcl::TWinControl& parent = application.MainFrame().NewClientPanel(exportName);
  embed(static_cast<intptr_t>(application.Runtime().AppHandle()), reinterpret_cast<intptr_t>(&parent), 0, 0, 0, 0,
        0, 0, 0);
  vcl::Application->ProcessMessages();
  return true;
}

bool CallFormExport(host::HostApplication& application, const std::string& exportName, std::string& why) {
  auto call = reinterpret_cast<host::ShowFormProc>(FindFormExport(application, exportName, why));
  if (call == nullptr) return false;
  call(static_cast<intptr_t>(application.Runtime().AppHandle()), 0, 0);
  vcl::Application->ProcessMessages();
  return true;
}

}  // namespace m7host
