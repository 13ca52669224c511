// TCustomRichEdit: each line painted from the left, piece by piece in each piece's own look, pieces
// sharing the line's bottom edge.
#include <algorithm>

#include "vcl/graphics/canvas.h"
#include "vcl/controls/rich_edit.h"

namespace vcl {

namespace {

using Piece = TCustomRichEdit::Run;

// The runs cut at line breaks, without the break characters.
std::vector<std::vector<Piece>> SplitLines(const std::vector<Piece>& runs) {
  std::vector<std::vector<Piece>> lines(1);
  for (const Piece& run : runs) {
    size_t pos = 0;
    for (;;) {
      size_t stop = run.Text.find_first_of("\r\n", pos);
      if (stop > pos) lines.back().push_back({run.Text.substr(pos, stop - pos), run.Format});
      if (stop == std::string::npos) break;
      if (run.Text[stop] == '\n') lines.emplace_back();
      pos = stop + 1;
    }
  }
  return lines;
}

}  // namespace

void TCustomRichEdit::PaintText(TCanvas& canvas, const TRect& rect) {
  canvas.Brush().SetStyle(TBrushStyle::bsClear);
  int y = rect.Top + 1;
  for (const std::vector<Piece>& line : SplitLines(Runs())) {
    canvas.Font().Assign(Font());
    int height = canvas.TextHeight(" ");
    for (const Piece& piece : line) {
      piece.Format.ApplyTo(canvas.Font());
      height = std::max(height, canvas.TextHeight(piece.Text));
    }
    int x = rect.Left;
    for (const Piece& piece : line) {
      piece.Format.ApplyTo(canvas.Font());
      TSize extent = canvas.TextExtent(piece.Text);
      canvas.TextOut(x, y + height - extent.cy, piece.Text);
      x += extent.cx;
    }
    y += height;
    if (y >= rect.Bottom) break;
  }
}

}  // namespace vcl
