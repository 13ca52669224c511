/*
 * Runs the by-person wage page from its first showing to the submission. FormShow sets up the
 * service, the lists and the grid, then starts a timer whose single tick calls StartUp and loads
 * the first page. LoadStagedPage rebuilds condition_ and the record count, and GotoPage fills
 * pageRows_ and the grid from them. Grid row n is item n - 1 of pageRows_, so the two have to
 * change together. Cell edits go straight into the page's item and are staged at once, while
 * delete, batch change and submission work on clones of the ticked rows.
 */
#include "velquor/wage/wage_person_view.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "common/grid_columns.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/intelligent_search_ex.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "controls/pop_menu_control.h"
#include "forms/WagePersonView_bind.h"
#include "rtl/strings.h"
#include "vcl/controls/panel.h"
#include "vcl/controls/shape.h"
#include "vcl/graphics/canvas.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/area_values.h"
#include "velquor/core/code_name_cache.h"
#include "velquor/core/getter_text.h"
#include "velquor/core/choice_combo.h"
#include "velquor/core/code_lists.h"
#include "velquor/widgets/pop_group_tree.h"
#include "velquor/wage/njfgz_cwjl_dialog.h"
#include "velquor/wage/njfgz_hint_ryxz_form.h"
#include "velquor/wage/njfgz_pltj_nd_form.h"
#include "velquor/wage/njfgz_pltj_rc_dialog.h"
#include "velquor/wage/njfgz_plxg_dialog.h"
#include "velquor/wage/staged_page_query.h"
#include "velquor/wage/wage_amount_text.h"
#include "velquor/wage/wage_header_fold.h"
#include "velquor/wage/wage_person_grid.h"
#include "velquor/wage/wage_pop_menu.h"
#include "velquor/wage/wage_row_actions.h"
#include "velquor/wage/wage_service_error.h"
#include "velquor/wage/wage_submission.h"
#include "velquor/wage/wage_view_texts.h"
#include "velquor/widgets/header_frame.h"
#include "win/message_queue.h"
#include "win/messages.h"

namespace velquor {

namespace {

// These numbers follow the order of the titles in FormShow, where column 0 is the check box;
// moving a title means changing them and the row texts too.
constexpr int kPersonWageColumn = 6, kPersonMonthFromColumn = 7, kPersonMonthToColumn = 8;

// The six texts fill columns 1 to 6, so the new wage has to stay last to land in
// kPersonWageColumn.
std::vector<std::string> PersonRowTexts(host::Injfgz_ryItem& row, CodeNameCache& names) {
  const std::string idType = GetterText(row, &host::Injfgz_ryItem::GetIdTypeCode);
  return {GetterText(row, &host::Injfgz_ryItem::GetName),
          names.Of('z', idType, [&] { return CodeName(common::GetDictZjlx, idType); }),
          GetterText(row, &host::Injfgz_ryItem::GetIdNumber),
          GetterText(row, &host::Injfgz_ryItem::GetGroupName),
          OldWageText(row.GetOldWage()),
          NewWageText(row.GetNewWage())};
}

std::vector<std::string> PersonMonthRowTexts(host::Injfgz_ryItem& row, CodeNameCache& names) {
  // The months follow the six shared texts and so fall into columns 7 and 8.
  std::vector<std::string> texts = PersonRowTexts(row, names);
  texts.push_back(GetterText(row, &host::Injfgz_ryItem::GetMonthFrom));
  texts.push_back(GetterText(row, &host::Injfgz_ryItem::GetMonthTo));
  return texts;
}

}  // namespace

TWagePersonView::TWagePersonView(vcl::TComponent* owner, const std::string& params,
                                             const WagePersonViewLook& look)
    : Tfrm_PageViewBase(owner, params), look_(look) {
  forms::BindWagePersonView(*this);
}

// The wrapper is a plain object with no component owner, so the view deletes it; it is null if
// FormShow did not run.
TWagePersonView::~TWagePersonView() { delete grid_; }

void TWagePersonView::FormShow(vcl::TObject*) {
  std::string noHint;
  common::GetIBaseFuncs()->GetParamValue(Params(), "nohint", noHint);
  noHint_ = rtl::SameText(noHint, "1");
  // The service has to come first, since both lists are made by it and the search calls it.
  wages_ = WageService();
  wages_->NewPersonItems(pageRows_);
  wages_->NewPersonItems(errorRows_);
  const common::TGridTitle titles[] = {{40, ""},         {100, "姓名"},           {150, "证件类型"},
                                       {200, "证件号码"}, {200, "分组"},           {140, look_.oldWageTitle},
                                       {140, "新缴费工资（元）"}, {100, "生效年月起"}, {100, "生效年月止"}};
  // Without months their columns lie beyond the grid and are never edited.
  const size_t columns = look_.months ? std::size(titles) : kPersonWageColumn + 1;
  // Without months the grid has 7 columns, 0 to 6, so the number 100 matches none of them.
  const WagePersonColumns editable =
      look_.months ? WagePersonColumns{kPersonWageColumn, kPersonMonthFromColumn, kPersonMonthToColumn}
                   : WagePersonColumns{kPersonWageColumn, 100, 100};
  grid_ = new TWagePersonGrid(this, pnlGrid, look_.section, std::span<const common::TGridTitle>(titles, columns),
                              editable);
  grid_->OnCellEdit = [this](int col, int row, std::string& text) { return CellEdited(col, row, text); };
  grid_->OnTicksChanged = [this](bool anyTicked) { SetRowActionsEnabled(anyTicked); };
  FillChoiceCombo(*cbbZjlx, TableCodeNames(common::GetDictZjlx));
  pick_.Attach({edtXm, edtZjhm, cbbZjlx}, [this](rtl::ComPtr<host::Injfgz_ryItems>& results,
                                                 const WagePersonQuery& query) {
    return SearchWagePersons(*wages_, results, query);
  });
  BuildToolbar();
  Shown();
  // Start-up waits for a tick 100 ms later, so this handler returns before any question or
  // progress display appears.
  tmrInit->SetInterval(100);
  tmrInit->SetEnabled(true);
}

void TWagePersonView::FormDestroy(vcl::TObject*) {
  if (grid_ != nullptr) grid_->SaveColumnWidths();
}

// The order here is the order from left to right. The two menus must exist by now, which is why
// BuildToolbar makes them before it asks for this list.
std::vector<vcl::TControl*> TWagePersonView::ToolbarControls() {
  return {btnSubmit, btnExportCbzg, ppAdd_, ppExport_, btnDelete, btnBatchUpdate};
}

void TWagePersonView::BuildToolbar() {
  ppAdd_ = MakeWagePopMenu(this, pnlTop,
                           {"ppAdd", "添加",
                            {{"add_single", "单个录入"},
                             {"import", "外部文件导入"},
                             {"download_template", "导入模板下载"},
                             {"batch_add", "批量添加职工"}}},
                           [this](const std::string& entry) { AddMenuSelected(entry); });
  ppExport_ = MakeWagePopMenu(this, pnlTop, {"ppExport", "导出", {{"select_item", "选中数据"}, {"all_item", "全部数据"}}},
                              [this](const std::string& entry) { ExportMenuSelected(entry); });
  // The switch panel is designed visible; area "32" declares in one mode only.
  if (CurrentAreaCode() == "32") pnlSbly->SetVisible(false);
  groupTree_ = vcl::Create<TPopGroupTree>(this);
  groupTree_->SetName("GroupTree");
  groupTree_->SetParent(pnlTop);
  groupTree_->SetBounds(edtXm->Left(), lblGroup->Top() - 2, 200, groupTree_->Height());
  // Hidden controls take no room. From a left edge of 20, visible widths of 80 and 100 put the
  // second control at 110 and the split line at 220; the expand label and the switch panel are
  // then placed from that line.
  int x = look_.toolbarLeft;
  for (vcl::TControl* control : ToolbarControls()) {
    if (!control->Visible()) continue;
    control->SetLeft(x);
    x += control->Width() + 10;
  }
  shpSplit->SetLeft(x);
  lblExpand->SetLeft(shpSplit->Left() + 32);
  pnlSbly->SetLeft(lblExpand->Left() + lblExpand->Width() + 30);
  pnlTop->SetHeight(kWageHeaderHeights.expanded);
  SetRowActionsEnabled(false);
}

void TWagePersonView::SetRowActionsEnabled(bool enabled) {
  btnSubmit->SetEnabled(enabled);
  btnDelete->SetEnabled(enabled);
  btnBatchUpdate->SetEnabled(enabled);
}

void TWagePersonView::tmrInitTimer(vcl::TObject*) {
  // Stopped before StartUp, because a dialog opened there keeps messages running and another tick
  // would start it all again.
  tmrInit->SetEnabled(false);
  try {
    // When StartUp answers false, no page is loaded. An exception from either call ends in the log
    // instead of leaving the timer's handler.
    if (StartUp()) LoadStagedPage();
  } catch (const std::exception& e) {
    common::LogError("[" + std::string(look_.className) + ".tmrInitTimer]" + e.what());
  }
}

void TWagePersonView::LoadStagedPage() {
  // The condition is rebuilt from the picked person and the selected group, so a changed choice
  // takes effect at the next load.
  NewStagedPageQuery(*wages_, condition_, FCurPage, FPageSize, pick_.PickedId(), groupTree_->SelectedGroup());
  // A negative count is taken as 0. It has to be set before CalcPageCount, which is followed by a
  // return to page 1.
  FRecordCount = std::max(0, wages_->CountStagedRows(condition_.Get()));
  lblPageRecCount->SetCaption("共" + std::to_string(FRecordCount) + "条记录");
  CalcPageCount();
  GotoPage(1);
}

bool TWagePersonView::GotoPage(int32_t page) {
  Tfrm_PageViewBase::GotoPage(page);
  // Until the first load there is no condition, and the grid is left as it is.
  if (!condition_) return false;
  condition_->SetPageNo(page);
  const bool queried = wages_->QueryStagedRows(condition_.Get(), pageRows_, HostProgressView().Get());
  // The grid is rewritten even when the query reports failure, so it keeps matching pageRows_; the
  // caller learns of the failure from the result.
  grid_->Show(pageRows_.Get(), look_.months ? PersonMonthRowTexts : PersonRowTexts);
  // The new page starts with no box ticked, so the actions on ticked rows go off with it.
  SetRowActionsEnabled(false);
  return queried;
}

void TWagePersonView::ApplyPageSize() {
  Tfrm_PageViewBase::ApplyPageSize();
  // Another page size changes the number of pages, so counting starts over and page 1 is shown.
  LoadStagedPage();
}

rtl::ComPtr<host::Injfgz_ryItem> TWagePersonView::PageRow(int row) const {
  rtl::ComPtr<host::Injfgz_ryItem> item;
  // The header row, or a missing list, gives a null item, which callers have to test for.
  if (pageRows_ && row >= 1) pageRows_->GetItem(row - 1, item);
  return item;
}

bool TWagePersonView::CellEdited(int col, int row, std::string& text) {
  rtl::ComPtr<host::Injfgz_ryItem> item = PageRow(row);
  if (!item) return false;
  if (col == kPersonWageColumn) {
    // A wage edit is accepted even when the amount is refused, because WageEdited has by then
    // rewritten text to what the row holds.
    WageEdited(*item, text);
    return true;
  }
  if (col == kPersonMonthFromColumn || col == kPersonMonthToColumn)
    return MonthEdited(*item, col == kPersonMonthFromColumn, text);
  return false;
}

// A wage the service refuses is put back; what the row then holds is staged either way.
void TWagePersonView::WageEdited(host::Injfgz_ryItem& row, std::string& text) {
  double amount = kNoWage;
  if (!wages_->ParseWageAmount(text, amount)) {
    // Text that cannot be read as an amount empties the wage rather than restoring the earlier
    // one.
    row.SetNewWage(kNoWage);
  } else {
    const double previous = row.GetNewWage();
    row.SetNewWage(amount);
    // The check is given the row, so the new amount must already be in it, and the earlier wage is
    // kept for putting back. With months, this check is skipped.
    if (!look_.months && !wages_->ValidateRowWage(&row)) {
      common::GetIUIService()->ShowInfo(WageServiceError(*wages_), 0);
      row.SetNewWage(previous);
    }
  }
  // The cell's text is made from the row again, so a restored wage replaces what was typed.
  text = NewWageText(row.GetNewWage());
  wages_->UpdateStagedRow(&row);
}

// The ticks are indexes into the current pageRows_, so collect before any reload. With nothing
// ticked the list is empty, not null.
rtl::ComPtr<host::Injfgz_ryItems> TWagePersonView::CollectCheckedRows() const {
  rtl::ComPtr<host::Injfgz_ryItems> rows;
  wages_->NewPersonItems(rows);
  for (int32_t index : grid_->TickedRows()) {
    rtl::ComPtr<host::Injfgz_ryItem> row, copy;
    pageRows_->GetItem(index, row);
    if (!row) continue;
    row->Clone(copy);
    rows->Add(copy.Get());
  }
  return rows;
}

bool TWagePersonView::ConfirmClearStaged() {
  // An empty page is cleared without asking; a no leaves everything staged and tells the caller to
  // stop.
  if (pageRows_ && pageRows_->GetCount() > 0 && !common::GetIUIService()->AskYesNo(kClearStagedQuestion, 0))
    return false;
  wages_->ClearStagedRows(HostProgressView().Get());
  LoadStagedPage();
  return true;
}

void TWagePersonView::btnSearchAddClick(vcl::TObject*) {
  // With a person picked and no rows found, the first function runs twice, before and after the
  // staging.
  pick_.QueryOrStage(
      [this] {
        LoadStagedPage();
        return PageRowCount();
      },
      [this](host::Injfgz_ryItem& picked) { StagePickedRow(*wages_, picked); });
}

void TWagePersonView::btnResetClick(vcl::TObject*) {
  // Only the search inputs are emptied; the rows stay on show until the next query.
  pick_.Reset();
  groupTree_->ClearSelection();
}

void TWagePersonView::lblExpandClick(vcl::TObject*) {
  expanded_ = ToggleWageHeader(*pnlTop, *lblExpand, expanded_, kWageHeaderHeights);
}

void TWagePersonView::pnlTopPaint(vcl::TObject*) {
  DrawHeaderFrame(*pnlTop->Canvas(), expanded_, lblExpand->BoundsRect(), pnlTop->ClientRect());
}

void TWagePersonView::btnDeleteClick(vcl::TObject*) {
  common::LogTrace trace(std::string(look_.className) + ".btnDeleteClick");
  rtl::ComPtr<host::Injfgz_ryItems> rows = CollectCheckedRows();
  RunWageDelete(*wages_, rows->GetCount(),
                {[&] { return wages_->DeleteStagedRows(rows.Get(), HostProgressView().Get()); },
                 [this] { LoadStagedPage(); }});
}

void TWagePersonView::BatchAddPersons() {
  if (!ConfirmClearStaged()) return;
  // Staged rows are gone by this point, even if the user then leaves the dialog without adding
  // anyone.
  RunWageBatchAdd(
      *wages_, [this](host::Injfgz_qc* condition) { return wages_->BatchAddPersons(condition, HostProgressView().Get()); },
      [this] { LoadStagedPage(); }, look_.months ? ShowNjfgz_pltj_rc : ShowNjfgz_pltj_nd);
}

void TWagePersonView::btnBatchUpdateClick(vcl::TObject*) {
  rtl::ComPtr<host::Injfgz_ryItems> rows = CollectCheckedRows();
  rtl::ComPtr<host::IWageBatchParams> params;
  wages_->NewBatchModifyParams(params);
  if (!ShowNjfgz_plxg(*wages_, params, look_.months)) return;
  // The changes are applied to clones, which the page does not show, hence the save and then the
  // reload.
  wages_->ApplyBatchModify(params.Get(), rows, HostProgressView().Get());
  wages_->SaveBatchModifiedRows(rows.Get(), HostProgressView().Get());
  LoadStagedPage();
}

bool TWagePersonView::CheckRowsForSubmit(host::Injfgz_ryItems& rows) {
  // A new list for each check, so the dialog and its export do not offer rows refused in an
  // earlier attempt.
  wages_->NewPersonItems(errorRows_);
  // The rules are checked only after the first check passes, so one run reports the errors of one
  // stage.
  bool passed = wages_->CheckBeforeSubmit(&rows, errorRows_, HostProgressView().Get()) &&
                wages_->CheckSubmitRules(&rows, errorRows_, HostProgressView().Get());
  if (passed) return true;
  if (errorRows_ && errorRows_->GetCount() > 0) {
    // The export reads errorRows_ itself, so the list must stay in place while the dialog is open.
    ShowNjfgz_cwjl(rows.GetCount(), errorRows_.Get(), [this](vcl::TObject*) { ExportErrorRows(); });
  } else {
    common::GetIUIService()->ShowInfo(WageServiceError(*wages_), 0);
  }
  return false;
}

void TWagePersonView::SubmitRows(host::Injfgz_ryItems& rows, const char* routine) {
  if (!CheckRowsForSubmit(rows)) return;
  WageSubmission submission{routine, rows.GetCount(),
                            [&](int32_t& total, int32_t& accepted) {
                              wages_->SubmitDeclaration(&rows, total, accepted, HostProgressView().Get());
                            },
                            [this] { return WageServiceError(*wages_); }, [this] { LoadStagedPage(); }};
  WageSubmissionEnding ending;
  // The ending is filled in before the run, which reads it; the view closes only if the run
  // answers true.
  EndSubmission(ending);
  if (RunWageSubmission(*btnSubmit, submission, ending)) CloseSelf();
}

void TWagePersonView::btnSubmitClick(vcl::TObject*) {
  const std::string routine = std::string(look_.className) + ".btnSubmitClick";
  common::LogEnter(routine);
  rtl::ComPtr<host::Injfgz_ryItems> rows = CollectCheckedRows();
  // The submission keeps just the pointer to this text, so routine has to live until SubmitRows
  // returns.
  SubmitRows(*rows, routine.c_str());
}

// The frame lets go of the view once its queued messages have run; an opened view stays in front.
void TWagePersonView::CloseSelf() { win::PostMessage(Handle(), win::WM_CLOSE, 0, 0); }

}  // namespace velquor
