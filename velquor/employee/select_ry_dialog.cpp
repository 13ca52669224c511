/*
 * Lets the user pick one person out of several found, and answers at once when there is nothing to
 * ask. SelectPerson settles empty and single-element arrays itself; otherwise it hands the array
 * to a modal form, whose FormShow fills the grid. A radio click records the row and enables OK,
 * and the OK handler copies that person to where Chosen returns it. Grid row r stands for
 * persons_[r - 1], because row 0 is the header, and filling, clicking and confirming all rely on
 * that offset.
 */
#include "velquor/employee/select_ry_dialog.h"

#include "common/dictionary_tables.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmSelectRy_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/update_scope.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/view_look.h"
#include "velquor/core/record_text.h"

namespace velquor {

namespace {

// Titles are applied and widths saved under this one key, so both calls must keep using the same
// value.
constexpr char kPersonChoiceGridSection[] = "view_SelectRy";
constexpr int kRadioColumn = 0;

const common::TGridTitle kPersonChoiceTitles[] = {
    {60, "请选择"}, {160, "姓名"}, {160, "证件类型"}, {160, "证件号码"}, {160, "联系电话"}, {160, "居住地址"},
};

// The name stays empty when the dictionary gives no table, so the cell is blank rather than
// showing the raw code.
std::string DocumentTypeName(const std::string& code) {
  common::DictTable table;
  common::GetDictZjlx(table);
  std::string name;
  if (table != nullptr) table->GetName(code, name);
  return name;
}

}  // namespace

// Length is counted in bytes: 13800000000 becomes 138****0000, while a text of 10 or 12 bytes is
// returned unmasked.
std::string MaskedTelephone(const std::string& telephone) {
  if (telephone.size() != 11) return telephone;
  return telephone.substr(0, 3) + "****" + telephone.substr(7);
}

TfrmSelectRy::TfrmSelectRy(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindfrmSelectRy(*this);
}

const vcl::TComponentClass& TfrmSelectRy::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmSelectRy>("TfrmSelectRy", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TfrmSelectRy::LoadLayout() { LoadVelquorLayout(*this); }

void TfrmSelectRy::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  InitGrid();
}

void TfrmSelectRy::InitGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("gridPersons");
  common::InitGridStyle(*grid_, pnlGrid, kHouseGridRowHeight, kHouseGridFontSize);
  grid_->SetColCount(static_cast<int>(std::size(kPersonChoiceTitles)));
  grid_->SetFixedCols(0);
  grid_->SetRowCount(2);
  // No row is fixed yet; FillRows fixes the header once a person row exists below it.
  grid_->SetFixedRows(0);
  common::ApplyGridTitles(*grid_, kPersonChoiceGridSection, kPersonChoiceTitles);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row == 0 || col == kRadioColumn ? vcl::taCenter : vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [](vcl::TObject*, int row, int, grid::TGridDrawState, vcl::TBrush& brush, vcl::TFont&) {
    brush.SetColor(row == 0 ? kHouseHeaderColor : vcl::clWhite);
  };
  grid_->OnCanEditCell = [](vcl::TObject*, int row, int col, bool& can) { can = row > 0 && col == kRadioColumn; };
  grid_->OnRadioClick = [this](vcl::TObject*, int, int row) { RadioClick(row); };
}

// The persons must be set before this runs, because the rows are built here and not in SetPersons.
void TfrmSelectRy::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  btnOK->SetEnabled(false);
  FillRows();
  FormResize(this);
}

void TfrmSelectRy::FillRows() {
  const int count = persons_.is_array() ? static_cast<int>(persons_.size()) : 0;
  rtl::UpdateScope update(*grid_);
  // One row more than there are persons: three persons give four rows, with the persons in rows 1
  // to 3.
  grid_->SetRowCount(count + 1);
  if (count > 0) grid_->SetFixedRows(1);
  for (int index = 0; index < count; ++index) {
    const nlohmann::json& person = persons_[static_cast<size_t>(index)];
    const int row = index + 1;
    grid_->AddRadioButton(kRadioColumn, row, false);
    grid_->SetCells(1, row, RecordText(person, "xm"));
    grid_->SetCells(2, row, DocumentTypeName(RecordText(person, "sfzjlxDm")));
    grid_->SetCells(3, row, RecordText(person, "sfzjhm"));
    grid_->SetCells(4, row, MaskedTelephone(RecordText(person, "lxdh")));
    grid_->SetCells(5, row, RecordText(person, "jzdz"));
  }
}

void TfrmSelectRy::RadioClick(int row) {
  // The header and rows beyond the array are ignored, so chosenRow_ stays a valid 1-based
  // position.
  if (row < 1 || !persons_.is_array() || row > static_cast<int>(persons_.size())) return;
  chosenRow_ = row;
  btnOK->SetEnabled(true);
}

// Centres the two buttons as one block. With a 600 wide panel, 100 wide buttons and a gap of 20,
// the block is 220, OK starts at 190 and Cancel at 310.
void TfrmSelectRy::FormResize(vcl::TObject*) {
  if (btnOK == nullptr || btnCancel == nullptr || pnl_Bottom == nullptr) return;
  const int width = btnOK->Width() + kHouseButtonGap + btnCancel->Width();
  const int left = (pnl_Bottom->Width() - width) / 2;
  btnOK->SetLeft(left);
  btnCancel->SetLeft(left + btnOK->Width() + kHouseButtonGap);
}

void TfrmSelectRy::btnOKClick(vcl::TObject*) {
  // chosenRow_ is -1 until a radio button is clicked, and the index below would then be negative.
  if (chosenRow_ < 1) return;
  chosen_ = persons_[static_cast<size_t>(chosenRow_ - 1)];
  SetModalResult(vcl::mrOk);
}

void TfrmSelectRy::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

void TfrmSelectRy::FormDestroy(vcl::TObject* sender) {
  if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, kPersonChoiceGridSection, kPersonChoiceTitles);
  dialogs::Tfrm_CustomedDlg::FormDestroy(sender);
}

bool SelectPerson(const nlohmann::json& persons, nlohmann::json& chosen, std::string& message) {
  if (!persons.is_array() || persons.empty()) {
    message = kNoPersonFound;
    return false;
  }
  if (persons.size() == 1) {
    chosen = persons[0];
    return true;
  }
  auto* dialog = vcl::Create<TfrmSelectRy>(nullptr);
  dialog->SetPersons(persons);
  bool ok = false;
  try {
    ok = dialog->ShowModal() == vcl::mrOk;
    // Copied before the form is freed, because Chosen returns a reference into it.
    if (ok) chosen = dialog->Chosen();
  } catch (...) {
    dialog->Free();
    throw;
  }
  dialog->Free();
  // Cancelling gives false with message untouched, which distinguishes it from the case where
  // nobody was found.
  return ok;
}

}  // namespace velquor
