#pragma once
// The stand-in browser's window inside its parent: it draws the page's scheme, host and path (never the
// query) and delivers the browser's posted events on its thread.

#include <functional>
#include <string>

#include "vcl/controls/custom_control.h"

namespace zolvane {

class CefBrowserView : public vcl::TCustomControl {
public:
  explicit CefBrowserView(vcl::TComponent* owner);
  ~CefBrowserView() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // Called for every posted event when the message loop reaches it; onGone when the view is freed.
  void Attach(std::function<void()> deliver, std::function<void()> onGone);
  void Detach();
  void ShowPage(const std::string& url);
  // Posts one delivery to this window's queue.
  void PostDelivery();

protected:
  void Paint() override;
  void WndProc(vcl::TMessage& message) override;

private:
  std::function<void()> deliver_;
  std::function<void()> onGone_;
  std::string url_;
};

// "https://host/path?query" -> {"https", "host", "/path"}; a text without "://" is all path.
struct PageAddress {
  std::string scheme;
  std::string host;
  std::string path;
};
PageAddress SplitPageAddress(const std::string& url);

}  // namespace zolvane
