#pragma once
// The house style of a list view's tree header: a light cell with a grey line at its bottom and right
// edge and the caption centred, shortened with "..." when the cell is too narrow.

namespace vcl {
class TObject;
class TCanvas;
struct TRect;
}  // namespace vcl

namespace common {

inline constexpr int kTreeHeaderLineColor = 13885144;
inline constexpr int kTreeHeaderFillColor = 15789033;

// The owner-draw handler that list views give their tree header (grid::TVirtualStringTree::OnHeaderDraw
// with hoOwnerDraw set). The caption is centred in the cell's width, counted from the right edge of the
// visible column before this one, and in the cell's height.
void DrawTreeHeaderCell(vcl::TObject* sender, vcl::TCanvas& canvas, int column, const vcl::TRect& rect);

}  // namespace common
