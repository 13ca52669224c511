#pragma once
// The base form of every business view. InternalViewCenter creates a view from the host's menu code and
// parameter text and hands its window to the host, which embeds it in a window of its own:
//   0x8301 host -> view  WParam: null or a ViewSize to take; LParam: the host window. The view moves into
//                        the host window, shows, fills it, and posts 0x8302 (LParam: its new window) to
//                        the host window when its window changed on the way.
//   0x8303 view -> host  sent when the view closes; WParam: the close action (0 none, 1 hide, 2 free,
//                        3 minimise).
//   0x8305 host -> view  may the view close? LParam: the address of a one-byte answer (1 yes, 0 no).

#include <cstdint>
#include <string>

#include "rtl/class_ref.h"
#include "vcl/controls/form.h"

namespace velquor {

constexpr win::UINT kEmbedViewMessage = 0x8301;
constexpr win::UINT kViewHandleChangedMessage = 0x8302;
constexpr win::UINT kViewClosedMessage = 0x8303;
constexpr win::UINT kCanCloseViewMessage = 0x8305;

// What WParam of 0x8301 points to.
struct ViewSize {
  int32_t width;
  int32_t height;
};

class Tfrm_ViewBase;
// View classes make views from an owner and the host's parameter text.
using TViewClass = rtl::TypedClassRef<Tfrm_ViewBase, vcl::TComponent*, const std::string&>;

template <class T>
TViewClass MakeViewClass(std::string name, const rtl::ClassRef* parent) {
  return TViewClass(std::move(name), parent, [](vcl::TComponent* owner, const std::string& params) -> Tfrm_ViewBase* {
    return vcl::Create<T>(owner, params);
  });
}

class Tfrm_ViewBase : public vcl::TForm {
public:
  // The host window before any embedding.
  static constexpr win::HWND kNoHostWindow = static_cast<win::HWND>(-1);

  explicit Tfrm_ViewBase(vcl::TComponent* owner);
  // The parameter text is stored before anything else, so that the layout and OnCreate see it.
  Tfrm_ViewBase(vcl::TComponent* owner, const std::string& params);

  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // Whether the view may close; the base answers yes. Views that override it call it first and may then
  // turn the answer to no (after asking whether to drop unsaved data, say).
  virtual void CanCloseQuery(vcl::TObject* sender, bool& canClose);

  // The form's close handler: tells the host window that the view closes.
  void FormClose(vcl::TObject* sender, vcl::TCloseAction& action);

  void WndProc(vcl::TMessage& message) override;

  win::HWND HostWindow() const { return hostWindow_; }
  const std::string& Params() const { return params_; }

protected:
  // With the plug-in's own classes (form_classes.h).
  void LoadLayout() override;

private:
  void Embed(win::HWND hostWindow, const ViewSize* size);
  void ResizeWindow(int width, int height);

  std::string params_;
  win::HWND hostWindow_ = kNoHostWindow;
};

}  // namespace velquor
