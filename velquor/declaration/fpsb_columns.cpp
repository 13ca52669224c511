/*
 * Turns a declaration record into the texts of one grid row and supplies the matching column
 * titles. FpsbRowTexts loads the code tables when it is constructed, and Texts then looks up names
 * for one record after another. Titles and texts share their positions, so a column that is moved
 * or added must change in both, and in the column constants used by the grids.
 */
#include "velquor/declaration/fpsb_columns.h"

#include <nlohmann/json.hpp>

#include "rtl/number_text.h"
#include "velquor/core/code_table_name.h"
#include "velquor/declaration/hdsbsbjl_columns.h"
#include "velquor/declaration/json_row_amount.h"
#include "velquor/declaration/row_names.h"

namespace velquor {

namespace {

// The manager's members are texts: a number shows as an amount, anything else as it is.
std::string FpsbAmountText(const nlohmann::json& fields, const char* key) {
  // "5000" becomes "5,000.00", while text that does not parse is returned unchanged. The parsed
  // value is wrapped in a one-member object because RowAmount reads its amount from a JSON row.
  const std::string text = SbjlText(fields, key);
  double value = 0;
  if (!rtl::TryStrToFloat(text, value)) return text;
  return RowAmount(nlohmann::json{{key, value}}, key);
}

// A rate that does not parse counts as 0, so RateText still receives a number.
double RateOf(const nlohmann::json& fields) {
  double value = 0;
  return rtl::TryStrToFloat(SbjlText(fields, "fl"), value) ? value : 0;
}

}  // namespace

const std::array<common::TGridTitle, kFpsbColumnCount>& FpsbColumnTitles() {
  static const std::array<common::TGridTitle, kFpsbColumnCount> titles = {{
      {50, ""},
      {80, "序号"},
      {100, "姓名"},
      {200, "证件类型"},
      {160, "证件号码"},
      {200, "征收项目"},
      {200, "征收品目"},
      {200, "征收子目"},
      {100, "费款所属期起"},
      {100, "费款所属期止"},
      {100, "缴费工资（元）"},
      {100, "缴费基数（元）"},
      {100, "费率"},
      {100, "应缴费额（元）"},
      {120, "人员编号"},
      {120, "单位编号"},
      {200, "主管税务机关"},
      {200, "社保经办机构"},
      {120, "缴费类型"},
      {100, "申报期限"},
  }};
  return titles;
}

// A null row gives an empty text.
std::string FpsbField(host::IFpsbRecord* row, const std::string& name) {
  std::string text;
  if (row != nullptr) row->GetField(name, text);
  return text;
}

FpsbRowTexts::FpsbRowTexts() {
  common::GetDictZjlx(documentTypes_);
  common::GetDictSwjg(taxOffices_);
  common::GetDictSbjbjg(agencies_);
  common::GetDictJhsxGz(paymentTypes_);
  common::DictTable table;
  common::GetDictZsxm(table);
  // Levy names need the table's own interface, which looks up by three codes. Without a table the
  // pointer stays null.
  if (table) levyItems_ = table.As<host::IZsxmTable>();
}

// Positions 0 and 1 stay empty, because the grid writes the check box and the running number
// itself.
std::array<std::string, kFpsbColumnCount> FpsbRowTexts::Texts(host::IFpsbRecord& row) const {
  nlohmann::json fields;
  row.ToJson(fields);
  std::array<std::string, kFpsbColumnCount> texts;
  const std::string zsxm = SbjlText(fields, "zsxmDm");
  const std::string zspm = SbjlText(fields, "zspmDm");
  const std::string zszm = SbjlText(fields, "zszmDm");
  texts[2] = SbjlText(fields, "xm");
  texts[3] = CodeTableName(documentTypes_, SbjlText(fields, "sfzjlxDm"));
  texts[4] = SbjlText(fields, "sfzjhm");
  // The last number selects the level: 0 for the item, 1 for the sub-item and 2 for the detail,
  // each needing the codes above it. Without the table, columns 5 to 7 stay empty.
  if (levyItems_) {
    levyItems_->GetZsxmName(zsxm, "", "", 0, texts[5]);
    levyItems_->GetZsxmName(zsxm, zspm, "", 1, texts[6]);
    levyItems_->GetZsxmName(zsxm, zspm, zszm, 2, texts[7]);
  }
  texts[8] = SbjlText(fields, "ssqq");
  texts[9] = SbjlText(fields, "ssqz");
  texts[10] = FpsbAmountText(fields, "jfgz");
  texts[11] = FpsbAmountText(fields, "jfjs");
  texts[12] = RateText(RateOf(fields));
  texts[13] = FpsbAmountText(fields, "yjfe");
  texts[14] = SbjlText(fields, "grbh");
  texts[15] = SbjlText(fields, "dwbh");
  texts[16] = CodeTableName(taxOffices_, SbjlText(fields, "swjgDm"));
  texts[17] = CodeTableName(agencies_, SbjlText(fields, "sbjbjgDm"));
  texts[18] = CodeTableName(paymentTypes_, SbjlText(fields, "jflxDm"));
  texts[19] = SbjlText(fields, "sbqx");
  return texts;
}

}  // namespace velquor
