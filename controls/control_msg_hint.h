#pragma once
// TControlMsgHint: a small borderless balloon that shows a message directly below or above an input
// control, with a triangular arrow pointing at it. It is owned by the control, never takes the focus
// (a click on it leaves the control focused) and hides when deactivated. Its picture is a 32-bit image
// with transparent corners, standing in for a per-pixel-alpha window; the form paints it as its content.
//
// Showing is in two steps: ShowAtRect renders the picture and sizes the window, then
// posts the place-and-show message to itself, so the balloon appears once messages are handled.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/arrow_direction.h"
#include "controls/control_msg_hint_layout.h"
#include "vcl/controls/form.h"
#include "vcl/graphics/surface.h"

namespace controls {

class TPostionCheckThread;

class TControlMsgHint : public vcl::TForm {
public:
  static constexpr win::UINT kPlaceAndShowMessage = 32769;
  static constexpr win::UINT kFollowMessage = 32770;  // WParam: the control's window

  explicit TControlMsgHint(vcl::TComponent* owner);
  ~TControlMsgHint() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TControlMsgHint>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  // The text's pixel height; "FoneSize" is the property's name in layouts.
  uint32_t FoneSize() const { return foneSize_; }
  void SetFoneSize(uint32_t value) { foneSize_ = value; }
  vcl::TColor FontColor() const { return fontColor_; }
  void SetFontColor(vcl::TColor value) { fontColor_ = value; }
  vcl::TColor BKColor() const { return bkColor_; }
  void SetBKColor(vcl::TColor value) { bkColor_ = value; }

  // controlRect: the control in screen coordinates. fixDirection: a TArrowDirection, adDefault to let the
  // balloon choose. offset: high byte the gap to the control, low byte a leftward shift.
  void ShowAtRect(const vcl::TRect& controlRect, const std::string& message, uint8_t fixDirection,
                  uint16_t offset);
  // As ShowAtRect at the window's rectangle; with a fixed direction the balloon then follows the window
  // when it moves. EInvalidOperation when controlWindow is not a window.
  void ShowForWindow(const std::string& message, win::HWND controlWindow, uint8_t fixDirection, uint16_t offset);

  const std::string& Message() const { return message_; }
  const vcl::TRect& ControlRect() const { return controlRect_; }
  TArrowDirection Side() const { return side_; }
  int BubbleWidth() const { return bubbleWidth_; }
  int WindowHeight() const { return balloon::kArrowHeight + bubbleHeight_; }
  const std::vector<std::string>& Lines() const { return lines_; }
  // The rendered balloon, BubbleWidth() x WindowHeight(), transparent outside the bubble and arrow.
  const vcl::Surface& Picture() const { return picture_; }

  void WndProc(vcl::TMessage& message) override;
  void BeforeDestruction() override;

protected:
  void CreateParams(vcl::TCreateParams& params) override;
  void Paint() override;

private:
  vcl::TFont BalloonFont() const;
  void Render();
  void PlaceAndShow();
  void Follow(win::HWND controlWindow);
  bool MoveAndShow(vcl::TPoint topLeft);
  void StopChecker();

  uint32_t foneSize_ = 14;
  vcl::TColor fontColor_ = 4281852;  // RGB 252, 85, 65
  vcl::TColor bkColor_ = 15724798;   // RGB 254, 240, 239
  std::string message_;
  vcl::TRect controlRect_{};
  bool fixed_ = false;
  TArrowDirection direction_ = adDefault;
  balloon::BalloonOffset offset_;
  TArrowDirection side_ = adTop;
  int bubbleWidth_ = balloon::kMinWidth;
  int bubbleHeight_ = 0;
  std::vector<std::string> lines_;
  vcl::Surface picture_;
  std::unique_ptr<TPostionCheckThread> checker_;
};

// Hides a control's balloon and releases it at the next message loop. The control's pointer is cleared
// first, so the removal notice that follows finds nothing to forget; a null pointer does nothing.
void ReleaseOwnedBalloon(TControlMsgHint*& balloon);

}  // namespace controls
