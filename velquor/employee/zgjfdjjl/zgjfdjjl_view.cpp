/*
 * Lists registration submissions page by page, filtered by status and date, and opens the
 * employees of the one clicked. FormShow prepares the filters and the grid and posts a message;
 * WndProc answers it by fetching feedback and then searching, in that order, so the list shows the
 * statuses as feedback left them. A search freezes the filters in condition_, which GotoPage uses
 * for each page, so edits to the filters wait for the next search. GotoPage also replaces rows_,
 * from which CellClicked takes the record behind a grid row.
 */
#include "velquor/employee/zgjfdjjl/zgjfdjjl_view.h"

#include "common/common_utils.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmZgjfdjjl_bind.h"
#include "grid/adv_string_grid.h"
#include "host/zgjfdj_mgr_intf.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "vcl/controls/panel.h"
#include "vcl/graphics/canvas.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/first_load_message.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/view_look.h"
#include "velquor/core/choice_combo.h"
#include "velquor/core/hidden_data_row.h"
#include "velquor/core/record_text.h"
#include "velquor/employee/registration_pages.h"
#include "velquor/widgets/header_frame.h"
#include "common/wait_hint.h"
#include "win/message_queue.h"

namespace velquor {

namespace {

// Runs during static initialization, so the view can be found by its menu code without anyone
// calling this unit. Nothing reads the constant, hence the attribute.
[[maybe_unused]] const bool zgjfdjjlViewRegistered = [] {
  RegisterViewClass(&TFrmZgjfdjjl::StaticClass(), ViewId(kZgjfdjjlMenuCode));
  return true;
}();

constexpr char kSubmissionsGridSection[] = "view_zgjfdjjl";
constexpr int kSubmissionsQueryExpandedHeight = 121;
constexpr int kSubmissionsQueryCollapsedHeight = 62;
// Zero-based index of the last title below; it must move if a column is added before it.
constexpr int kSubmissionsViewColumn = 5;

// The order fixes the column numbers that GotoPage writes to. FormDestroy passes the same titles
// when it saves the widths.
const common::TGridTitle kSubmissionTitles[] = {
    {60, "序号"}, {160, "提交时间"}, {240, "主管税务机关"}, {100, "职工总数"}, {160, "状态"}, {80, "操作"},
};

// "yyyy-mm-dd" plus the time of day, when the edit holds a valid date.
void PutDate(nlohmann::json& condition, const char* key, const controls::TjwQuillonDateEdit& edit, const char* time) {
  // The first of December 2026 with " 00:00:00" gives "2026-12-01 00:00:00". For an invalid or
  // cleared edit the key stays out, and that side of the range is open.
  if (edit.IsValidDate()) condition[key] = rtl::FormatDateTime("yyyy-mm-dd", edit.Date()) + time;
}

}  // namespace

TFrmZgjfdjjl::TFrmZgjfdjjl(vcl::TComponent* owner, const std::string& params) : Tfrm_PageViewBase(owner, params) {
  forms::BindfrmZgjfdjjl(*this);
}

const TViewClass& TFrmZgjfdjjl::StaticClass() {
  // A local static, built on the first call, because the registration above already needs it
  // during static initialization.
  static const auto cls = MakeViewClass<TFrmZgjfdjjl>("TFrmZgjfdjjl", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

// Loading is posted and not called here, so the form can appear before the slow feedback calls
// start.
void TFrmZgjfdjjl::FormShow(vcl::TObject*) {
  FillChoiceCombo(*cbbZt, CodeNames{{"1", "2", "3"}, {"待反馈", "处理完成", "处理失败"}});
  CreateGrid();
  btnResetClick(nullptr);
  win::PostMessage(Handle(), kViewFirstLoadMessage, 0, 0);
}

void TFrmZgjfdjjl::CreateGrid() {
  // Makes a second FormShow harmless. The view owns the grid.
  if (grid_ != nullptr) return;
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("gridZgjfdjjl");
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, kHouseGridFontSize);
  grid_->SetColCount(static_cast<int>(std::size(kSubmissionTitles)));
  grid_->SetFixedCols(0);
  common::ApplyGridTitles(*grid_, kSubmissionsGridSection, kSubmissionTitles);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row == 0 || col == kSubmissionsViewColumn ? vcl::taCenter : vcl::taLeftJustify;
  };
  common::ApplyLinkColumnsLook(*grid_, [](int col) { return col == kSubmissionsViewColumn; });
  // The grid reports row before column, while CellClicked takes column before row.
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) { CellClicked(col, row); };
  ResetToHiddenDataRow(*grid_);
}

// The short delay comes before the blocking calls. Feedback is fetched without messages, since the
// user did not ask for it.
void TFrmZgjfdjjl::WndProc(vcl::TMessage& message) {
  if (message.Msg != kViewFirstLoadMessage) return Tfrm_PageViewBase::WndProc(message);
  common::TCommonUtils::Delay(100);
  FetchFeedback(false);
  btnSearchClick(nullptr);
}

// Sets the range to the whole current month; on any day of February 2026 it runs from the 1st to
// the 28th. It changes the filters but does not search.
void TFrmZgjfdjjl::btnResetClick(vcl::TObject*) {
  cbbZt->SetItemIndex(0);
  const rtl::TDateTime today = rtl::DateOf(rtl::Now());
  const int year = rtl::YearOf(today);
  const int month = rtl::MonthOf(today);
  dtTjrqq->SetDate(rtl::EncodeDate(year, month, 1));
  dtTjrqz->SetDate(rtl::EncodeDate(year, month, rtl::DaysInMonth(today)));
}

nlohmann::json TFrmZgjfdjjl::BuildCondition() const {
  nlohmann::json condition = nlohmann::json::object();
  // The first combo entry has no code and stands for any status, so the key is left out instead of
  // being sent empty.
  if (const std::string zt = ChoiceCode(*cbbZt); !zt.empty()) condition["zt"] = zt;
  PutDate(condition, "tjsjq", *dtTjrqq, " 00:00:00");
  PutDate(condition, "tjsjz", *dtTjrqz, " 23:59:59");
  return condition;
}

void TFrmZgjfdjjl::btnSearchClick(vcl::TObject*) {
  condition_ = BuildCondition();
  ShowQueryTotal(*this, common::GetIZgjfdjMgr()->CountSubmissions(condition_));
}

// When the base class refuses the page, the grid and rows_ keep what they had.
bool TFrmZgjfdjjl::GotoPage(int32_t page) {
  if (!Tfrm_PageViewBase::GotoPage(page)) return false;
  common::TWaitHint hint("正在加载，请稍候");
  nlohmann::json rows;
  common::GetIZgjfdjMgr()->QuerySubmissions(condition_, rows, page, FPageSize);
  const int64_t first = FirstRowIndex(FCurPage);
  // Grid row r always shows rows_[r - 1], because the helper returns the rows it has filled in.
  // CellClicked depends on this.
  rows_ = FillPageGrid(*grid_, std::move(rows), kHouseGridRowHeight, [&](const nlohmann::json& record, int r) {
    grid_->SetCells(0, r, std::to_string(first + r));
    grid_->SetCells(1, r, RecordText(record, "tjsj"));
    grid_->SetCells(2, r, CodeName(common::GetDictSwjg, RecordText(record, "swjgDm")));
    grid_->SetCells(3, r, std::to_string(RecordInt(record, "zgrs")));
    // A record without a status is passed on as -1, so it can't pass for a real one.
    grid_->SetCells(4, r, FeedbackStatusName(RecordInt(record, "zt", -1)));
    grid_->SetCells(kSubmissionsViewColumn, r, "查看");
  });
  return true;
}

void TFrmZgjfdjjl::CellClicked(int col, int row) {
  // An empty result still leaves a hidden data row in the grid; the check against rows_ keeps it
  // from being opened.
  if (col != kSubmissionsViewColumn || row < 1 || row > static_cast<int>(rows_.size())) return;
  const nlohmann::json& record = rows_[static_cast<size_t>(row - 1)];
  auto funcs = common::GetIBaseFuncs();
  std::string params;
  funcs->SetParamValue(params, "id", RecordText(record, "id"));
  funcs->SetParamValue(params, "zgswjgdm", RecordText(record, "swjgDm"));
  // Tells the employees page which page it was opened from; the code ends in this view's own menu
  // code.
  funcs->SetParamValue(params, "PrevFuncCode", "M7300-01-14-02-00");
  common::GetIPlatformManager()->OpenFunction(nullptr, "M7300-01-14-02-01", params);
}

void TFrmZgjfdjjl::lblExpandClick(vcl::TObject*) {
  ToggleQueryPanel(expanded_, *pnlHead, *lblExpand, kSubmissionsQueryExpandedHeight, kSubmissionsQueryCollapsedHeight);
}

void TFrmZgjfdjjl::pnlHeadPaint(vcl::TObject*) {
  DrawHeaderFrame(*pnlHead->Canvas(), expanded_, lblExpand->BoundsRect(), pnlHead->ClientRect());
}

void TFrmZgjfdjjl::FormDestroy(vcl::TObject*) {
  // The grid is missing if the form was never shown. The section matches the one used by
  // ApplyGridTitles.
  if (grid_) common::SaveGridColumnWidths(*grid_, kSubmissionsGridSection, kSubmissionTitles);
}

}  // namespace velquor
