#pragma once
// The balloon hint's geometry: how its message breaks into lines, how tall the bubble is, which side of
// the control it takes and where its window goes. The window is the bubble plus the arrow's height.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "controls/arrow_direction.h"
#include "vcl/graphics/geometry.h"

namespace controls::balloon {

inline constexpr int kArrowWidth = 11;
inline constexpr int kArrowHeight = 7;
inline constexpr int kArrowLeft = 16;    // the arrow's base starts this far from the bubble's left edge
inline constexpr int kTextMarginX = 12;  // left and right
inline constexpr int kTextMarginY = 6;   // top and bottom
inline constexpr int kMinWidth = 292;
inline constexpr int kLineSpacing = 4;
inline constexpr int kCornerRadius = 6;

// The pixel width of a text in the balloon's font.
using TextWidth = std::function<int(const std::string&)>;

// Takes the next line off the front of text, one character at a time while the line still fits in
// textWidth. Empty when the first character alone is wider.
std::string TakeLine(std::string& text, int textWidth, const TextWidth& width);
// Lines until the text is used up or a character fits nowhere; the rest is then not shown.
std::vector<std::string> BreakLines(std::string text, int textWidth, const TextWidth& width);

int BubbleHeight(int lineCount, int lineHeight);
// Top of line `index` of `count` inside the bubble. The last of several lines sits directly under the
// one before it rather than a line spacing lower.
int LineTop(int index, int count, int lineHeight);

// A fixed direction is kept; otherwise the balloon goes above the control when it would run off the
// bottom of the screen below it.
TArrowDirection ChooseSide(TArrowDirection fixedDirection, int screenHeight, int controlBottom, int bubbleHeight,
                           int gap);
// Only adTop gets the balloon below the control; every other side places it above.
inline bool PlacedBelow(TArrowDirection side) { return side == adTop; }
inline bool ArrowOnTop(TArrowDirection side) { return side != adBottom; }

// The caller's offset word: high byte the vertical gap to the control, low byte a leftward shift.
struct BalloonOffset {
  int Gap = 0;
  int Shift = 0;
};
BalloonOffset SplitOffset(uint16_t offset);

// Top-left of the window shown next to control (screen coordinates).
vcl::TPoint PlacePosition(TArrowDirection side, const vcl::TRect& control, int windowHeight, BalloonOffset offset);
// The same when following a moved control, except that a balloon below drops the shift.
vcl::TPoint FollowPosition(TArrowDirection side, const vcl::TRect& control, int windowHeight, BalloonOffset offset);

}  // namespace controls::balloon
