/*
 * Reads one fee line, a JSON object, by its member keys and turns it into the texts and the amount
 * that the callers show, with no state kept between calls.
 */
#include "velquor/certificate/voucher_lines.h"

#include "common/dictionary_tables.h"
#include "host/typed_tables_intf.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/payment_names.h"

namespace velquor {

namespace {

std::string StripDashes(const std::string& text) { return rtl::StringReplace(text, "-", "", rtl::ReplaceAll); }

}  // namespace

common::Currency LineAmount(const nlohmann::json& line) { return MemberAmount(line, "qfje"); }

std::string LineLevyName(const nlohmann::json& line, int level) {
  // At level 0 the sub-item code is passed as an empty text even when the line has one.
  return LevyItemName(rtl::JsonMemberText(line, "zsxmdm"), level > 0 ? rtl::JsonMemberText(line, "zspmdm") : "", level);
}

std::string LineInsuranceType(const nlohmann::json& line) {
  return InsuranceTypeName(rtl::JsonMemberText(line, "xzlxDm"), rtl::JsonMemberText(line, "sylxDm"));
}

std::string InsuranceTypeName(const std::string& xzlxDm, const std::string& sylxDm) {
  common::DictTable table;
  common::GetDictXzlxBySylx(table);
  std::string name;
  // A missing table is replaced by an empty pointer, so the name stays empty instead of a null
  // table being queried.
  if (auto types = table ? table.As<host::IXzlxTable>() : rtl::ComPtr<host::IXzlxTable>()) {
    types->GetXzlxName(xzlxDm, sylxDm, name);
  }
  return name;
}

std::string LinePeriod(const nlohmann::json& line) {
  return StripDashes(rtl::JsonMemberText(line, "skssqq")) + "-" + StripDashes(rtl::JsonMemberText(line, "skssqz"));
}

// Copy counts from 1, so "2023-01-31 10:20:30" gives "2023-01-31".
std::string LinePayDay(const nlohmann::json& line) { return rtl::Copy(rtl::JsonMemberText(line, "jksj"), 1, 10); }

}  // namespace velquor
