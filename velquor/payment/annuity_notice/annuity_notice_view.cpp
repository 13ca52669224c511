/*
 * Asks the service for the payment notices of the chosen unit and month and lists them in a grid,
 * one row for each. FormCreate must run first, since it builds the grid and the unit list that the
 * other handlers use. A query empties the grid and notices_ before asking, then keeps the answered
 * objects and writes the rows from them. Grid row r shows notices_[r - 1], and by this pairing a
 * click in the first column can pass its row number on for printing. FormDestroy stores the column
 * widths and frees the grid.
 */
#include "velquor/payment/annuity_notice/annuity_notice_view.h"

#include <array>

#include "common/amount_text.h"
#include "common/common_utils.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "common/wait_hint.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmSxZynjjktzd_bind.h"
#include "grid/adv_string_grid.h"
#include "host/company_service_intf.h"
#include "host/sx_zynjjktzd_service_intf.h"
#include "rtl/clock.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/agency_choices.h"
#include "velquor/core/view_look.h"
#include "velquor/core/payment_json.h"
#include "velquor/widgets/date_edit_font.h"

namespace velquor {

namespace {

// The name under which column widths are stored; saving and applying must use the same one.
constexpr char kAnnuityNoticesLayoutName[] = "view_sxzynjjktzd_104";
constexpr int kColPrint = 0;

// Title n belongs to kMembers[n - 1], as column 0 holds the link: title 6, 单位缴费基数(元), shows
// dwjfjsze. A column added here needs its member at the matching place and, if it moves the
// amounts, a new range in IsNoticeAmountColumn.
const std::array<common::TGridTitle, 16> kAnnuityNoticeTitles{{{80, "操作"},
                                                               {120, "纳税人识别号"},
                                                               {180, "单位名称"},
                                                               {100, "单位编号"},
                                                               {100, "费款所属期"},
                                                               {100, "缴费人数"},
                                                               {120, "单位缴费基数(元)"},
                                                               {120, "个人缴费基数(元)"},
                                                               {120, "单位应缴金额(元)"},
                                                               {120, "个人应缴金额(元)"},
                                                               {90, "滞纳金(元)"},
                                                               {90, "本金(元)"},
                                                               {120, "本期应缴金额(元)"},
                                                               {180, "职业年金开户"},
                                                               {180, "户名"},
                                                               {160, "账号"}}};

// The members of columns 1 to 15; those from 6 to 12 are amounts.
const std::array<const char*, 15> kMembers = {"nsrsbh", "dwmc",   "dwbh",  "fkssq",  "jfrs",
                                              "dwjfjsze", "grjfjsze", "dwyjje", "gryjje", "znj",
                                              "bqyjbj", "bqyjje", "gjhkhh", "gjhhm",  "gjhzh"};

// Decides both the right alignment and the amount format. Column 5, jfrs, is a head count and
// stays plain text.
bool IsNoticeAmountColumn(int col) { return col >= 6 && col <= 12; }

// The initializer runs at program start and registers the view under its menu code; the variable
// exists only to make it run.
[[maybe_unused]] const bool annuityNoticeViewRegistered = [] {
  RegisterViewClass(&TFrmSxZynjjktzd::StaticClass(), ViewId(kAnnuityNoticesMenuCode));
  return true;
}();

}  // namespace

TFrmSxZynjjktzd::TFrmSxZynjjktzd(vcl::TComponent* owner, const std::string& params) : Tfrm_ViewBase(owner, params) {
  forms::BindFrmSxZynjjktzd(*this);
}

// The class is made on the first call, so the registration above can ask for it during static
// initialization, whatever the order.
const TViewClass& TFrmSxZynjjktzd::StaticClass() {
  static const auto cls = MakeViewClass<TFrmSxZynjjktzd>("TFrmSxZynjjktzd", &Tfrm_ViewBase::StaticClass());
  return cls;
}

void TFrmSxZynjjktzd::FormCreate(vcl::TObject*) {
  CreateGrid();
  cbbDwbh->Items().Clear();
  // The prompt takes index 0, so an index of 0 or less means that no unit is chosen; btnQueryClick
  // relies on this.
  cbbDwbh->Items().Add(kChooseText);
  auto company = common::GetIKjywrInfo();
  host::CodeList units;
  // If the units cannot be fetched the prompt stays the only entry, and a query gets no further
  // than its warning.
  if (common::GetICompanyService()->GetDwbhStrings(company->GetDjxh(), company->GetZgswjg(), units, "Y")) {
    for (const std::string& unit : units) cbbDwbh->Items().Add(unit);
  }
  cbbDwbh->SetItemIndex(0);
  dtFkssq->SetDate(rtl::Now());
  SetDateEditFont(*dtFkssq, "微软雅黑", 11, 3355443);
}

void TFrmSxZynjjktzd::FormShow(vcl::TObject*) { AdjustComboDropWidth(*cbbDwbh); }

void TFrmSxZynjjktzd::FormDestroy(vcl::TObject*) {
  if (grid_ == nullptr) return;
  // A failure to store the widths is only logged, so that the grid is freed in either case.
  try {
    common::SaveGridColumnWidths(*grid_, kAnnuityNoticesLayoutName, kAnnuityNoticeTitles);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TFrmSxZynjjktzd.FormDestroy]") + e.what());
  }
  grid_->Free();
  // With the pointer cleared, a second call returns at the top.
  grid_ = nullptr;
}

void TFrmSxZynjjktzd::CreateGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdTzd");
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, 10);
  grid_->SetColCount(static_cast<int>(kAnnuityNoticeTitles.size()));
  grid_->SetFixedCols(0);
  // The fixed heading needs a row below it, so an empty grid is shown as one data row of height 0.
  grid_->SetRowCount(2);
  grid_->SetFixedRows(1);
  grid_->SetRowHeights(1, 0);
  common::ApplyGridTitles(*grid_, kAnnuityNoticesLayoutName, kAnnuityNoticeTitles);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    if (row == 0 || col == kColPrint) h = vcl::taCenter;
    else if (IsNoticeAmountColumn(col)) h = vcl::taRightJustify;
    else h = vcl::taLeftJustify;
  };
  common::ApplyLinkColumnsLook(*grid_, [](int col) { return col == kColPrint; });
  // The link column is clicked, never selected.
  grid_->OnSelectCell = [](vcl::TObject*, int col, int row, bool& canSelect) { canSelect = row >= 1 && col >= 1; };
  grid_->OnClickCell = [this](vcl::TObject* sender, int row, int col) { GridClickCell(sender, row, col); };
}

// Returns to the state CreateGrid leaves. The texts are cleared too, since the hidden row would
// otherwise keep those of the last query.
void TFrmSxZynjjktzd::EmptyGrid() {
  grid_->SetRowCount(2);
  for (int col = 0; col < grid_->ColCount(); ++col) grid_->SetCells(col, 1, "");
  grid_->SetRowHeights(1, 0);
}

void TFrmSxZynjjktzd::btnQueryClick(vcl::TObject*) {
  // Both conditions are checked before anything is cleared, so a warning leaves the earlier rows
  // in place.
  if (cbbDwbh->ItemIndex() <= 0) {
    common::Warn("请选择单位编号。");
    return;
  }
  const std::string month = dtFkssq->Text();
  if (month.empty()) {
    common::Warn("请选择费款所属期。");
    return;
  }
  // Emptied before asking: after a failed or empty query no old notice is left to be printed.
  EmptyGrid();
  notices_ = nlohmann::json::array();
  SetEnabled(false);
  auto service = common::GetISxZynjjktzdService();
  nlohmann::json answered;
  bool found = false;
  {
    // The hint lives only in this block, so it is gone before the view is enabled and before a
    // warning appears.
    common::TWaitHint hint("正在查询，请稍候");
    found = service->QueryZynjjktzd(common::GetIKjywrInfo()->GetDjxh(), cbbDwbh->Text(), month, answered);
  }
  SetEnabled(true);
  if (!found) {
    std::string reason;
    service->GetErrorText(reason);
    // Pos counts from 1, so above 0 means found. A reason holding 10042 is shown as it is, e.g.
    // 查询超时(10042); others get the prefix.
    common::Warn(rtl::Pos("10042", reason) > 0 ? reason : "通知单查询失败，失败原因：" + reason);
    return;
  }
  if (!answered.is_array()) return;
  for (const auto& notice : answered) {
    // Entries that are not objects are dropped here, so the rows and notices_ stay in step.
    if (notice.is_object()) notices_.push_back(notice);
  }
  FillGrid();
}

void TFrmSxZynjjktzd::FillGrid() {
  // Nothing to show: the grid stays as EmptyGrid left it.
  if (notices_.empty()) return;
  grid_->SetRowCount(static_cast<int>(notices_.size()) + 1);
  for (int row = 1; row <= static_cast<int>(notices_.size()); ++row) {
    const nlohmann::json& notice = notices_[static_cast<size_t>(row - 1)];
    // Row 1 had height 0 until now and must be given its height back.
    grid_->SetRowHeights(row, kHouseGridRowHeight);
    grid_->SetCells(kColPrint, row, "打印");
    for (int col = 1; col <= static_cast<int>(kMembers.size()); ++col) {
      const std::string text = rtl::JsonMemberText(notice, kMembers[static_cast<size_t>(col - 1)]);
      // "1234.5" is shown as 1,234.50; an empty text or one that is no number, such as "abc", as
      // 0.00.
      grid_->SetCells(col, row, IsNoticeAmountColumn(col) ? common::GroupedAmountText(TextAmount(text)) : text);
    }
  }
  // Column 1, because OnSelectCell refuses the link column.
  grid_->SetCol(1);
  grid_->SetRow(1);
}

void TFrmSxZynjjktzd::GridClickCell(vcl::TObject*, int row, int col) {
  // Without notices the size is 0, so a click on the hidden row 1 is turned away here as well.
  if (col != kColPrint || row < 1 || row > static_cast<int>(notices_.size())) return;
  // No second click can start another printing while the preview is open.
  grid_->SetEnabled(false);
  PrintNotice(row);
  grid_->SetEnabled(true);
}

}  // namespace velquor
