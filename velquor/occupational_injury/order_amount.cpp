/*
 * Turns a typed order count and a payment standard into a whole count and an amount text, using
 * integers throughout so that no binary fraction creeps in. ApplyOrderCount joins the two steps
 * and stores both results in the item.
 */
#include "velquor/occupational_injury/order_amount.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "host/ptqy_declaration_intf.h"
#include "rtl/strings.h"
#include "velquor/occupational_injury/ptqy_item_fields.h"

namespace velquor {

namespace {

// Empty text is refused. The cast matters because isdigit is undefined for negative char values.
bool OnlyDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// A decimal text as digits and a scale ("12.5" -> 125, 1); false for anything else or too many digits.
bool ParseDecimal(const std::string& text, unsigned __int128& digits, int& scale) {
  std::string whole = rtl::Trim(text), fraction;
  if (!whole.empty() && whole[0] == '+') whole.erase(0, 1);
  if (const size_t dot = whole.find('.'); dot != std::string::npos) {
    fraction = whole.substr(dot + 1);
    whole.resize(dot);
  }
  if (whole.empty()) whole = "0";
  // 27 digits keep OrderAmount within 128 bits: 10^27 times 2147483647 times 100 is about 2.1e38,
  // below the limit of about 3.4e38.
  if (!OnlyDigits(whole) || (!fraction.empty() && !OnlyDigits(fraction)) || whole.size() + fraction.size() > 27) {
    return false;
  }
  digits = 0;
  for (char c : whole + fraction) digits = digits * 10 + static_cast<unsigned>(c - '0');
  scale = static_cast<int>(fraction.size());
  return true;
}

// The do-while gives "0" for zero.
std::string DigitsText(unsigned __int128 value) {
  std::string text;
  do {
    text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
    value /= 10;
  } while (value > 0);
  return text;
}

}  // namespace

int32_t OrderCount(const std::string& typed) {
  std::string text = rtl::Trim(typed);
  text.erase(std::remove(text.begin(), text.end(), ','), text.end());
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.erase(0, 1);
  }
  // At most ten digits reach stoll, so it cannot overflow; the 32-bit check follows.
  if (!OnlyDigits(text) || text.size() > 10) return 0;
  const int64_t value = std::stoll(text);
  if (value > std::numeric_limits<int32_t>::max() + (negative ? 1LL : 0LL)) return 0;
  return negative ? 0 : static_cast<int32_t>(value);
}

std::string OrderAmount(int32_t count, const std::string& standard) {
  unsigned __int128 digits = 0;
  int scale = 0;
  if (count <= 0 || !ParseDecimal(standard, digits, scale)) return "0.00";
  unsigned __int128 cents = digits * static_cast<unsigned>(count);
  // To two decimals, half away from zero.
  for (; scale > 2; --scale) cents = (cents + (scale == 3 ? 5 : 0)) / 10;
  for (; scale < 2; ++scale) cents *= 10;
  std::string text = DigitsText(cents);
  // Leaves a digit before the point: 5 cents become "005", then "0.05".
  if (text.size() < 3) text.insert(0, 3 - text.size(), '0');
  return text.substr(0, text.size() - 2) + "." + text.substr(text.size() - 2);
}

void ApplyOrderCount(host::IPtqySbItem& item, const std::string& typed) {
  const int32_t count = OrderCount(typed);
  item.SetField(kOrderCount, std::to_string(count));
  item.SetField(kAmount, OrderAmount(count, RecordFieldText(item, kStandard)));
}

int32_t ItemOrderCount(host::IPtqySbItem& item) { return OrderCount(RecordFieldText(item, kOrderCount)); }

}  // namespace velquor
