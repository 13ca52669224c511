// The payable-fee grid of TFrmSbfYjxxcx: 22 columns under the saved layout "view_sbfyjxxcx3", the
// insurance type or the three levy names by regional option, no agency in the HR-assessed variant, one
// page of the shown records.

#include <array>

#include "common/amount_text.h"
#include "common/dictionary_tables.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "controls/brel_panel.h"
#include "grid/adv_string_grid.h"
#include "host/fee_info_query_intf.h"
#include "host/typed_tables_intf.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/fee_info_query_accessor.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/row_names.h"
#include "velquor/query/fee_grid.h"
#include "velquor/query/fee_grid_page.h"
#include "velquor/query/record_insurance_type.h"
#include "velquor/query/yjxx/non_null_member_text.h"
#include "velquor/query/yjxx/yjxx_view.h"

namespace velquor {

namespace {

// Builds the payable-fee grid and fills it one page at a time from shown_. CreateGrid must have
// run before the other methods, since they all work through grid_. GotoPage clears the old page
// and calls WriteRow for each record of the new one, which turns codes into names and amounts into
// grouped text. Titles, column constants and the cells of WriteRow share one column order, so a
// column added or moved in one place has to be changed in all of them.
constexpr char kPayableFeeLayoutName[] = "view_sbfyjxxcx3";
// These column numbers are zero-based positions in kPayableFeeTitles: 13 is 险种类型, 14 is 征收项目 with
// its two sub-levels at 15 and 16, and 18 is 社保经办机构. The amount range 6 to 10 runs from 缴费人数 to
// 应缴费额 and so includes the head count and the rate.
constexpr int kPayableColInsuranceType = 13;
constexpr int kPayableColLevyItem = 14;
constexpr int kColAgency = 18;
constexpr int kPayableColFirstAmount = 6;
constexpr int kPayableColLastAmount = 10;

const std::array<common::TGridTitle, kYjxxColumnCount> kPayableFeeTitles = {
    {{50, "序号"},          {120, "核定生成日期"}, {120, "征集有效日期"},
     {120, "数据处理状态"}, {100, "数据来源"},     {100, "缴费类型"},
     {80, "缴费人数"},      {115, "缴费工资合计"}, {115, "缴费基数合计"},
     {60, "费率"},          {115, "应缴费额"},     {110, "费款所属期起"},
     {110, "费款所属期止"}, {150, "险种类型"},     {150, "征收项目"},
     {150, "征收品目"},     {150, "征收子目"},     {100, "单位编号"},
     {180, "社保经办机构"}, {180, "主管税务机关"}, {180, "征集通知流水号"},
     {180, "社保流水号"}}};

// Accepts a text only when std::stod consumes all of it: "0.08" gives 0.08, while "8%" stops after
// one character and gives 0. Empty or non-numeric text and values out of range make stod throw,
// which also ends as 0, so a bad rate cannot interrupt the filling of a page.
double RateFraction(const std::string& text) {
  try {
    size_t used = 0;
    const double value = std::stod(text, &used);
    return used == text.size() ? value : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

void TFrmSbfYjxxcx::CreateGrid() {
  grid_ = CreateFeeGrid(this, pnlGrid,
                        {"grdYjxx", kPayableFeeLayoutName, kPayableFeeTitles, kPayableColInsuranceType,
                         kPayableColLevyItem, kPayableColFirstAmount, kPayableColLastAmount},
                        showXzlx_);
  // Set after CreateFeeGrid so that this width is the one that holds: 0 hides the agency column in
  // the HR-assessed variant, and 180 repeats the width in the title table. The column stays in
  // place, so the column numbers are the same in both variants.
  grid_->SetColWidths(kColAgency, hrAssessed_ ? 0 : 180);
}

void TFrmSbfYjxxcx::SaveColumnWidths() {
  common::SaveGridColumnWidths(*grid_, kPayableFeeLayoutName, kPayableFeeTitles);
}

std::pair<std::string, std::string> TFrmSbfYjxxcx::RecordInsuranceType(const nlohmann::json& record) const {
  return FeeRecordInsuranceType(record);
}

bool TFrmSbfYjxxcx::GotoPage(int32_t page) {
  Tfrm_PageViewBase::GotoPage(page);
  // Cutting the grid to one row drops the previous page, whose length may differ from the new one.
  // No row can stay fixed while only one is left.
  grid_->SetRowCount(1);
  grid_->SetFixedRows(0);
  // One name lookup object serves all rows of the page and is made anew for each call.
  HdsbRowNames names;
  AppendFeeGridPage(*grid_, shown_, FirstRowIndex(FCurPage), FPageSize,
                    [&](int row, size_t index) { WriteRow(row, shown_[index], names); });
  return true;
}

void TFrmSbfYjxxcx::WriteRow(int row, const nlohmann::json& record, HdsbRowNames& names) {
  const auto text = [&record](const char* key) { return rtl::JsonMemberText(record, key); };
  const std::array<std::string, 3> levy = names.LevyNames(text("zsxmDm"), text("zspmDm"), text("zszmDm"));
  const auto [xzlxDm, sylxDm] = RecordInsuranceType(record);
  std::string status;
  GetIFeeInfoQueryService()->GetSjclztMc(text("sjclzt"), status);
  // The first cell is the grid row, not the position in shown_, so the numbering belongs to the
  // page. The array must follow the order of kPayableFeeTitles; its size is checked by the type,
  // its order is not.
  const std::array<std::string, kYjxxColumnCount> cells = {std::to_string(row),
                                                           NonNullMemberText(record, "hdscrq"),
                                                           NonNullMemberText(record, "zjyxrq"),
                                                           status,
                                                           DataSourceName(text("sjly")),
                                                           names.PaymentTypeName(text("sbsx")),
                                                           NonNullMemberText(record, "jfrs"),
                                                           common::GroupedAmountText(MemberAmount(record, "jfgzze")),
                                                           common::GroupedAmountText(MemberAmount(record, "jfjs")),
                                                           RateText(RateFraction(text("jfbl"))),
                                                           common::GroupedAmountText(MemberAmount(record, "jfje")),
                                                           NonNullMemberText(record, "fkssqq"),
                                                           NonNullMemberText(record, "fkssqz"),
                                                           names.InsuranceTypeName(xzlxDm, sylxDm),
                                                           levy[0],
                                                           levy[1],
                                                           levy[2],
                                                           NonNullMemberText(record, "dwsbbm"),
                                                           names.AgencyName(text("sbjbjgDm")),
                                                           names.TaxOfficeName(text("zgswjgDm")),
                                                           NonNullMemberText(record, "zjtzlsh"),
                                                           NonNullMemberText(record, "sbwylsh")};
  for (int col = 0; col < kYjxxColumnCount; ++col) grid_->SetCells(col, row, cells[col]);
}

}  // namespace velquor
