/*
 * Turns one stored declaration record into a row of grid texts and fits the column widths to the
 * view's switches. ReadSbjlRecordFields goes through the JSON once; SbjlRowTexts and the two
 * Offers functions then work on the resulting struct alone, so the action words in a row follow
 * the same tests a caller can make. A missing state becomes -1 and a missing amount an empty
 * optional, which the text functions turn into a blank or a zero. The switches touch only the
 * widths, not the texts.
 */
#include "velquor/declaration/hdsbsbjl_columns.h"

#include <nlohmann/json.hpp>

#include "common/amount_text.h"
#include "common/mbcs_text.h"
#include "rtl/json_member_text.h"
#include "velquor/core/code_texts.h"
#include "velquor/declaration/shown_remark.h"

namespace velquor {

namespace {

constexpr int kTypeMinWidth = 120;
constexpr int kJkztMinWidth = 75;
constexpr int kDzztMinWidth = 100;
constexpr int kActionMinWidth = 45;

int AtLeast(int width, int minimum) { return width < minimum ? minimum : width; }

// Payment and arrival states mean something only for a declared record.
bool RecordDeclared(const SbjlRecordFields& record) { return record.sbzt == 1 || record.sbzt == 5; }

// An absent, null or text member gives no value, which keeps it distinct from a real 0.
std::optional<double> RecordAmount(const nlohmann::json& record, const char* key) {
  auto found = record.find(key);
  if (found == record.end() || !found->is_number()) return std::nullopt;
  return found->get<double>();
}

// A zero offset is shown, while a negative or missing one leaves the cell blank.
std::string OffsetText(const SbjlRecordFields& record) {
  return record.djfeHj && *record.djfeHj >= 0 ? common::GroupedAmountText(*record.djfeHj) : "";
}

// A positive sjfe_hj wins; otherwise ybtfe_hj is used, if it is not negative. With sjfe_hj 0 and
// ybtfe_hj 12 the cell shows the 12; with sjfe_hj 0 and no ybtfe_hj it stays blank.
std::string DueText(const SbjlRecordFields& record) {
  if (record.sjfeHj && *record.sjfeHj > 0) return common::GroupedAmountText(*record.sjfeHj);
  return record.ybtfeHj && *record.ybtfeHj >= 0 ? common::GroupedAmountText(*record.ybtfeHj) : "";
}

}  // namespace

// The order must follow SbjlColumn, whose values index the widths and row texts.
const std::array<common::TGridTitle, kSbjlColumnCount>& SbjlColumnTitles() {
  static const std::array<common::TGridTitle, kSbjlColumnCount> titles = {{
      {50, "序号"},
      {150, "申报时间"},
      {120, "申报类型"},
      {100, "申报状态"},
      {100, "缴费状态"},
      {100, "到账状态"},
      {150, "应缴费额合计（元）"},
      {150, "抵缴费额合计（元）"},
      {170, "实际应缴纳费额合计（元）"},  // 150 cuts its title at the grid's font
      {240, "主管税务机关"},
      {100, "数据来源"},
      {120, "应征凭证序号"},
      {120, "备注"},
      {45, "操作"},
      {45, ""},
      {45, ""},
  }};
  return titles;
}

// Works in place on the widths passed in: a type width of 60 becomes 120, while 200 stays 200.
// Columns not named here keep what they had.
void ApplySbjlWidthRules(std::array<int, kSbjlColumnCount>& widths, const SbjlSwitches& switches) {
  widths[kSbjlColSbms] = switches.hideType ? 0 : AtLeast(widths[kSbjlColSbms], kTypeMinWidth);
  widths[kSbjlColJkzt] = switches.payment ? AtLeast(widths[kSbjlColJkzt], kJkztMinWidth) : 0;
  widths[kSbjlColDzzt] = switches.arrival ? AtLeast(widths[kSbjlColDzzt], kDzztMinWidth) : 0;
  // The pay column needs both switches, the payment state column only the first.
  const bool pay = switches.payment && switches.payFunction;
  widths[kSbjlColPay] = pay ? AtLeast(widths[kSbjlColPay], kActionMinWidth) : 0;
  widths[kSbjlColVoid] = switches.voiding ? AtLeast(widths[kSbjlColVoid], kActionMinWidth) : 0;
}

int SbjlNumber(const nlohmann::json& record, const char* key) {
  auto found = record.find(key);
  if (found == record.end() || !found->is_number()) return -1;
  // A fractional number is cut toward zero, so 1.0 reads as state 1.
  return found->get<int>();
}

SbjlRecordFields ReadSbjlRecordFields(const nlohmann::json& record) {
  SbjlRecordFields fields;
  fields.sbsj = rtl::JsonMemberText(record, "sbsj");
  fields.swjgdm = rtl::JsonMemberText(record, "swjgdm");
  fields.sjly = rtl::JsonMemberText(record, "sjly");
  fields.yzpzxh = rtl::JsonMemberText(record, "yzpzxh");
  fields.bz = rtl::JsonMemberText(record, "bz");
  fields.sbms = SbjlNumber(record, "sbms");
  fields.sbzt = SbjlNumber(record, "sbzt");
  fields.jkzt = SbjlNumber(record, "jkzt");
  fields.dzzt = SbjlNumber(record, "dzzt");
  fields.yjfehj = RecordAmount(record, "yjfehj");
  fields.djfeHj = RecordAmount(record, "djfe_hj");
  fields.sjfeHj = RecordAmount(record, "sjfe_hj");
  fields.ybtfeHj = RecordAmount(record, "ybtfe_hj");
  return fields;
}

bool OffersPayment(const SbjlRecordFields& record) {
  return RecordDeclared(record) && (record.jkzt == 0 || record.jkzt == 2);
}

bool OffersVoid(const SbjlRecordFields& record) { return RecordDeclared(record) && record.jkzt == 0; }

std::array<std::string, kSbjlColumnCount> SbjlRowTexts(const SbjlRecordFields& record, int64_t position,
                                                      const std::string& taxOfficeName) {
  std::array<std::string, kSbjlColumnCount> texts;
  texts[kSbjlColXh] = std::to_string(position);
  texts[kSbjlColSbsj] = record.sbsj;
  texts[kSbjlColSbms] = DeclTypeName(record.sbms);
  texts[kSbjlColSbzt] = DeclStatusName(record.sbzt);
  // For other records both cells stay empty, whatever jkzt and dzzt hold.
  if (RecordDeclared(record)) {
    texts[kSbjlColJkzt] = PayStatusName(record.jkzt);
    texts[kSbjlColDzzt] = ArrivalStatusName(record.dzzt);
  }
  // A missing amount counts as 0 here, unlike the next two columns, which go blank.
  texts[kSbjlColYjfe] = common::GroupedAmountText(record.yjfehj.value_or(0));
  texts[kSbjlColDjfe] = OffsetText(record);
  texts[kSbjlColSjfe] = DueText(record);
  texts[kSbjlColSwjg] = taxOfficeName;
  texts[kSbjlColSjly] = DataSourceName(record.sjly);
  texts[kSbjlColYzpzxh] = record.yzpzxh;
  texts[kSbjlColBz] = ShownRecordRemark(record.bz);
  texts[kSbjlColView] = "查看";
  texts[kSbjlColPay] = OffersPayment(record) ? "缴费" : "";
  texts[kSbjlColVoid] = OffersVoid(record) ? "作废" : "";
  return texts;
}

}  // namespace velquor
