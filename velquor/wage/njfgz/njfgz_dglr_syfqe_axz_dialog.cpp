/*
 * Lets the user pick one person by name or id number, lists that person's insured types in a grid,
 * and stages the wages typed there. A search fills results_, a pick from it becomes picked_, and
 * ShowEntries keeps the insured type entries in entries_ in grid order. The grid callbacks look up
 * their entry by row and write a typed wage straight into it, so saving hands over just the
 * person. wages_ and rows_ are two interfaces of one service: rows_ does the staging and wages_
 * supplies the error text. FormCreate must run before the other handlers, as it sets up both and
 * the grid.
 */
#include "velquor/wage/njfgz/njfgz_dglr_syfqe_axz_dialog.h"

#include "common/grid_columns.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/intelligent_search_ex.h"
#include "controls/nuv_speed_button.h"
#include "controls/wide_string_list.h"
#include "forms/frmNjfgzDglr_syfqe_axz_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/exception.h"
#include "rtl/strings.h"
#include "vcl/controls/panel.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/code_lists.h"
#include "velquor/wage/first_month/first_month_accessors.h"
#include "velquor/wage/first_month/first_month_person.h"
#include "velquor/wage/first_month/first_month_type_grid.h"
#include "velquor/wage/wage_amount_text.h"
#include "velquor/wage/wage_dialog_run.h"
#include "velquor/wage/wage_grid_look.h"
#include "velquor/wage/wage_list_grid.h"
#include "velquor/wage/wage_person_search.h"
#include "velquor/wage/wage_service_error.h"
#include "velquor/widgets/editable_cell_frame.h"

namespace velquor {

namespace {

constexpr char kFirstMonthEntryGridSection[] = "TfrmNjfgzDglr_syfqe_axz";
const common::TGridTitle kFirstMonthEntryTitles[] = {{260, "险种"}, {160, "新缴费工资（元）"}, {160, "生效年月"}};
// Index into the titles above, counted from 0, so moving a title means changing this too. The grid
// callbacks compare against it to tell the wage column from the type and month columns.
constexpr int kFirstMonthEntryWageColumn = 1;

}  // namespace

TfrmNjfgzDglr_syfqe_axz::TfrmNjfgzDglr_syfqe_axz(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindfrmNjfgzDglr_syfqe_axz(*this);
}

const vcl::TComponentClass& TfrmNjfgzDglr_syfqe_axz::StaticClass() {
  static const vcl::TComponentClass cls = vcl::MakeComponentClass<TfrmNjfgzDglr_syfqe_axz>(
      "TfrmNjfgzDglr_syfqe_axz", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TfrmNjfgzDglr_syfqe_axz::LoadLayout() { LoadVelquorLayout(*this); }

// The service must also offer the by-type rows interface. When it does not, the throw comes before
// the grid exists, which is why FormDestroy tests grid_ for null.
void TfrmNjfgzDglr_syfqe_axz::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  wages_ = GetInjfgz_syfqe_axzIntf();
  rows_ = wages_.As<host::Injfgz_rc_axzRowsIntf>();
  if (!rows_) throw rtl::Exception("创建Injfgz_syfqe_axzIntf接口失败！");
  rows_->NewTypeItems(results_);
  grid_ = CreateWageListGrid(this, pnlGrid, kFirstMonthEntryGridSection, kFirstMonthEntryTitles);
  grid_->SetEditOnFirstClick(true);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row == 0 ? vcl::taCenter : vcl::taLeftJustify;
  };
  // Wage cells are looked up through EntryAt, which gives null for the header, so the row 0 test
  // and the entry test cannot clash. The callbacks differ in argument order: this one gets row
  // before col, while the editor, validate and draw callbacks get col first.
  grid_->OnGetCellColor = [this](vcl::TObject*, int row, int col, grid::TGridDrawState, vcl::TBrush& brush,
                                 vcl::TFont&) {
    auto entry = col == kFirstMonthEntryWageColumn ? EntryAt(row) : nullptr;
    brush.SetColor(row == 0 ? kWageGridHeaderColor
                   : entry && LacksFirstMonthWage(*entry) ? kFirstMonthGreyColor
                                                          : vcl::clWhite);
  };
  // An old wage of -1 means the type has no first-month wage, and its cell stays closed.
  // OnDrawCell repeats this test, so the frame marks exactly the cells that open; change both
  // together.
  grid_->OnCanEditCell = [this](vcl::TObject*, int row, int col, bool& can) {
    auto entry = col == kFirstMonthEntryWageColumn ? EntryAt(row) : nullptr;
    can = entry && entry->GetOldWage() != -1;
  };
  grid_->OnGetEditorType = [](vcl::TObject*, int col, int, grid::TEditorType& editor) {
    if (col == kFirstMonthEntryWageColumn) editor = grid::edFloat;
  };
  // Takes the typed text into the entry. Blanks around it and thousands commas go first, so "
  // 12,345.6 " is parsed as "12345.6". Text the parser refuses does not reject the edit: the entry
  // gets kNoWage instead. The cell text is then rebuilt from the entry, so the grid shows what
  // will be staged. Only a cell with no entry behind it is invalid.
  grid_->OnCellValidate = [this](vcl::TObject*, int col, int row, std::string& value, bool& valid) {
    auto entry = col == kFirstMonthEntryWageColumn ? EntryAt(row) : nullptr;
    valid = static_cast<bool>(entry);
    if (!entry) return;
    double amount = kNoWage;
    const std::string typed = rtl::StringReplace(rtl::Trim(value), ",", "", rtl::ReplaceAll);
    if (!common::GetInjfgzIntf()->ParseWageAmount(typed, amount)) amount = kNoWage;
    entry->SetWage(amount);
    value = NewWageText(entry->GetWage());
  };
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) {
    auto entry = col == kFirstMonthEntryWageColumn ? EntryAt(row) : nullptr;
    if (entry && LacksFirstMonthWage(*entry)) common::Inform(kNoTypeFirstMonthWage);
  };
  grid_->OnDrawCell = [this](vcl::TObject*, int col, int row, const vcl::TRect& rect, grid::TGridDrawState) {
    auto entry = col == kFirstMonthEntryWageColumn ? EntryAt(row) : nullptr;
    if (entry && entry->GetOldWage() != -1) DrawEditableCellFrame(*grid_->Canvas(), rect, kWagePersonFrameInset);
  };
  edtXm->SetOnSearch([this](const std::string& typed) { return SearchPersons(typed, true); });
  edtZjhm->SetOnSearch([this](const std::string& typed) { return SearchPersons(typed, false); });
  edtXm->OnCompleteSelect = [this](vcl::TObject* s, void* p) { edtXmCompleteSelect(s, p); };
  edtZjhm->OnCompleteSelect = [this](vcl::TObject* s, void* p) { edtXmCompleteSelect(s, p); };
}

void TfrmNjfgzDglr_syfqe_axz::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  Clear();
}

// The column widths are read from the grid, so they are stored before the base class tears the
// form down.
void TfrmNjfgzDglr_syfqe_axz::FormDestroy(vcl::TObject* sender) {
  if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, kFirstMonthEntryGridSection, kFirstMonthEntryTitles);
  dialogs::Tfrm_CustomedDlg::FormDestroy(sender);
}

// Empty boxes and grid; the picked person stays picked.
void TfrmNjfgzDglr_syfqe_axz::Clear() {
  edtXm->SetText("");
  edtZjhm->SetText("");
  entries_.clear();
  FillWageListGrid(*grid_, {});
  // The buttons follow picked_, so they are disabled when the dialog first shows.
  btnSave->SetEnabled(static_cast<bool>(picked_));
  btnSaveContinue->SetEnabled(static_cast<bool>(picked_));
}

std::unique_ptr<controls::TStringListW> TfrmNjfgzDglr_syfqe_axz::SearchPersons(const std::string& typed,
                                                                              bool byName) {
  return SearchWageTypePersons(*wages_, *rows_, results_, {typed, byName, /*anyStopped=*/false, /*byType=*/true});
}

// Runs for a pick in either search box, and fills both boxes from the person. A null pointer
// leaves the current person and grid untouched.
void TfrmNjfgzDglr_syfqe_axz::edtXmCompleteSelect(vcl::TObject*, void* aPointer) {
  auto* person = static_cast<host::Injfgz_rykzItem*>(aPointer);
  if (person == nullptr) return;
  // aPointer carries no ownership. Taking a reference here keeps the person alive while Clear
  // empties the boxes the pick came from.
  rtl::ComPtr<host::Injfgz_rykzItem> kept(person);
  Clear();
  picked_ = kept;
  std::string name, idNumber;
  picked_->GetName(name);
  picked_->GetIdNumber(idNumber);
  edtXm->SetText(name);
  edtZjhm->SetText(idNumber);
  // The service gets the person before the types are read. ShowEntries reads picked_, so it has to
  // come before the test below, which may reset it.
  rows_->NewTypePerson(picked_);
  ShowEntries();
  // A refused person is forgotten; its types stay listed.
  if (!AcceptFirstMonthPerson(picked_->GetOldWage())) picked_.Reset();
  // Set again because Clear ran while picked_ still held the previous person.
  btnSave->SetEnabled(static_cast<bool>(picked_));
  btnSaveContinue->SetEnabled(static_cast<bool>(picked_));
}

// Rebuilds entries_ and the grid texts side by side, one push to each per insured type, so grid
// row n is entries_[n - 1]. With insured flags 1, 0, 1 the grid gets two rows, for items 0 and 2.
// A person without a type list gives an empty grid.
void TfrmNjfgzDglr_syfqe_axz::ShowEntries() {
  entries_.clear();
  std::vector<std::vector<std::string>> texts;
  rtl::ComPtr<host::Injfgz_xzsxnyItems> entries;
  picked_->GetTypeEntries(entries);
  for (int32_t i = 0; entries && i < entries->GetCount(); ++i) {
    rtl::ComPtr<host::Injfgz_xzsxnyItem> entry;
    entries->GetItem(i, entry);
    if (!entry || entry->GetInsured() != 1) continue;
    entries_.push_back(entry);
    std::string code, month;
    entry->GetTypeCode(code);
    entry->GetMonthFrom(month);
    texts.push_back({CodeName(common::GetDictXzlx, code), NewWageText(entry->GetWage()), month});
  }
  FillWageListGrid(*grid_, texts);
}

// Row 0 is the header, so data rows count from 1. With two entries, rows 1 and 2 give an entry,
// while 0 and 3 give null, which callers take as "nothing to edit here".
rtl::ComPtr<host::Injfgz_xzsxnyItem> TfrmNjfgzDglr_syfqe_axz::EntryAt(int row) const {
  if (row < 1 || row > static_cast<int>(entries_.size())) return nullptr;
  return entries_[static_cast<size_t>(row - 1)];
}

// Closes an open cell editor first, so that no edit is in progress while the service reads the
// person. The typed wages are already in the person's type entries, so picked_ is the one argument
// needed. On failure the user sees the service's error and the caller leaves the dialog open.
bool TfrmNjfgzDglr_syfqe_axz::SavePerson() {
  if (grid_->EditMode()) grid_->HideInplaceEdit();
  if (!picked_) {
    common::Inform("信息填写不完整");
    return false;
  }
  if (rows_->SaveSingleTypeRow(picked_.Get())) return true;
  common::Inform(WageServiceError(*wages_));
  return false;
}

void TfrmNjfgzDglr_syfqe_axz::btnSaveClick(vcl::TObject*) {
  if (SavePerson()) SetModalResult(vcl::mrOk);
}

void TfrmNjfgzDglr_syfqe_axz::btnSaveContinueClick(vcl::TObject*) {
  if (SavePerson()) Clear();
}

void TfrmNjfgzDglr_syfqe_axz::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

bool ShowNjfgzDglr_syfqe_axz() { return RunWageDialog<TfrmNjfgzDglr_syfqe_axz>("ShowNjfgzDglr_syfqe_axz"); }

}  // namespace velquor
