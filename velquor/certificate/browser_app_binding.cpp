/*
 * Starts and stops the browser sub-application through a table of functions, taken from
 * Ostrane.dll or set by a caller instead. The library is bound once, at the first use without a
 * replacement, and the outcome is kept, even a failed load. A missing start or stop function gives
 * false, while a missing setup function counts as success.
 */
#include "velquor/certificate/browser_app_binding.h"

#include "common/host_window.h"
#include "win/module.h"
#include "win/path.h"

namespace velquor {

namespace {

using TInnerInitSubApp = bool (*)(const char* config, zolvane::IMutiProcCefInf** intf);
using TInnerUnInitSubApp = void (*)();

TBrowserAppExports BindOstraneExports() {
  TBrowserAppExports bound;
  const std::string library = win::ExtractFilePath(common::GetModuleFileNameStr()) + "Ostrane.dll";
  const win::HMODULE module = win::LoadLibrary(library);
  if (module == 0) return bound;
  if (auto init = win::GetProcAddressAs<TInnerInitSubApp>(module, "InnerInitSubApp")) {
    bound.init = [init](const std::string& config, rtl::ComPtr<zolvane::IMutiProcCefInf>& manager) {
      return init(config.c_str(), reinterpret_cast<zolvane::IMutiProcCefInf**>(manager.ReleaseAndGetAddressOf()));
    };
  }
  if (auto unInit = win::GetProcAddressAs<TInnerUnInitSubApp>(module, "InnerUnInitSubApp")) bound.unInit = unInit;
  return bound;
}

TBrowserAppExports& Replaced() {
  static TBrowserAppExports replaced;
  return replaced;
}

const TBrowserAppExports& Exports() {
  // One function set replaces the whole table: with only init given, StopBrowserApp returns false
  // and does not turn to the library.
  if (Replaced().init || Replaced().unInit || Replaced().setup) return Replaced();
  static const TBrowserAppExports bound = BindOstraneExports();
  return bound;
}

}  // namespace

bool StartBrowserApp(const std::string& config, rtl::ComPtr<zolvane::IMutiProcCefInf>& manager) {
  manager = nullptr;
  if (!Exports().init || !Exports().init(config, manager)) {
    manager = nullptr;
    return false;
  }
  // An init that reports success but hands over no interface still counts as a failed start.
  return manager != nullptr;
}

bool StopBrowserApp() {
  if (!Exports().unInit) return false;
  Exports().unInit();
  return true;
}

bool EnsureBrowserRuntime() { return !Exports().setup || Exports().setup(); }

void SetBrowserAppExports(TBrowserAppExports exports) { Replaced() = std::move(exports); }

}  // namespace velquor
