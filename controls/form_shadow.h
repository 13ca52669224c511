#pragma once
// TFormShadow: a soft drop shadow around a borderless form. The shadow is a window of its own, 16 pixels
// larger than the form on every side, kept directly behind the form and moved, resized, shown and hidden
// with it. It follows the form by sitting in front of the form's window procedure while attached. One
// timer serves in turn the deferred show (20 ms after switching on), the copy of the form's image into
// the shadow's interior (200 ms after a build) and a watchdog (every 5 s) that hides the shadow of a form
// that went away.

#include <cstdint>

#include "vcl/controls/form.h"
#include "vcl/graphics/surface.h"
#include "vcl/kernel/timer.h"
#include "vcl/controls/win_control.h"
#include "win/region.h"
#include "win/window.h"
#include "win/window_class.h"

namespace controls {

class TFormShadow : public vcl::TWinControl {
public:
  static constexpr int kMargin = 16;  // shadow on each side of the form

  explicit TFormShadow(vcl::TComponent* owner);
  ~TFormShadow() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  vcl::TCustomForm* Form() const { return form_; }
  virtual void SetForm(vcl::TCustomForm* form);
  bool ShadowVisible() const { return wanted_; }
  // On takes effect 20 ms later, through the message loop; off at once.
  virtual void SetShadowVisible(bool value);
  int Offset() const { return offset_; }
  virtual void SetOffset(int value);
  vcl::TColor ShadowColor() const { return shadowColor_; }
  virtual void SetShadowColor(vcl::TColor value);
  int BlurCount() const { return blurCount_; }
  virtual void SetBlurCount(int value) { blurCount_ = value; }
  // Makes window the owner of the shadow and of the form, so that both stay above it.
  void SetOwnerWindow(win::HWND window);

  // The premultiplied shadow picture, (form width + 32) x (form height + 32) once built.
  const vcl::Surface& Picture() const { return picture_; }
  // Whether the shadow window is on screen.
  bool ShadowShowing();
  bool Active() const { return active_; }

protected:
  void CreateParams(vcl::TCreateParams& params) override;
  void WndProc(vcl::TMessage& message) override;
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;
  virtual void FormWndProc(vcl::TMessage& message);
  virtual void FormSized(vcl::TMessage& message);
  virtual void BuildShadow(int width, int height);
  // For a form whose window region is not a plain rectangle: the shadow follows the region's outline.
  virtual void BuildRegionShadow(int width, int height);
  virtual void BlurBitmap(vcl::Surface& bitmap, int passes);
  virtual void UpdateFormFrame(win::UINT flags);
  virtual void ShowTimer();
  virtual void RefreshTimer();
  virtual void CopyFormImage();
  virtual void ScheduleRefresh();

private:
  friend win::LRESULT ShadowHookProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
  void Detach();
  win::LRESULT PassOn(const vcl::TMessage& message);
  void HandleFormMessage(vcl::TMessage& message);
  bool FormShowing() const;
  bool FormInNormalState() const;
  void PositionChanging(const win::WINDOWPOS& pos);
  void PositionChanged(const win::WINDOWPOS& pos);
  void PlaceShadow(bool show);
  void PlaceAt(int x, int y);
  void Watchdog();
  void SetTimer(unsigned interval, void (TFormShadow::*handler)());
  void BuildTemplate();
  void ShadeBorderZone(vcl::Surface& bitmap) const;
  uint32_t ShadePixel(uint8_t grey) const;
  bool Buildable(int width, int height);
  bool InRegion(int x, int y) const { return win::PtInRegion(region_, x - kMargin, y - kMargin); }

  vcl::TCustomForm* form_ = nullptr;
  win::HWND formHandle_ = 0;
  win::WNDPROC savedProc_ = nullptr;
  bool watching_ = false;
  bool active_ = false;
  bool wanted_ = false;
  int offset_ = 0;
  vcl::TColor shadowColor_ = vcl::clBlack;
  int blurCount_ = 2;
  win::UINT posFlags_ = win::SWP_SHOWWINDOW;
  bool dirty_ = true;
  win::HRGN region_ = 0;  // the form's window region, read at each build
  bool regionMode_ = false;
  int builtWidth_ = 0, builtHeight_ = 0;
  vcl::Surface template_;
  vcl::Surface picture_;
  vcl::Surface formImage_;
  vcl::TTimer* timer_ = nullptr;
};

}  // namespace controls
