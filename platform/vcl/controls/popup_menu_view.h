#pragma once
// How an open popup menu looks: the visible entries of a menu item one under another inside a thin
// frame, a gutter at the left for check marks and radio dots, the captions (accelerator marks hidden, as
// for a menu opened with the mouse), a separator "-" as a groove, the highlighted entry over the highlight
// colour, disabled entries greyed and an arrow at an entry with sub-entries.

#include <vector>

#include "vcl/graphics/font.h"
#include "vcl/graphics/geometry.h"

namespace vcl {

class TCanvas;
class TMenuItem;

class MenuView {
public:
  // The menu of root's sub-items, in font.
  MenuView(const TMenuItem& root, const TFont& font);

  TSize Size() const { return size_; }
  // Where sub-item index lies, from the menu's top-left corner; empty for a hidden one.
  TRect ItemRect(int index) const { return rects_.at(static_cast<size_t>(index)); }
  // The sub-item at the point, -1 when none (a separator counts as none).
  int ItemAt(TPoint point) const;
  // Paints the menu with sub-item hotIndex highlighted (-1: none).
  void Paint(TCanvas& canvas, int hotIndex) const;

  static constexpr int kFrame = 2;
  static constexpr int kGutter = 22;
  static constexpr int kTextGap = 6;
  static constexpr int kRightMargin = 24;
  static constexpr int kItemPadding = 8;  // above and below the caption, together
  static constexpr int kSeparatorHeight = 9;

private:
  void PaintItem(TCanvas& canvas, const TMenuItem& item, const TRect& rect, bool hot) const;

  const TMenuItem& root_;
  TFont font_;
  std::vector<TRect> rects_;
  TSize size_{};
};

}  // namespace vcl
