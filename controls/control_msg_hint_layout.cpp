/*
 * Turns a message into lines, a bubble height and a window position by plain integer arithmetic.
 * Text is measured only through the width function passed in. BreakLines calls TakeLine until the
 * text is used up, BubbleHeight and LineTop work from a line count, and FollowPosition reuses
 * PlacePosition's formula.
 */
#include "controls/control_msg_hint_layout.h"

#include <algorithm>

#include "rtl/utf8.h"

namespace controls::balloon {

std::string TakeLine(std::string& text, int textWidth, const TextWidth& width) {
  std::string line;
  while (!text.empty()) {
    size_t length = rtl::Utf8CharLength(text, 0);
    std::string longer = line + text.substr(0, length);
    // The whole candidate line is measured rather than adding up character widths, so spacing
    // between characters counts.
    int measured = width(longer);
    if (measured > textWidth) break;  // the character starts the next line
    line = std::move(longer);
    text.erase(0, length);
    if (measured == textWidth) break;
  }
  return line;
}

std::vector<std::string> BreakLines(std::string text, int textWidth, const TextWidth& width) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    std::string line = TakeLine(text, textWidth, width);
    // TakeLine removed nothing here, so without this stop the loop would never end.
    if (line.empty()) break;
    lines.push_back(std::move(line));
  }
  return lines;
}

int BubbleHeight(int lineCount, int lineHeight) {
  // Three lines of 19 give 57 + 12 + 8 = 77.
  return lineCount * lineHeight + 2 * kTextMarginY + std::max(lineCount - 1, 0) * kLineSpacing;
}

int LineTop(int index, int count, int lineHeight) {
  int top = kTextMarginY + index * (lineHeight + kLineSpacing);
  bool lastOfSeveral = count >= 2 && index == count - 1;
  return lastOfSeveral ? top - kLineSpacing : top;
}

TArrowDirection ChooseSide(TArrowDirection fixedDirection, int screenHeight, int controlBottom, int bubbleHeight,
                           int gap) {
  if (fixedDirection != adDefault) return fixedDirection;
  // Just reaching the screen's bottom still fits; with a bubble of 77 and no gap, a control ending
  // at 1000 needs 1084.
  return screenHeight < controlBottom + bubbleHeight + kArrowHeight + gap ? adBottom : adTop;
}

BalloonOffset SplitOffset(uint16_t offset) { return {offset >> 8, offset & 0xFF}; }

vcl::TPoint PlacePosition(TArrowDirection side, const vcl::TRect& control, int windowHeight, BalloonOffset offset) {
  int x = control.Left - offset.Shift;
  if (PlacedBelow(side)) return {x, control.Bottom + offset.Gap};
  return {x, control.Top - windowHeight - offset.Gap};
}

vcl::TPoint FollowPosition(TArrowDirection side, const vcl::TRect& control, int windowHeight, BalloonOffset offset) {
  if (PlacedBelow(side)) offset.Shift = 0;
  return PlacePosition(side, control, windowHeight, offset);
}

}  // namespace controls::balloon
