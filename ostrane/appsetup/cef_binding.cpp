/*
 * Shares one browser manager among all windows of the process and counts its users, so that it is
 * shut down only after the last one. TCefUsers does the counting on a manager from Zolvane.dll,
 * while the CallInner functions reach the process's counter through the exports of Ostrane.dll.
 * Each successful Init needs one matching UnInit.
 */
#include "ostrane/appsetup/cef_binding.h"

#include "common/host_window.h"
#include "vcl/kernel/application.h"
#include "win/module.h"
#include "win/path.h"

namespace ostrane {

namespace {

constexpr char kFrameworkFolder[] = "Trevane";

using TGetMutiProcCefInf = void (*)(zolvane::IMutiProcCefInf** manager);
using TInnerInitSubApp = bool (*)(const char* config, zolvane::IMutiProcCefInf** intf);
using TInnerUnInitSubApp = void (*)();

// The addresses of the plug-in's own exports, found once per process; a missing one stays empty.
struct TBoundExports {
  TInnerInitSubApp init = nullptr;
  TInnerUnInitSubApp unInit = nullptr;
};

const TBoundExports& BoundExports() {
  // Runs on the first call only, and its outcome is kept even when nothing was found. The module
  // is never freed, so the addresses stay valid.
  static const TBoundExports exports = [] {
    TBoundExports found;
    const std::string own = win::ExtractFilePath(common::GetModuleFileNameStr()) + "Ostrane.dll";
    if (const win::HMODULE module = win::LoadLibrary(own); module != 0) {
      found.init = win::GetProcAddressAs<TInnerInitSubApp>(module, "InnerInitSubApp");
      found.unInit = win::GetProcAddressAs<TInnerUnInitSubApp>(module, "InnerUnInitSubApp");
    }
    return found;
  }();
  return exports;
}

}  // namespace

rtl::ComPtr<zolvane::IMutiProcCefInf> LoadMutiProcCefInf() {
  // Looked up once as well: if the library is missing on the first call, later calls keep giving
  // null.
  static const TGetMutiProcCefInf getManager = [] {
    const std::string library = win::ExtractFilePath(win::GetModuleFileName(0)) + "Zolvane.dll";
    const win::HMODULE module = win::LoadLibrary(library);
    return module != 0 ? win::GetProcAddressAs<TGetMutiProcCefInf>(module, "GetMutiProcCefInf") : nullptr;
  }();
  rtl::ComPtr<zolvane::IMutiProcCefInf> manager;
  if (getManager != nullptr) getManager(reinterpret_cast<zolvane::IMutiProcCefInf**>(manager.ReleaseAndGetAddressOf()));
  return manager;
}

TCefUsers::TCefUsers(TManagerSource source) : source_(std::move(source)) {}

bool TCefUsers::Init(const std::string& config, rtl::ComPtr<zolvane::IMutiProcCefInf>& intf) {
  intf = nullptr;
  // The manager's Init runs for every user, not just the first. Success is judged afterwards, by
  // asking the source again and checking IsReady.
  if (rtl::ComPtr<zolvane::IMutiProcCefInf> manager = source_()) manager->Init(vcl::Application, kFrameworkFolder, config);
  rtl::ComPtr<zolvane::IMutiProcCefInf> manager = source_();
  if (!manager || !manager->IsReady()) return false;
  ++count_;
  intf = manager;
  return true;
}

void TCefUsers::UnInit() {
  // A surplus call stops here, so the count never drops below 0. After two successful Inits, the
  // first UnInit goes from 2 to 1 and the second reaches 0 and shuts the manager down.
  if (count_ <= 0) return;
  if (--count_ > 0) return;
  if (rtl::ComPtr<zolvane::IMutiProcCefInf> manager = source_()) manager->Uninit();
}

TCefUsers& TCefUsers::Process() {
  static TCefUsers users(LoadMutiProcCefInf);
  return users;
}

bool CallInnerInitSubApp(const std::string& config, rtl::ComPtr<zolvane::IMutiProcCefInf>& intf) {
  intf = nullptr;
  if (BoundExports().init == nullptr) return false;
  // The export hands over a reference that is already counted, and intf takes it on as its own.
  return BoundExports().init(config.c_str(), reinterpret_cast<zolvane::IMutiProcCefInf**>(intf.ReleaseAndGetAddressOf()));
}

void CallInnerUnInitSubApp() {
  if (BoundExports().unInit != nullptr) BoundExports().unInit();
}

}  // namespace ostrane
