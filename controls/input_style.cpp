/*
 * Converts between a number and the text an edit shows for it. The sign is added or stripped
 * without scaling, so 12.3 as a percent is "12.3%" and reads back as 12.3.
 */
#include "controls/input_style.h"

#include <algorithm>

#include "rtl/format.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"

namespace controls {

// The window text of an edit is read into a buffer of 255 characters.
constexpr int kMaxReadCharacters = 254;

// Listed in the order of TInputStyle, so the value serves as index.
std::vector<std::string> InputStyleNames() { return {"ISText", "ISPercent", "ISNumber", "IsCurrency", "IsFloat"}; }

std::string PlainNumberText(double value, int decimals) {
  std::string format = "%." + rtl::IntToStr(std::clamp(decimals, 0, 18)) + "f";
  return rtl::Format(format, {value});
}

std::string ShownNumberText(TInputStyle style, double value, int decimals) {
  std::string plain = PlainNumberText(value, decimals);
  if (style == ISPercent) return plain + "%";
  if (style == IsCurrency) return std::string(kCurrencySign) + plain;
  return plain;
}

double NumberOfShownText(TInputStyle style, std::string_view text) {
  // The cut comes before the signs are stripped, so a percent sign beyond the limit is already
  // gone.
  std::string read = rtl::Copy(text, 1, kMaxReadCharacters);
  text = read;
  if (style == IsCurrency && text.starts_with(kCurrencySign)) text.remove_prefix(kCurrencySign.size());
  if (style == ISPercent && text.ends_with('%')) text.remove_suffix(1);
  if (text.empty()) return 0;
  return rtl::StrToFloatDef(text, 0);
}

}  // namespace controls
