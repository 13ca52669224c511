/*
 * Shows the staged persons' contribution wages by insurance type, a page at a time, and hands each
 * accepted cell edit back to the service that holds them. FormShow opens the service and builds
 * the grid, search pick and toolbar; a one-shot timer then does the first load, which needs all of
 * these. LoadStagedPage rebuilds the shared condition_ and counts the rows, and GotoPage queries
 * with that condition and fills the grid. Edits arrive through CellEdited, change the entry of a
 * person on the page and end in StoreEntry. Derived views steer these steps through virtual hooks.
 */
#include "velquor/wage/njfgz/njfgz_rc_axz_view.h"

#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/intelligent_search_ex.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "controls/pop_menu_control.h"
#include "forms/NjfgzAxzView_bind.h"
#include "rtl/strings.h"
#include "vcl/controls/panel.h"
#include "vcl/controls/shape.h"
#include "vcl/graphics/canvas.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/choice_combo.h"
#include "velquor/core/code_lists.h"
#include "velquor/widgets/pop_group_tree.h"
#include "velquor/core/progress_display.h"
#include "velquor/wage/staged_page_query.h"
#include "velquor/wage/wage_amount_text.h"
#include "velquor/wage/wage_fee_choices.h"
#include "velquor/wage/wage_header_fold.h"
#include "velquor/wage/wage_month_check.h"
#include "velquor/wage/wage_pop_menu.h"
#include "velquor/wage/wage_service_error.h"
#include "velquor/wage/wage_type_grid.h"
#include "velquor/widgets/header_frame.h"

namespace velquor {

namespace {

// The constant exists for its initialiser, which registers the class during static initialisation.
[[maybe_unused]] const bool njfgzRcAxzViewRegistered = [] {
  RegisterViewClass(&TfrmNjfgz_rc_axz::StaticClass(), ViewId(kNjfgzRcAxzMenuCode));
  return true;
}();

}  // namespace

rtl::ComPtr<host::InjfgzIntf> TfrmNjfgz_rc_axz::OpenKind() { return common::GetInjfgz_rc_axzIntf(); }

WageTypeGridLayout TfrmNjfgz_rc_axz::GridLayout(const std::string&) { return {}; }

int TfrmNjfgz_rc_axz::RowsPerPerson() { return rows_->ShowsFeeAmounts() ? 4 : 2; }

std::vector<vcl::TControl*> TfrmNjfgz_rc_axz::ToolbarControls() {
  // The list order is the left-to-right order on the toolbar. ppAdd_ and ppExport_ are null until
  // BuildToolbar has made them, so it must not be asked for earlier.
  return {btnSubmit, btnExportCbzg, ppAdd_, ppExport_, btnDelete, btnBatchUpdate};
}

std::vector<std::pair<std::string, std::string>> TfrmNjfgz_rc_axz::AddMenuEntries() {
  return {{"add_single", "单个录入"},
          {"import", "外部文件导入"},
          {"download_template", "导入模板下载"},
          {"batch_add", "批量添加职工"}};
}

TfrmNjfgz_rc_axz::TfrmNjfgz_rc_axz(vcl::TComponent* owner, const std::string& params)
    : Tfrm_PageViewBase(owner, params) {
  forms::BindNjfgzAxzView(*this);
}

// grid_ is still null when FormShow never ran, and deleting null does nothing.
TfrmNjfgz_rc_axz::~TfrmNjfgz_rc_axz() { delete grid_; }

const TViewClass& TfrmNjfgz_rc_axz::StaticClass() {
  // Built on the first call, so the registration during static initialisation can use it without
  // depending on the order of other statics.
  static const auto cls = MakeViewClass<TfrmNjfgz_rc_axz>("TfrmNjfgz_rc_axz", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

void TfrmNjfgz_rc_axz::FormShow(vcl::TObject*) {
  std::string addEmpty;
  common::GetIBaseFuncs()->GetParamValue(Params(), "addnulljfgz", addEmpty);
  addEmpty_ = rtl::SameText(addEmpty, "1");
  wages_ = OpenKind();
  // Both interfaces are asked of the one service object, so rows_, files_ and wages_ work on the
  // same staged data. A service that lacks either one cannot serve this view, and showing stops
  // with the exception.
  rows_ = wages_.As<host::Injfgz_rc_axzRowsIntf>();
  files_ = wages_.As<host::Injfgz_xzFilesIntf>();
  if (!rows_ || !files_) throw rtl::Exception("创建Injfgz_rc_axzIntf接口失败！");
  rows_->NewTypeItems(pagePersons_);
  std::string codes;
  rows_->GetInsuranceTypeCodes(codes);
  // The service's type codes decide the grid's columns, so the grid can be made only after rows_
  // has answered.
  grid_ = new TWageTypeGrid(this, pnlGrid, WageTypeNames(codes), GridLayout(codes));
  grid_->OnCellEdit = [this](const WageTypeCell& cell, std::string& text) { return CellEdited(cell, text); };
  // The grid reports whether any person is ticked, and the submit, delete and batch buttons follow
  // that.
  grid_->OnTicksChanged = [this](bool anyTicked) { SetRowActionsEnabled(anyTicked); };
  FillChoiceCombo(*cbbZjlx, TableCodeNames(common::GetDictZjlx));
  pick_.Attach(
      {edtXm, edtZjhm, cbbZjlx},
      [this](rtl::ComPtr<host::Injfgz_rykzItems>& results, const WagePersonQuery& query) {
        return SearchWageTypePersons(*wages_, *rows_, results, query);
      },
      [this](host::Injfgz_rykzItem& person, bool byName) { return MayPickPerson(person, byName); });
  BuildToolbar();
  Shown();
  // The first load waits for a timer event, so it starts after FormShow has returned rather than
  // inside it.
  tmrInit->SetInterval(100);
  tmrInit->SetEnabled(true);
}

void TfrmNjfgz_rc_axz::FormDestroy(vcl::TObject*) {}

void TfrmNjfgz_rc_axz::BuildToolbar() {
  // Both menus must exist before the loop below, because ToolbarControls puts their pointers in
  // its list.
  ppAdd_ = MakeWagePopMenu(this, pnlTop, {"ppAdd", "添加", AddMenuEntries()},
                           [this](const std::string& entry) { AddMenuPicked(entry); });
  ppExport_ = MakeWagePopMenu(this, pnlTop, {"ppExport", "导出", {{"select_item", "选中数据"}, {"all_item", "全部数据"}}},
                              [this](const std::string& entry) { ExportMenuSelected(entry); });
  groupTree_ = vcl::Create<TPopGroupTree>(this);
  groupTree_->SetName("GroupTree");
  groupTree_->SetParent(pnlTop);
  groupTree_->SetBounds(edtXm->Left(), lblGroup->Top(), 200, groupTree_->Height());
  int x = ToolbarLeft();
  for (vcl::TControl* control : ToolbarControls()) {
    control->SetLeft(x);
    // Each control starts 10 pixels after the one before: from x = 14, a control 80 wide puts the
    // next at 14 + 80 + 10 = 104. The separator, the expand label and the mode panel then follow
    // from the final x.
    x += control->Width() + 10;
  }
  shpSplit->SetLeft(x);
  lblExpand->SetLeft(shpSplit->Left() + 32);
  pnlMode->SetLeft(lblExpand->Left() + lblExpand->Width() + 30);
  pnlTop->SetHeight(kWageHeaderHeights.expanded);
  SetRowActionsEnabled(false);
}

void TfrmNjfgz_rc_axz::SetRowActionsEnabled(bool enabled) {
  btnSubmit->SetEnabled(enabled);
  btnDelete->SetEnabled(enabled);
  btnBatchUpdate->SetEnabled(enabled);
}

void TfrmNjfgz_rc_axz::tmrInitTimer(vcl::TObject*) {
  // Switched off first so that the tick does its work once, even if the steps below take longer
  // than the interval.
  tmrInit->SetEnabled(false);
  BeforeFirstLoad();
  // Empty persons are added before the load, so the first count and page are taken with them
  // already staged.
  if (addEmpty_) rows_->AddEmptyWageTypePersons(HostProgressView().Get());
  LoadStagedPage();
}

void TfrmNjfgz_rc_axz::LoadStagedPage() {
  // The condition is made anew from the picked person, the selected group and the paging fields,
  // so no filter of an earlier query lingers.
  NewStagedPageQuery(*wages_, condition_, FCurPage, FPageSize, pick_.PickedId(), groupTree_->SelectedGroup());
  // A negative count is taken as 0, which keeps the caption and the page count sensible.
  // CalcPageCount needs FRecordCount to be set first.
  FRecordCount = std::max(0, rows_->CountStagedTypeRows(condition_.Get()));
  lblPageRecCount->SetCaption("共" + std::to_string(FRecordCount) + "条记录");
  CalcPageCount();
  GotoPage(1);
}

bool TfrmNjfgz_rc_axz::GotoPage(int32_t page) {
  Tfrm_PageViewBase::GotoPage(page);
  // There is no condition before the first LoadStagedPage, so a page change until then queries
  // nothing and returns false.
  if (!condition_) return false;
  condition_->SetPageNo(page);
  const bool queried = rows_->QueryStagedTypeRows(condition_.Get(), pagePersons_, HostProgressView().Get());
  const int rowsPerPerson = RowsPerPerson();
  ProgressDisplay progress("正在加载数据，请稍等", pagePersons_ ? pagePersons_->GetCount() : 0);
  grid_->Show(pagePersons_.Get(), rowsPerPerson, [&progress] {
    if (progress.View() != nullptr) progress.View()->StepIt();
  });
  // A freshly filled page starts with the row actions off; they come on again when the grid
  // reports a tick.
  SetRowActionsEnabled(false);
  return queried;
}

void TfrmNjfgz_rc_axz::ApplyPageSize() {
  // The base runs first, then the load builds a new condition from FPageSize and goes back to page
  // 1.
  Tfrm_PageViewBase::ApplyPageSize();
  LoadStagedPage();
}

// Chooses the handler by the cell's line; every line other than wage and months is a fee line. The
// handlers may rewrite text, which is how a refused or normalised value gets back to the cell.
bool TfrmNjfgz_rc_axz::CellEdited(const WageTypeCell& cell, std::string& text) {
  switch (cell.line) {
    case WageTypeLine::wage:
      return WageEdited(cell, text);
    case WageTypeLine::months:
      return MonthEdited(cell, text);
    default:
      return FeeEdited(cell, text);
  }
}

void TfrmNjfgz_rc_axz::StoreEntry(const WageTypeCell& cell, rtl::ComPtr<host::Injfgz_rykzItem> person,
                                  host::Injfgz_xzsxnyItem& entry) {
  rtl::ComPtr<host::Injfgz_xzsxnyItem> copy;
  // The service gets a clone, so the entry belonging to the grid's person is not the object passed
  // on. The change goes into person first, then person is stored, and the redraw comes last so
  // that the cells show what the service made of it.
  entry.Clone(copy);
  rows_->ApplyTypeCellChange(person, copy.Get());
  rows_->UpdateStagedTypeRow(person.Get());
  grid_->WritePerson(cell.person, *person);
}

bool TfrmNjfgz_rc_axz::WageEdited(const WageTypeCell& cell, std::string& text) {
  rtl::ComPtr<host::Injfgz_rykzItem> shown = grid_->PersonAt(cell.person);
  // Without a person at the cell or an entry for its type there is nothing to change, and the edit
  // is refused before any service call.
  rtl::ComPtr<host::Injfgz_xzsxnyItem> entry = shown ? WageTypeEntryAt(*shown, cell.type) : nullptr;
  if (!entry) return false;
  rtl::ComPtr<host::Injfgz_rykzItem> person = shown;
  rows_->GetCurrentTypePerson(person);
  double amount = kNoWage;
  if (wages_->ParseWageAmount(text, amount)) {
    const double old = entry->GetWage();
    entry->SetWage(amount);
    // KeepsNewWage is asked only when the service check passed or is switched off. Either refusal
    // restores the old wage: with 5000 stored and 6000 typed, a failed check shows the message and
    // the cell goes back to 5000.
    if (ChecksEachWage() && !rows_->CheckTypeWage(person.Get(), entry.Get())) {
      common::GetIUIService()->ShowInfo(WageServiceError(*wages_), 0);
      entry->SetWage(old);
    } else if (!KeepsNewWage(*entry)) {
      entry->SetWage(old);
    }
  } else {
    // Text that does not parse as an amount clears the wage instead of restoring the old one.
    entry->SetWage(kNoWage);
  }
  StoreEntry(cell, person, *entry);
  text = NewWageText(entry->GetWage());
  return true;
}

bool TfrmNjfgz_rc_axz::MonthEdited(const WageTypeCell& cell, std::string& text) {
  rtl::ComPtr<host::Injfgz_rykzItem> shown = grid_->PersonAt(cell.person);
  rtl::ComPtr<host::Injfgz_xzsxnyItem> entry = shown ? WageTypeEntryAt(*shown, cell.type) : nullptr;
  if (!entry) return false;
  std::string old, personId, typeCode;
  cell.secondColumn ? entry->GetMonthTo(old) : entry->GetMonthFrom(old);
  // An emptied or unchanged month restores the old text and counts as handled, without a check or
  // a store.
  if (text.empty() || text == old) {
    text = old;
    return true;
  }
  shown->GetPersonId(personId);
  entry->GetTypeCode(typeCode);
  // The check comes before the entry is touched, so a refused month needs no restoring, unlike a
  // refused wage.
  if (!CheckWageTypeMonth(*wages_, {text, personId, typeCode, rows_->ShowsFeeAmounts(), false})) return false;
  NoticeBackPay(text);
  cell.secondColumn ? entry->SetMonthTo(text) : entry->SetMonthFrom(text);
  rtl::ComPtr<host::Injfgz_rykzItem> person = shown;
  rows_->GetCurrentTypePerson(person);
  // The entry already carries the new month when the service prepares, updates and recalculates
  // it; StoreEntry comes last so that it stores the recalculated result.
  rows_->PrepareTypeEntry(personId, entry.Get());
  rows_->UpdateTypeEntry(personId, entry.Get());
  rows_->RecalcTypeEntry(person.Get(), entry.Get(), true);
  StoreEntry(cell, person, *entry);
  return true;
}

bool TfrmNjfgz_rc_axz::FeeEdited(const WageTypeCell& cell, std::string& text) {
  rtl::ComPtr<host::Injfgz_rykzItem> shown = grid_->PersonAt(cell.person);
  rtl::ComPtr<host::Injfgz_xzsxnyItem> entry = shown ? WageTypeEntryAt(*shown, cell.type) : nullptr;
  if (!entry) return false;
  rtl::ComPtr<host::Injfgz_rykzItem> person = shown;
  rows_->GetCurrentTypePerson(person);
  rtl::ComPtr<host::IWageFeeOption> option = WageFeeOptionOf(*entry, cell.line);
  SelectWageFeeLine(*option, text);
  // The cell shows the option's own text after the selection, not the text that was picked.
  text = WageFeeCellText(*option);
  StoreEntry(cell, person, *entry);
  return true;
}

bool TfrmNjfgz_rc_axz::MayPickPerson(host::Injfgz_rykzItem& person, bool byName) {
  // Only a pick by name is tested; otherwise the person is accepted at once. An empty refusal text
  // means the person may stay.
  if (!byName) return true;
  const std::string refusal = NewHireRefusal(*wages_, *rows_, person);
  if (!refusal.empty()) common::GetIUIService()->ShowInfo(refusal, 0);
  return refusal.empty();
}

void TfrmNjfgz_rc_axz::btnSearchAddClick(vcl::TObject*) {
  // The pick gets both actions: one reloads the page and returns the number of persons shown, the
  // other stages the picked person.
  pick_.QueryOrStage(
      [this] {
        LoadStagedPage();
        return ShownPersons();
      },
      [this](host::Injfgz_rykzItem& picked) { StagePickedTypePerson(*wages_, *rows_, picked); });
}

void TfrmNjfgz_rc_axz::btnResetClick(vcl::TObject*) {
  pick_.Reset();
  groupTree_->ClearSelection();
}

void TfrmNjfgz_rc_axz::lblExpandClick(vcl::TObject*) {
  expanded_ = ToggleWageHeader(*pnlTop, *lblExpand, expanded_, kWageHeaderHeights);
}

void TfrmNjfgz_rc_axz::pnlTopPaint(vcl::TObject*) {
  DrawHeaderFrame(*pnlTop->Canvas(), expanded_, lblExpand->BoundsRect(), pnlTop->ClientRect());
}

}  // namespace velquor
