/*
 * Lists declaration records by page and lets the user fetch results or open a record's details.
 * FormCreate prepares filters, condition and grid, FormShow starts a timer, and its single tick
 * synchronises, queries and, when a parameter asks for it, fetches results and queries again.
 * SyncRecords has the service bring its records up to date, while Query only reads them, so a
 * search does both in that order. condition_ keeps the filters of the last query for paging and
 * for FetchResults, and records_ keeps the page's rows so that a clicked grid row can be traced to
 * its record.
 */
#include "velquor/wage/njfgz/njfgz_sbjl_view.h"

#include <exception>

#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmNjfgz_sbjl_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "vcl/controls/panel.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/area_values.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/association_texts.h"
#include "velquor/core/choice_combo.h"
#include "velquor/core/code_lists.h"
#include "velquor/wage/wage_header_fold.h"
#include "velquor/wage/wage_records_function.h"
#include "velquor/wage/wage_service_error.h"
#include "velquor/widgets/date_edit_font.h"
#include "velquor/widgets/header_frame.h"

namespace velquor {

namespace {

[[maybe_unused]] const bool njfgzSbjlViewRegistered = [] {
  RegisterViewClass(&TfrmNjfgz_sbjl::StaticClass(), ViewId(kNjfgzSbjlMenuCode));
  return true;
}();

constexpr char kDeclarationRecordsGridSection[] = "TfrmNjfgz_sbjl";
// Width and caption of each column. The order must match the texts GotoPage writes and the two
// column indexes below, counted from 0.
const common::TGridTitle kDeclarationRecordTitles[] = {{40, "序号"},    {180, "申报时间"}, {150, "申报类型"}, {120, "职工总数"},
                                                       {150, "状态"},    {150, "启用时间"}, {100, "操作"}};
constexpr int kDeclarationRecordCountColumn = 3, kDeclarationRecordOpenColumn = 6;
constexpr int kRetireeType = 4;
constexpr char kCountDownText[] =
    "系统将在 %d 秒后自动查询申报结果，您也可以通过【申报记录】菜单界面的【申报结果查询】按钮手动查询申报结果。";
constexpr char kDeclarationRecordsBusyHint[] = "正在处理，请稍候";

std::string StateText(host::InjfgzIntf& wages, host::Injfgz_jlItem& record) {
  // A negative employee count replaces the state with a prompt to open the record, whatever state
  // the record has.
  if (record.GetEmployeeCount() < 0) return "点击 查看 同步明细";
  std::string text;
  wages.DeclareStateText(record.GetState(), text);
  return text;
}

std::string EnableText(host::Injfgz_jlItem& record) {
  const int32_t type = record.GetDeclareType(), state = record.GetState();
  // Only types 0 and 2 in state 4 or 5, fully or partly successful, show an enable time. Type 2 in
  // state 5 shows it; type 1 in state 4 and type 0 in state 1 stay blank.
  if ((type != 0 && type != 2) || (state != 4 && state != 5)) return "";
  std::string text;
  record.GetEnableTime(text);
  return text;
}

}  // namespace

TfrmNjfgz_sbjl::TfrmNjfgz_sbjl(vcl::TComponent* owner, const std::string& params) : Tfrm_PageViewBase(owner, params) {
  forms::BindfrmNjfgz_sbjl(*this);
}

const TViewClass& TfrmNjfgz_sbjl::StaticClass() {
  static const auto cls = MakeViewClass<TfrmNjfgz_sbjl>("TfrmNjfgz_sbjl", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

void TfrmNjfgz_sbjl::FormCreate(vcl::TObject* sender) {
  Tfrm_PageViewBase::FormCreate(sender);
  wages_ = common::GetInjfgzIntf();
  for (controls::TjwQuillonDateEdit* edit : {dtSbrqq, dtSbrqz}) {
    SetDateEditFont(*edit, "微软雅黑", 11, 3355443);
    edit->EditControl().SetEnabled(false);  // the dates are picked from the calendar only
  }
  // Codes and captions pair by position, so 1 is in process, 4 fully successful, 5 partly
  // successful and 6 failed. Query and FetchResults rely on these codes.
  FillChoiceCombo(*cbbZt, {{"1", "4", "5", "6"}, {"处理中", "全部申报成功", "部分申报成功", "全部申报失败"}});
  ResetFilters();
  std::string value;
  // Both switches come from the view's parameters and count as set only when the value is "1".
  common::GetIBaseFuncs()->GetParamValue(Params(), "autoresponse", value);
  autoResponse_ = rtl::SameText(value, "1");
  common::GetIBaseFuncs()->GetParamValue(Params(), "getSbjgcxResp", value);
  fetchResults_ = rtl::SameText(value, "1");
  // An empty condition from the start means condition_ is not null even before the first Query.
  wages_->NewQueryCondition(condition_);
  records_ = nullptr;
  CreateGrid();
}

void TfrmNjfgz_sbjl::CreateGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("gridRecords");
  common::InitGridStyle(*grid_, pnlGrid, 40, 10);
  grid_->SetColCount(static_cast<int>(std::size(kDeclarationRecordTitles)));
  grid_->SetRowCount(1);
  grid_->SetFixedRows(0);
  grid_->SetFixedCols(0);
  common::ApplyGridTitles(*grid_, kDeclarationRecordsGridSection, kDeclarationRecordTitles);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    // The title row and the open column are centred, the employee count is right-aligned and the
    // rest is left-aligned.
    v = grid::vtaCenter;
    h = row == 0 || col == kDeclarationRecordOpenColumn ? vcl::taCenter
        : col == kDeclarationRecordCountColumn          ? vcl::taRightJustify
                                                        : vcl::taLeftJustify;
  };
  common::ApplyLinkColumnsLook(*grid_, [](int col) { return col == kDeclarationRecordOpenColumn; });
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) {
    // Row 0 holds the titles, so a click there opens nothing.
    if (row > 0 && col == kDeclarationRecordOpenColumn) RecordClicked(row);
  };
}

void TfrmNjfgz_sbjl::ResetFilters() {
  cbbZt->SetItemIndex(0);
  const double today = rtl::DateOf(rtl::Now());
  // The range starts on the first day of the previous month: on 15 March it runs from 1 February
  // to 15 March. Stepping back a month before taking its start also works on the 31st, since
  // IncMonth stays within the shorter month.
  dtSbrqq->SetDate(rtl::StartOfTheMonth(rtl::IncMonth(today, -1)));
  dtSbrqz->SetDate(today);
}

void TfrmNjfgz_sbjl::FormShow(vcl::TObject*) { tmrInit->SetEnabled(true); }

void TfrmNjfgz_sbjl::FormDestroy(vcl::TObject*) {
  // The column widths are saved under the same section that CreateGrid read the titles with, so
  // the two names must stay equal.
  if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, kDeclarationRecordsGridSection, kDeclarationRecordTitles);
}

void TfrmNjfgz_sbjl::tmrInitTimer(vcl::TObject*) {
  tmrInit->SetEnabled(false);
  SyncRecords();
  // The list is filled before any fetching, so the user sees the records first and FetchResults
  // finds the date range in condition_.
  Query();
  // The countdown takes precedence when both parameters are set. With neither, the tick ends here,
  // as nothing has changed that would need the second query.
  if (autoResponse_) {
    CountDownAndFetch();
  } else if (fetchResults_) {
    rtl::ComPtr<host::IResultSyncTask> task;
    wages_->GetResultSyncTask(task);
    const common::TWaitHint hint(kDeclarationRecordsBusyHint);
    task->RunOnce();
  } else {
    return;
  }
  Query();
}

void TfrmNjfgz_sbjl::CountDownAndFetch() {
  int seconds = 10;
  // The regional setting is used if it is a whole number, so " 15 " gives 15 seconds. The fallback
  // is assigned again on failure because a failed conversion may have changed the variable.
  if (!rtl::TryStrToInt(rtl::Trim(AreaDifferValue("zdfk_jfgzsb_ddms")), seconds)) seconds = 10;
  if (common::GetIUIExService()->ShowCountDown(kCountDownText, seconds, "提示")) FetchResults();
}

std::string TfrmNjfgz_sbjl::DateText(controls::TjwQuillonDateEdit& edit) const {
  return edit.IsValidDate() ? rtl::FormatDateTime("yyyy-mm-dd", edit.Date()) : "";
}

void TfrmNjfgz_sbjl::SyncRecords() {
  // A failure is only reported; the callers go on to Query and show the records the service
  // already has.
  if (!wages_->SyncDeclareRecords(DateText(*dtSbrqq), DateText(*dtSbrqz), HostProgressView().Get())) {
    common::GetIUIService()->ShowInfo("缴费工资申报记录查询失败" + WageServiceError(*wages_), 0);
  }
}

void TfrmNjfgz_sbjl::Query() {
  // A new condition each time keeps a filter that is now unset from surviving the previous query.
  wages_->NewQueryCondition(condition_);
  // The first entry, index 0, sets no state filter. A code that is not a number gives state -1.
  if (cbbZt->ItemIndex() > 0) {
    int32_t state = -1;
    if (!rtl::TryStrToInt(ChoiceCode(*cbbZt), state)) state = -1;
    condition_->SetStateFilter(state);
  }
  if (dtSbrqq->IsValidDate()) condition_->SetDateFrom(DateText(*dtSbrqq));
  if (dtSbrqz->IsValidDate()) condition_->SetDateTo(DateText(*dtSbrqz));
  condition_->SetPageNo(FCurPage);
  condition_->SetPageSize(FPageSize);
  FRecordCount = std::max(0, wages_->CountDeclareRecords(condition_.Get()));
  lblPageRecCount->SetCaption("共" + std::to_string(FRecordCount) + "条记录");
  CalcPageCount();
  // The page number set above is replaced here, as GotoPage writes its own argument into the
  // condition; a new query therefore starts on page 1.
  GotoPage(1);
}

bool TfrmNjfgz_sbjl::GotoPage(int32_t page) {
  Tfrm_PageViewBase::GotoPage(page);
  condition_->SetPageNo(page);
  const bool queried = wages_->QueryDeclareRecords(records_, condition_.Get(), HostProgressView().Get());
  const int32_t count = records_ ? records_->GetCount() : 0;
  rtl::UpdateScope update(*grid_);
  // A VCL grid must keep at least one row that is not fixed. The title row is released before the
  // row count changes and fixed again only if records follow it, so an empty page with its single
  // row stays valid.
  grid_->SetFixedRows(0);
  grid_->SetRowCount(count + 1);
  for (int32_t i = 0; i < count; ++i) {
    rtl::ComPtr<host::Injfgz_jlItem> record;
    records_->GetItem(i, record);
    // Record i goes to grid row i + 1 below the titles; RecordClicked relies on this when it
    // subtracts 1.
    const int r = i + 1;
    std::string time, type;
    record->GetDeclareTime(time);
    wages_->DeclareTypeText(record->GetDeclareType(), type);
    const int32_t employees = record->GetEmployeeCount();
    const std::vector<std::string> texts = {std::to_string(FirstRowIndex(FCurPage) + r), time, type,
                                            employees < 0 ? "" : std::to_string(employees), StateText(*wages_, *record),
                                            EnableText(*record), "查看"};
    for (size_t col = 0; col < texts.size(); ++col) grid_->SetCells(static_cast<int>(col), r, texts[col]);
  }
  if (count > 0) grid_->SetFixedRows(1);
  return queried;
}

void TfrmNjfgz_sbjl::ApplyPageSize() {
  Tfrm_PageViewBase::ApplyPageSize();
  Query();
}

void TfrmNjfgz_sbjl::FetchResults() {
  rtl::ComPtr<host::Injfgz_qc> inProcess;
  // Uses a condition of its own, so the list's filters and page stay as they are. It takes the
  // dates of the last query, not dates changed in the edits since, and asks only for records in
  // process.
  wages_->NewQueryCondition(inProcess);
  inProcess->SetStateFilter(1);
  std::string from, to;
  condition_->GetDateFrom(from);
  condition_->GetDateTo(to);
  inProcess->SetDateFrom(from);
  inProcess->SetDateTo(to);
  inProcess->SetResultQueryFlag(true);
  rtl::ComPtr<host::Injfgz_jlItems> records;
  wages_->QueryDeclareRecords(records, inProcess.Get(), HostProgressView().Get());
  rtl::ComPtr<host::IUIService> ui = common::GetIUIService();
  if (!records || records->GetCount() == 0) {
    ui->ShowInfo("未检测到有处理中的申报记录，无需查询申报结果。", 0);
    return;
  }
  int32_t fetched = 0, second = 0;
  common::TWaitHint hint(kDeclarationRecordsBusyHint);
  wages_->FetchDeclareResults(records.Get(), fetched, second, nullptr);
  // Hidden before the messages below, so that the busy hint does not stand beside them.
  hint.Hide();
  // Of 5 records, 0 fetched gives the failure warning, 3 the partial message and 5 no message at
  // all.
  if (fetched == 0) {
    ui->ShowWarning("查询申报结果失败：" + WageServiceError(*wages_), 0);
  } else if (fetched < records->GetCount()) {
    ui->ShowInfo("查询申报结果部分失败：" + WageServiceError(*wages_), 0);
  }
}

void TfrmNjfgz_sbjl::btnGetRespClick(vcl::TObject*) {
  FetchResults();
  Query();
}

void TfrmNjfgz_sbjl::RecordClicked(int row) {
  rtl::ComPtr<host::Injfgz_jlItem> record;
  // Before the first page there are no records, and the click is then ignored.
  if (records_) records_->GetItem(row - 1, record);
  if (!record) return;
  std::string yblsh, params;
  record->GetYblsh(yblsh);
  common::GetIBaseFuncs()->SetParamValue(params, "yblsh", yblsh);
  common::GetIBaseFuncs()->SetParamValue(params, "PrevFuncCode", kAnnualWageRecordsFunction);
  rtl::ComPtr<host::IPlatformManager> platform = common::GetIPlatformManager();
  if (record->GetDeclareType() == kRetireeType) {
    platform->OpenFunction(nullptr, "M7300-01-03-03-01", params);
    return;
  }
  // A count of -1 means the details must be synchronised first, with the user's consent. Declining
  // or failing leaves the details closed.
  if (record->GetEmployeeCount() == -1) {
    if (!common::GetIUIService()->AskYesNo("同步明细可能耗费一段时间，是否继续？", 0)) return;
    if (!wages_->SyncRecordDetails(yblsh, HostProgressView().Get())) {
      common::GetIUIService()->ShowInfo("同步明细失败 " + WageServiceError(*wages_), 0);
      return;
    }
    // Refreshes the list and replaces records_. The function still opens for the right record
    // because params was filled beforehand.
    Query();
  }
  platform->OpenFunction(nullptr, "M7300-01-03-03-00", params);
}

void TfrmNjfgz_sbjl::btnSearchClick(vcl::TObject*) {
  // The yyyy-mm-dd texts sort like the dates, so comparing strings is enough, and equal dates
  // pass. An invalid date gives an empty text, which sorts first: a missing end is refused against
  // a valid start, a missing start is accepted.
  if (DateText(*dtSbrqz) < DateText(*dtSbrqq)) {
    common::GetIUIService()->ShowInfo("申报日期止须大于申报日期", 0);
    return;
  }
  SyncRecords();
  Query();
}

// Only the filter controls go back to their defaults; the list changes with the next search.
void TfrmNjfgz_sbjl::btnResetClick(vcl::TObject*) { ResetFilters(); }

void TfrmNjfgz_sbjl::lblExpandClick(vcl::TObject*) {
  expanded_ = ToggleWageHeader(*pnlTop, *lblExpand, expanded_, {100, 50});
}

void TfrmNjfgz_sbjl::pnlTopPaint(vcl::TObject*) {
  DrawHeaderFrame(*pnlTop->Canvas(), expanded_, lblExpand->BoundsRect(), pnlTop->ClientRect());
}

}  // namespace velquor
