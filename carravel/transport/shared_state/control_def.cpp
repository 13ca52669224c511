/*
 * Describes one control by values taken at two moments. Init records type, caption, enabled state
 * and handle at once, then leaves the rectangle to PlaceLater, whose timer calls Place to turn
 * offsets into screen coordinates. Until that tick GetRect answers the former rectangle, which is
 * all zeros for a new object. The timer also holds the pointer to the watched control, so Place
 * has to ask it whether the control still exists.
 */
#include "carravel/transport/shared_state/control_def.h"

#include "carravel/transport/shared_state/share_data_names.h"
#include "vcl/controls/control.h"
#include "vcl/kernel/timer.h"
#include "vcl/controls/win_control.h"
#include "win/window.h"

namespace carravel {

// The 100 ms timer of a pending placement; it forgets the control when the control is freed first.
class PlacementTimer : public vcl::TTimer {
public:
  PlacementTimer() : vcl::TTimer(nullptr) {
    SetEnabled(false);
    SetInterval(100);
  }

  vcl::TControl* Control() const { return control_; }
  void Watch(vcl::TControl* control) {
    // The same control may be watched again, so its notification is withdrawn only when another
    // control or null takes its place.
    if (control_ != nullptr && control_ != control) RemoveFreeNotification(control_);
    control_ = control;
    if (control_ != nullptr) FreeNotification(control_);
  }

protected:
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override {
    vcl::TTimer::Notification(component, operation);
    if (operation == vcl::opRemove && component == control_) {
      control_ = nullptr;
      SetEnabled(false);
    }
  }

private:
  vcl::TControl* control_ = nullptr;
};

namespace {

// The top-left corner of the control's window on the screen.
vcl::TPoint ScreenPlace(vcl::TControl& control) {
  auto* windowed = dynamic_cast<vcl::TWinControl*>(&control);
  if (windowed == nullptr) return control.ClientOrigin();
  win::RECT rect{};
  win::GetWindowRect(windowed->Handle(), &rect);
  return {static_cast<int>(rect.left), static_cast<int>(rect.top)};
}

}  // namespace

TControlDef::TControlDef(std::function<void(const std::string&)> log)
    : timer_(vcl::Create<PlacementTimer>()), log_(std::move(log)) {
  timer_->SetOnTimer([this](vcl::TObject*) { Place(); });
}

TControlDef::~TControlDef() = default;

void TControlDef::SetRect(int32_t x, int32_t y, int32_t width, int32_t height) {
  x_ = x;
  y_ = y;
  width_ = width;
  height_ = height;
}

void TControlDef::GetRect(int32_t& x, int32_t& y, int32_t& width, int32_t& height) {
  x = x_;
  y = y_;
  width = width_;
  height = height_;
}

void TControlDef::PlaceLater(vcl::TControl* control, int32_t x, int32_t y, int32_t width, int32_t height) {
  timer_->Watch(control);
  pendingX_ = x;
  pendingY_ = y;
  pendingWidth_ = width;
  pendingHeight_ = height;
  // Switching off and on restarts the 100 ms, so calls that follow closely end in one placement
  // with the last values.
  timer_->SetEnabled(false);
  timer_->SetEnabled(true);
}

void TControlDef::Place() {
  // Switched off first, which makes the timer fire once per PlaceLater even when the placement
  // throws.
  timer_->SetEnabled(false);
  try {
    vcl::TControl* control = timer_->Control();
    if (control == nullptr) return;
    const vcl::TPoint screen = ScreenPlace(*control);
    // The pending x and y are offsets from the control's corner, and a zero size means the
    // control's own: x 5 on a control at 300 gives 305, and width 0 gives its Width().
    SetRect(pendingX_ + screen.X, pendingY_ + screen.Y, pendingWidth_ != 0 ? pendingWidth_ : control->Width(),
            pendingHeight_ != 0 ? pendingHeight_ : control->Height());
    if (log_) {
      log_(control->ClassName() + "[" + control->Name() + "]:" + std::to_string(screen.X) + "," +
           std::to_string(screen.Y) + "  ");
    }
  } catch (...) {
  }
}

void TControlDef::Init(vcl::TControl* control, uint8_t type, const std::string& caption, int32_t x, int32_t y,
                       int32_t width, int32_t height) {
  auto* windowed = dynamic_cast<vcl::TWinControl*>(control);
  // In the other cases the handle keeps its earlier value; it is not reset to 0.
  if (type != kControlLabel && windowed != nullptr) handle_ = static_cast<int32_t>(windowed->Handle());
  enabled_ = control->Enabled() ? 1 : 0;
  type_ = type;
  caption_ = caption;
  PlaceLater(control, x, y, width, height);
}

// Makes this a plain name and value entry: the view's JSON then takes the value from the caption
// and leaves out handle and rectangle.
void TControlDef::SetValue(const std::string& text) {
  enabled_ = 1;
  type_ = kControlValue;
  caption_ = text;
}

}  // namespace carravel
