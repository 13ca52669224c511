/*
 * Searches refund applications by date range, shows them page by page and exports them.
 * btnSearchClick asks the service for a date range and tax office, or reuses the last answer when
 * these are unchanged, and then filters locally by method, verification status and refund status.
 * records_ keeps what the service answered, shown_ the rows that pass the filter, and query_ the
 * last query with its "success" mark. Paging, the detail dialog and the export all read shown_, so
 * it must be set before GotoPage runs.
 */
#include "velquor/refund/tdfsqjl/tdfsqjl_cx_view.h"

#include "common/common_utils.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmTdfsqjlCx_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/format.h"
#include "vcl/controls/label.h"
#include "vcl/controls/panel.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/view_look.h"
#include "velquor/refund/refund_accessors.h"
#include "velquor/refund/tdfsqjl/tdfsqjl_mx_dialog.h"
#include "velquor/core/refund_combo.h"
#include "velquor/refund/refund_wait_loop.h"
#include "velquor/refund/refund_workbook_export.h"
#include "velquor/refund/tdfsqjl/tdfsqjl_records.h"
#include "velquor/widgets/header_frame.h"

namespace velquor {

namespace {

// Registers the view under its menu code while the program starts. The constant is not read
// anywhere; it exists so that the initialiser runs.
[[maybe_unused]] const bool tdfsqjlViewRegistered = [] {
  RegisterViewClass(&TFrmTdfsqjlCx::StaticClass(), ViewId(kTdfsqjlCxMenuCode));
  return true;
}();

constexpr char kRecordsGridSection[] = "TFrmTdfsqjlCx";
constexpr int kExpandedTopHeight = 170;
constexpr int kCollapsedTopHeight = 55;

// The order must match RecordRow: the running number first, then the texts from RecordCells. The
// last column is filled separately by GotoPage.
const std::vector<common::TGridTitle> kApplicationRecordTitles = {
    {50, "序号"},          {180, "申请编号"},       {140, "退（抵）费方式"}, {140, "申请金额"},
    {140, "申请日期"},     {140, "核验状态"},       {140, "核验金额"},       {140, "退费状态"},
    {180, "失败原因"},     {180, "退费银行账号"},   {180, "退费银行账户名称"}, {180, "退费银行营业网点名称"},
    {180, "经办人联系电话"}, {60, "操作"}};
// Index of the "操作" column. The export also uses it as the number of columns to write, so this
// column has to stay the last one.
constexpr int kRecordViewColumn = 13;

std::string EditedDay(const controls::TjwQuillonDateEdit& edit) { return rtl::FormatDateTime("yyyy-mm-dd", edit.Date()); }

// index is the position in shown_, not on the page, so numbering runs on across pages and is the
// same in the grid and in the export.
std::vector<std::string> RecordRow(const nlohmann::json& record, size_t index) {
  const auto cells = RecordCells(record);
  std::vector<std::string> row{std::to_string(index + 1)};
  row.insert(row.end(), cells.begin(), cells.end());
  return row;
}

}  // namespace

TFrmTdfsqjlCx::TFrmTdfsqjlCx(vcl::TComponent* owner, const std::string& params) : Tfrm_PageViewBase(owner, params) {
  forms::BindFrmTdfsqjlCx(*this);
}

const TViewClass& TFrmTdfsqjlCx::StaticClass() {
  static const auto cls = MakeViewClass<TFrmTdfsqjlCx>("TFrmTdfsqjlCx", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

void TFrmTdfsqjlCx::FormCreate(vcl::TObject* sender) {
  Tfrm_PageViewBase::FormCreate(sender);
  CreateGrid();
  for (controls::TjwQuillonDateEdit* date : {dtSqrqq, dtSqrqz}) {
    date->Font().SetName("微软雅黑");
    date->Font().SetSize(10);
    // Dates come from the calendar only.
    date->EditControl().SetEnabled(false);
  }
  FillCombo(*cbbTdsfs, {{"退费", "1"}, {"抵缴", "2"}, {"抵缴转退费", "9"}}, true);
  FillCombo(*cbbHyzt, {{"审核中", "00"}, {"审核通过", "01"}, {"审核失败", "02"}, {"作废", "03"}}, true);
  FillCombo(*cbbTfzt, {{"退费中", "00"}, {"退费成功", "01"}, {"退费失败", "02"}}, true);
  // Comes after the combo boxes are filled because the reset selects their first entry.
  btnResetClick(nullptr);
  btnExport->SetEnabled(false);
}

void TFrmTdfsqjlCx::CreateGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdTdfsqjl");
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, kHouseGridFontSize);
  grid_->SetColCount(static_cast<int>(kApplicationRecordTitles.size()));
  grid_->SetFixedCols(0);
  common::ApplyGridTitles(*grid_, kRecordsGridSection, kApplicationRecordTitles);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    // Columns 3 and 6 are the two amounts; their captions stay centred like the rest.
    h = row > 0 && (col == 3 || col == 6) ? vcl::taRightJustify : vcl::taCenter;
  };
  grid_->OnGetCellColor = [](vcl::TObject*, int row, int col, grid::TGridDrawState, vcl::TBrush& brush,
                             vcl::TFont& font) {
    brush.SetColor(row == 0 ? kHouseHeaderColor : vcl::clWhite);
    if (row > 0 && col == kRecordViewColumn) font.SetColor(common::kGridLinkColor);
  };
  common::ApplyLinkColumnsLook(*grid_, [](int col) { return col == kRecordViewColumn; });
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) {
    // Only the link column opens the detail, and a click on its caption in row 0 does nothing.
    if (row > 0 && col == kRecordViewColumn) OpenDetail(row);
  };
  ClearGrid();
}

void TFrmTdfsqjlCx::ClearGrid() {
  // The row count is set before the fixed row because a grid needs more rows than fixed ones. The
  // spare row is hidden by a height of 0 until GotoPage fills it.
  grid_->SetRowCount(2);
  grid_->SetFixedRows(1);
  grid_->ClearRows(1, 1);
  grid_->SetRowHeights(1, 0);
}

void TFrmTdfsqjlCx::FormDestroy(vcl::TObject*) {
  // grid_ is null when the form is destroyed before FormCreate has built the grid. The widths go
  // to the same section that CreateGrid reads.
  if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, kRecordsGridSection, kApplicationRecordTitles);
}

void TFrmTdfsqjlCx::btnResetClick(vcl::TObject*) {
  const double today = rtl::DateOf(rtl::Now());
  // From the first day of the previous month until today: on 15 March the range starts on 1
  // February.
  dtSqrqq->SetDate(rtl::StartOfTheMonth(rtl::IncMonth(today, -1)));
  dtSqrqz->SetDate(today);
  for (controls::TNuvComboBox* box : {cbbTdsfs, cbbHyzt, cbbTfzt}) box->SetItemIndex(0);
}

nlohmann::json TFrmTdfsqjlCx::BuildQuery() const {
  nlohmann::json query = {{"sqrqq", EditedDay(*dtSqrqq)},
                          {"sqrqz", EditedDay(*dtSqrqz)},
                          {"swjgDmLb", nlohmann::json::array({common::GetIKjywrInfo()->GetZgswjg()})}};
  const std::pair<const char*, controls::TNuvComboBox*> filters[] = {
      {"tdsfs_dm", cbbTdsfs}, {"hyzt", cbbHyzt}, {"tfzt", cbbTfzt}};
  for (const auto& [key, box] : filters) {
    const std::string code = Chosen(*box);
    // A box without a chosen code adds no key, so the query holds only the filters that are really
    // set.
    if (!code.empty()) query[key] = code;
  }
  return query;
}

void TFrmTdfsqjlCx::btnSearchClick(vcl::TObject*) {
  // Only the days are compared, so a time part cannot make equal dates look reversed. The check
  // comes before ClearGrid, and a refused range leaves the current list on screen.
  if (rtl::DateOf(dtSqrqz->Date()) < rtl::DateOf(dtSqrqq->Date())) {
    common::GetIUIService()->ShowWarning("申请日期起不能大于申请日期止。", 0);
    return;
  }
  // Copied before query_ is overwritten, as the comparison below needs both the old and the new
  // query.
  const nlohmann::json previous = query_;
  ClearGrid();
  btnExport->SetEnabled(false);
  query_ = BuildQuery();
  // When the range was already fetched, records_ is used again and only the filter below is
  // applied. The "success" mark stays in query_ and so is part of previous at the next search.
  if (SameFetchedRange(previous, query_)) {
    query_["success"] = true;
  } else if (!QueryRecords(query_)) {
    query_["success"] = false;
    // Both lists are emptied so that the detail and the export cannot use rows of an earlier query
    // under the new filter.
    records_ = nlohmann::json::array();
    shown_ = nlohmann::json::array();
    return;
  } else {
    query_["success"] = true;
  }
  common::TWaitHint hint("加载数据");
  shown_ = FilterRecords(records_, query_);
  // The count must be set before CalcPageCount, and the page count before a page is opened.
  FRecordCount = static_cast<int32_t>(shown_.size());
  lblPageRecCount->SetCaption(rtl::Format("共%d条记录", {FRecordCount}));
  CalcPageCount();
  // With no match the grid stays as ClearGrid left it and the export stays disabled.
  if (FRecordCount > 0) {
    GotoPage(1);
    btnExport->SetEnabled(true);
  }
}

// Submits the query, waits for its serial and replaces records_ only when the wait has finished.
// It returns false both after an error and when the user stops waiting.
bool TFrmTdfsqjlCx::QueryRecords(const nlohmann::json& query) {
  rtl::ComPtr<common::ITfglServiceIntf> service = GetITfglServiceIntf();
  btnSearch->SetEnabled(false);
  std::string serial;
  nlohmann::json records;
  // Starts as failed, so a submission the service refuses is reported by the same warning as a
  // failed wait.
  RefundWaitResult waited{RefundWaitEnd::kFailed, -1};
  // Shown only when the user chooses to wait longer.
  common::TWaitHint hint{common::TWaitHint::NotShownYet{}};
  // Only the range and the tax office are sent. The three code filters stay local, which is why
  // changing them needs no new request.
  const nlohmann::json sent = {{"sqrqq", query["sqrqq"]}, {"sqrqz", query["sqrqz"]}, {"swjgDmLb", query["swjgDmLb"]}};
  if (service->synDwtdfsqjlCx(sent, serial)) {
    waited = WaitForRefundSerials(
        hint, {serial}, [&](const std::string& s) { return service->synDwtdfsqjlCxFk(s, records); },
        {"查询超时，是否继续等待？", "正在查询"});
  }
  btnSearch->SetEnabled(true);
  // Only a real failure gets a warning; a user who declined to wait longer is not told so again.
  if (waited.end == RefundWaitEnd::kFailed) common::GetIUIService()->ShowWarning("查询失败：" + service->GetErrorMsg(), 0);
  if (waited.end != RefundWaitEnd::kFinished) return false;
  // An answer that is not an array counts as no records, so the later steps can rely on a list.
  records_ = records.is_array() ? std::move(records) : nlohmann::json::array();
  common::TCommonUtils::QuickSortJsonArray(records_, {"sqrq"}, false);
  return true;
}

bool TFrmTdfsqjlCx::GotoPage(int32_t page) {
  Tfrm_PageViewBase::GotoPage(page);
  // Read from FCurPage after the base class has handled the page change, not from the argument.
  // With 10 rows a page and 23 records, a first index of 20 gives last = 23 and three rows on the
  // page.
  const int64_t first = FirstRowIndex(FCurPage);
  const int64_t last = std::min<int64_t>(first + FPageSize, static_cast<int64_t>(shown_.size()));
  ClearGrid();
  if (last <= first) return true;
  grid_->SetRowCount(static_cast<int>(last - first) + 1);
  for (int64_t index = first; index < last; ++index) {
    const int row = static_cast<int>(index - first) + 1;
    grid_->SetRowHeights(row, kHouseGridRowHeight);
    // The overall index is passed on, so the page that starts at index 20 shows 21 as its first
    // number.
    const std::vector<std::string> cells = RecordRow(shown_[static_cast<size_t>(index)], static_cast<size_t>(index));
    for (size_t col = 0; col < cells.size(); ++col) grid_->SetCells(static_cast<int>(col), row, cells[col]);
    grid_->SetCells(kRecordViewColumn, row, "查看");
  }
  return true;
}

void TFrmTdfsqjlCx::OpenDetail(int row) {
  // Turns the grid row back into a position in shown_: on a page that starts at index 20, row 3 is
  // record 22. The check below drops rows that have no record behind them.
  const int64_t index = FirstRowIndex(FCurPage) + row - 1;
  if (row < 1 || index >= static_cast<int64_t>(shown_.size())) return;
  ShowTdfsqjlMx(shown_[static_cast<size_t>(index)]);
}

void TFrmTdfsqjlCx::btnExportClick(vcl::TObject*) {
  btnExport->SetEnabled(false);
  try {
    // Takes the first 13 titles, which leaves out the "操作" column as it holds only the link.
    const std::vector<common::TGridTitle> titles(kApplicationRecordTitles.begin(),
                                                 kApplicationRecordTitles.begin() + kRecordViewColumn);
    // All rows that pass the filter are written, not just the current page. The callback builds
    // the whole row for each cell and picks one text from it, with col from 0 to 12.
    ExportRecordsWithDialog("单位退（抵）费申请记录.xlsx", titles, shown_.size(), [this](size_t record, int col) {
      return RecordRow(shown_[record], record)[static_cast<size_t>(col)];
    });
  } catch (...) {
    // The button is given back before the exception travels on; otherwise it would stay disabled
    // after a failed export.
    btnExport->SetEnabled(!shown_.empty());
    throw;
  }
  btnExport->SetEnabled(!shown_.empty());
}

void TFrmTdfsqjlCx::lblExpandClick(vcl::TObject*) {
  // Tag 1 means expanded. The repaint requested at the end matters because pnlTopPaint reads the
  // same tag to draw the frame.
  const bool expand = lblExpand->Tag() != 1;
  lblExpand->SetTag(expand ? 1 : 0);
  lblExpand->SetCaption(expand ? "收起查询条件" : "展开查询条件");
  pnlTop->SetHeight(expand ? kExpandedTopHeight : kCollapsedTopHeight);
  pnlTop->Invalidate();
}

void TFrmTdfsqjlCx::pnlTopPaint(vcl::TObject*) {
  vcl::TCanvas* canvas = pnlTop->Canvas();
  if (canvas == nullptr) return;
  DrawHeaderFrame(*canvas, lblExpand->Tag() == 1, lblExpand->BoundsRect(), pnlTop->ClientRect());
}

}  // namespace velquor
