/*
 * Sets deductible balances off against the amounts due on declaration items, automatically or from
 * a typed amount. Sums are compared in whole cents and go back to the items as text. Balances are
 * found by a key built from the item's codes; DeductibleBalances keeps the full amounts, while the
 * caller's remaining map holds what earlier items have left over.
 */
#include "velquor/declaration/deductible_offsets.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "common/amount_text.h"
#include "common/service_accessors.h"
#include "rtl/format.h"
#include "rtl/strings.h"
#include "velquor/core/row_names.h"

namespace velquor {

namespace {

constexpr double kCentsLimit = 9.0e16;

std::string WithoutCommas(std::string text) {
  std::erase(text, ',');
  return text;
}

std::string CentsAmountText(Cents cents) { return common::GroupedAmountText(static_cast<double>(cents) / 100); }

}  // namespace

// Rounds rather than cuts, since 19.99 * 100 is slightly below 1999 in binary. NaN counts as 0,
// and huge or infinite amounts are held at the limit before the cast, which is undefined for
// values out of range.
Cents ToCents(double amount) {
  if (std::isnan(amount)) return 0;
  const double cents = std::round(amount * 100);
  if (cents >= kCentsLimit) return static_cast<Cents>(kCentsLimit);
  if (cents <= -kCentsLimit) return -static_cast<Cents>(kCentsLimit);
  return static_cast<Cents>(cents);
}

std::string CentsText(Cents cents) {
  // The sign is kept apart because whole units can be 0: -5 cents gives "-0.05", and 1205 gives
  // "12.05".
  const char* sign = cents < 0 ? "-" : "";
  const uint64_t size = cents < 0 ? static_cast<uint64_t>(-cents) : static_cast<uint64_t>(cents);
  std::string fraction = std::to_string(size % 100);
  if (fraction.size() < 2) fraction.insert(0, "0");
  return sign + std::to_string(size / 100) + "." + fraction;
}

std::optional<Cents> CentsOfText(const std::string& text) {
  const std::string plain = WithoutCommas(rtl::Trim(text));
  double value = 0;
  const char* end = plain.data() + plain.size();
  auto [stop, error] = std::from_chars(plain.data(), end, value);
  // The whole text has to be a finite number: "1,234.50" gives 123450, while "12a" or a blank text
  // gives no value.
  if (plain.empty() || error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return ToCents(value);
}

// The order of the five parts must match the text before "=" in the balance lines, or no balance
// is found.
std::string BalanceKey(host::IRcsbMx& item) {
  std::string key;
  for (auto getter : {&host::IRcsbMx::GetSbjbjgDm, &host::IRcsbMx::GetDwbh, &host::IRcsbMx::GetZsxmDm,
                      &host::IRcsbMx::GetZspmDm, &host::IRcsbMx::GetZszmDm}) {
    key += ItemText(item, getter);
  }
  return key;
}

void DeductibleBalances::Assign(const std::vector<std::string>& lines) {
  lines_ = lines;
  cents_.clear();
  for (const std::string& line : lines) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    // An unreadable amount counts as 0, and a later line with the same key replaces the earlier
    // one.
    cents_[line.substr(0, equals)] = CentsOfText(line.substr(equals + 1)).value_or(0);
  }
}

void DeductibleBalances::Clear() {
  lines_.clear();
  cents_.clear();
}

Cents DeductibleBalances::Full(const std::string& key) const {
  auto found = cents_.find(key);
  return found != cents_.end() ? found->second : 0;
}

bool OffsetAutomatically(host::IRcsbMx& item, bool offsetsOn, const DeductibleBalances& balances,
                         std::map<std::string, Cents>& remaining) {
  return OffsetAutomatically(item, BalanceKey(item), ItemText(item, &host::IRcsbMx::GetSjly) == "01", offsetsOn,
                             balances, remaining);
}

// The order of the items matters, because each call takes from remaining. With 500.00 left and
// items of 300.00 due, the first is offset by 300.00, the second by 200.00 with 100.00 still
// payable, and a third gets no texts but still answers true.
bool OffsetAutomatically(host::IRcsbMx& item, const std::string& key, bool ownSource, bool offsetsOn,
                         const DeductibleBalances& balances, std::map<std::string, Cents>& remaining) {
  // Cleared before the conditions, so an item that gets no offset does not keep an old one.
  item.SetDjje("");
  item.SetSjjnfe("");
  if (!offsetsOn || !ownSource) return false;
  const Cents payable = ToCents(item.GetYbtfe());
  auto left = remaining.find(key);
  if (payable <= 0 || left == remaining.end() || balances.Full(key) <= 0) return false;
  Cents offset = 0;
  if (payable < left->second) {
    offset = payable;
    left->second -= payable;
  } else {
    offset = left->second;
    left->second = 0;
  }
  if (offset != 0) {
    item.SetDjje(CentsText(offset));
    item.SetSjjnfe(CentsText(payable - offset));
  }
  return true;
}

OffsetEdit EditOffset(const std::string& text, Cents payable, Cents others, Cents balance) {
  OffsetEdit edit;
  const std::optional<Cents> value = CentsOfText(text);
  if (!value || *value <= 0) {
    if (!rtl::Trim(text).empty()) edit.warning = "抵缴金额可为空，不可为0或负数";
    return edit;
  }
  // The item's own due amount is tested before the shared balance. With 300.00 due, 400.00 offset
  // elsewhere and a balance of 600.00, 200.00 is accepted and 250.00 exceeds the balance.
  if (*value > payable) {
    edit.outcome = OffsetEdit::kAboveItem;
    edit.warning = "最多可抵缴：" + CentsAmountText(payable);
  } else if (*value + others <= balance) {
    edit.outcome = OffsetEdit::kSet;
    edit.offset = *value;
  } else {
    edit.outcome = OffsetEdit::kAboveBalance;
    edit.warning = "可抵缴上限为：" + CentsAmountText(balance);
  }
  return edit;
}

Cents OtherOffsets(host::IRcsbMxItems& items, host::IRcsbMx& item, const std::string& key, bool anyCase) {
  Cents others = 0;
  for (int32_t i = 0; i < items.GetCount(); ++i) {
    rtl::ComPtr<host::IRcsbMx> other = items.GetItem(i);
    // The edited item is left out, as its old offset is about to be replaced; others count only
    // when marked "Y".
    if (other.Get() == &item || ItemText(*other, &host::IRcsbMx::GetKdj) != "Y") continue;
    const std::string otherKey = BalanceKey(*other);
    if (anyCase ? !rtl::SameText(otherKey, key) : otherKey != key) continue;
    others += CentsOfText(ItemText(*other, &host::IRcsbMx::GetDjje)).value_or(0);
  }
  return others;
}

void ApplyOffsetEdit(host::IRcsbMx& item, const std::string& text, Cents others, const DeductibleBalances& balances) {
  const OffsetEdit edit = EditOffset(text, ToCents(item.GetYbtfe()), others, balances.Full(BalanceKey(item)));
  if (!edit.warning.empty()) common::GetIUIService()->ShowWarning(edit.warning, 0);
  if (edit.outcome == OffsetEdit::kSet) item.SetDjje(CentsText(edit.offset));
  if (edit.outcome == OffsetEdit::kCleared) item.SetDjje("");
  // Reads back what the item now holds, so after an amount above a limit the payable text still
  // fits the offset that was kept.
  const std::optional<Cents> offset = CentsOfText(ItemText(item, &host::IRcsbMx::GetDjje));
  item.SetSjjnfe(offset ? CentsText(ToCents(item.GetYbtfe()) - *offset) : "");
}

}  // namespace velquor
