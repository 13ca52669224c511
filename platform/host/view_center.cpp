/*
 * Loads the view centre's library, looks up its export and forwards requests for views to it.
 */
#include "host/view_center.h"

#include "win/path.h"

namespace host {

std::unique_ptr<ViewCenter> ViewCenter::Open(const std::string& folder, std::string& error) {
  auto library = PluginLibrary::Open(win::IncludeTrailingPathDelimiter(folder) + kViewCenterFile, error);
  if (library == nullptr) return nullptr;
  auto viewCenter = reinterpret_cast<ViewCenterProc>(library->Symbol(kViewCenterExport));
  if (viewCenter == nullptr) {
    error = library->Path() + " lacks the export " + kViewCenterExport;
    return nullptr;
  }
  // The constructor is private, which rules out std::make_unique here. The object keeps the
  // library together with the pointer because the pointer leads into the library's code.
  return std::unique_ptr<ViewCenter>(new ViewCenter(std::move(library), viewCenter));
}

ViewCenter::ViewCenter(std::unique_ptr<PluginLibrary> library, ViewCenterProc viewCenter)
    : library_(std::move(library)), viewCenter_(viewCenter) {}

win::HWND ViewCenter::ViewFor(win::HWND frame, const std::string& code, const std::string& params) const {
  return viewCenter_(static_cast<intptr_t>(frame), code.c_str(), params.c_str());
}

}  // namespace host
