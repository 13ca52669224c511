/*
 * Turns batch-deduction rows into display texts and sums up the answer to a void request. The grid
 * and the export take their cells from the same function, so both show a row alike. Unknown state
 * and source codes become empty texts.
 */
#include "velquor/payment/pkqc/pkqc_texts.h"

#include "common/amount_text.h"
#include "common/dictionary_tables.h"
#include "host/rcsb_mx_intf.h"
#include "host/typed_tables_intf.h"
#include "rtl/format_float.h"
#include "rtl/json_member_text.h"
#include "rtl/string_list.h"
#include "rtl/strings.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/payment_names.h"

namespace velquor {

namespace {

std::string PkqcListField(host::IPkqcList& list, const char* name) {
  std::string text;
  list.GetField(name, text);
  return text;
}

std::string AmountField(host::IPkqcList& list, const char* name) { return common::PlainAmountText(list.GetNumber(name)); }

// The code has to match exactly, including the leading zero.
std::string DataSourceText(const std::string& sjly) {
  if (sjly == "01") return "税务机关";
  if (sjly == "02") return "人社特殊缴费";
  if (sjly == "03") return "人社征集信息";
  return "";
}

// Empty text does not count as zeros, so a missing answer is never taken for success.
bool OnlyZeros(const std::string& text) { return !text.empty() && text.find_first_not_of('0') == std::string::npos; }

}  // namespace

std::string PkqcStateName(const std::string& pkzt) {
  // FormCreate in the view lists these codes again for its state filter, so a new state has to be
  // added in both places.
  static const std::pair<const char*, const char*> kStates[] = {
      {"01", "扣款成功"}, {"02", "扣款失败"},   {"03", "接受回执成功"}, {"00", "状态不明"}, {"09", "扣款锁定"},
      {"10", "扣款中"},   {"12", "已生成待扣款"}, {"SC", "分票成功"},     {"99", "正在生成"}};
  for (const auto& [code, name] : kStates) {
    if (pkzt == code) return name;
  }
  return "";
}

// Reads the list's current row without moving it. Callers place the texts by position, so
// inserting or reordering one moves the cells in both the grid and the workbook. The rate is a
// fraction and is multiplied by 100 before formatting: 0.08 becomes 8%.
std::vector<std::string> PkqcRowTexts(host::IPkqcList& list) {
  const std::string zsxm = PkqcListField(list, "zsxmDm");
  const std::string zspm = PkqcListField(list, "zspmDm");
  const std::string zszm = PkqcListField(list, "zszmDm");
  return {PkqcListField(list, "ysbxh"),
          PkqcListField(list, "xh"),
          PkqcListField(list, "fkssqq") + "至" + PkqcListField(list, "fkssqz"),
          LevyDetailName(zsxm, zspm, zszm, 0),
          LevyDetailName(zsxm, zspm, zszm, 1),
          LevyDetailName(zsxm, zspm, zszm, 2),
          PkqcListField(list, "jfrs"),
          AmountField(list, "jfjs"),
          rtl::FormatFloat("#0%", list.GetNumber("jfbl") * 100),
          AmountField(list, "jfje"),
          AmountField(list, "kcfe"),
          AmountField(list, "ybtfe"),
          PkqcListField(list, "pkscsj"),
          PkqcListField(list, "zjyxrq"),
          DataSourceText(PkqcListField(list, "sjly")),
          PkqcListField(list, "dwbh"),
          AgencyName(PkqcListField(list, "sbjbjg")),
          TaxOfficeName(PkqcListField(list, "zgswjg")),
          TaxOfficeName(PkqcListField(list, "fkssswjg")),
          rtl::SameText(PkqcListField(list, "zfbz"), "Y") ? "已作废" : "未作废",
          PkqcStateName(PkqcListField(list, "pkzt"))};
}

// One voided row is enough to set voided, even when others failed. Rows with "00", "" and "05"
// give voided = true and a reason with two lines, one for the missing answer and one for the
// refusal. Input that is not an array gives neither.
PkqcVoidOutcome PkqcVoidResult(const nlohmann::json& rows) {
  PkqcVoidOutcome outcome;
  // Sorted and without duplicates as a string list keeps them: its collation, ASCII case ignored.
  rtl::StringList lines;
  // Sorting has to be on for duplicates to be ignored as lines are added.
  lines.SetSorted(true);
  lines.SetDuplicates(rtl::Duplicates::Ignore);
  if (rows.is_array()) {
    for (const auto& row : rows) {
      const std::string state = rtl::Trim(rtl::JsonMemberText(row, "zfclzt"));
      const std::string ysbxh = rtl::JsonMemberText(row, "ysbxh");
      const std::string xh = rtl::JsonMemberText(row, "xh");
      if (state.empty()) lines.Add("预申报序号：" + ysbxh + "、序号：" + xh + "：未返回处理结果");
      else if (OnlyZeros(state)) outcome.voided = true;
      else lines.Add("预申报序号[" + ysbxh + "]序号[" + xh + "]" + rtl::JsonMemberText(row, "remsg"));
    }
  }
  // Without failure lines the reason stays empty, heading included, which callers use to tell full
  // from partial success.
  if (lines.Count() == 0) return outcome;
  outcome.reason = "失败明细如下：";
  for (int i = 0; i < lines.Count(); ++i) outcome.reason += "\r\n" + lines[i];
  return outcome;
}

}  // namespace velquor
