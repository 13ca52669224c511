#pragma once
// The kinds of input a kit edit takes and how a number is written and read back in each: fixed-point with a
// chosen number of decimals, a percent sign behind for percents, a yen sign in front for amounts of money.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace controls {

enum TInputStyle : uint8_t { ISText, ISPercent, ISNumber, IsCurrency, IsFloat };
std::vector<std::string> InputStyleNames();

inline constexpr std::string_view kCurrencySign = "￥";

// True for every style but ISText.
inline bool IsNumericStyle(TInputStyle style) { return style != ISText; }

// value in fixed point with decimals digits after the point (0 to 18; others are clamped), no sign of the style.
std::string PlainNumberText(double value, int decimals);
// The plain form dressed for showing: "12.3%" for ISPercent, "￥12.30" for IsCurrency, else plain.
std::string ShownNumberText(TInputStyle style, double value, int decimals);
// The number an edit of that style holds: its sign stripped, empty text as 0, text that is no number as 0.
double NumberOfShownText(TInputStyle style, std::string_view text);

}  // namespace controls
