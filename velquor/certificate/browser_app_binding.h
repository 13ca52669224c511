#pragma once
// The browser application of the web views, reached through the base-views plug-in's exports
// "InnerInitSubApp" and "InnerUnInitSubApp", bound by name from "Ostrane.dll" in this plug-in's folder once
// per process. "SetupCef" stays unbound: the start-up sets the run time up, and an unbound set-up counts as
// done. Main thread only.

#include <functional>
#include <string>

#include "host/zolvane/mutiproc_cef_intf.h"
#include "rtl/com_ptr.h"

namespace velquor {

struct TBrowserAppExports {
  std::function<bool(const std::string& config, rtl::ComPtr<zolvane::IMutiProcCefInf>& manager)> init;
  std::function<void()> unInit;
  std::function<bool()> setup;
};

// "InnerInitSubApp": true with the manager; false (no manager) when it fails or is unbound.
bool StartBrowserApp(const std::string& config, rtl::ComPtr<zolvane::IMutiProcCefInf>& manager);
// "InnerUnInitSubApp": false when unbound.
bool StopBrowserApp();
// "SetupCef": true when unbound.
bool EnsureBrowserRuntime();

// Tests stand in for the base-views plug-in; an empty table goes back to the bound exports.
void SetBrowserAppExports(TBrowserAppExports exports);

}  // namespace velquor
