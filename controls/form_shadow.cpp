/*
 * Keeps a blurred shadow picture in a layered window behind a form, driven by the form's own
 * window messages. SetForm puts ShadowHookProc in place of the form's window procedure and enters
 * the window in Hooks(); a message then goes to FormWndProc, and PassOn hands it to the saved
 * procedure. While active_ is set, size and position messages build picture_ through BuildShadow
 * or BuildRegionShadow and move the shadow window with PlaceAt and PlaceShadow. The timer carries
 * one step at a time, since SetTimer replaces both handler and interval. dirty_, builtWidth_ and
 * builtHeight_ decide whether a picture is built again.
 */
#include "controls/form_shadow.h"

#include <algorithm>
#include <map>

#include "vcl/controls/layered_window.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/message.h"
#include "win/debug_output.h"
#include "win/messages.h"
#include "win/window.h"

namespace controls {

namespace {

constexpr int kTemplateSize = 135;
// A corner covers the 16 margin pixels and 16 more inside the form. In the 135-pixel template the
// corners are 0..31 and 103..134, so index 65 lies on a straight edge between them.
constexpr int kCorner = 32;
constexpr int kMiddle = 65;
constexpr win::DWORD kExNoActivate = 0x08000000;
constexpr win::LRESULT kHitTransparent = -1;

// The hooked form windows and the shadow that watches each.
std::map<win::HWND, TFormShadow*>& Hooks() {
  // A window procedure receives no object pointer, so this map leads from the window handle back
  // to its shadow.
  static std::map<win::HWND, TFormShadow*> hooks;
  return hooks;
}

// Scales a channel by alpha/255 and drops the fraction: 200 at alpha 128 gives 25600 / 255 = 100.
uint8_t Multiply(int component, int alpha) { return static_cast<uint8_t>(component * alpha / 255); }

// One channel is enough because the bitmaps read here hold only greys, with red, green and blue
// equal.
uint8_t Grey(uint32_t argb) { return argb & 0xFF; }

}  // namespace

win::LRESULT ShadowHookProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
  auto it = Hooks().find(hwnd);
  if (it == Hooks().end()) return win::DefWindowProc(hwnd, msg, wParam, lParam);
  vcl::TMessage message{msg, wParam, lParam, 0};
  it->second->FormWndProc(message);
  return message.Result;
}

TFormShadow::TFormShadow(vcl::TComponent* owner) : vcl::TWinControl(owner) {
  SetVisible(false);
  // Interval and handler set here are only a start; SetTimer replaces both before it enables the
  // timer.
  timer_ = vcl::Create<vcl::TTimer>(this);
  timer_->SetEnabled(false);
  timer_->SetInterval(1000);
  timer_->SetOnTimer([this](vcl::TObject*) { ShowTimer(); });
}

TFormShadow::~TFormShadow() {
  if (region_) win::DeleteObject(region_);
  // Gives the form its former procedure back and drops the Hooks() entry, so that no later message
  // reaches a destroyed object.
  Detach();
}

const vcl::TComponentClass& TFormShadow::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFormShadow>("TFormShadow", &vcl::TWinControl::StaticClass());
  return cls;
}

void TFormShadow::CreateParams(vcl::TCreateParams& params) {
  vcl::TWinControl::CreateParams(params);
  params.Style = win::WS_POPUP;
  // A layered window takes its pixels from UpdateLayeredWindow instead of painting. The tool
  // window style keeps it off the taskbar.
  params.ExStyle = kExNoActivate | win::WS_EX_LAYERED | win::WS_EX_TOOLWINDOW;
  params.WndParent = 0;
  params.X = -1000;
  params.Y = 0;
  // The window starts empty and off to the left; PlaceAt gives it a size and position once there
  // is a picture.
  params.Width = 0;
  params.Height = 0;
}

void TFormShadow::WndProc(vcl::TMessage& message) {
  if (message.Msg == win::WM_NCHITTEST) {
    message.Result = kHitTransparent;  // the pointer falls through to what lies below
    return;
  }
  // Showing the shadow again also puts it back directly behind the form in the z-order.
  if (message.Msg == win::WM_LBUTTONDOWN || message.Msg == win::WM_RBUTTONDOWN) PlaceShadow(true);
  vcl::TWinControl::WndProc(message);
}

void TFormShadow::SetForm(vcl::TCustomForm* form) {
  if (form == form_) return;
  // The old form must get its procedure back before formHandle_ and savedProc_ are overwritten, as
  // they are the only record of it.
  Detach();
  form_ = form;
  if (form) {
    formHandle_ = form->Handle();
    savedProc_ = reinterpret_cast<win::WNDPROC>(
        win::SetWindowLongPtr(formHandle_, win::GWLP_WNDPROC, reinterpret_cast<win::LONG_PTR>(&ShadowHookProc)));
    Hooks()[formHandle_] = this;
    form->SetDoubleBuffered(true);
    watching_ = true;
    SetBounds(form->Left(), form->Top(), form->Width(), form->Height());
    // Notification is then told when the form is destroyed and can detach in time.
    form->FreeNotification(this);
  }
  dirty_ = true;
  // If active_ is still set from an earlier form, the resulting position messages build a shadow
  // for a new form of another size.
  UpdateFormFrame(0);
}

void TFormShadow::Detach() {
  if (!form_) return;
  // A window that is already gone has no procedure to restore, but its map entry must still go,
  // because the system can reuse handles.
  if (savedProc_ && win::IsWindow(formHandle_)) {
    win::SetWindowLongPtr(formHandle_, win::GWLP_WNDPROC, reinterpret_cast<win::LONG_PTR>(savedProc_));
  }
  Hooks().erase(formHandle_);
  form_->RemoveFreeNotification(this);
  form_ = nullptr;
  formHandle_ = 0;
  savedProc_ = nullptr;
  watching_ = false;
  timer_->SetEnabled(false);
}

void TFormShadow::Notification(vcl::TComponent* component, vcl::TOperation operation) {
  vcl::TWinControl::Notification(component, operation);
  if (operation == vcl::opRemove && component == form_) {
    PlaceShadow(false);
    Detach();
  }
  // SetTimer tests timer_ for null, so requests that come during destruction do nothing.
  if (operation == vcl::opRemove && component == timer_) timer_ = nullptr;
}

void TFormShadow::SetShadowVisible(bool value) {
  if (value == wanted_) return;
  wanted_ = value;
  if (value) {
    // wanted_ holds the request and active_ the state in force; ShowTimer copies the first into
    // the second.
    SetTimer(20, &TFormShadow::ShowTimer);
    return;
  }
  // Cleared before the shadow is hidden, so that form messages from here on are passed on without
  // showing it again.
  active_ = false;
  timer_->SetEnabled(false);
  PlaceShadow(false);
}

void TFormShadow::SetOffset(int value) {
  offset_ = value;
  UpdateFormFrame(0);
}

// The template carries the colour, so a new colour builds the picture anew.
void TFormShadow::SetShadowColor(vcl::TColor value) {
  if (value == shadowColor_) return;
  shadowColor_ = value;
  // An empty template makes BuildShadow call BuildTemplate. The zero built size and dirty_ let
  // PositionChanged and Buildable go ahead although the form's size has not changed.
  template_ = vcl::Surface();
  builtWidth_ = builtHeight_ = 0;
  dirty_ = true;
}

void TFormShadow::SetOwnerWindow(win::HWND window) {
  win::SetWindowLongPtr(Handle(), win::GWLP_HWNDPARENT, static_cast<win::LONG_PTR>(window));
  if (formHandle_ && win::IsWindow(formHandle_)) {
    win::SetWindowLongPtr(formHandle_, win::GWLP_HWNDPARENT, static_cast<win::LONG_PTR>(window));
  }
}

void TFormShadow::UpdateFormFrame(win::UINT flags) {
  if (!formHandle_ || !win::IsWindow(formHandle_)) return;
  // The zero position and size are ignored because of the no-move and no-size flags.
  // SWP_FRAMECHANGED makes Windows recalculate the frame and send the position messages even
  // though nothing moved.
  win::SetWindowPos(formHandle_, 0, 0, 0, 0, 0,
                    flags | win::SWP_FRAMECHANGED | win::SWP_NOACTIVATE | win::SWP_NOZORDER | win::SWP_NOMOVE |
                        win::SWP_NOSIZE);
}

void TFormShadow::SetTimer(unsigned interval, void (TFormShadow::*handler)()) {
  if (!timer_) return;
  // Stopping first starts the wait afresh and drops the step that was pending. A second
  // ScheduleRefresh after 150 ms therefore puts the copy off to 350 ms after the first.
  timer_->SetEnabled(false);
  timer_->SetInterval(interval);
  timer_->SetOnTimer([this, handler](vcl::TObject*) { (this->*handler)(); });
  timer_->SetEnabled(true);
}

// The position messages that the frame update causes build and place the shadow.
void TFormShadow::ShowTimer() {
  timer_->SetEnabled(false);
  try {
    // Must be set before the frame update, since FormWndProc ignores the position messages while
    // active_ is false.
    active_ = wanted_;
    if (formHandle_ && win::IsWindow(formHandle_) && win::IsWindowVisible(formHandle_)) {
      UpdateFormFrame(active_ ? win::SWP_SHOWWINDOW : win::SWP_HIDEWINDOW);
    }
  } catch (...) {
    ScheduleRefresh();
    throw;
  }
  ScheduleRefresh();
}

void TFormShadow::ScheduleRefresh() { SetTimer(200, &TFormShadow::RefreshTimer); }

void TFormShadow::RefreshTimer() {
  timer_->SetEnabled(false);
  try {
    CopyFormImage();
  } catch (...) {
    // The watchdog is started on the failing path too, so one failed copy does not end the
    // watching.
    SetTimer(5000, &TFormShadow::Watchdog);
    throw;
  }
  SetTimer(5000, &TFormShadow::Watchdog);
}

void TFormShadow::Watchdog() {
  try {
    // The timer keeps running, but after a hide this returns at once until a position message sets
    // watching_ again.
    if (!watching_ || !formHandle_) return;
    if (!form_ || !win::IsWindow(formHandle_) || !win::IsWindowVisible(formHandle_)) {
      PlaceShadow(false);
      watching_ = false;
    }
  } catch (...) {
    timer_->SetEnabled(false);
  }
}

bool TFormShadow::FormShowing() const {
  return form_ && formHandle_ && win::IsWindow(formHandle_) && win::IsWindowVisible(formHandle_);
}

bool TFormShadow::FormInNormalState() const { return !win::IsIconic(formHandle_) && !win::IsZoomed(formHandle_); }

// Handle() would create the window just to answer the question, so HandleAllocated is asked first.
bool TFormShadow::ShadowShowing() { return HandleAllocated() && win::IsWindowVisible(Handle()); }

win::LRESULT TFormShadow::PassOn(const vcl::TMessage& message) {
  // The saved value can be a special handle instead of a plain function address, so it has to go
  // through CallWindowProc.
  return win::CallWindowProc(savedProc_, formHandle_, message.Msg, message.WParam, message.LParam);
}

void TFormShadow::FormWndProc(vcl::TMessage& message) {
  // Without an active shadow the hook only forwards, and the form behaves as if it were not
  // hooked.
  if (!active_ || !form_) {
    message.Result = PassOn(message);
    return;
  }
  try {
    HandleFormMessage(message);
  } catch (const rtl::Exception& e) {
    win::OutputDebugString(e.Message());  // the form keeps working
  }
}

// The form handles a message before the shadow reacts, so the shadow sees the resulting state and
// an error in its work leaves the form's result in place. WM_DESTROY is the exception: there the
// shadow is hidden first.
void TFormShadow::HandleFormMessage(vcl::TMessage& message) {
  switch (message.Msg) {
    case win::WM_DESTROY:
      PlaceShadow(false);
      message.Result = PassOn(message);
      break;
    case win::WM_SIZE:
      if (FormShowing()) {
        FormSized(message);
      } else {
        message.Result = PassOn(message);
        PlaceShadow(false);
      }
      break;
    case win::WM_ACTIVATE:
    case win::WM_SETCURSOR:
      message.Result = PassOn(message);
      PlaceShadow(FormShowing());
      break;
    case win::WM_WINDOWPOSCHANGING:
    case win::WM_WINDOWPOSCHANGED: {
      message.Result = PassOn(message);
      // Read after PassOn, so changes the form makes to the structure during WM_WINDOWPOSCHANGING
      // count.
      const auto& pos = *reinterpret_cast<const win::WINDOWPOS*>(message.LParam);
      if (!FormShowing()) {
        PlaceShadow(false);
      } else if (message.Msg == win::WM_WINDOWPOSCHANGING) {
        PositionChanging(pos);
      } else {
        PositionChanged(pos);
      }
      break;
    }
    case win::WM_SHOWWINDOW:  // the form's showing state changes
      message.Result = PassOn(message);
      if (message.WParam && !form_->Parent()) {
        vcl::TRect r = form_->BoundsRect();
        // A made-up position with the no-move flag sends PositionChanged past its move branch, so
        // it compares sizes and builds a picture if needed. PlaceShadow below shows nothing while
        // the picture is empty.
        win::WINDOWPOS now{formHandle_, 0, r.Left, r.Top, r.Width(), r.Height(), win::SWP_NOMOVE | win::SWP_SHOWWINDOW};
        PositionChanged(now);
      }
      // The message comes before the window's visibility changes, so WParam decides here and not
      // FormShowing. A form inside a parent gets no shadow.
      PlaceShadow(message.WParam != 0 && !form_->Parent());
      break;
    default:
      message.Result = PassOn(message);
      break;
  }
}

void TFormShadow::FormSized(vcl::TMessage& message) {
  message.Result = PassOn(message);
  if (message.WParam == win::SIZE_RESTORED) PlaceShadow(true);
  if (message.WParam == win::SIZE_MINIMIZED || message.WParam == win::SIZE_MAXIMIZED) PlaceShadow(false);
}

// A form about to get smaller has its shadow rebuilt first, so that no old shadow shows beside it.
void TFormShadow::PositionChanging(const win::WINDOWPOS& pos) {
  if (!active_ || !FormInNormalState()) {
    PlaceShadow(false);
    return;
  }
  // The comparison is numeric: the hide flag or any flag of higher value makes it true.
  bool sizeOrOrder = !(pos.flags & win::SWP_NOSIZE) || pos.hwndInsertAfter != 0 || pos.flags >= win::SWP_HIDEWINDOW;
  if (sizeOrOrder) {
    win::RECT now{};
    win::GetWindowRect(formHandle_, &now);  // the window's size until the change is made
    bool shrinks = pos.cx < now.right - now.left || pos.cy < now.bottom - now.top;
    if (!(pos.flags & win::SWP_NOSIZE) && pos.cx >= 1 && pos.cy >= 1 && shrinks) {
      // For a form going from 400 to 380 pixels wide, a 412-pixel picture is built now. That
      // records 380 in builtWidth_, so PositionChanged does not build it again; a growing form
      // waits for PositionChanged.
      BuildShadow(pos.cx, pos.cy);
      PlaceAt(pos.x, pos.y);
      posFlags_ = 0;
      ScheduleRefresh();
    }
  } else if (picture_.Width() >= 6 && picture_.Height() >= 6) {
    PlaceShadow(true);
  }
  watching_ = true;
}

// A move only moves the picture; a new size rebuilds it.
void TFormShadow::PositionChanged(const win::WINDOWPOS& pos) {
  int width = form_->Width(), height = form_->Height();
  // A form of 400 x 300 fits a picture of 432 x 332.
  bool pictureFits = picture_.Width() == width + 2 * kMargin && picture_.Height() == height + 2 * kMargin;
  if (!(pos.flags & win::SWP_NOMOVE) && pictureFits) {
    posFlags_ |= pos.flags & win::SWP_HIDEWINDOW;
    if (posFlags_ == 0) posFlags_ = 87;  // show, no activation, z-order, move or size
    PlaceAt(pos.x, pos.y);
  } else if (width != builtWidth_ || height != builtHeight_) {
    if (FormInNormalState()) {
      // GetWindowRgn copies into an existing region, so a small one is made once and reused until
      // the destructor deletes it. A form with no region or a rectangular one gives another result
      // and takes the plain path.
      if (!region_) region_ = win::CreateRectRgn(0, 0, 1, 1);
      if (win::GetWindowRgn(formHandle_, region_) == win::COMPLEXREGION) {
        BuildRegionShadow(width, height);
      } else {
        BuildShadow(width, height);
      }
    }
    posFlags_ |= pos.flags & win::SWP_HIDEWINDOW;
    if (posFlags_ == 0) posFlags_ = pos.flags & win::SWP_SHOWWINDOW;
    PlaceAt(form_->Left(), form_->Top());
    ScheduleRefresh();
  }
  watching_ = true;
  // The flags serve one placement only. The field starts as SWP_SHOWWINDOW, so the first placement
  // shows the window.
  posFlags_ = 0;
}

void TFormShadow::PlaceShadow(bool show) {
  // Hiding a window that was never created would create it through Handle(), so there is nothing
  // to do.
  if (!HandleAllocated() && !show) return;
  if (show && (!formHandle_ || picture_.Empty())) return;
  win::UINT flags = win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE;
  if (show) {
    // Passing the form as the window to insert after puts the shadow directly below it.
    win::SetWindowPos(Handle(), formHandle_, 0, 0, 0, 0, flags | win::SWP_SHOWWINDOW);
  } else {
    win::SetWindowPos(Handle(), 0, 0, 0, 0, 0, flags | win::SWP_NOZORDER | win::SWP_HIDEWINDOW);
  }
}

void TFormShadow::PlaceAt(int x, int y) {
  // With the form at (100, 50) and an offset of 4 the shadow goes to (88, 38). The second call
  // then applies only the show or hide flags; with posFlags_ zero the visibility stays as it is.
  win::SetWindowPos(Handle(), formHandle_, x + offset_ - kMargin, y + offset_ - kMargin, picture_.Width(),
                    picture_.Height(), win::SWP_NOACTIVATE);
  win::SetWindowPos(Handle(), 0, 0, 0, 0, 0,
                    posFlags_ | win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}

// The form's picture fills the shadow's interior once per size, so that the layered window shows the form
// rather than a hole while the form itself is being drawn.
void TFormShadow::CopyFormImage() {
  if (!form_) return;
  if (formImage_.Width() == form_->Width() && formImage_.Height() == form_->Height()) return;
  formImage_ = vcl::RenderToSurface(*form_);
  // A matching picture is 32 pixels larger each way. This stops a picture that is empty or built
  // for a smaller form from being written past its edge.
  if (picture_.Width() - formImage_.Width() <= 17 || picture_.Height() - formImage_.Height() <= 17) return;
  for (int y = 0; y < formImage_.Height(); ++y) {
    for (int x = 0; x < formImage_.Width(); ++x) {
      if (regionMode_) continue;  // the region's inside stays clear; outside it the shadow shows
      // At alpha 255 plain and premultiplied colours are the same, so the form's pixels need no
      // scaling.
      picture_.SetArgb(kMargin + x, kMargin + y, 0xFF000000 | (formImage_.Argb(x, y) & 0xFFFFFF));
    }
  }
  vcl::UpdateLayeredWindow(Handle(), picture_);
}

// Each pass replaces a pixel by the mean of its four diagonal neighbours, at distance 1, then 2,
// up to passes. Neighbours of 255, 255, 0 and 0 give 510 >> 2 = 127. Coordinates beyond an edge
// use the edge pixel, and alpha ends as 255.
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
        // The rows above already hold this pass's results when they are read, so another scan
        // order would give another picture.
        bitmap.SetArgb(x, y, result);  // in place, row by row
      }
    }
  }
}

// Shadow colour premultiplied by the grey level, which becomes the alpha.
uint32_t TFormShadow::ShadePixel(uint8_t g) const {
  vcl::TColor rgb = vcl::ColorToRGB(shadowColor_);
  // TColor keeps red in its low byte and the surface keeps it in bits 16 to 23, so red and blue
  // change places. Pure red at grey 128 becomes 0x80800000, black 0x80000000.
  uint32_t r = Multiply(rgb & 0xFF, g), gr = Multiply((rgb >> 8) & 0xFF, g), b = Multiply((rgb >> 16) & 0xFF, g);
  return uint32_t{g} << 24 | r << 16 | gr << 8 | b;
}

// Every pixel of the 16-pixel border zone becomes shadow colour with the grey level as alpha.
void TFormShadow::ShadeBorderZone(vcl::Surface& bitmap) const {
  int w = bitmap.Width(), h = bitmap.Height();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      bool border = x < kMargin || x >= w - kMargin || y <= kMargin || y >= h - kMargin;
      if (!border) continue;
      bitmap.SetArgb(x, y, ShadePixel(Grey(bitmap.Argb(x, y))));
    }
  }
}

void TFormShadow::BuildTemplate() {
  template_ = vcl::Surface(kTemplateSize, kTemplateSize);
  template_.FillArgb(template_.BoundsRect(), 0xFF000000);
  template_.FillArgb({kMargin, kMargin, 119, 119}, 0xFFFFFFFF);
  // Blurring comes before shading because it sets every alpha to 255 and would wipe out the
  // shadow's transparency.
  BlurBitmap(template_, blurCount_);
  ShadeBorderZone(template_);
}

// Whether a picture for the form size is to be made now; sizes the picture (marking it dirty) when needed.
bool TFormShadow::Buildable(int width, int height) {
  if (!active_ || !form_ || !formHandle_ || form_->Parent()) return false;
  int w = width + 2 * kMargin, h = height + 2 * kMargin;
  if (picture_.Width() != w || picture_.Height() != h) {
    picture_ = vcl::Surface(w, h);
    dirty_ = true;
  }
  if (!dirty_) return false;
  dirty_ = false;
  builtWidth_ = width;
  builtHeight_ = height;
  return true;
}

void TFormShadow::BuildRegionShadow(int width, int height) {
  if (!Buildable(width, height)) return;
  regionMode_ = true;
  int w = picture_.Width(), h = picture_.Height();
  for (int y = 0; y < h; ++y) {
    // White inside the region and black outside blur into grey levels along the outline. InRegion
    // takes off the margin, so picture pixel (16, 16) tests region point (0, 0).
    for (int x = 0; x < w; ++x) picture_.SetArgb(x, y, InRegion(x, y) ? 0xFFFFFFFF : 0xFF000000);
  }
  BlurBitmap(picture_, blurCount_);
  for (int y = 0; y < h; ++y) {
    // A separate pass, since the blur must finish with the neighbours before pixels are cleared or
    // shaded.
    for (int x = 0; x < w; ++x) picture_.SetArgb(x, y, InRegion(x, y) ? 0 : ShadePixel(Grey(picture_.Argb(x, y))));
  }
  vcl::UpdateLayeredWindow(Handle(), picture_);
}

void TFormShadow::BuildShadow(int width, int height) {
  if (template_.Empty()) BuildTemplate();
  if (!Buildable(width, height)) return;
  regionMode_ = false;
  int w = picture_.Width(), h = picture_.Height();
  picture_.FillArgb(picture_.BoundsRect(), 0xFFFFFFFF);  // the interior, covered by the form
  auto copy = [&](int x, int y, int tx, int ty) { picture_.SetArgb(x, y, template_.Argb(tx, ty)); };
  int t = kTemplateSize;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Corners come from the template's corners, edges from its middle row or column.
      int tx = x < kCorner ? x : x >= w - kCorner ? t - (w - x) : kMiddle;
      int ty = y < kCorner ? y : y >= h - kCorner ? t - (h - y) : kMiddle;
      // Neither a corner nor an edge: the pixel keeps the white fill until CopyFormImage puts the
      // form's image there.
      if (tx == kMiddle && ty == kMiddle) continue;
      if (x < w && y < h) copy(x, y, tx, ty);
    }
  }
  vcl::UpdateLayeredWindow(Handle(), picture_);
}

}  // namespace controls
