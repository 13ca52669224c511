#pragma once
// Zolvane, the multi-process browser manager, as the plug-ins reach it: its export
//   extern "C" void GetMutiProcCefInf(zolvane::IMutiProcCefInf** manager);
// stores the process's one manager in *manager with a reference added for the caller, the same object on
// every call. Operations are declared at their positions (counted after the three reference-counting
// operations); positions 8, 10, 11, 13 and 14 are the manager's own, which the system does not call.
// Texts are UTF-8.

#include <cstdint>
#include <functional>
#include <string>

#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace vcl {
class TApplication;
class TComponent;
class TWinControl;
}  // namespace vcl

namespace zolvane {

// An event of a browser, or a call of its page (external.SyncCallFun(name, argument) and the like).
struct ICefRequest : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{6B0E2C57-3D41-4F8A-9E26-1C7A5B93D04E}");

  virtual int32_t ArgumentCount() = 0;                          // 4
  virtual std::string Argument(int32_t index) = 0;              // 5 "" outside the arguments
  virtual std::string Property(const std::string& name) = 0;    // 6 "Text": the page's title; "Url": the
                                                                //   page's address; "" for others
  virtual int64_t BrowserId() = 0;                              // 7 the two identifiers an asynchronous
  virtual int64_t RequestId() = 0;                              // 8 answer names
  virtual void SetReturnText(const std::string& text) = 0;      // 9 what a synchronous call returns
  virtual std::string ReturnText() = 0;                         // 10
};

// Event kinds the manager raises.
inline constexpr int32_t kEventTitle = 1;       // the page's title changed (property "Text")
inline constexpr int32_t kEventLoadEnd = 3;     // a page finished loading
inline constexpr int32_t kEventAsyncCall = 9;   // a page call that is answered through the replier
inline constexpr int32_t kEventSyncCall = 10;   // a page call that waits for its return text

// Called on the thread that created the browser (the main thread).
using TCefBrowserEvent = std::function<void(ICefRequest* request, const std::string& name, int32_t kind)>;

// Answers a page's asynchronous call.
struct ICefReplier : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{2F7C61A0-8B4D-4E53-A1C9-57E0D3B6F812}");

  virtual void Reply(int64_t browserId, int64_t requestId, const std::string& text) = 0;  // 4
};

// What the browser object returned by CreateBrowser offers.
struct ICefBrowserNavigator : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{D115610B-FD2E-4A24-96F4-06AB45136A5F}");

  virtual void Navigate(const std::string& url) = 0;  // 4
};

struct IMutiProcCefInf : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{A9D2744B-184E-402D-944F-F2F59D604537}");

  // Starts the manager with the framework folder word ("Trevane") and the JSON configuration; every call
  // starts it again. A configuration that is no JSON object, or that asks for a remote debugging port, leaves
  // the manager not ready.
  virtual void Init(vcl::TApplication* application, const std::string& frameworkFolder,
                    const std::string& config) = 0;  // 4
  virtual bool IsReady() = 0;                        // 5
  // Shuts the manager down; browsers made before stay but show no page.
  virtual void Uninit() = 0;                         // 6
  // A browser filling parent; the caller owns the object (its last reference frees the browser). Null
  // while the manager is not ready.
  virtual void CreateBrowser(vcl::TWinControl* parent, vcl::TComponent* owner, int32_t reserved1,
                             int32_t reserved2, TCefBrowserEvent handler, int32_t reserved3,
                             rtl::ComPtr<rtl::IInterface>& browser) = 0;  // 7
  virtual int32_t BrowserCount() = 0;                                     // 8 browsers alive
  virtual void GetReplier(rtl::ComPtr<ICefReplier>& replier) = 0;        // 9
  virtual void GetFrameworkFolder(std::string& folder) = 0;               // 10 as Init was given it
  virtual void GetConfig(std::string& config) = 0;                        // 11 as Init was given it
  virtual void ExecuteScript(rtl::IInterface* browser, const std::string& script) = 0;  // 12
  virtual bool IsStarted() = 0;                                           // 13 Init made, no Uninit since
  virtual void GetVersion(std::string& version) = 0;                      // 14 the run time's version
};

}  // namespace zolvane
