/*
 * Lays out the sub-items of a menu once, in the constructor, and then answers hit tests and paints
 * from the stored rectangles. rects_ holds one rectangle per sub-item, hidden ones included, so an
 * index means the same in rects_ and in root. The view keeps a reference to root: root must
 * outlive it, and adding or removing sub-items calls for a new view.
 */
#include "vcl/controls/popup_menu_view.h"

#include <algorithm>

#include "vcl/graphics/canvas.h"
#include "vcl/graphics/draw_text.h"
#include "vcl/controls/menu_item.h"

namespace vcl {

namespace {

constexpr unsigned kCaptionFlags = DT_SINGLELINE | DT_VCENTER | DT_HIDEPREFIX;

TSize CaptionSize(const std::string& caption, const TFont& font) {
  TCanvas measure;
  measure.Font().Assign(font);
  // Painting hides the accelerator mark, so it must not count towards the width either.
  std::string shown = StripHotkey(caption);
  // An empty caption still takes a line.
  return measure.TextExtent(shown.empty() ? std::string(" ") : shown);
}

}  // namespace

MenuView::MenuView(const TMenuItem& root, const TFont& font) : root_(root), font_(font) {
  int widest = 0;
  int y = kFrame;
  for (int i = 0; i < root.Count(); ++i) {
    const TMenuItem& item = *root.Items(i);
    if (!item.Visible()) {
      // The empty rectangle keeps later indices in step with root's; it takes no height.
      rects_.push_back({});
      continue;
    }
    int height = kSeparatorHeight;
    if (!item.IsLine()) {
      TSize caption = CaptionSize(item.Caption(), font);
      widest = std::max(widest, caption.cx);
      height = caption.cy + kItemPadding;
    }
    rects_.push_back({kFrame, y, 0, y + height});  // the right edge follows once the widest is known
    y += height;
  }
  // With a widest caption of 100 the menu is 2 + 22 + 6 + 100 + 24 + 2 = 156 wide and entries end
  // at 154. PaintItem's text then runs from 30 to 130, just the 100 needed.
  size_ = {kFrame + kGutter + kTextGap + widest + kRightMargin + kFrame, y + kFrame};
  for (TRect& rect : rects_) {
    if (rect.Bottom > rect.Top) rect.Right = size_.cx - kFrame;
  }
}

int MenuView::ItemAt(TPoint point) const {
  for (size_t i = 0; i < rects_.size(); ++i) {
    // A separator has a real rectangle, so it has to be ruled out by kind.
    if (rects_[i].Contains(point) && !root_.Items(static_cast<int>(i))->IsLine()) return static_cast<int>(i);
  }
  return -1;
}

void MenuView::Paint(TCanvas& canvas, int hotIndex) const {
  TRect whole{0, 0, size_.cx, size_.cy};
  canvas.Brush().SetColor(clMenu);
  canvas.FillRect(whole);
  canvas.Brush().SetColor(clBtnShadow);
  canvas.FrameRect(whole);
  for (size_t i = 0; i < rects_.size(); ++i) {
    if (rects_[i].IsEmpty()) continue;
    PaintItem(canvas, *root_.Items(static_cast<int>(i)), rects_[i], static_cast<int>(i) == hotIndex);
  }
}

void MenuView::PaintItem(TCanvas& canvas, const TMenuItem& item, const TRect& rect, bool hot) const {
  if (item.IsLine()) {
    // Two one-pixel rows, dark over light, make the groove: a separator from 2 to 11 gets them at
    // 6 and 7.
    int y = (rect.Top + rect.Bottom) / 2;
    int left = rect.Left + kGutter, right = rect.Right - 2;
    canvas.Brush().SetColor(clBtnShadow);
    canvas.FillRect({left, y, right, y + 1});
    canvas.Brush().SetColor(clBtnHighlight);
    canvas.FillRect({left, y + 1, right, y + 2});
    return;
  }
  // A disabled entry may be the hot one, but it is painted without the highlight.
  hot = hot && item.Enabled();
  if (hot) {
    canvas.Brush().SetColor(clHighlight);
    canvas.FillRect(rect);
  }
  TColor ink = !item.Enabled() ? clGrayText : hot ? clHighlightText : clMenuText;
  canvas.Pen().SetColor(ink);
  canvas.Brush().SetColor(ink);
  int cy = (rect.Top + rect.Bottom) / 2;
  int gx = rect.Left + kGutter / 2;
  // RadioItem only picks the shape of the mark; an unchecked radio entry shows nothing.
  if (item.Checked() && item.RadioItem()) {
    canvas.Ellipse(gx - 3, cy - 3, gx + 4, cy + 4);
  } else if (item.Checked()) {
    TPoint tick[] = {{gx - 4, cy}, {gx - 1, cy + 3}, {gx + 4, cy - 3}};
    canvas.Polyline(tick);
  }
  if (item.Count() > 0) {
    int ax = rect.Right - kRightMargin / 2;
    TPoint arrow[] = {{ax - 2, cy - 4}, {ax + 2, cy}, {ax - 2, cy + 4}};
    canvas.Polygon(arrow);
  }
  canvas.Font().Assign(font_);
  canvas.Font().SetColor(ink);
  // The brush still holds the ink colour from the marks, so it is cleared to keep the text from
  // getting a background in that colour.
  canvas.Brush().SetStyle(TBrushStyle::bsClear);
  TRect text{rect.Left + kGutter + kTextGap, rect.Top, rect.Right - kRightMargin, rect.Bottom};
  DrawText(canvas, item.Caption(), text, kCaptionFlags);
}

}  // namespace vcl
