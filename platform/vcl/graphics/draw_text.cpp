#include "vcl/graphics/draw_text.h"

#include <algorithm>
#include <string>
#include <vector>

#include "rtl/utf8.h"
#include "vcl/graphics/text_layout.h"

namespace vcl {

namespace {

constexpr char kEllipsis[] = "...";

// One line to draw, with the byte offsets of its underlined (accelerator) characters.
struct Line {
  std::string text;
  std::vector<size_t> underlined;
};

size_t CharLength(const std::string& text, size_t i) { return rtl::Utf8CharLength(text, i); }

// Removes the accelerator marks; the character after a single '&' is remembered for underlining.
Line StripPrefixes(const std::string& text, unsigned flags) {
  if (flags & DT_NOPREFIX) {
    return {text, {}};
  }
  Line line;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '&' && i + 1 < text.size()) {
      ++i;
      if (text[i] != '&' && !(flags & DT_HIDEPREFIX)) {
        line.underlined.push_back(line.text.size());
      }
    } else if (text[i] == '&') {
      ++i;  // a lone mark at the end shows nothing
      continue;
    }
    size_t n = CharLength(text, i);
    line.text.append(text, i, n);
    i += n;
  }
  return line;
}

// The part [begin, end) of a line, its underlines moved along.
Line Slice(const Line& line, size_t begin, size_t end) {
  Line part{line.text.substr(begin, end - begin), {}};
  for (size_t u : line.underlined) {
    if (u >= begin && u < end) {
      part.underlined.push_back(u - begin);
    }
  }
  return part;
}

std::vector<Line> SplitParagraphs(const Line& text, bool single_line) {
  std::vector<Line> lines;
  size_t start = 0;
  for (size_t i = 0; i <= text.text.size(); ++i) {
    bool at_end = i == text.text.size();
    char c = at_end ? '\0' : text.text[i];
    if (!at_end && c != '\r' && c != '\n') {
      continue;
    }
    lines.push_back(Slice(text, start, i));
    if (c == '\r' && i + 1 < text.text.size() && text.text[i + 1] == '\n') {
      ++i;
    }
    start = i + 1;
  }
  if (!single_line) {
    return lines;
  }
  Line joined;
  for (const Line& l : lines) {
    for (size_t u : l.underlined) {
      joined.underlined.push_back(joined.text.size() + u);
    }
    joined.text += l.text;
  }
  return {joined};
}

bool IsCjk(long code) {
  return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xAC00 && code <= 0xD7AF) ||
         (code >= 0xF900 && code <= 0xFAFF) || (code >= 0xFE30 && code <= 0xFE4F) ||
         (code >= 0xFF00 && code <= 0xFFEF) || code >= 0x20000;
}

// Chinese line breaking: a closing mark never starts a line, an opening mark never ends one.
bool StartsNoLine(long code) {
  static const std::u32string kClosing = U"）》」』】〕〉，。、；：？！”’";
  return kClosing.find(static_cast<char32_t>(code)) != std::u32string::npos;
}

bool EndsNoLine(long code) {
  static const std::u32string kOpening = U"（《「『【〔〈“‘";
  return kOpening.find(static_cast<char32_t>(code)) != std::u32string::npos;
}

// Pieces between which a line may break: runs of blanks, words, and single CJK characters, each mark held
// to the character it belongs with.
std::vector<std::pair<size_t, size_t>> BreakPieces(const std::string& text) {
  std::vector<std::pair<size_t, size_t>> pieces;
  enum class Kind { None, Blank, Word };
  Kind current = Kind::None;
  long previous = -1;
  for (size_t i = 0; i < text.size();) {
    size_t next = i;
    long code = rtl::DecodeUtf8(text, next);
    if (code < 0) {
      next = i + CharLength(text, i);
    }
    Kind kind = text[i] == ' ' ? Kind::Blank : Kind::Word;
    const bool held = !pieces.empty() && kind == Kind::Word && (StartsNoLine(code) || EndsNoLine(previous));
    if (!held && (IsCjk(code) || kind != current || pieces.empty())) {
      pieces.push_back({i, next});
    } else {
      pieces.back().second = next;
    }
    current = IsCjk(code) ? Kind::None : kind;
    previous = code;
    i = next;
  }
  return pieces;
}

size_t TrimBlanks(const std::string& text, size_t begin, size_t end) {
  while (end > begin && text[end - 1] == ' ') {
    --end;
  }
  return end;
}

class Formatter {
public:
  Formatter(const TFont& font, int width) : font_(font), width_(width) {}

  int Width(const std::string& text) const { return MeasureText(font_, text).cx; }

  // Greedy filling: a word that would pass the right edge starts a new line; the blanks before it
  // end the previous line and are not drawn.
  void Wrap(const Line& paragraph, std::vector<Line>& out) const {
    const std::string& text = paragraph.text;
    size_t line_begin = 0;
    size_t line_end = 0;
    for (auto [begin, end] : BreakPieces(text)) {
      bool blank = text[begin] == ' ';
      if (blank || line_end == line_begin || Width(text.substr(line_begin, end - line_begin)) <= width_) {
        line_end = end;
        continue;
      }
      out.push_back(Slice(paragraph, line_begin, TrimBlanks(text, line_begin, line_end)));
      line_begin = begin;
      line_end = end;
    }
    out.push_back(Slice(paragraph, line_begin, TrimBlanks(text, line_begin, line_end)));
  }

  // A line too wide keeps the most characters that fit before "...".
  Line Shorten(const Line& line) const {
    if (Width(line.text) <= width_) {
      return line;
    }
    std::vector<size_t> starts;
    for (size_t i = 0; i < line.text.size(); i += CharLength(line.text, i)) {
      starts.push_back(i);
    }
    // The most characters that fit before the mark, found by halving: a longer prefix is never narrower,
    // so a long line costs a few measurements rather than one per character. The whole line does not fit,
    // so at least its last character goes; the mark alone is drawn when nothing fits.
    auto fits = [&](size_t chars) { return Width(line.text.substr(0, starts[chars]) + kEllipsis) <= width_; };
    size_t kept = 0;
    size_t most = starts.empty() ? 0 : starts.size() - 1;
    while (kept < most) {
      const size_t middle = kept + (most - kept + 1) / 2;
      if (fits(middle)) {
        kept = middle;
      } else {
        most = middle - 1;
      }
    }
    const size_t cut = starts.empty() ? 0 : starts[kept];
    Line shortened = Slice(line, 0, cut);
    shortened.text += kEllipsis;
    return shortened;
  }

private:
  const TFont& font_;
  int width_;
};

std::vector<Line> FormatLines(const TFont& font, const std::string& text, const TRect& rect, unsigned flags) {
  bool single = (flags & DT_SINGLELINE) != 0;
  Formatter formatter(font, rect.Width());
  std::vector<Line> lines;
  for (const Line& paragraph : SplitParagraphs(StripPrefixes(text, flags), single)) {
    if (!single && (flags & DT_WORDBREAK)) {
      formatter.Wrap(paragraph, lines);
    } else {
      lines.push_back(paragraph);
    }
  }
  if (flags & DT_END_ELLIPSIS) {
    for (Line& line : lines) {
      line = formatter.Shorten(line);
    }
  }
  return lines;
}

int LineLeft(const TRect& rect, int width, unsigned flags) {
  if (flags & DT_CENTER) {
    return (rect.Left + rect.Right - width) / 2;
  }
  if (flags & DT_RIGHT) {
    return rect.Right - width;
  }
  return rect.Left;
}

int FirstLineTop(const TRect& rect, int line_height, unsigned flags) {
  if (!(flags & DT_SINGLELINE)) {
    return rect.Top;
  }
  if (flags & DT_VCENTER) {
    return rect.Top + rect.Height() / 2 - line_height / 2;
  }
  if (flags & DT_BOTTOM) {
    return rect.Bottom - line_height;
  }
  return rect.Top;
}

void PaintLine(TCanvas& canvas, const Line& line, const TRect& rect, int y, unsigned flags) {
  TextLayout layout(canvas.Font(), line.text);
  for (size_t u : line.underlined) {
    layout.Underline(u, u + CharLength(line.text, u));
  }
  TSize size = layout.Extent();
  int x = LineLeft(rect, size.cx, flags);
  canvas.FillRect(Bounds(x, y, size.cx, size.cy));  // nothing with a clear brush
  canvas.PaintLayout(layout, x, y);
}

}  // namespace

int DrawText(TCanvas& canvas, const std::string& text, TRect& rect, unsigned flags) {
  int line_height = FontMetric(canvas.Font()).Height;
  if (text.empty()) {
    if (flags & DT_CALCRECT) {
      rect.Right = rect.Left;
      rect.Bottom = rect.Top + ((flags & DT_SINGLELINE) ? line_height : 0);
    }
    return line_height;
  }
  // A text longer than the rectangle can show is cut before it is measured.
  const size_t bound = (flags & DT_SINGLELINE) ? kMaxLineChars : kMaxTextChars;
  std::vector<Line> lines = FormatLines(canvas.Font(), std::string(CutToChars(text, bound)), rect, flags);
  int total_height = line_height * static_cast<int>(lines.size());
  if (flags & DT_CALCRECT) {
    int widest = 0;
    for (const Line& line : lines) {
      widest = std::max(widest, MeasureText(canvas.Font(), line.text).cx);
    }
    rect.Right = rect.Left + widest;
    rect.Bottom = rect.Top + total_height;
    return total_height;
  }
  TCanvasState state(canvas);
  if (!(flags & DT_NOCLIP)) {
    canvas.IntersectClipRect(rect);
  }
  int y = FirstLineTop(rect, line_height, flags);
  for (const Line& line : lines) {
    // A line below a clipped rectangle shows nothing: it is counted, not drawn.
    if ((flags & DT_NOCLIP) || y < rect.Bottom) PaintLine(canvas, line, rect, y, flags);
    y += line_height;
  }
  return y - rect.Top;
}

}  // namespace vcl
