/*
 * Supplies the titles of the employee list and turns one JSON row into the strings of its columns.
 * The constructor fetches the code tables, and Texts only reads them, so one object serves a whole
 * page or a whole export. Titles and texts are matched by index alone: a column moved in one list
 * must move in the other, and in the header's amount column range too.
 */
#include "velquor/declaration/zgfpsbjl_mx/zgfpsbjl_mx_columns.h"

#include <nlohmann/json.hpp>

#include "rtl/json_member_text.h"
#include "velquor/core/code_table_name.h"
#include "velquor/declaration/hdsbsbjl_columns.h"
#include "velquor/declaration/json_row_amount.h"
#include "velquor/core/row_names.h"

namespace velquor {

const std::array<common::TGridTitle, kZgfpsbMxColumnCount>& ZgfpsbMxColumnTitles() {
  static const std::array<common::TGridTitle, kZgfpsbMxColumnCount> titles = {{
      {40, "序号"},
      {90, "姓名"},
      {120, "证件类型"},
      {120, "证件号码"},
      {180, "征收项目"},
      {180, "征收品目"},
      {180, "征收子目"},
      {160, "费款所属期起"},
      {160, "费款所属期止"},
      {160, "缴费工资（元）"},
      {160, "缴费基数（元）"},
      {80, "费率"},
      {160, "应缴费额（元）"},
      {120, "人员编号"},
      {120, "单位编号"},
      {180, "社保经办机构"},
      {160, "缴费类型"},
      {160, "申报期限"},
  }};
  return titles;
}

ZgfpsbMxRowTexts::ZgfpsbMxRowTexts() {
  common::GetDictZjlx(documentTypes_);
  common::GetDictSbjbjg(agencies_);
  common::GetDictJhsxGz(paymentTypes_);
  common::DictTable table;
  common::GetDictZsxm(table);
  // levyItems_ stays null when no table came back, and Texts tests for that before it asks for
  // names.
  if (table) levyItems_ = table.As<host::IZsxmTable>();
}

std::array<std::string, kZgfpsbMxColumnCount> ZgfpsbMxRowTexts::Texts(const nlohmann::json& row,
                                                                      int64_t position) const {
  std::array<std::string, kZgfpsbMxColumnCount> texts;
  const std::string zsxm = rtl::JsonMemberText(row, "zsxmdm");
  const std::string zspm = rtl::JsonMemberText(row, "zspmdm");
  const std::string zszm = rtl::JsonMemberText(row, "zszmdm");
  texts[0] = std::to_string(position);
  texts[1] = rtl::JsonMemberText(row, "xm");
  texts[2] = CodeTableName(documentTypes_, rtl::JsonMemberText(row, "zjlx"));
  texts[3] = rtl::JsonMemberText(row, "zjhm");
  // Each call passes the codes down to its own level, 0 to 2, and leaves the deeper ones blank.
  // Without the levy table these three cells stay empty; the raw codes are not shown in their
  // place.
  if (levyItems_) {
    levyItems_->GetZsxmName(zsxm, "", "", 0, texts[4]);
    levyItems_->GetZsxmName(zsxm, zspm, "", 1, texts[5]);
    levyItems_->GetZsxmName(zsxm, zspm, zszm, 2, texts[6]);
  }
  texts[7] = rtl::JsonMemberText(row, "ssqq");
  texts[8] = rtl::JsonMemberText(row, "ssqz");
  // Indexes 9 to 12 are the range that the dialog right-aligns.
  texts[9] = RowAmount(row, "zzgz");
  texts[10] = RowAmount(row, "jfjs");
  texts[11] = RateText(RowDouble(row, "fl"));
  texts[12] = RowAmount(row, "yjfe");
  texts[13] = rtl::JsonMemberText(row, "grsbbm");
  texts[14] = rtl::JsonMemberText(row, "dwsbbm");
  texts[15] = CodeTableName(agencies_, rtl::JsonMemberText(row, "sbjbjgdm"));
  texts[16] = CodeTableName(paymentTypes_, rtl::JsonMemberText(row, "jhsx"));
  texts[17] = rtl::JsonMemberText(row, "sbqx");
  return texts;
}

}  // namespace velquor
