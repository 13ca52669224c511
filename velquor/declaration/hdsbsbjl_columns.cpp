#include "velquor/declaration/hdsbsbjl_columns.h"

#include <nlohmann/json.hpp>

#include "common/common_utils.h"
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
bool RecordDeclared(const nlohmann::json& record) {
  const int sbzt = SbjlNumber(record, "sbzt");
  return sbzt == 1 || sbzt == 5;
}

double RecordAmount(const nlohmann::json& record, const char* key, bool& present) {
  auto found = record.find(key);
  present = found != record.end() && found->is_number();
  return present ? found->get<double>() : 0;
}

std::string OffsetText(const nlohmann::json& record) {
  bool present = false;
  const double djfe = RecordAmount(record, "djfe_hj", present);
  return present && djfe >= 0 ? common::TCommonUtils::FormatAmount(djfe) : "";
}

std::string DueText(const nlohmann::json& record) {
  bool present = false;
  const double sjfe = RecordAmount(record, "sjfe_hj", present);
  if (present && sjfe > 0) return common::TCommonUtils::FormatAmount(sjfe);
  const double ybtfe = RecordAmount(record, "ybtfe_hj", present);
  return present && ybtfe >= 0 ? common::TCommonUtils::FormatAmount(ybtfe) : "";
}

}  // namespace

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

void ApplySbjlWidthRules(std::array<int, kSbjlColumnCount>& widths, const SbjlSwitches& switches) {
  widths[kSbjlColSbms] = switches.hideType ? 0 : AtLeast(widths[kSbjlColSbms], kTypeMinWidth);
  widths[kSbjlColJkzt] = switches.payment ? AtLeast(widths[kSbjlColJkzt], kJkztMinWidth) : 0;
  widths[kSbjlColDzzt] = switches.arrival ? AtLeast(widths[kSbjlColDzzt], kDzztMinWidth) : 0;
  const bool pay = switches.payment && switches.payFunction;
  widths[kSbjlColPay] = pay ? AtLeast(widths[kSbjlColPay], kActionMinWidth) : 0;
  widths[kSbjlColVoid] = switches.voiding ? AtLeast(widths[kSbjlColVoid], kActionMinWidth) : 0;
}

int SbjlNumber(const nlohmann::json& record, const char* key) {
  auto found = record.find(key);
  if (found == record.end() || !found->is_number()) return -1;
  return found->get<int>();
}

bool OffersPayment(const nlohmann::json& record) {
  const int jkzt = SbjlNumber(record, "jkzt");
  return RecordDeclared(record) && (jkzt == 0 || jkzt == 2);
}

bool OffersVoid(const nlohmann::json& record) { return RecordDeclared(record) && SbjlNumber(record, "jkzt") == 0; }

std::array<std::string, kSbjlColumnCount> SbjlRowTexts(const nlohmann::json& record, int64_t position,
                                                      const std::string& taxOfficeName) {
  std::array<std::string, kSbjlColumnCount> texts;
  bool present = false;
  texts[kSbjlColXh] = std::to_string(position);
  texts[kSbjlColSbsj] = rtl::JsonMemberText(record, "sbsj");
  texts[kSbjlColSbms] = DeclTypeName(SbjlNumber(record, "sbms"));
  texts[kSbjlColSbzt] = DeclStatusName(SbjlNumber(record, "sbzt"));
  if (RecordDeclared(record)) {
    texts[kSbjlColJkzt] = PayStatusName(SbjlNumber(record, "jkzt"));
    texts[kSbjlColDzzt] = ArrivalStatusName(SbjlNumber(record, "dzzt"));
  }
  texts[kSbjlColYjfe] = common::TCommonUtils::FormatAmount(RecordAmount(record, "yjfehj", present));
  texts[kSbjlColDjfe] = OffsetText(record);
  texts[kSbjlColSjfe] = DueText(record);
  texts[kSbjlColSwjg] = taxOfficeName;
  texts[kSbjlColSjly] = DataSourceName(rtl::JsonMemberText(record, "sjly"));
  texts[kSbjlColYzpzxh] = rtl::JsonMemberText(record, "yzpzxh");
  texts[kSbjlColBz] = ShownRemark(rtl::JsonMemberText(record, "bz"));
  texts[kSbjlColView] = "查看";
  texts[kSbjlColPay] = OffersPayment(record) ? "缴费" : "";
  texts[kSbjlColVoid] = OffersVoid(record) ? "作废" : "";
  return texts;
}

}  // namespace velquor
