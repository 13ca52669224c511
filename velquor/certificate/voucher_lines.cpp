#include "velquor/certificate/voucher_lines.h"

#include "common/dictionary_tables.h"
#include "host/typed_tables_intf.h"
#include "rtl/strings.h"
#include "velquor/payment/payment_json.h"
#include "velquor/payment/payment_names.h"

namespace velquor {

namespace {

std::string StripDashes(const std::string& text) { return rtl::StringReplace(text, "-", "", rtl::ReplaceAll); }

}  // namespace

common::Currency LineAmount(const nlohmann::json& line) { return MemberAmount(line, "qfje"); }

std::string LineLevyName(const nlohmann::json& line, int level) {
  return LevyItemName(MemberText(line, "zsxmdm"), level > 0 ? MemberText(line, "zspmdm") : "", level);
}

std::string LineInsuranceType(const nlohmann::json& line) {
  common::DictTable table;
  common::GetDictXzlxBySylx(table);
  std::string name;
  if (auto types = table ? table.As<host::IXzlxTable>() : rtl::ComPtr<host::IXzlxTable>()) {
    types->GetXzlxName(MemberText(line, "xzlxDm"), MemberText(line, "sylxDm"), name);
  }
  return name;
}

std::string LinePeriod(const nlohmann::json& line) {
  return StripDashes(MemberText(line, "skssqq")) + "-" + StripDashes(MemberText(line, "skssqz"));
}

std::string LinePayDay(const nlohmann::json& line) { return rtl::Copy(MemberText(line, "jksj"), 1, 10); }

}  // namespace velquor
