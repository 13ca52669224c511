/*
 * Reads amount texts into integers, adds or subtracts them and writes them back, so binary
 * floating point never touches a sum. Combine joins these steps and never fails outwardly:
 * unreadable input and overflow are logged and replaced by a fallback value.
 */
#include "velquor/refund/refund_amount.h"

#include <nlohmann/json.hpp>

#include "common/amount_text.h"
#include "common/common_utils.h"
#include "common/log.h"

namespace velquor {

namespace {

constexpr int64_t kAmountScale = 1000000;
constexpr int kDecimals = 6;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// value * 10 + digit without leaving 64 bits.
bool ShiftInDigit(int64_t& value, int digit) {
  // The builtins report true on overflow and leave a wrapped value behind, so the caller must
  // discard value when this returns false.
  return !__builtin_mul_overflow(value, 10, &value) && !__builtin_add_overflow(value, digit, &value);
}

int64_t ReadableOrZero(const std::string& text) {
  // An empty text means no amount and is not logged; only unreadable text is.
  if (text.empty()) return 0;
  std::optional<int64_t> value = ParseRefundAmount(text);
  if (!value) common::LogError("退费金额不是有效的数字，按0计算");
  return value.value_or(0);
}

std::string Combine(const std::string& a, const std::string& b, int sign) {
  const int64_t left = ReadableOrZero(a);
  const int64_t right = ReadableOrZero(b);
  int64_t result = 0;
  const bool overflow = sign > 0 ? __builtin_add_overflow(left, right, &result)
                                 : __builtin_sub_overflow(left, right, &result);
  if (overflow) {
    common::LogError("退费金额合计超出范围，未计入");
    // The wrapped result is dropped and the left side is returned in normal form, so "12.50" comes
    // back as "12.5".
    return RefundAmountText(left);
  }
  return RefundAmountText(result);
}

}  // namespace

std::optional<int64_t> ParseRefundAmount(std::string_view text) {
  size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  int64_t value = 0;
  int digits = 0;
  // -1 means no decimal point yet; from 0 on it counts the digits after the point.
  int decimals = -1;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '.' && decimals < 0) {
      decimals = 0;
      continue;
    }
    // A second point lands here and is refused as a non-digit. A seventh decimal is refused even
    // when it is 0, so nothing is rounded silently.
    if (!IsDigit(c) || decimals == kDecimals || !ShiftInDigit(value, c - '0')) return std::nullopt;
    ++digits;
    if (decimals >= 0) ++decimals;
  }
  if (digits == 0) return std::nullopt;
  // Fills up to six decimals: "12.5" has been read as 125 with one decimal, and five more zeros
  // make 12500000.
  for (int missing = kDecimals - (decimals < 0 ? 0 : decimals); missing > 0; --missing) {
    if (!ShiftInDigit(value, 0)) return std::nullopt;
  }
  return negative ? -value : value;
}

std::string RefundAmountText(int64_t millionths) {
  const bool negative = millionths < 0;
  // The magnitude as unsigned, so that the lowest value has one too.
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(millionths) : static_cast<uint64_t>(millionths);
  std::string text = std::to_string(magnitude / kAmountScale);
  std::string fraction = std::to_string(magnitude % kAmountScale);
  // Restores the leading zeros lost in the number: 50000 millionths become "050000", then "05",
  // and the text is "0.05".
  fraction.insert(0, kDecimals - fraction.size(), '0');
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text += "." + fraction;
  return negative && magnitude != 0 ? "-" + text : text;
}

std::string AddRefundAmounts(const std::string& a, const std::string& b) { return Combine(a, b, 1); }
std::string SubtractRefundAmounts(const std::string& a, const std::string& b) { return Combine(a, b, -1); }

std::string RefundAmountShown(const std::string& text) {
  // An absent amount is nothing refunded; any other text goes through the one amount formatter.
  return text.empty() ? common::GroupedAmountText(0) : common::TCommonUtils::FormatAmountText(text);
}

std::string RefundAmountMember(const nlohmann::json& row, const char* key) {
  if (!row.is_object()) return {};
  auto member = row.find(key);
  if (member == row.end()) return {};
  if (member->is_string()) return member->get<std::string>();
  // dump writes a number without quotes, so 12.5 becomes "12.5", which ParseRefundAmount can read.
  // Null, booleans and nested values give "".
  if (member->is_number()) return member->dump();
  return {};
}

}  // namespace velquor
