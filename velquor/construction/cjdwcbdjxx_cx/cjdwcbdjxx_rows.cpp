/*
 * Turns registration JSON into the texts of the grid, the workbook and the details dialog. Titles
 * and cells are parallel arrays of 13 positions, so moving a column means changing both, and
 * kCjdwcbdjxxDetailColumn too if the link moves. The details merge two lists into one table, whose
 * columns pick their values by field name.
 */
#include "velquor/construction/cjdwcbdjxx_cx/cjdwcbdjxx_rows.h"

#include "common/amount_text.h"
#include "rtl/json_member_text.h"
#include "velquor/core/payment_json.h"

namespace velquor {

namespace {

constexpr char kMainAmountKind[] = "01";
// Compared as text before any conversion to a number, so the marker is never formatted as an
// amount.
constexpr char kNoAmountCode[] = "-1";

}  // namespace

const std::array<common::TGridTitle, kCjdwcbdjxxColumns>& CjdwcbdjxxTitles() {
  static const std::array<common::TGridTitle, kCjdwcbdjxxColumns> titles{{{40, "序号"},
                                                                           {180, "工程项目编号"},
                                                                           {180, "征收项目"},
                                                                           {180, "征收品目"},
                                                                           {180, "征收子目"},
                                                                           {140, "项目开始日期"},
                                                                           {140, "项目结束日期"},
                                                                           {180, "项目合同编号"},
                                                                           {180, "工程项目名称"},
                                                                           {120, "单位编号"},
                                                                           {180, "社保经办机构"},
                                                                           {180, "主管税务机关"},
                                                                           {120, "操作"}}};
  return titles;
}

// The caller supplies the position, so numbering runs on across pages instead of restarting at 1
// on each.
std::array<std::string, kCjdwcbdjxxColumns> CjdwcbdjxxCellTexts::Cells(const nlohmann::json& registration,
                                                                       int64_t position) {
  // The three codes are looked up together, and entries 0 to 2 of the result fill the three levy
  // columns in that order.
  const auto& levy = names_.LevyNames(rtl::JsonMemberText(registration, "zsxmDm"), rtl::JsonMemberText(registration, "zspmDm"),
                                      rtl::JsonMemberText(registration, "zszmDm"));
  return {std::to_string(position),
          rtl::JsonMemberText(registration, "gcxmId"),
          levy[0],
          levy[1],
          levy[2],
          rtl::JsonMemberText(registration, "xmksrq"),
          rtl::JsonMemberText(registration, "xmjsrq"),
          rtl::JsonMemberText(registration, "xmhtbh"),
          rtl::JsonMemberText(registration, "gcxmMc"),
          rtl::JsonMemberText(registration, "dwbh"),
          names_.AgencyName(rtl::JsonMemberText(registration, "sbjbjgDm")),
          names_.TaxOfficeName(rtl::JsonMemberText(registration, "zgswjgDm")),
          "查看详情"};
}

// A detail that is no object gives an empty array, and a list that is missing or no array adds
// nothing, so the dialog always receives an array. Delays come first and are passed on unchanged.
nlohmann::json CjdwcbdjxxDetailRows(const nlohmann::json& detail) {
  nlohmann::json rows = nlohmann::json::array();
  if (!detail.is_object()) return rows;
  if (auto delays = detail.find("yqList"); delays != detail.end() && delays->is_array()) {
    for (const auto& delay : *delays) rows.push_back(delay);
  }
  if (auto amounts = detail.find("jeList"); amounts != detail.end() && amounts->is_array()) {
    // Iterates by value because zjje is rewritten below while the detail itself is const.
    for (nlohmann::json amount : *amounts) {
      // The object check must come first, as it keeps the member lookup from running on other JSON
      // types.
      if (!amount.is_object() || rtl::JsonMemberText(amount, "djlx") == kMainAmountKind) continue;
      const std::string zjje = rtl::JsonMemberText(amount, "zjje");
      // A zjje of 1234.5 becomes "1,234.50", while "-1" becomes an empty cell.
      amount["zjje"] = zjje == kNoAmountCode ? "" : common::GroupedAmountText(TextAmount(zjje));
      rows.push_back(std::move(amount));
    }
  }
  return rows;
}

// Static because the view passes its address to the detail list. Each "field" has to match a key
// of the rows, such as the zjje written by CjdwcbdjxxDetailRows; xh is not set there.
const nlohmann::json& CjdwcbdjxxDetailDefinition() {
  // "girdHint" is the key the detail list reads.
  static const nlohmann::json definition = {
      {"title", "查看详情"},
      {"frmWidth", 660},
      {"girdHint", "项目延期信息及追加金额信息："},
      {"colWidthSection", "TFrmCjdwcbdjxxCx_mx"},
      {"havexh", true},
      {"Cols",
       {{{"width", 60}, {"caption", "序号"}, {"align", "center"}, {"field", "xh"}},
        {{"width", 160}, {"caption", "追加金额"}, {"align", "right"}, {"field", "zjje"}},
        {{"width", 120}, {"caption", "延期开始日期"}, {"align", "left"}, {"field", "yqksrq"}},
        {{"width", 120}, {"caption", "延期终止日期"}, {"align", "left"}, {"field", "yqzzrq"}},
        {{"width", 160}, {"caption", "申报时间"}, {"align", "left"}, {"field", "sbrq"}}}}};
  return definition;
}

}  // namespace velquor
