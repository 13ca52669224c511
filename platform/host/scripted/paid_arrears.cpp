/*
 * Carries the result of a debit into later arrears answers. Record pairs each debited row with its
 * answer, builds a payment record from the two and saves the batch; the keys of rows answered as
 * paid go into paid_. Unpaid filters on those keys, so its result depends on the Record calls
 * before it. Both use VoucherKey, and the key set and the slip counter last as long as the object.
 */
#include "host/scripted/paid_arrears.h"

#include <algorithm>

#include "host/scripted/scenario_member.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

constexpr int32_t kPaidState = 3;
constexpr int32_t kAgreementChannel = 1;

// The separator keeps the two parts apart: without it "1" with "23" and "12" with "3" would give
// the same key.
std::string VoucherKey(const nlohmann::json& row) {
  return rtl::JsonMemberText(row, "yzpzxh") + "\x1f" + rtl::JsonMemberText(row, "yzpzmxxh");
}

// Arrears amounts come with thousands separators; payment records carry plain ones.
std::string PlainAmount(std::string text) {
  std::erase(text, ',');
  return text.empty() ? "0.00" : text;
}

// The answered row of a debited one: the same voucher, else the one at the same place.
const nlohmann::json* AnswerOf(const nlohmann::json& debited, size_t place, const nlohmann::json& answered) {
  if (!answered.is_array()) return nullptr;
  for (const nlohmann::json& row : answered) {
    // Without the test for a voucher number, an answer lacking one could equal a debited row
    // lacking one and be taken before the match by place is tried.
    if (row.is_object() && !rtl::JsonMemberText(row, "yzpzxh").empty() && VoucherKey(row) == VoucherKey(debited)) return &row;
  }
  // The place counts only for an answer without a voucher number. A row naming a different voucher
  // is not used, so the debited row gets no answer rather than another row's.
  if (place < answered.size() && answered[place].is_object() && rtl::JsonMemberText(answered[place], "yzpzxh").empty()) {
    return &answered[place];
  }
  return nullptr;
}

// An e-tax slip's 18 digits: a fixed head, the day and the run's count of slips.
std::string SlipNumber(double day, int64_t count) {
  std::string serial = std::to_string(count);
  // Count 42 becomes "000000042", which makes 3 + 6 + 9 = 18 digits. A count of more than nine
  // digits is not cut and lengthens the number.
  if (serial.size() < 9) serial.insert(0, 9 - serial.size(), '0');
  return "344" + rtl::FormatDateTime("yymmdd", day) + serial;
}

nlohmann::json PaymentRecordOf(const nlohmann::json& debited, int32_t state, const nlohmann::json& answer,
                               const std::string& slip, const std::string& time) {
  const std::string office = rtl::JsonMemberText(debited, "hsjg");
  return {{"yzpzxh", rtl::JsonMemberText(debited, "yzpzxh")},   {"yzpzmxxh", rtl::JsonMemberText(debited, "yzpzmxxh")},
          {"dzsphm", slip},                         {"jkzt", state},
          {"qfje", PlainAmount(rtl::JsonMemberText(debited, "qfje"))},
          {"znjje", PlainAmount(rtl::JsonMemberText(debited, "znjje"))},
          {"skssqq", rtl::JsonMemberText(debited, "skssqq")},   {"skssqz", rtl::JsonMemberText(debited, "skssqz")},
          {"jkqx", rtl::JsonMemberText(debited, "jkqx")},       {"jksj", time},
          {"jkfs", kAgreementChannel},              {"zsxmdm", rtl::JsonMemberText(debited, "zsxmDm")},
          {"zspmdm", rtl::JsonMemberText(debited, "zspmDm")},   {"xzlxDm", rtl::JsonMemberText(debited, "xzlxDm")},
          {"sylxDm", rtl::JsonMemberText(debited, "sylxDm")},   {"zsjgDm", office},
          {"skssswjgDm", office},                   {"sbyy", rtl::JsonMemberText(answer, "kkfhmc")}};
}

}  // namespace

void PaidArrears::Record(const nlohmann::json& debited, const nlohmann::json& answered, PaymentRecords& records) {
  if (!debited.is_array()) return;
  // Read once, so the whole batch shares one payment time and one day in its slip numbers.
  const double now = rtl::Now();
  const std::string time = rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", now);
  nlohmann::json made = nlohmann::json::array();
  for (size_t place = 0; place < debited.size(); ++place) {
    const nlohmann::json& row = debited[place];
    const nlohmann::json* answer = row.is_object() ? AnswerOf(row, place, answered) : nullptr;
    // Rows without a whole-number state leave before ++slips_, so they use up no slip number.
    if (answer == nullptr || !answer->contains("jkzt") || !(*answer)["jkzt"].is_number_integer()) continue;
    const int32_t state = (*answer)["jkzt"].get<int32_t>();
    made.push_back(PaymentRecordOf(row, state, *answer, SlipNumber(now, ++slips_), time));
    // Any other state still leaves a payment record, but the row stays in the arrears.
    if (state == kPaidState) paid_.insert(VoucherKey(row));
  }
  records.Save(made);
}

nlohmann::json PaidArrears::Unpaid(nlohmann::json arrears) const {
  if (!arrears.is_array() || paid_.empty()) return arrears;
  std::erase_if(arrears.get_ref<nlohmann::json::array_t&>(),
                [this](const nlohmann::json& row) { return row.is_object() && paid_.count(VoucherKey(row)) != 0; });
  return arrears;
}

}  // namespace host
