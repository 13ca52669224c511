/*
 * Draws a placeholder for a web page and carries the page's events through the window's message
 * queue. PostDelivery queues a private message, WndProc turns it into one call of the callback set
 * by Attach, so a handler runs from the message loop and not inside the call that raised the
 * event. ShowPage stores the address and repaints, and Paint splits it into its parts.
 */
#include "host/zolvane/cef_browser_view.h"

#include "vcl/graphics/canvas.h"
#include "vcl/kernel/message.h"
#include "win/message_queue.h"

namespace zolvane {

namespace {

constexpr win::UINT kDeliverEvent = 0x0400 + 0x7A1;  // WM_USER based: one posted event of the page
constexpr vcl::TColor kCaptionColour = 0x666666;
constexpr vcl::TColor kAddressColour = 0xF48542;  // the house blue, #4285F4
constexpr vcl::TColor kFrameColour = 0xE3E3E3;
constexpr int kMargin = 24;
constexpr int kLine = 30;

}  // namespace

PageAddress SplitPageAddress(const std::string& url) {
  const std::string address = url.substr(0, url.find_first_of("?#"));
  const size_t schemeEnd = address.find("://");
  if (schemeEnd == std::string::npos) return {"", "", address};
  const size_t hostStart = schemeEnd + 3;
  const size_t pathStart = address.find('/', hostStart);
  PageAddress page{address.substr(0, schemeEnd), address.substr(hostStart, pathStart - hostStart), "/"};
  if (pathStart != std::string::npos) page.path = address.substr(pathStart);
  return page;
}

CefBrowserView::CefBrowserView(vcl::TComponent* owner) : vcl::TCustomControl(owner) {}

CefBrowserView::~CefBrowserView() {
  // Tells the owner that the view is going, so it can drop its pointer; after Detach the callback
  // is empty and nothing is called.
  if (onGone_) onGone_();
}

const vcl::TComponentClass& CefBrowserView::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<CefBrowserView>("TZolvaneBrowserView", &vcl::TCustomControl::StaticClass());
  return cls;
}

void CefBrowserView::Attach(std::function<void()> deliver, std::function<void()> onGone) {
  deliver_ = std::move(deliver);
  onGone_ = std::move(onGone);
}

void CefBrowserView::Detach() {
  deliver_ = nullptr;
  onGone_ = nullptr;
}

void CefBrowserView::ShowPage(const std::string& url) {
  url_ = url;
  Invalidate();
}

void CefBrowserView::PostDelivery() { win::PostMessage(Handle(), kDeliverEvent, 0, 0); }

void CefBrowserView::WndProc(vcl::TMessage& message) {
  if (message.Msg == kDeliverEvent) {
    // A message still queued after Detach finds no callback and is dropped.
    if (deliver_) deliver_();
    return;
  }
  vcl::TCustomControl::WndProc(message);
}

void CefBrowserView::Paint() {
  vcl::TCanvas& canvas = *Canvas();
  canvas.Brush().SetColor(vcl::clWhite);
  canvas.FillRect(ClientRect());
  canvas.Brush().SetColor(kFrameColour);
  canvas.FrameRect(ClientRect());
  // Set after the frame is drawn, because FrameRect needs the solid brush; clear keeps TextOut
  // from filling behind the text.
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
  canvas.Font().SetName("微软雅黑");
  canvas.Font().SetHeight(-14);
  canvas.Font().SetColor(kCaptionColour);
  if (url_.empty()) {
    canvas.TextOut(kMargin, kMargin, "空白页");
    return;
  }
  const PageAddress page = SplitPageAddress(url_);
  canvas.TextOut(kMargin, kMargin, "浏览器替身页面");
  const std::pair<const char*, std::string> lines[] = {{"协议：", page.scheme}, {"主机：", page.host}, {"路径：", page.path}};
  int y = kMargin + kLine + 8;
  for (const auto& [caption, value] : lines) {
    canvas.Font().SetColor(kCaptionColour);
    canvas.TextOut(kMargin, y, caption);
    canvas.Font().SetColor(kAddressColour);
    canvas.TextOut(kMargin + 60, y, value);
    y += kLine;
  }
}

}  // namespace zolvane
