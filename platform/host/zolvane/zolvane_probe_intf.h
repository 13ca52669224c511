#pragma once
// What tests and the demo ask of the browser-manager stand-in beyond the manager's own interface: the
// manager answers QueryInterface for IZolvaneProbe, a browser object for IZolvaneBrowserProbe.
//
// The stand-in's page is a model, not a web engine: it remembers its address and the scripts run in it,
// whether it has a leave-page handler ("onbeforeunload"), and whether its own close was redirected to a
// call back. It understands the scripts the system runs by their statements:
//   "onbeforeunload = null"            drops the leave-page handler;
//   "window.top.close=function"        redirects the page's close to external.SyncCallFun("UnLoad","exit");
//   "if (window.top.window.onbeforeunload == null)" asks for the handler: the page calls
//                                      external.SyncCallFun("unLoad", "null" or "have").
// A page call reaches the handler as a synchronous call (kind 10); a finished load raises the title (kind
// 1, "Text" the page's host) and then the load's end (kind 3). Events are posted to the browser's window
// and delivered by its thread's message loop.

#include <cstdint>
#include <string>
#include <vector>

#include "host/zolvane/mutiproc_cef_intf.h"

namespace zolvane {

struct IZolvaneBrowserProbe : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{C4E8A1D2-7F35-4B96-8D0A-E25B9C13F7A6}");

  virtual std::string Url() = 0;                   // the page's address; "" before a navigation
  virtual int32_t NavigationCount() = 0;
  virtual std::vector<std::string> Scripts() = 0;  // every script run, in order
  virtual bool HasLeaveHandler() = 0;
  // The page's own script sets (or drops) a leave-page handler.
  virtual void SetLeaveHandler(bool set) = 0;
  // The page closes itself (window.top.close()): a redirected close calls back, else the browser raises
  // "OnEventWindowClose".
  virtual void ClosePage() = 0;
  // Raises an event as the page would; request receives the request object, whose return text the
  // handler may set.
  virtual void RaiseEvent(const std::string& name, const std::vector<std::string>& arguments, int32_t kind,
                          rtl::ComPtr<ICefRequest>& request) = 0;
  // The server sends the page on to url (an HTTP redirect): the page goes there without asking the
  // before-navigate handler, as a web browser control does not ask it for a redirect.
  virtual void Redirect(const std::string& url) = 0;
};

struct IZolvaneProbe : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{8A3F5E71-0C9B-4D2E-B647-19D0E8C5A2F3}");

  virtual int32_t InitCount() = 0;
  virtual int32_t UninitCount() = 0;
  // "browserId/requestId text" of every asynchronous answer, in order.
  virtual std::vector<std::string> Replies() = 0;
  // Counts and answers back to nothing; the manager's state stays.
  virtual void ResetCounts() = 0;
};

}  // namespace zolvane
