#pragma once
// Test support: a view as the business-views plug-in makes them, following the view protocol from the
// view's side (view_protocol.h): embedding re-parents, shows and fits it and reports a new handle; the
// close query asks canClose; closing sends its close action to the host window. It paints itself in its
// colour, and clicking its mark control (named "pbxMark") turns it to kClickedColor.

#include <functional>
#include <string>

#include "host/view_protocol.h"
#include "vcl/controls/custom_control.h"
#include "vcl/controls/form.h"
#include "win/message_queue.h"
#include "win/window.h"

namespace host::testing {

inline constexpr vcl::TColor kViewColor = 0x3399FF;     // orange
inline constexpr vcl::TColor kClickedColor = 0x33CC33;  // green

class TTestView : public vcl::TForm {
public:
  explicit TTestView(vcl::TComponent* owner, std::string params = "") : vcl::TForm(owner), params(std::move(params)) {
    SetBorderStyle(vcl::bsNone);
    SetColor(kViewColor);
    SetBounds(0, 0, 657, 540);
    auto* mark = vcl::Create<vcl::TPaintBox>(this);
    mark->SetName("pbxMark");
    mark->SetBounds(10, 10, 40, 40);
    mark->SetParent(this);
    mark->OnClick = [this](vcl::TObject*) { SetColor(kClickedColor); };
    OnClose = [this](vcl::TObject*, vcl::TCloseAction& action) {
      action = closeAction;
      if (win::IsWindow(hostWindow)) win::SendMessage(hostWindow, kViewClosedMessage, action, 0);
    };
  }

  static const vcl::TComponentClass& StaticClass() {
    static const vcl::TComponentClass cls =
        vcl::MakeComponentClass<TTestView>("TTestView", &vcl::TForm::StaticClass());
    return cls;
  }
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void WndProc(vcl::TMessage& message) override {
    if (message.Msg == kViewEmbedMessage) {
      Embed(static_cast<win::HWND>(message.LParam), reinterpret_cast<const ViewSize*>(message.WParam));
      return;
    }
    if (message.Msg == kViewCanCloseMessage) {
      *reinterpret_cast<uint8_t*>(message.LParam) = !canClose || canClose() ? 1 : 0;
      return;
    }
    vcl::TForm::WndProc(message);
  }

  std::string params;
  win::HWND hostWindow = static_cast<win::HWND>(-1);
  ViewSize sizeGiven{0, 0};
  std::function<bool()> canClose;  // none: yes
  vcl::TCloseAction closeAction = vcl::caFree;

private:
  void Embed(win::HWND host, const ViewSize* size) {
    hostWindow = host;
    win::HWND before = Handle();
    SetParentWindow(host);
    if (size != nullptr) {
      sizeGiven = *size;
      SetBounds(0, 0, size->width, size->height);
    }
    HandleNeeded();  // its new window sized before it shows, as the business views' windows are
    Show();
    win::RECT rect{};
    if (win::GetWindowRect(host, &rect)) SetBounds(0, 0, rect.right - rect.left, rect.bottom - rect.top);
    if (Handle() != before && win::IsWindow(host)) {
      win::PostMessage(host, kViewHandleMessage, 0, static_cast<win::LPARAM>(Handle()));
    }
  }
};

}  // namespace host::testing
