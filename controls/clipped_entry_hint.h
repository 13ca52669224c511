#pragma once
// TClippedEntryHint: a small window over the open list of a combo box that shows the whole text of an entry
// too wide for the box, in fuchsia on its own background colour. It belongs to the box: a mouse press on
// the box leaves it to the box, one elsewhere hides it.

#include <string>

#include "vcl/graphics/color.h"
#include "vcl/controls/popup_window.h"

namespace vcl {
class TFont;
}

namespace controls {

class TClippedEntryHint : public vcl::TPopupWindow {
public:
  explicit TClippedEntryHint(const vcl::TControl& owner) : owner_(owner) {}
  ~TClippedEntryHint() override;

  // Shows text with its top-left at the screen point, sized to the text: width + 20 by height + 2.
  void ShowAt(vcl::TPoint topLeft, const std::string& text, const vcl::TFont& font, vcl::TColor background);
  void Hide();

  const std::string& Text() const { return text_; }
  vcl::TColor Background() const { return background_; }

  vcl::TRect PopupBounds() const override { return bounds_; }
  void PaintPopup(vcl::TCanvas& canvas) override;
  void CancelPopup() override { Hide(); }
  const vcl::TControl* PopupOwner() const override { return &owner_; }

private:
  const vcl::TControl& owner_;
  std::string text_;
  vcl::TRect bounds_{};
  vcl::TColor background_ = vcl::clInfoBk;
  std::string fontName_;
  int fontHeight_ = 0;
};

}  // namespace controls
