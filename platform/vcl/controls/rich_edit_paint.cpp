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

// The length of the next UTF-8 character at pos.
size_t CharByteLength(const std::string& text, size_t pos) {
  size_t end = pos + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return end - pos;
}

// The line's pieces broken at characters into rows no wider than width; a row holds at least one
// character.
std::vector<std::vector<Piece>> WrapLine(TCanvas& canvas, const TFont& font, const std::vector<Piece>& line,
                                         int width) {
  std::vector<std::vector<Piece>> rows(1);
  int x = 0;
  for (const Piece& piece : line) {
    canvas.Font().Assign(font);
    piece.Format.ApplyTo(canvas.Font());
    size_t start = 0;
    for (size_t pos = 0; pos < piece.Text.size();) {
      const size_t length = CharByteLength(piece.Text, pos);
      const int advance = canvas.TextWidth(piece.Text.substr(start, pos + length - start)) -
                          (pos > start ? canvas.TextWidth(piece.Text.substr(start, pos - start)) : 0);
      if (x + advance > width && (x > 0 || pos > start)) {
        if (pos > start) rows.back().push_back({piece.Text.substr(start, pos - start), piece.Format});
        rows.emplace_back();
        x = 0;
        start = pos;
        continue;
      }
      x += advance;
      pos += length;
    }
    if (start < piece.Text.size()) rows.back().push_back({piece.Text.substr(start), piece.Format});
  }
  return rows;
}

}  // namespace

void TCustomRichEdit::PaintText(TCanvas& canvas, const TRect& rect) {
  canvas.Brush().SetStyle(TBrushStyle::bsClear);
  int y = rect.Top + 1;
  std::vector<std::vector<Piece>> lines;
  for (const std::vector<Piece>& line : SplitLines(Runs())) {
    if (!WordWrap()) {
      lines.push_back(line);
      continue;
    }
    for (auto& row : WrapLine(canvas, Font(), line, rect.Right - rect.Left)) lines.push_back(std::move(row));
  }
  for (const std::vector<Piece>& line : lines) {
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
