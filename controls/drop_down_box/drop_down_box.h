#pragma once
// TDropDownBox: the look the drop-down tree and the check list share. A rounded frame whose colour tells
// disabled, hovered or open and idle apart (the only mark of a disabled box), the text cut to fit before
// the chevron, and a chevron that points up while the control's pop-up is open. A box that shows its prompt
// (such as "请选择") draws it in the kit's prompt grey.

#include <string>

#include "vcl/controls/zb_custom_control.h"

namespace vcl {
class TCanvas;
class TFont;
}  // namespace vcl

namespace controls {

// The text as the box draws it in maxWidth pixels: while too wide, a text of fewer than 5 GBK bytes
// becomes empty, a longer one keeps its first (bytes - 4) bytes, no character split, and gets "...".
std::string FitDropDownText(const vcl::TFont& font, std::string text, int maxWidth);

class TDropDownBox : public vcl::TZbCustomControl {
public:
  explicit TDropDownBox(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void SetText(const std::string& text) override;
  void SetEnabled(bool enabled) override;

  vcl::TColor BorderColor() const { return borderColor_; }
  void SetBorderColor(vcl::TColor color);
  vcl::TColor DisableColor() const { return disableColor_; }
  void SetDisableColor(vcl::TColor color);
  vcl::TColor FocusBorderColor() const { return focusBorderColor_; }
  void SetFocusBorderColor(vcl::TColor color);
  vcl::TColor UnFocusBorderColor() const { return unFocusBorderColor_; }
  void SetUnFocusBorderColor(vcl::TColor color);

  // Drawn in the prompt grey while the box shows it; "" for none.
  const std::string& Prompt() const { return prompt_; }
  void SetPrompt(const std::string& prompt);

  // The colour the frame and the chevron are drawn in now.
  vcl::TColor FrameColor() const;
  bool Hovered() const { return hovered_; }
  // Set and clear the hover flag; each repaints only when the flag changes.
  virtual void HotOn();
  virtual void HotOff();

protected:
  virtual bool PopupOpen() const { return false; }
  // The text drawn in maxWidth pixels of the canvas (its font set).
  virtual std::string FittedText(vcl::TCanvas& canvas, int maxWidth) const;
  void Paint() override;
  // The hover flag follows the mouse only while the box is enabled, for every kind of box.
  void MouseEnter() override;
  void MouseLeave() override;
  // Places the pop-up at the lower-left corner, in screen coordinates, with the width given.
  void PlaceUnder(vcl::TControl& popup, int width) const;

private:
  void SetColour(vcl::TColor& field, vcl::TColor color);
  void SetHovered(bool hovered);

  vcl::TColor borderColor_ = 15893825;
  vcl::TColor disableColor_ = 3355443;
  vcl::TColor focusBorderColor_ = 16418114;
  vcl::TColor unFocusBorderColor_ = 15263204;
  bool hovered_ = false;
  std::string prompt_;
};

}  // namespace controls
