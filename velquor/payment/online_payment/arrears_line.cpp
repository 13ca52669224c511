/*
 * Turns the JSON array of arrears rows into ArrearsLine records and supplies their texts for order
 * keys. ReadArrearsLines walks each row with the key table; the index of a key picks the field
 * from the parallel table of member pointers and, for a null, the bit in nulls. KeyText searches
 * the same pointers to find that bit again, so both tables and the bit numbers must keep one
 * order.
 */
#include "velquor/payment/online_payment/arrears_line.h"

#include <nlohmann/json.hpp>

#include "velquor/core/record_walk.h"

namespace velquor {

namespace {

constexpr std::array<std::string_view, 16> kArrearsLineKeys = {
    "czlxDm", "hsjg",   "jkqx",   "kkztdm",   "qfje",   "sbbm",  "sbjbjgDm", "sjly",
    "skssqq", "skssqz", "xzlxDm", "yzpzmxxh", "yzpzxh", "znjje", "zspmDm",   "zsxmDm"};
static_assert(AscendingKeys(kArrearsLineKeys));
// In the order of the keys.
constexpr std::string ArrearsLine::*kArrearsLineTexts[] = {
    &ArrearsLine::operation,     &ArrearsLine::taxOffice,   &ArrearsLine::dueDate,     &ArrearsLine::deductState,
    &ArrearsLine::fee,           &ArrearsLine::unit,        &ArrearsLine::agency,      &ArrearsLine::source,
    &ArrearsLine::periodStart,   &ArrearsLine::periodEnd,   &ArrearsLine::insuranceType, &ArrearsLine::voucherLine,
    &ArrearsLine::voucher,       &ArrearsLine::lateFee,     &ArrearsLine::levySubItem, &ArrearsLine::levyItem};
static_assert(std::size(kArrearsLineTexts) == kArrearsLineKeys.size());

// As rtl::JsonMemberText reads a member.
void AssignArrearsMemberText(const nlohmann::json& value, std::string& out) {
  // Null leaves out untouched, which in a fresh line means empty.
  if (value.is_string()) out = value.get_ref<const std::string&>();
  else if (!value.is_null()) out = value.dump();
}

}  // namespace

const std::string& ArrearsLine::KeyText(const std::string ArrearsLine::*member) const {
  static const std::string nullText = "null";
  for (size_t i = 0; i < std::size(kArrearsLineTexts); ++i) {
    if (kArrearsLineTexts[i] == member) return (nulls >> i & 1u) != 0 ? nullText : this->*member;
  }
  return this->*member;
}

std::vector<ArrearsLine> ReadArrearsLines(const nlohmann::json& rows) {
  std::vector<ArrearsLine> lines;
  if (!rows.is_array()) return lines;
  lines.resize(rows.size());
  for (size_t row = 0; row < rows.size(); ++row) {
    ArrearsLine& line = lines[row];
    WalkRecordMembers(rows[row], kArrearsLineKeys, [&line](size_t member, const nlohmann::json& value) {
      // qfje has index 4, so a null there sets bit 4, the value 16, and KeyText then answers
      // "null" for fee.
      if (value.is_null()) line.nulls |= uint32_t{1} << member;
      AssignArrearsMemberText(value, line.*kArrearsLineTexts[member]);
    });
  }
  return lines;
}

}  // namespace velquor
