/*
 * Edits one person's wage, effective months and fee choices by insurance type in a grid and stages
 * them in the wage service. FormCreate opens the service through OpenKind, settles titles_ and
 * showsFees_, which fix the grid's layout, and wires the grid. Picking a person sets picked_ and
 * fills entries_, whose order matches the grid rows. Cell edits are written straight to those
 * entries through CellEdited or FeeChosen, and SavePerson validates the person's insured entries
 * before passing the person on. Virtual hooks let a derived dialog change the service, columns and
 * checks.
 */
#include "velquor/wage/njfgz/njfgz_dglr_rc_axz_dialog.h"

#include <exception>

#include "common/grid_columns.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/intelligent_search_ex.h"
#include "controls/nuv_speed_button.h"
#include "controls/wide_string_list.h"
#include "forms/frmNjfgzDglr_rc_axz_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/strings.h"
#include "vcl/controls/panel.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/association_texts.h"
#include "velquor/core/code_lists.h"
#include "velquor/wage/trimmed_paste.h"
#include "velquor/wage/wage_amount_text.h"
#include "velquor/wage/wage_fee_choices.h"
#include "velquor/wage/wage_grid_look.h"
#include "velquor/wage/wage_list_grid.h"
#include "velquor/wage/wage_month_check.h"
#include "velquor/wage/wage_person_search.h"
#include "velquor/wage/wage_service_error.h"
#include "velquor/wage/wage_type_grid.h"
#include "velquor/wage/wage_view_texts.h"
#include "velquor/widgets/editable_cell_frame.h"

namespace velquor {

namespace {

constexpr char kNewHireEntryGridSection[] = "TfrmNjfgzDglr_rc_axz";
// The order is fixed by ColumnAt, which turns a grid column number directly into a Column; the fee
// titles stay last so that taking the first four drops them.
const common::TGridTitle kNewHireEntryTitles[] = {{260, "险种"},         {160, "新缴费工资（元）"}, {160, "生效年月起"},
                                      {160, "生效年月止"},   {160, "费额（单位缴纳）"}, {160, "费额（个人缴纳）"}};
constexpr size_t kTitlesWithoutFees = 4;
constexpr int kFeeWidth = 160;
constexpr size_t kFirstMonthTitle = 2;
constexpr size_t kMonthTitles = 2;

std::string EntryText(host::Injfgz_xzsxnyItem& entry, void (host::Injfgz_xzsxnyItem::*getter)(std::string&)) {
  std::string text;
  (entry.*getter)(text);
  return text;
}

bool HasChoices(host::Injfgz_xzsxnyItem& entry, WageTypeLine line) {
  return WageFeeOptionOf(entry, line)->HasChoices();
}

std::string SelectedKey(host::Injfgz_xzsxnyItem& entry, WageTypeLine line) {
  std::string key;
  WageFeeOptionOf(entry, line)->GetSelectedKey(key);
  return key;
}

}  // namespace

TfrmNjfgzDglr_rc_axz::TfrmNjfgzDglr_rc_axz(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindfrmNjfgzDglr_rc_axz(*this);
}

TfrmNjfgzDglr_rc_axz::~TfrmNjfgzDglr_rc_axz() = default;

const vcl::TComponentClass& TfrmNjfgzDglr_rc_axz::StaticClass() {
  static const vcl::TComponentClass cls = vcl::MakeComponentClass<TfrmNjfgzDglr_rc_axz>(
      "TfrmNjfgzDglr_rc_axz", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TfrmNjfgzDglr_rc_axz::LoadLayout() { LoadVelquorLayout(*this); }

rtl::ComPtr<host::InjfgzIntf> TfrmNjfgzDglr_rc_axz::OpenKind() { return common::GetInjfgz_rc_axzIntf(); }

const char* TfrmNjfgzDglr_rc_axz::GridSection() const { return kNewHireEntryGridSection; }

TfrmNjfgzDglr_rc_axz::Column TfrmNjfgzDglr_rc_axz::ColumnAt(int col) const {
  static constexpr Column kWithoutMonths[] = {kType, kWage, kUnitFee, kPersonalFee};
  // Columns outside the grid count as kType, which Editable refuses. Without months the later
  // columns move up: grid column 2 is kUnitFee there, while with months it is kMonthFrom.
  if (col < 0 || col >= static_cast<int>(titles_.size())) return kType;
  return WithMonths() ? static_cast<Column>(col) : kWithoutMonths[col];
}

void TfrmNjfgzDglr_rc_axz::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  PasteReplacesTextIn(*this);
  wages_ = OpenKind();
  // A second interface of the same service object; the dialog cannot work without it, so its
  // absence ends the creation with an exception.
  rows_ = wages_.As<host::Injfgz_rc_axzRowsIntf>();
  if (!rows_) throw rtl::Exception("创建Injfgz_rc_axzIntf接口失败！");
  showsFees_ = rows_->ShowsFeeAmounts();
  rows_->NewTypeItems(results_);
  titles_.assign(kNewHireEntryTitles,
                 kNewHireEntryTitles + (showsFees_ ? std::size(kNewHireEntryTitles) : kTitlesWithoutFees));
  // Removes titles 2 and 3. Six titles become four and four become two, which keeps the grid in
  // step with ColumnAt and with the cells ShowEntries builds.
  if (!WithMonths()) titles_.erase(titles_.begin() + kFirstMonthTitle, titles_.begin() + kFirstMonthTitle + kMonthTitles);
  grid_ = CreateWageListGrid(this, pnlGrid, GridSection(), titles_);
  if (showsFees_ && ResetsFeeWidths()) {
    // The fee titles are the last two: with four titles they are columns 2 and 3. Their widths are
    // set after the grid is created, so they replace what it opened with.
    const int firstFee = static_cast<int>(titles_.size()) - 2;
    for (int col = firstFee; col < firstFee + 2; ++col) grid_->SetColWidths(col, kFeeWidth);
  }
  grid_->SetEditOnFirstClick(true);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row == 0 ? vcl::taCenter : vcl::taLeftJustify;
  };
  grid_->OnCanEditCell = [this](vcl::TObject*, int row, int col, bool& can) { can = Editable(col, row); };
  grid_->OnGetEditorType = [this](vcl::TObject*, int gridCol, int row, grid::TEditorType& editor) {
    const Column col = ColumnAt(gridCol);
    if (col == kWage) editor = grid::edFloat;
    if (col == kMonthFrom || col == kMonthTo) {
      editor = grid::edjwQuillonDateEdit;
      // The date editor reports through this callback, so a picked month passes the same
      // CellEdited as typed text.
      UseWageMonthEditor(*grid_, [this](int c, int r, std::string& text) { return CellEdited(c, r, text); });
    }
    if (col != kUnitFee && col != kPersonalFee) return;
    editor = grid::edNuvComboBox;
    // The list is rebuilt for the cell at hand; without clearing, the choices of another row or
    // fee would remain in it.
    grid_->ClearComboString();
    auto entry = EntryAt(row);
    const WageTypeLine line = col == kUnitFee ? WageTypeLine::unitFee : WageTypeLine::personalFee;
    for (const WageFeeLine& choice : WageFeeLines(*WageFeeOptionOf(*entry, line))) {
      grid_->AddComboString(choice.text, choice.key);
    }
  };
  // A fee is the entry's as soon as it is picked, whether or not the editing is then taken.
  grid_->OnEditChange = [this](vcl::TObject*, int col, int row, const std::string& value) {
    FeeChosen(col, row, value);
  };
  grid_->OnCellValidate = [this](vcl::TObject*, int col, int row, std::string& value, bool& valid) {
    const Column column = ColumnAt(col);
    // A fee line is a choice's own text, separators and all.
    if (column != kUnitFee && column != kPersonalFee) {
      // Thousands separators go before parsing: " 1,234.50 " becomes "1234.50".
      value = rtl::StringReplace(rtl::Trim(value), ",", "", rtl::ReplaceAll);
    }
    valid = CellEdited(col, row, value);
  };
  grid_->OnDrawCell = [this](vcl::TObject*, int col, int row, const vcl::TRect& rect, grid::TGridDrawState) {
    if (row > 0 && Editable(col, row)) DrawEditableCellFrame(*grid_->Canvas(), rect, kWageTypeFrameInset);
  };
  edtXm->SetOnSearch([this](const std::string& typed) { return SearchPersons(typed, true); });
  edtZjhm->SetOnSearch([this](const std::string& typed) { return SearchPersons(typed, false); });
  edtXm->OnCompleteSelect = [this](vcl::TObject* s, void* p) { edtXmCompleteSelect(s, p); };
  edtZjhm->OnCompleteSelect = [this](vcl::TObject* s, void* p) { edtXmCompleteSelect(s, p); };
}

void TfrmNjfgzDglr_rc_axz::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  Clear();
}

void TfrmNjfgzDglr_rc_axz::FormDestroy(vcl::TObject* sender) {
  // The grid is missing when FormCreate ended early. GridSection keeps the widths of each dialog
  // kind apart.
  if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, GridSection(), titles_);
  dialogs::Tfrm_CustomedDlg::FormDestroy(sender);
}

// Empty boxes and grid; the person stays picked only where the kind keeps it.
void TfrmNjfgzDglr_rc_axz::Clear() {
  edtXm->SetText("");
  edtZjhm->SetText("");
  if (!ResetKeepsPerson()) picked_ = nullptr;
  saving_ = false;
  // Only the shown rows go; a kept person can still be saved, because ValidatePerson reads the
  // entries from the person again.
  entries_.clear();
  FillWageListGrid(*grid_, {});
  EnableSaveButtons();
}

std::unique_ptr<controls::TStringListW> TfrmNjfgzDglr_rc_axz::SearchPersons(const std::string& typed, bool byName) {
  WagePersonQuery query{typed, byName, /*anyStopped=*/true, /*byType=*/true};
  AdjustQuery(query);
  return SearchWageTypePersons(*wages_, *rows_, results_, query);
}

void TfrmNjfgzDglr_rc_axz::edtXmCompleteSelect(vcl::TObject*, void* aPointer) {
  auto* found = static_cast<host::Injfgz_rykzItem*>(aPointer);
  if (found == nullptr) return;
  rtl::ComPtr<host::Injfgz_rykzItem> person(found);
  Clear();
  // Clear may have kept the previous person. Without this line a refused pick would leave that
  // person savable under the new name and id number.
  picked_ = nullptr;
  std::string name, idNumber;
  person->GetName(name);
  person->GetIdNumber(idNumber);
  edtXm->SetText(name);
  edtZjhm->SetText(idNumber);
  if (MayPick(*person)) {
    picked_ = person;
    // Has to come before ShowEntries, which reads the entries from picked_. After a refusal
    // picked_ is null, so the grid stays empty and both save buttons are disabled.
    rows_->NewTypePerson(picked_);
  }
  ShowEntries();
}

bool TfrmNjfgzDglr_rc_axz::MayPick(host::Injfgz_rykzItem& person) {
  const std::string refusal = NewHireRefusal(*wages_, *rows_, person);
  // An empty refusal text means that the person may be picked.
  if (!refusal.empty()) common::Inform(refusal);
  return refusal.empty();
}

void TfrmNjfgzDglr_rc_axz::EnableSaveButtons() {
  btnSave->SetEnabled(static_cast<bool>(picked_));
  btnSaveContinue->SetEnabled(static_cast<bool>(picked_));
}

std::vector<rtl::ComPtr<host::Injfgz_xzsxnyItem>> TfrmNjfgzDglr_rc_axz::InsuredEntries() const {
  std::vector<rtl::ComPtr<host::Injfgz_xzsxnyItem>> insured;
  rtl::ComPtr<host::Injfgz_xzsxnyItems> entries;
  // Without a person the list pointer stays null and the result is empty; missing entries and
  // types not marked insured are left out.
  if (picked_) picked_->GetTypeEntries(entries);
  for (int32_t i = 0; entries && i < entries->GetCount(); ++i) {
    rtl::ComPtr<host::Injfgz_xzsxnyItem> entry;
    entries->GetItem(i, entry);
    if (entry && entry->GetInsured() == 1) insured.push_back(entry);
  }
  return insured;
}

void TfrmNjfgzDglr_rc_axz::ShowEntries() {
  entries_ = InsuredEntries();
  std::vector<std::vector<std::string>> texts;
  for (const rtl::ComPtr<host::Injfgz_xzsxnyItem>& entry : entries_) {
    // The cells must follow the column order of titles_: type, wage, then months and fees where
    // the dialog shows them.
    std::vector<std::string> row{CodeName(common::GetDictXzlx, EntryText(*entry, &host::Injfgz_xzsxnyItem::GetTypeCode)),
                                 NewWageText(entry->GetWage())};
    if (WithMonths()) {
      row.push_back(EntryText(*entry, &host::Injfgz_xzsxnyItem::GetMonthFrom));
      row.push_back(EntryText(*entry, &host::Injfgz_xzsxnyItem::GetMonthTo));
    }
    if (showsFees_) {
      row.push_back(WageFeeCellText(*WageFeeOptionOf(*entry, WageTypeLine::unitFee)));
      row.push_back(WageFeeCellText(*WageFeeOptionOf(*entry, WageTypeLine::personalFee)));
    }
    texts.push_back(std::move(row));
  }
  FillWageListGrid(*grid_, texts);
  EnableSaveButtons();
}

rtl::ComPtr<host::Injfgz_xzsxnyItem> TfrmNjfgzDglr_rc_axz::EntryAt(int row) const {
  // Row 0 is the header, so with two entries rows 1 and 2 give entries 0 and 1, and row 3 gives
  // null.
  if (row < 1 || row > static_cast<int>(entries_.size())) return nullptr;
  return entries_[static_cast<size_t>(row - 1)];
}

bool TfrmNjfgzDglr_rc_axz::Editable(int gridCol, int row) {
  const Column col = ColumnAt(gridCol);
  rtl::ComPtr<host::Injfgz_xzsxnyItem> entry = EntryAt(row);
  if (!entry || col == kType) return false;
  // A fee without choices is read-only; wage and months are open in every entry row.
  if (col == kUnitFee) return HasChoices(*entry, WageTypeLine::unitFee);
  if (col == kPersonalFee) return HasChoices(*entry, WageTypeLine::personalFee);
  return true;
}

bool TfrmNjfgzDglr_rc_axz::CellEdited(int gridCol, int row, std::string& text) {
  const Column col = ColumnAt(gridCol);
  rtl::ComPtr<host::Injfgz_xzsxnyItem> entry = EntryAt(row);
  if (!entry || !picked_) return false;
  if (col == kMonthFrom || col == kMonthTo) return MonthEdited(*entry, col == kMonthFrom, text);
  if (col == kUnitFee || col == kPersonalFee) {
    text = TakeFeeLine(*FeeOptionAt(*entry, col), text);
    return true;
  }
  double amount = kNoWage;
  if (wages_->ParseWageAmount(text, amount)) {
    const double old = entry->GetWage();
    // The check takes the entry, so the new wage is set first and taken back on refusal. If 5000
    // is stored and a typed 6000 is refused, the entry returns to 5000 and the cell shows that
    // again, while the edit still counts as valid.
    entry->SetWage(amount);
    if (ChecksEachWage() && !rows_->CheckTypeWage(picked_.Get(), entry.Get())) {
      common::Inform(WageServiceError(*wages_));
      entry->SetWage(old);
    } else if (!KeepsNewWage(*entry)) {
      entry->SetWage(old);
    }
  } else {
    // Text that is no amount removes the wage, and ValidateEntry may then treat the type as left
    // out.
    entry->SetWage(kNoWage);
  }
  text = NewWageText(entry->GetWage());
  return true;
}

rtl::ComPtr<host::IWageFeeOption> TfrmNjfgzDglr_rc_axz::FeeOptionAt(host::Injfgz_xzsxnyItem& entry, Column col) {
  return WageFeeOptionOf(entry, col == kUnitFee ? WageTypeLine::unitFee : WageTypeLine::personalFee);
}

// The option's cell text once the line is its choice; the choice already shown stays as it is.
std::string TfrmNjfgzDglr_rc_axz::TakeFeeLine(host::IWageFeeOption& option, const std::string& line) {
  std::string shown = WageFeeCellText(option);
  if (line == shown) return shown;
  SelectWageFeeLine(option, line);
  return WageFeeCellText(option);
}

void TfrmNjfgzDglr_rc_axz::FeeChosen(int gridCol, int row, const std::string& line) {
  const Column col = ColumnAt(gridCol);
  rtl::ComPtr<host::Injfgz_xzsxnyItem> entry = EntryAt(row);
  if (!entry || (col != kUnitFee && col != kPersonalFee)) return;
  // When the editor later validates the same text, TakeFeeLine finds it already shown and selects
  // nothing again.
  grid_->SetCells(gridCol, row, TakeFeeLine(*FeeOptionAt(*entry, col), line));
}

bool TfrmNjfgzDglr_rc_axz::MonthEdited(host::Injfgz_xzsxnyItem& entry, bool firstMonth, std::string& text) {
  const std::string old = EntryText(entry, firstMonth ? &host::Injfgz_xzsxnyItem::GetMonthFrom
                                                      : &host::Injfgz_xzsxnyItem::GetMonthTo);
  // An emptied cell gets its old month back, and an unchanged month skips the check and the
  // recalculation.
  if (text.empty() || text == old) {
    text = old;
    return true;
  }
  std::string personId;
  picked_->GetPersonId(personId);
  const std::string typeCode = EntryText(entry, &host::Injfgz_xzsxnyItem::GetTypeCode);
  if (!CheckWageTypeMonth(*wages_, {text, personId, typeCode, showsFees_, /*warnPersonRefusal=*/true})) return false;
  NoticeBackPay(text);
  firstMonth ? entry.SetMonthFrom(text) : entry.SetMonthTo(text);
  // The service works on the entry with its new month, so these calls follow the setter; the
  // recalculation can change the wage, which is why the cell is rewritten below.
  rows_->PrepareTypeEntry(personId, &entry);
  rows_->UpdateTypeEntry(personId, &entry);
  rows_->RecalcTypeEntry(picked_.Get(), &entry, true);
  for (size_t i = 0; i < entries_.size(); ++i) {
    // kWage serves as a grid column number here because the wage is column 1 with and without
    // months.
    if (entries_[i].Get() == &entry) grid_->SetCells(kWage, static_cast<int>(i) + 1, NewWageText(entry.GetWage()));
  }
  return true;
}

// One insured type's checks; skipped when the type is left out of the declaration.
bool TfrmNjfgzDglr_rc_axz::ValidateEntry(host::Injfgz_xzsxnyItem& entry, bool& skipped) {
  const std::string from = EntryText(entry, &host::Injfgz_xzsxnyItem::GetMonthFrom);
  const std::string to = EntryText(entry, &host::Injfgz_xzsxnyItem::GetMonthTo);
  skipped = true;
  if (from.empty()) return true;
  const bool unitChoices = HasChoices(entry, WageTypeLine::unitFee);
  const bool personalChoices = HasChoices(entry, WageTypeLine::personalFee);
  if (showsFees_ && (unitChoices || personalChoices)) {
    // A fee that offers choices but has none picked leaves the type out. With a unit choice picked
    // and the personal one open, the type is still skipped.
    if (unitChoices && SelectedKey(entry, WageTypeLine::unitFee).empty()) return true;
    if (personalChoices && SelectedKey(entry, WageTypeLine::personalFee).empty()) return true;
  } else {
    // No wage leaves the type out, whereas a typed 0 is refused; the test for no wage therefore
    // comes first.
    if (entry.GetWage() == kNoWage) return true;
    if (entry.GetWage() <= 0) {
      common::Inform("新缴费工资请输入大于0的数字。");
      return false;
    }
  }
  skipped = false;
  std::string personId;
  picked_->GetPersonId(personId);
  const std::string typeCode = EntryText(entry, &host::Injfgz_xzsxnyItem::GetTypeCode);
  auto monthRefused = [&](const std::string& month, const char* invalidText) {
    if (!wages_->IsValidEffectiveMonth(month)) {
      common::Inform(invalidText);
      return true;
    }
    if (wages_->CheckPersonEffectiveMonth(month, personId, typeCode)) return false;
    common::Inform(WageServiceError(*wages_));
    return true;
  };
  if (monthRefused(from, "请选择生效年月起")) return false;
  // An empty last month is accepted unchecked.
  return to.empty() || !monthRefused(to, "请选择生效年月止");
}

bool TfrmNjfgzDglr_rc_axz::ValidatePerson() {
  if (!picked_) {
    common::Inform(kIncompleteEntryText);
    return false;
  }
  // The person's entries, also when the reset emptied the grid and kept the person.
  for (const auto& entry : InsuredEntries()) {
    bool skipped = false;
    // The first failing entry ends the save; its message has already been shown.
    if (!ValidateEntry(*entry, skipped)) return false;
  }
  // A kind that does not validate the person as a whole is done after its entries.
  if (!ValidatesPerson() || rows_->ValidateTypePerson(picked_.Get())) return true;
  common::Inform(WageServiceError(*wages_));
  return false;
}

bool TfrmNjfgzDglr_rc_axz::SavePerson() {
  // Set before the editor closes, because closing it completes the current cell, and the annual
  // kind asks no limit question while saving.
  saving_ = true;
  if (grid_->EditMode()) grid_->HideInplaceEdit();
  if (!ValidatePerson()) return false;
  if (rows_->SaveSingleTypeRow(picked_.Get())) return true;
  common::Inform(WageServiceError(*wages_));
  return false;
}

void TfrmNjfgzDglr_rc_axz::btnSaveClick(vcl::TObject*) {
  if (SavePerson()) SetModalResult(vcl::mrOk);
}

void TfrmNjfgzDglr_rc_axz::btnSaveContinueClick(vcl::TObject*) {
  if (SavePerson()) Clear();
}

void TfrmNjfgzDglr_rc_axz::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

bool ShowNjfgzDglr_rc_axz() {
  // The pointer lives outside the try block so that the handler can free the dialog; an exception
  // is logged and returned as false, like a cancel.
  TfrmNjfgzDglr_rc_axz* dialog = nullptr;
  try {
    dialog = vcl::Create<TfrmNjfgzDglr_rc_axz>(nullptr);
    const bool ok = dialog->ShowModal() == vcl::mrOk;
    dialog->Free();
    return ok;
  } catch (const std::exception& e) {
    common::LogError(std::string("[ShowNjfgzDglr_rc_axz]") + e.what());
    if (dialog != nullptr) dialog->Free();
    return false;
  }
}

}  // namespace velquor
