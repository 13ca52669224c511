#pragma once
// The host's side of its view centre: the library file libpravik.so in the application folder, opened
// once, and its export DKDJViewCenter (view_protocol.h).

#include <memory>
#include <string>

#include "host/plugin_library.h"
#include "host/view_protocol.h"

namespace host {

inline constexpr char kViewCenterFile[] = "libpravik.so";

class ViewCenter {
public:
  // Null with the reason in error when the file cannot be opened or lacks the export.
  static std::unique_ptr<ViewCenter> Open(const std::string& folder, std::string& error);

  // The window of a new view for the code, or kNoView.
  win::HWND ViewFor(win::HWND frame, const std::string& code, const std::string& params) const;

private:
  ViewCenter(std::unique_ptr<PluginLibrary> library, ViewCenterProc viewCenter);

  std::unique_ptr<PluginLibrary> library_;
  ViewCenterProc viewCenter_;
};

}  // namespace host
