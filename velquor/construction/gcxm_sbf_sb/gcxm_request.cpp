/*
 * Turns the calculated project object into the declaration request. BuildYWBW makes one RequestRow
 * per element of "ysbxxlist" and copies the entry lists and id lists unchanged. Amounts and rates
 * pass through TryNumber but differ on bad input: an amount throws and so stops the whole build,
 * while a rate falls back to 0.
 */
#include "velquor/construction/gcxm_sbf_sb/gcxm_request.h"

#include <cmath>

#include "rtl/exception.h"
#include "rtl/format.h"
#include "rtl/json_member_text.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "velquor/core/payment_json.h"

namespace velquor {

namespace {

// The finite test also turns down text that parses to infinity or NaN, which could not be written
// as an amount.
bool TryNumber(const std::string& text, double& value) {
  return rtl::TryStrToFloat(rtl::Trim(text), value) && std::isfinite(value);
}

// Going through a number normalises the text, so "1200.00" is sent as "1200".
std::string RequestAmountText(const nlohmann::json& row, const char* key) {
  double value = 0;
  if (!TryNumber(rtl::JsonMemberText(row, key), value)) {
    throw rtl::EConvertError(std::string("缴费信息的") + key + "不是有效的数值");
  }
  return rtl::FloatToStr(value);
}

// The project's codes are repeated in each row; only the period, amounts and rate come from the
// payment row. The row's "jmje" is sent under the name "jmfe".
nlohmann::json RequestRow(const nlohmann::json& project, const nlohmann::json& row) {
  return {{"appid", rtl::JsonMemberText(project, "sbywxtbm")},
          {"dwsbbm", rtl::JsonMemberText(project, "dwbh")},
          {"gcxmId", rtl::JsonMemberText(project, "gcxmId")},
          {"sjly", "01"},
          {"sbjbjgDm", rtl::JsonMemberText(project, "sbjbjgDm")},
          {"fkssqq", FeeMonth(rtl::JsonMemberText(row, "fkssqq"))},
          {"fkssqz", FeeMonth(rtl::JsonMemberText(row, "fkssqz"))},
          {"zsxmDm", rtl::JsonMemberText(project, "zsxmDm")},
          {"zspmDm", rtl::JsonMemberText(project, "zspmDm")},
          {"zszmDm", rtl::JsonMemberText(project, "zszmDm")},
          {"jfjs", RequestAmountText(row, "jfjs")},
          {"jfbl", RequestRate(rtl::JsonMemberText(row, "jfbl"))},
          {"yjfe", RequestAmountText(row, "yjfe")},
          {"jmfe", RequestAmountText(row, "jmje")},
          {"ybtfe", RequestAmountText(row, "ybtfe")}};
}

// An absent member becomes a JSON null, so its key is still present in the request.
nlohmann::json MemberOr(const nlohmann::json& project, const char* key) {
  auto found = project.find(key);
  return found != project.end() ? *found : nlohmann::json();
}

}  // namespace

std::string FeeMonth(const std::string& date) {
  if (date.find('-') != std::string::npos) return date.substr(0, 7);
  // The size test matters for text shorter than four characters, where substr(4, 2) would throw;
  // "2026" gives "2026-" and "" gives "-".
  return date.substr(0, 4) + "-" + (date.size() > 4 ? date.substr(4, 2) : "");
}

std::string RequestRate(const std::string& text) {
  double value = 0;
  if (!TryNumber(text, value)) value = 0;
  std::string formatted = rtl::Format("%.6f", {value});
  while (!formatted.empty() && formatted.back() == '0') formatted.pop_back();
  // The decimal point ends the stripping, so zeros of the whole part survive: 10 goes from
  // "10.000000" to "10.".
  return formatted;
}

nlohmann::json BuildYWBW(const nlohmann::json& project) {
  // On a value that is no object, find reports each member as absent, so it is refused before any
  // lookup.
  if (!project.is_object()) throw rtl::EConvertError("工程项目信息不是对象");
  nlohmann::json rows = nlohmann::json::array();
  auto payments = project.find("ysbxxlist");
  if (payments != project.end() && payments->is_array()) {
    for (const auto& row : *payments) rows.push_back(RequestRow(project, row));
  }
  return {{"zgswjgDm", rtl::JsonMemberText(project, "zgswjgDm")}, {"hdxxList", rows},
          {"sjly", "01"},                                {"jeList", MemberOr(project, "jeList")},
          {"jeIdList", MemberOr(project, "jeIdList")},    {"yqIdList", MemberOr(project, "yqIdList")}};
}

}  // namespace velquor
