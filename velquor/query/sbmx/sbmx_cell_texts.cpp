/*
 * Turns one detail record into the text of one grid column. Text picks the member by column number
 * and passes it through a code table, the amount grouping or the rate format, as the column needs.
 * The helpers raise on a missing or null member, so a failure leaves Text as an exception and no
 * partial text comes back. Name lookups go through names_, which lives as long as the object, so
 * one SbmxCellTexts should serve a whole run of cells.
 */
#include "velquor/query/sbmx/sbmx_cell_texts.h"

#include <nlohmann/json.hpp>

#include "common/amount_text.h"
#include "rtl/exception.h"
#include "rtl/json_member_text.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/row_names.h"
#include "velquor/core/code_lists.h"

namespace velquor {

namespace {

// Same order as SbmxColumn, because the column number indexes this table; a column added to one
// has to be added at the same place in the other.
const common::TGridTitle kDeclarationDetailTitles[kSbmxColumnCount] = {
    {60, "序号"},           {100, "姓名"},          {150, "证件类型"},     {200, "证件号码"},
    {200, "分组"},          {120, "缴费工资（元）"}, {120, "缴费基数（元）"}, {120, "费率"},
    {120, "应缴费额（元）"}, {120, "人员编号"},      {200, "征收项目"},     {200, "征收品目"},
    {200, "征收子目"},      {180, "险种类型"},      {120, "申报日期"},     {120, "费款所属期起"},
    {120, "费款所属期止"},  {120, "数据来源"},      {120, "缴费类型"},     {240, "主管税务机关"},
    {240, "社保经办机构"},  {120, "单位编号"},      {120, "社保流水号"},
};

// A member that must be there: its text (numbers as JSON writes them).
std::string RequiredMember(const nlohmann::json& record, const char* key) {
  // A null member counts as missing too, so it raises instead of turning into text.
  auto found = record.find(key);
  if (found == record.end() || found->is_null()) throw rtl::Exception(std::string("no member ") + key);
  return rtl::JsonValueText(*found);
}

std::string FormattedAmount(const nlohmann::json& record, const char* key) {
  return common::GroupedAmountText(SbmxNumber(record, key));
}

}  // namespace

const common::TGridTitle (&SbmxColumnTitles())[kSbmxColumnCount] { return kDeclarationDetailTitles; }

// Rests on the enum order: columns 5 to 8, which are wage, base, rate and amount due.
bool SbmxColumnRightAligned(int column) { return column >= kSbmxColZzgz && column <= kSbmxColYjfe; }

double SbmxNumber(const nlohmann::json& record, const char* key) {
  auto found = record.find(key);
  if (found != record.end() && found->is_number()) return found->get<double>();
  // A text such as "1234.5" is parsed here; a missing or null member already raises in
  // RequiredMember.
  return rtl::StrToFloat(RequiredMember(record, key));
}

// A fraction of 0.08 gives "8%".
std::string SbmxRateText(double fraction) { return rtl::FloatToStr(fraction * 100) + "%"; }

SbmxCellTexts::SbmxCellTexts() : names_(std::make_unique<HdsbRowNames>()) {}
// Defined here because the header only forward-declares HdsbRowNames, and unique_ptr needs the
// complete type to delete it.
SbmxCellTexts::~SbmxCellTexts() = default;

std::string SbmxCellTexts::Text(const nlohmann::json& record, int column, int64_t serial) {
  if (!record.is_object()) throw rtl::Exception("not a record");
  switch (column) {
    case kSbmxColXh: return std::to_string(serial);
    case kSbmxColXm: return RequiredMember(record, "xm");
    case kSbmxColZjlx: return CodeName(common::GetDictZjlx, RequiredMember(record, "zjlx"));
    case kSbmxColZjhm: return RequiredMember(record, "zjhm");
    case kSbmxColGroup: return RequiredMember(record, "groupname");
    case kSbmxColZzgz: return FormattedAmount(record, "zzgz");
    case kSbmxColJfjs: return FormattedAmount(record, "jfjs");
    case kSbmxColFl: return SbmxRateText(SbmxNumber(record, "fl"));
    case kSbmxColYjfe: return FormattedAmount(record, "yjfe");
    case kSbmxColGrsbbm: return RequiredMember(record, "grsbbm");
    case kSbmxColZsxm:
    case kSbmxColZspm:
    case kSbmxColZszm: {
      // Only the codes down to the wanted level are required, so a record without zszmdm still
      // shows its first two names. The column minus 10 picks the name: column 11 gives index 1.
      const std::string zsxm = RequiredMember(record, "zsxmdm");
      const std::string zspm = column == kSbmxColZsxm ? std::string() : RequiredMember(record, "zspmdm");
      const std::string zszm = column == kSbmxColZszm ? RequiredMember(record, "zszmdm") : std::string();
      return names_->LevyNames(zsxm, zspm, zszm)[column - kSbmxColZsxm];
    }
    case kSbmxColXzlx:
      return names_->InsuranceTypeName(RequiredMember(record, "xzlxdm"), RequiredMember(record, "sylxdm"));
    // Copy counts from 1, so this keeps the date part: "2024-03-05 09:30:00" becomes "2024-03-05".
    case kSbmxColSbrq: return rtl::Copy(RequiredMember(record, "sbsj"), 1, 10);
    case kSbmxColSsqq: return RequiredMember(record, "ssqq");
    case kSbmxColSsqz: return RequiredMember(record, "ssqz");
    case kSbmxColSjly: return DataSourceName(RequiredMember(record, "sjly"));
    case kSbmxColJhsx: return names_->PaymentTypeName(RequiredMember(record, "jhsx"));
    case kSbmxColSwjg: return names_->TaxOfficeName(RequiredMember(record, "swjgdm"));
    case kSbmxColSbjbjg: return names_->AgencyName(RequiredMember(record, "sbjbjgdm"));
    case kSbmxColDwsbbm: return RequiredMember(record, "dwsbbm");
    case kSbmxColSblsh: return RequiredMember(record, "sblsh");
    default: throw rtl::Exception("no such column");
  }
}

}  // namespace velquor
