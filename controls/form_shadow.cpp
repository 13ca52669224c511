#include "controls/form_shadow.h"

#include <algorithm>
#include <map>

#include "vcl/message.h"
#include "win/messages.h"
#include "win/window.h"

namespace controls {

namespace {

constexpr int kTemplateSize = 135;
constexpr int kCorner = 32;
constexpr int kMiddle = 65;
constexpr win::DWORD kExNoActivate = 0x08000000;
constexpr win::LRESULT kHitTransparent = -1;

// The hooked form windows and the shadow that watches each.
std::map<win::HWND, TFormShadow*>& Hooks() {
  static std::map<win::HWND, TFormShadow*> hooks;
  return hooks;
}

uint8_t Multiply(int component, int alpha) { return static_cast<uint8_t>(component * alpha / 255); }

uint8_t Grey(uint32_t argb) { return argb & 0xFF; }

}  // namespace

win::LRESULT ShadowHookProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
  auto it = Hooks().find(hwnd);
  if (it == Hooks().end()) return win::DefWindowProc(hwnd, msg, wParam, lParam);
  vcl::TMessage message{msg, wParam, lParam, 0};
  it->second->FormWndProc(message);
  return message.Result;
}

TFormShadow::TFormShadow(vcl::TComponent* owner) : vcl::TWinControl(owner) { SetVisible(false); }

TFormShadow::~TFormShadow() { Detach(); }

const vcl::TComponentClass& TFormShadow::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFormShadow>("TFormShadow", &vcl::TWinControl::StaticClass());
  return cls;
}

void TFormShadow::CreateParams(vcl::TCreateParams& params) {
  vcl::TWinControl::CreateParams(params);
  params.Style = win::WS_POPUP;
  params.ExStyle = kExNoActivate | win::WS_EX_LAYERED | win::WS_EX_TOOLWINDOW;
  params.WndParent = 0;
  params.X = -1000;
  params.Y = 0;
  params.Width = 0;
  params.Height = 0;
}

void TFormShadow::WndProc(vcl::TMessage& message) {
  if (message.Msg == win::WM_NCHITTEST) {
    message.Result = kHitTransparent;  // the pointer falls through to what lies below
    return;
  }
  vcl::TWinControl::WndProc(message);
}

void TFormShadow::SetForm(vcl::TCustomForm* form) {
  if (form == form_) return;
  Detach();
  form_ = form;
  if (form) {
    formHandle_ = form->Handle();
    savedProc_ = reinterpret_cast<win::WNDPROC>(
        win::SetWindowLongPtr(formHandle_, win::GWLP_WNDPROC, reinterpret_cast<win::LONG_PTR>(&ShadowHookProc)));
    Hooks()[formHandle_] = this;
    form->FreeNotification(this);
  }
  builtWidth_ = builtHeight_ = 0;  // the picture is rebuilt for the new form
}

void TFormShadow::Detach() {
  if (!form_) return;
  if (savedProc_ && win::IsWindow(formHandle_)) {
    win::SetWindowLongPtr(formHandle_, win::GWLP_WNDPROC, reinterpret_cast<win::LONG_PTR>(savedProc_));
  }
  Hooks().erase(formHandle_);
  form_->RemoveFreeNotification(this);
  form_ = nullptr;
  formHandle_ = 0;
  savedProc_ = nullptr;
}

void TFormShadow::Notification(vcl::TComponent* component, vcl::TOperation operation) {
  vcl::TWinControl::Notification(component, operation);
  if (operation == vcl::opRemove && component == form_) {
    PlaceShadow(false);
    Detach();
  }
}

void TFormShadow::SetShadowVisible(bool value) {
  if (value == wanted_) return;
  wanted_ = value;
  active_ = value;
  if (!value || !FormShowing()) {
    PlaceShadow(false);
    return;
  }
  vcl::TRect r = form_->BoundsRect();
  BuildShadow(r.Right - r.Left, r.Bottom - r.Top);
  PlaceAt(r.Left, r.Top);
  PlaceShadow(true);
}

void TFormShadow::SetOffset(int value) {
  offset_ = value;
  if (active_ && FormShowing()) PlaceAt(form_->Left(), form_->Top());
}

void TFormShadow::SetShadowColor(vcl::TColor value) {
  if (value == shadowColor_) return;
  shadowColor_ = value;
  template_ = vcl::Surface();
  builtWidth_ = builtHeight_ = 0;
}

bool TFormShadow::FormShowing() const {
  return form_ && !form_->Parent() && formHandle_ && win::IsWindowVisible(formHandle_) &&
         !win::IsIconic(formHandle_) && !win::IsZoomed(formHandle_);
}

bool TFormShadow::ShadowShowing() { return HandleAllocated() && win::IsWindowVisible(Handle()); }

void TFormShadow::FormWndProc(vcl::TMessage& message) {
  win::HWND hwnd = formHandle_;
  message.Result = win::CallWindowProc(savedProc_, hwnd, message.Msg, message.WParam, message.LParam);
  if (!active_ || !form_) return;
  switch (message.Msg) {
    case win::WM_DESTROY: PlaceShadow(false); break;
    case win::WM_SIZE: PlaceShadow(message.WParam == win::SIZE_RESTORED && FormShowing()); break;
    case win::WM_SHOWWINDOW: PlaceShadow(message.WParam != 0 && !form_->Parent()); break;
    case win::WM_WINDOWPOSCHANGED:
      if (FormShowing()) {
        FormPositionChanged(*reinterpret_cast<const win::WINDOWPOS*>(message.LParam));
      } else {
        PlaceShadow(false);
      }
      break;
    default: break;
  }
}

// A move only moves the picture; a new size rebuilds it first.
void TFormShadow::FormPositionChanged(const win::WINDOWPOS& pos) {
  vcl::TRect r = form_->BoundsRect();
  int width = r.Right - r.Left, height = r.Bottom - r.Top;
  if (width != builtWidth_ || height != builtHeight_) BuildShadow(width, height);
  PlaceAt(pos.flags & win::SWP_NOMOVE ? r.Left : pos.x, pos.flags & win::SWP_NOMOVE ? r.Top : pos.y);
  PlaceShadow(true);
}

void TFormShadow::PlaceShadow(bool show) {
  if (!HandleAllocated() && !show) return;
  win::HWND own = Handle();
  if (show && formHandle_ && !picture_.Empty()) {
    win::SetWindowPos(own, formHandle_, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
    win::ShowWindow(own, win::SW_SHOWNA);
  } else {
    win::ShowWindow(own, win::SW_HIDE);
  }
}

void TFormShadow::PlaceAt(int x, int y) {
  win::SetWindowPos(Handle(), formHandle_, x + offset_ - kMargin, y + offset_ - kMargin, picture_.Width(),
                    picture_.Height(), win::SWP_NOACTIVATE);
}

void TFormShadow::BlurBitmap(vcl::Surface& bitmap, int passes) {
  int w = bitmap.Width(), h = bitmap.Height();
  auto at = [&](int x, int y) { return bitmap.Argb(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1)); };
  for (int radius = 1; radius <= passes; ++radius) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        uint32_t p[4] = {at(x - radius, y - radius), at(x + radius, y - radius), at(x - radius, y + radius),
                         at(x + radius, y + radius)};
        uint32_t result = 0xFF000000;
        for (int shift : {0, 8, 16}) {
          uint32_t sum = 0;
          for (uint32_t v : p) sum += (v >> shift) & 0xFF;
          result |= (sum >> 2) << shift;
        }
        bitmap.SetArgb(x, y, result);  // in place, row by row
      }
    }
  }
}

// Every pixel of the 16-pixel border zone becomes shadow colour with the grey level as alpha.
void TFormShadow::ShadeBorderZone(vcl::Surface& bitmap) const {
  vcl::TColor rgb = vcl::ColorToRGB(shadowColor_);
  int w = bitmap.Width(), h = bitmap.Height();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      bool border = x < kMargin || x >= w - kMargin || y <= kMargin || y >= h - kMargin;
      if (!border) continue;
      uint8_t g = Grey(bitmap.Argb(x, y));
      uint32_t r = Multiply(rgb & 0xFF, g), gr = Multiply((rgb >> 8) & 0xFF, g), b = Multiply((rgb >> 16) & 0xFF, g);
      bitmap.SetArgb(x, y, uint32_t{g} << 24 | r << 16 | gr << 8 | b);
    }
  }
}

void TFormShadow::BuildTemplate() {
  template_ = vcl::Surface(kTemplateSize, kTemplateSize);
  template_.FillArgb(template_.BoundsRect(), 0xFF000000);
  template_.FillArgb({kMargin, kMargin, 119, 119}, 0xFFFFFFFF);
  BlurBitmap(template_, blurCount_);
  ShadeBorderZone(template_);
}

void TFormShadow::BuildShadow(int width, int height) {
  if (!active_ || !form_ || !formHandle_ || form_->Parent()) return;
  if (template_.Empty()) BuildTemplate();
  int w = width + 2 * kMargin, h = height + 2 * kMargin;
  picture_ = vcl::Surface(w, h);
  picture_.FillArgb(picture_.BoundsRect(), 0xFFFFFFFF);  // the interior, covered by the form
  builtWidth_ = width;
  builtHeight_ = height;
  auto copy = [&](int x, int y, int tx, int ty) { picture_.SetArgb(x, y, template_.Argb(tx, ty)); };
  int t = kTemplateSize;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Corners come from the template's corners, edges from its middle row or column.
      int tx = x < kCorner ? x : x >= w - kCorner ? t - (w - x) : kMiddle;
      int ty = y < kCorner ? y : y >= h - kCorner ? t - (h - y) : kMiddle;
      if (tx == kMiddle && ty == kMiddle) continue;
      if (x < w && y < h) copy(x, y, tx, ty);
    }
  }
}

}  // namespace controls
