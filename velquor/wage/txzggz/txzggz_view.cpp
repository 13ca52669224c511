/*
 * Keeps a paged, editable list of staged wage lines that lives in the service, not in the view.
 * FormShow builds the grid, the search hooks, the choice lists and the toolbar, then a timer tick
 * runs Start. Query builds condition_ from the picked person and the two combos, and GotoPage
 * loads one page of it into pageRows_. Ticks and wage edits in the grid refer to rows of
 * pageRows_, so they are valid until the next load. An edited wage is written back to its staged
 * row at once, and actions on ticked rows end in a new Query to show what the service now holds.
 */
#include "velquor/wage/txzggz/txzggz_view.h"

#include <algorithm>

#include "common/grid_columns.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/intelligent_search_ex.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "controls/pop_menu_control.h"
#include "controls/wide_string_list.h"
#include "forms/frmTxzggz_bind.h"
#include "vcl/controls/panel.h"
#include "vcl/controls/label.h"
#include "vcl/controls/shape.h"
#include "vcl/graphics/canvas.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/association_texts.h"
#include "velquor/core/choice_combo.h"
#include "velquor/core/code_lists.h"
#include "velquor/wage/txzggz/retiree_wage_accessor.h"
#include "velquor/wage/txzggz/retiree_wage_rows.h"
#include "velquor/wage/wage_header_fold.h"
#include "velquor/wage/wage_person_grid.h"
#include "velquor/wage/wage_pop_menu.h"
#include "velquor/widgets/header_frame.h"
#include "win/message_queue.h"
#include "win/messages.h"

namespace velquor {

namespace {

[[maybe_unused]] const bool txzggzViewRegistered = [] {
  RegisterViewClass(&TfrmTxzggz::StaticClass(), ViewId(kTxzggzMenuCode));
  return true;
}();

constexpr char kTxzggzSection[] = "TfrmTxzggz";
const common::TGridTitle kTxzggzTitles[] = {{40, ""},           {100, "姓名"},     {150, "证件类型"},
                                            {200, "证件号码"},  {200, "社办经办机构"}, {160, "单位编号"},
                                            {160, "人员编号"},  {160, "险种类型"}, {120, "缴费工资"}};
// Zero-based: the tick column is 0, so the wage, ninth in the list above, is 8. It has to follow
// if the titles are reordered.
constexpr int kTxzggzWageColumn = 8;
constexpr WageHeaderHeights kTxzggzHeights{130, 50};
constexpr int kToolbarStart = 108;
constexpr int kToolbarGap = 10;

}  // namespace

TfrmTxzggz::TfrmTxzggz(vcl::TComponent* owner, const std::string& params) : Tfrm_PageViewBase(owner, params) {
  forms::BindfrmTxzggz(*this);
}

// The view deletes the grid itself. If the view was never shown the pointer is null, and the
// delete does nothing.
TfrmTxzggz::~TfrmTxzggz() { delete grid_; }

const TViewClass& TfrmTxzggz::StaticClass() {
  static const auto cls = MakeViewClass<TfrmTxzggz>("TfrmTxzggz", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

void TfrmTxzggz::FormShow(vcl::TObject*) {
  wages_ = GetIhntxzggzIntf();
  // The lists are created empty up front, so the searches and page handling have something to work
  // on before the first query.
  wages_->NewItems(pageRows_);
  wages_->NewItems(errorRows_);
  wages_->NewPersonItems(search_.persons);
  grid_ = new TWagePersonGrid(this, pnlGrid, kTxzggzSection, kTxzggzTitles, {kTxzggzWageColumn, -1, -1});
  // Returning false turns the edit down, so the wage column is the one place where typing is
  // accepted.
  grid_->OnCellEdit = [this](int col, int row, std::string& text) {
    return col == kTxzggzWageColumn && WageEdited(row, text);
  };
  grid_->OnTicksChanged = [this](bool anyTicked) { SetRowActionsEnabled(anyTicked); };
  // Name and number edits share search_, so the person list belongs to whichever was searched
  // last; the final flag tells a name search (true) from a number search.
  edtXm->SetOnSearch([this](const std::string& typed) { return SearchRetirees(*wages_, search_, typed, true); });
  edtZjhm->SetOnSearch([this](const std::string& typed) { return SearchRetirees(*wages_, search_, typed, false); });
  edtXm->OnCompleteSelect = [this](vcl::TObject* s, void* p) { edtXmCompleteSelect(s, p); };
  edtZjhm->OnCompleteSelect = [this](vcl::TObject* s, void* p) { edtXmCompleteSelect(s, p); };
  FillChoiceCombo(*cbbZjlx, TableCodeNames(common::GetDictZjlx));
  FillAgencies();
  FillUnitNumbers();
  BuildToolbar();
  tmrInit->SetInterval(100);
  tmrInit->SetEnabled(true);
}

void TfrmTxzggz::FormDestroy(vcl::TObject*) {
  if (grid_ != nullptr) grid_->SaveColumnWidths();
}

// The agencies of the company's registrations, by name, "请选择" (no filter) first.
void TfrmTxzggz::FillAgencies() {
  auto company = common::GetIKjywrInfo();
  std::vector<std::string> codes;
  common::GetICompanyService()->GetSbjbjgCodes(company->GetDjxh(), company->GetZgswjg(), 0, codes);
  CodeNames agencies;
  // Codes and names are added in pairs, so the same index means the same agency in both lists.
  for (const std::string& code : codes) {
    agencies.codes.push_back(code);
    agencies.names.push_back(CodeName(common::GetDictSbjbjg, code));
  }
  FillChoiceCombo(*cbbSbjbjg, agencies);
  AdjustComboDropWidth(*cbbSbjbjg);
}

void TfrmTxzggz::FillUnitNumbers() {
  auto company = common::GetIKjywrInfo();
  host::CodeList numbers;
  common::GetICompanyService()->GetUnitNumberList(company->GetDjxh(), company->GetZgswjg(), numbers, "Y");
  // A unit number is its own label, so the same list serves as codes and as names.
  FillChoiceCombo(*cbbDwbh, {numbers, numbers});
  AdjustComboDropWidth(*cbbDwbh);
}

void TfrmTxzggz::BuildToolbar() {
  ppAdd_ = MakeWagePopMenu(this, pnlTop,
                           {"ppAdd", "添加",
                            {{"add_single", "单个录入"},
                             {"import", "外部文件导入"},
                             {"download_template", "导入模板下载"},
                             {"add_zczg", "添加全部退休职工"}}},
                           [this](const std::string& entry) { ppAddPopSelect(entry); });
  // The menu button is part of this row, so it has to exist before the layout runs; the order in
  // the braces is the order on screen.
  LayoutControlsInRow({btnSubmit, btnExportTxzg, ppAdd_, btnExport, btnDelete, btnBatchUpdate}, kToolbarStart,
                      kToolbarGap);
  // Placed relative to the last button, so the shape and the fold label move along when the row
  // gets wider.
  shp1->SetLeft(btnBatchUpdate->Left() + btnBatchUpdate->Width() + 10);
  lblExpand->SetLeft(shp1->Left() + 32);
  pnlTop->SetHeight(kTxzggzHeights.expanded);
  SetRowActionsEnabled(false);
}

void TfrmTxzggz::SetRowActionsEnabled(bool enabled) {
  // These four work on ticked rows. Adding and the export of all retirees need no tick and stay
  // enabled.
  for (controls::TNuvSpeedButton* button : {btnSubmit, btnExport, btnDelete, btnBatchUpdate}) {
    button->SetEnabled(enabled);
  }
}

void TfrmTxzggz::tmrInitTimer(vcl::TObject*) {
  // Stopped first, because Start opens a modal dialog and a further tick would run it again behind
  // that dialog.
  tmrInit->SetEnabled(false);
  Start();
}

int32_t TfrmTxzggz::ShownRows() const { return pageRows_ ? pageRows_->GetCount() : 0; }

void TfrmTxzggz::Query() {
  wages_->NewQueryCondition(condition_);
  condition_->SetPageNo(FCurPage);
  condition_->SetPageSize(FPageSize);
  // The filter comes from the picked person, not from the text in the edits: a name typed without
  // choosing a suggestion does not narrow the query.
  if (picked_) {
    std::string name, idType, idNumber;
    picked_->GetName(name);
    picked_->GetIdTypeCode(idType);
    picked_->GetIdNumber(idNumber);
    condition_->SetNameFilter(name);
    condition_->SetIdTypeFilter(idType);
    condition_->SetIdNumberFilter(idNumber);
  }
  condition_->SetAgencyFilter(ChoiceCode(*cbbSbjbjg));
  // The first entry stands for no choice, so the unit filter is left unset for it.
  if (cbbDwbh->ItemIndex() > 0) condition_->SetUnitNumberFilter(ChoiceCode(*cbbDwbh));
  FRecordCount = std::max(0, wages_->CountStagedRows(condition_.Get()));
  lblPageRecCount->SetCaption("共" + std::to_string(FRecordCount) + "条记录");
  CalcPageCount();
  GotoPage(1);
}

bool TfrmTxzggz::GotoPage(int32_t page) {
  Tfrm_PageViewBase::GotoPage(page);
  // Until the first Query there is no condition, and paging stops here without calling the
  // service.
  if (!condition_) return false;
  condition_->SetPageNo(page);
  const bool queried = wages_->QueryStagedRows(pageRows_, condition_.Get(), HostProgressView().Get());
  // Keeps pageRows_ non-null after a query that returned no list, so the grid is refilled as
  // empty.
  if (!pageRows_) wages_->NewItems(pageRows_);
  grid_->ShowTexts(RetireeListTexts(pageRows_.Get()));
  // The reloaded page starts without ticks, so the row actions are switched off until one is set.
  SetRowActionsEnabled(false);
  return queried;
}

void TfrmTxzggz::ApplyPageSize() {
  Tfrm_PageViewBase::ApplyPageSize();
  Query();
}

bool TfrmTxzggz::WageEdited(int row, std::string& text) {
  rtl::ComPtr<host::Ihntxzggz_item> item;
  // Grid row 0 is the header, so grid row 1 is item 0 and grid row 5 is item 4. A header row or a
  // missing item leaves item null, and the edit is refused.
  if (pageRows_ && row >= 1) pageRows_->GetItem(row - 1, item);
  if (!item) return false;
  TakeRetireeWage(*wages_, *item, text);
  wages_->UpdateStagedRow(item.Get());
  return true;
}

// The indexes point into the page on screen, so callers must collect the rows before a Query
// replaces it. The result is a list of its own, empty when nothing is ticked, and not null.
rtl::ComPtr<host::Ihntxzggz_items> TfrmTxzggz::TickedRows() const {
  rtl::ComPtr<host::Ihntxzggz_items> ticked;
  wages_->NewItems(ticked);
  const std::vector<int32_t> indexes = grid_->TickedRows();
  if (pageRows_) CopyRetireeRows(*pageRows_, indexes, *ticked);
  return ticked;
}

void TfrmTxzggz::edtXmCompleteSelect(vcl::TObject*, void* aPointer) {
  // The cast relies on both search edits passing a person of search_ here; a pointer to another
  // type would be undefined behaviour.
  auto* person = static_cast<host::Ihntxzggz_ry3item*>(aPointer);
  if (person == nullptr) return;
  picked_ = person;
  std::string name, idNumber, idType;
  picked_->GetName(name);
  picked_->GetIdNumber(idNumber);
  picked_->GetIdTypeCode(idType);
  edtXm->SetText(name);
  edtZjhm->SetText(idNumber);
  // A type code missing from the combo gives -1, which is raised to 0, the first entry.
  cbbZjlx->SetItemIndex(std::max(0, cbbZjlx->RelateItems().IndexOf(idType)));
}

// "查询": a picked person without staged lines gets every line of the last search staged.
void TfrmTxzggz::btnSearchAddClick(vcl::TObject*) {
  Query();
  // The first Query shows whether this person already has staged lines under the current filters.
  // With 3 rows found nothing is added; with 0 the lines are staged and queried again to appear.
  if (!picked_ || ShownRows() > 0) return;
  StagePickedPerson();
  Query();
}

void TfrmTxzggz::btnResetClick(vcl::TObject*) {
  edtXm->SetText("");
  edtZjhm->SetText("");
  for (controls::TNuvComboBox* box : {cbbZjlx, cbbSbjbjg, cbbDwbh}) box->SetItemIndex(0);
  // Query filters by picked_, so clearing the edits alone would leave the old person in force.
  picked_.Reset();
  wages_->NewPersonItems(search_.persons);
}

// The frame lets go of the view once its queued messages have run.
void TfrmTxzggz::CloseSelf() { win::PostMessage(Handle(), win::WM_CLOSE, 0, 0); }

void TfrmTxzggz::lblExpandClick(vcl::TObject*) {
  // The returned state is kept for pnlTopPaint, which draws the frame to match.
  expanded_ = ToggleWageHeader(*pnlTop, *lblExpand, expanded_, kTxzggzHeights);
}

void TfrmTxzggz::pnlTopPaint(vcl::TObject*) {
  DrawHeaderFrame(*pnlTop->Canvas(), expanded_, lblExpand->BoundsRect(), pnlTop->ClientRect());
}

}  // namespace velquor
