/*
 * Converts between the text of the edits, the stored JSON record and what is shown or sent. Typed
 * text passes a strict character check before it is parsed, and whatever is refused becomes 0
 * without an error. Stored members are read more leniently, as numbers or numeric text.
 */
#include "velquor/levy_notice/levy_notice_record.h"

#include <cmath>
#include <cstdio>

#include "rtl/format.h"
#include "rtl/json_member_text.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "velquor/core/payment_json.h"

namespace velquor {

namespace {

// As long as 2147483647, the largest count. Leading zeros use up length too: "00000000012" has 11
// characters and gives 0.
constexpr size_t kCountLength = 10;
constexpr size_t kNumberLength = 12;

bool AllDigits(const std::string& text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  // Empty text is refused here, which is why PlainDecimal takes "12." but neither "." nor ".5".
  return !text.empty();
}

// Digits with at most one "." between or after them, as the edits accept.
bool PlainDecimal(const std::string& text) {
  // Only the first point splits the text. A second one lands in the fraction and fails the digit
  // check, as "2.3" does for "1.2.3".
  const size_t dot = text.find('.');
  if (dot == std::string::npos) return AllDigits(text);
  const std::string whole = text.substr(0, dot), fraction = text.substr(dot + 1);
  return AllDigits(whole) && (fraction.empty() || AllDigits(fraction));
}

double MemberNumber(const nlohmann::json& record, const char* key) {
  double value = 0;
  if (!record.is_object()) return 0;
  const auto found = record.find(key);
  if (found == record.end()) return 0;
  if (found->is_number()) value = found->get<double>();
  else if (!found->is_string() || !rtl::TryStrToFloat(rtl::Trim(found->get<std::string>()), value)) return 0;
  return std::isfinite(value) ? value : 0;
}

}  // namespace

// The default -1 keeps a record without a readable state apart from state 0, so it is not shown as
// unprocessed.
int ZjxxState(const nlohmann::json& record) { return MemberInt(record, "zt", -1); }

std::string ZjxxStateText(const nlohmann::json& record) {
  switch (ZjxxState(record)) {
    case 0: return "未处理";
    case 1: return "处理成功";
    case 2: return "处理失败";
    default: return "";
  }
}

int32_t ZjxxPayerCount(const std::string& text) {
  const std::string trimmed = rtl::Trim(text);
  int64_t value = 0;
  if (!AllDigits(trimmed) || trimmed.size() > kCountLength || !rtl::TryStrToInt64(trimmed, value)) return 0;
  // Parsing into 64 bits lets a ten-digit value such as 2147483648 be compared with the limit and
  // refused instead of wrapping.
  return value <= INT32_MAX ? static_cast<int32_t>(value) : 0;
}

double ZjxxEnteredNumber(const std::string& text) {
  const std::string trimmed = rtl::Trim(text);
  double value = 0;
  // The character check comes before parsing so that signs, exponents and words such as "inf"
  // never reach the number parser.
  if (trimmed.size() > kNumberLength || !PlainDecimal(trimmed) || !rtl::TryStrToFloat(trimmed, value)) return 0;
  return std::isfinite(value) ? value : 0;
}

std::string ZjxxNumberText(const nlohmann::json& record, const char* key) {
  const double value = MemberNumber(record, key);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  std::string text = buffer;
  // "%.15g" turns to an exponent below 0.0001 and from 1e15 on. Returning here also keeps the
  // zeros of whole numbers: "120000" must not reach the stripping below.
  if (text.find('e') == std::string::npos) return text;
  // Very small or large numbers in plain digits, as the edits take no exponent.
  std::snprintf(buffer, sizeof buffer, "%.6f", value);
  // 0.00001 came out as "1e-05"; it is now "0.000010" and is stripped to "0.00001". Anything that
  // rounds to "0.000000" ends as "0".
  text = buffer;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string ZjxxRateText(const nlohmann::json& record, const char* key) {
  return rtl::Format("%.6f", {MemberNumber(record, key)});
}

nlohmann::json ZjxxDuplicateQuery(const std::string& agency, const std::string& unit, const std::string& type,
                                  const std::string& period, const nlohmann::json* editedRecord) {
  nlohmann::json query = {{"sbjbjgDm", agency}, {"dwbh", unit},     {"xzlx_dm", type},
                          {"fkssqq", period},   {"fkssqz", period}};
  // The id goes out as text, 7 as "7", and the member is absent for a new record.
  if (editedRecord != nullptr) query["id"] = rtl::JsonMemberText(*editedRecord, "id");
  return query;
}

std::string ZjxxDuplicateText(const std::string& agencyName, const std::string& unit, const std::string& typeName,
                              const std::string& period) {
  return "社保经办机构：" + agencyName + "\r\n单位编号：" + unit + "\r\n险种类型：" + typeName + "\r\n费款所属期起：" +
         period + "\r\n费款所属期止：" + period + "\r\n已经存在，请核对信息后再录入。";
}

nlohmann::json ZjxxSubmissionGroups(const std::vector<nlohmann::json>& records) {
  nlohmann::json groups = nlohmann::json::array();
  for (const nlohmann::json& record : records) {
    const std::string agency = rtl::JsonMemberText(record, "sbjbjgDm"), unit = rtl::JsonMemberText(record, "dwbh");
    // Searched anew for each record, since adding a group can move the array's elements and leave
    // an older pointer dangling.
    nlohmann::json* group = nullptr;
    for (auto& candidate : groups) {
      if (rtl::SameText(rtl::JsonMemberText(candidate, "sbjbjgDm"), agency) && rtl::JsonMemberText(candidate, "dwbh") == unit) {
        group = &candidate;
        break;
      }
    }
    // A group keeps the agency spelling of its first record. The named array makes "list" an array
    // even for one record, so later ones can be appended.
    if (group != nullptr) (*group)["list"].push_back(record);
    else groups.push_back({{"sbjbjgDm", agency}, {"dwbh", unit}, {"list", nlohmann::json::array({record})}});
  }
  return groups;
}

std::string ZjxxSubmissionSummary(int count, int accepted) {
  return "本次共录入" + std::to_string(count) + "条，成功" + std::to_string(accepted) + "条，失败" +
         std::to_string(count - accepted) + "条，详见列表。";
}

}  // namespace velquor
