// The arrived-fee grid of TFrmSbfDzxxCx: 22 columns under the saved layout "view_sbfdzxxcx1", the insurance
// type or the three levy names and the arrival mark by regional option, one page of the shown records
// numbered over all pages.

#include <array>

#include "common/amount_text.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_member_text.h"
#include "rtl/number_text.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/row_names.h"
#include "velquor/query/dzxx/dzxx_view.h"
#include "velquor/query/fee_grid.h"
#include "velquor/query/fee_grid_page.h"
#include "velquor/query/record_insurance_type.h"

namespace velquor {

namespace {

// CreateGrid and SaveColumnWidths both use this name, so the widths saved on closing are found
// again on the next opening. Another name would lose the users' saved widths.
constexpr char kArrivedFeeLayoutName[] = "view_sbfdzxxcx1";
// These positions count from 0 in kArrivedFeeTitles. A column inserted there shifts them, and the
// cells in WriteRow as well.
constexpr int kColArrival = 2;
constexpr int kArrivedColInsuranceType = 5;
constexpr int kArrivedColLevyItem = 6;
// Columns 12 to 15 are the wages, the base, the rate and the paid amount. The headcount in column
// 11 stays outside the range.
constexpr int kArrivedColFirstAmount = 12;
constexpr int kArrivedColLastAmount = 15;

// Widths and captions in column order. The array's size is kDzxxColumnCount: one entry too many
// does not compile, but one too few does and leaves an empty title at the end.
const std::array<common::TGridTitle, kDzxxColumnCount> kArrivedFeeTitles = {{{38, "序号"},
                                                                             {110, "电子税票号码"},
                                                                             {90, "到账标记"},
                                                                             {100, "单位编号"},
                                                                             {180, "社保经办机构"},
                                                                             {180, "险种类型"},
                                                                             {180, "征收项目"},
                                                                             {180, "征收品目"},
                                                                             {180, "征收子目"},
                                                                             {120, "费款所属期起"},
                                                                             {120, "费款所属期止"},
                                                                             {80, "缴费人数"},
                                                                             {100, "缴费工资"},
                                                                             {100, "缴费基数"},
                                                                             {100, "缴费比例"},
                                                                             {100, "实缴金额"},
                                                                             {100, "缴费类型"},
                                                                             {100, "上解日期"},
                                                                             {100, "入库日期"},
                                                                             {180, "应征凭证序号"},
                                                                             {180, "征集通知流水号"},
                                                                             {180, "单位征缴明细流水号"}}};

// A text that does not parse as a number counts as 0, so a bad rate in one record does not stop
// the page from being written.
double NumberOrZero(const std::string& text) {
  double value = 0;
  return rtl::TryStrToFloat(text, value) ? value : 0;
}

}  // namespace

// Both options must be known by now, which is why FormCreate reads them first: showXzlx_ goes to
// the grid's creation, where it decides between the insurance type and the levy columns, and
// showDzxx_ sets the arrival column's width.
void TFrmSbfDzxxCx::CreateGrid() {
  grid_ = CreateFeeGrid(this, pnlGrid,
                        {"grdDzxx", kArrivedFeeLayoutName, kArrivedFeeTitles, kArrivedColInsuranceType,
                         kArrivedColLevyItem, kArrivedColFirstAmount, kArrivedColLastAmount},
                        showXzlx_);
  // Without the option the arrival column gets width 0 and is not left out, so the columns after
  // it keep their numbers and WriteRow can fill each row the same way. As this runs after the
  // creation, the column starts at 90 or 0 pixels on each opening.
  grid_->SetColWidths(kColArrival, showDzxx_ ? 90 : 0);
}

// Needs a created grid_; FormDestroy checks that before calling.
void TFrmSbfDzxxCx::SaveColumnWidths() {
  common::SaveGridColumnWidths(*grid_, kArrivedFeeLayoutName, kArrivedFeeTitles);
}

// Turning a page asks nothing of the service: the page is cut from shown_, which the last search
// filled. The base class goes first because the rows start from its FCurPage, and ClearGrid
// removes the previous page before the new rows are added.
bool TFrmSbfDzxxCx::GotoPage(int32_t page) {
  Tfrm_PageViewBase::GotoPage(page);
  ClearGrid();
  // One set of names serves all rows of the page and goes when the page is written.
  HdsbRowNames names;
  // row is the place in the grid, index the place in shown_ over all pages. The record at index 40
  // is numbered 41 whichever grid row it lands in.
  AppendFeeGridPage(*grid_, shown_, FirstRowIndex(FCurPage), FPageSize, [&](int row, size_t index) {
    WriteRow(row, static_cast<int64_t>(index) + 1, shown_[index], names);
  });
  // ClearGrid left one row and a disabled button, so more than one row means that the page has
  // records. The export itself writes the whole of shown_, not just this page.
  btnExport->SetEnabled(grid_->RowCount() > 1);
  return true;
}

// Fills one grid row from one record, including the columns that the regional options hide.
void TFrmSbfDzxxCx::WriteRow(int row, int64_t serial, const nlohmann::json& record, HdsbRowNames& names) {
  const auto text = [&record](const char* key) { return rtl::JsonMemberText(record, key); };
  const std::array<std::string, 3> levy = names.LevyNames(text("zsxmDm"), text("zspmDm"), text("zszmDm"));
  // The insurance type is named from two codes, taken from the record by the same helper that
  // ArrivedFeePasses uses, so the filter and the shown name rest on the same pair.
  const auto [xzlxDm, sylxDm] = FeeRecordInsuranceType(record);
  // The order must be that of kArrivedFeeTitles, because the loop below writes cell n to column n.
  // An arrival mark that is missing or not a number reaches ArrivalStatusName as -1. The amounts
  // are grouped and the rate has its own format, while months, dates and serial numbers are shown
  // as they come.
  const std::array<std::string, kDzxxColumnCount> cells = {std::to_string(serial),
                                                           text("dzsphm"),
                                                           ArrivalStatusName(rtl::StrToIntDef(text("dzbjdm"), -1)),
                                                           text("dwsbbm"),
                                                           names.AgencyName(text("sbjbjgDm")),
                                                           names.InsuranceTypeName(xzlxDm, sylxDm),
                                                           levy[0],
                                                           levy[1],
                                                           levy[2],
                                                           text("fkssqq"),
                                                           text("fkssqz"),
                                                           text("jfrs"),
                                                           common::GroupedAmountText(MemberAmount(record, "jfgzze")),
                                                           common::GroupedAmountText(MemberAmount(record, "jfjsze")),
                                                           RateText(NumberOrZero(text("jfbl"))),
                                                           common::GroupedAmountText(MemberAmount(record, "sjje")),
                                                           names.PaymentTypeName(text("jflx")),
                                                           text("sjrq"),
                                                           text("rkrq"),
                                                           text("yzpzxh"),
                                                           text("zjtzlsh"),
                                                           text("dwzjmxlsh")};
  // SetCells takes the column before the row.
  for (int col = 0; col < kDzxxColumnCount; ++col) grid_->SetCells(col, row, cells[col]);
}

}  // namespace velquor
