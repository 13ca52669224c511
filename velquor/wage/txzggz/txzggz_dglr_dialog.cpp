/*
 * Stages the wage lines of one retired person at a time. A search in either box leads to
 * edtXmCompleteSelect, which loads that person's lines into rows_ and the grid; typed wages go
 * straight into those line objects. SaveTicked checks the ticked lines and stages copies of them,
 * and the two save buttons differ only in closing the dialog or emptying it. picked_, search_ and
 * rows_ belong together, so Clear resets all three.
 */
#include "velquor/wage/txzggz/txzggz_dglr_dialog.h"

#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/intelligent_search_ex.h"
#include "controls/nuv_speed_button.h"
#include "controls/wide_string_list.h"
#include "forms/frmTxzggz_dglr_bind.h"
#include "grid/adv_string_grid.h"
#include "vcl/controls/panel.h"
#include "velquor/core/form_classes.h"
#include "velquor/wage/txzggz/retiree_wage_accessor.h"
#include "velquor/wage/txzggz/retiree_wage_files.h"
#include "velquor/wage/txzggz/retiree_wage_rows.h"
#include "velquor/wage/wage_amount_text.h"
#include "velquor/wage/wage_dialog_run.h"
#include "velquor/wage/wage_person_grid.h"

namespace velquor {

namespace {

// Counts the box as column 0: the four texts of a line fill columns 1 to 4 and ShowRows appends
// the wage as the fifth.
constexpr int kDglrWageColumn = 5;
const common::TGridTitle kDglrTitles[] = {
    {40, ""}, {200, "社办经办机构"}, {160, "单位编号"}, {160, "人员编号"}, {160, "险种类型"}, {120, "缴费工资"}};

}  // namespace

TfrmTxzggz_dglr::TfrmTxzggz_dglr(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindfrmTxzggz_dglr(*this);
}

TfrmTxzggz_dglr::~TfrmTxzggz_dglr() = default;

const vcl::TComponentClass& TfrmTxzggz_dglr::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmTxzggz_dglr>("TfrmTxzggz_dglr", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TfrmTxzggz_dglr::LoadLayout() { LoadVelquorLayout(*this); }

void TfrmTxzggz_dglr::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  // Fetched before the handlers below are set, as they all work through it.
  wages_ = GetIhntxzggzIntf();
  grid_ = std::make_unique<TWagePersonGrid>(this, pnlGrid, "TfrmTxzggz_dglr", kDglrTitles,
                                            WagePersonColumns{kDglrWageColumn, -1, -1},
                                            WagePersonLook{kWageTypeFrameInset, true});
  // Returning false refuses the entry. Grid row 1 is item 0, since row 0 holds the titles. The
  // wage is stored in the line itself, where SaveTicked finds it later.
  grid_->OnCellEdit = [this](int col, int row, std::string& text) {
    rtl::ComPtr<host::Ihntxzggz_item> line;
    if (col != kDglrWageColumn || !rows_) return false;
    rows_->GetItem(row - 1, line);
    if (!line) return false;
    TakeRetireeWage(*wages_, *line, text);
    return true;
  };
  // Both boxes share one search state and one selection handler; only the flag tells a search by
  // name from one by number.
  edtXm->SetOnSearch([this](const std::string& typed) { return SearchPersons(typed, true); });
  edtZjhm->SetOnSearch([this](const std::string& typed) { return SearchPersons(typed, false); });
  edtXm->OnCompleteSelect = [this](vcl::TObject* s, void* p) { edtXmCompleteSelect(s, p); };
  edtZjhm->OnCompleteSelect = [this](vcl::TObject* s, void* p) { edtXmCompleteSelect(s, p); };
}

// Clear does not touch the save buttons, so they are disabled here until a person is picked.
void TfrmTxzggz_dglr::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  Clear();
  btnSave->SetEnabled(false);
  btnSaveContinue->SetEnabled(false);
}

void TfrmTxzggz_dglr::FormDestroy(vcl::TObject* sender) {
  // The grid is missing if FormCreate did not get as far as making it.
  if (grid_) grid_->SaveColumnWidths();
  dialogs::Tfrm_CustomedDlg::FormDestroy(sender);
}

// Empties the boxes and the grid and forgets the person; the save buttons keep their state.
void TfrmTxzggz_dglr::Clear() {
  edtXm->SetText("");
  edtZjhm->SetText("");
  picked_.Reset();
  search_ = {};
  // The emptied state gets a fresh list of persons for the next search to work with.
  wages_->NewPersonItems(search_.persons);
  wages_->NewItems(rows_);
  ShowRows();
}

void TfrmTxzggz_dglr::ShowRows() {
  std::vector<std::vector<std::string>> texts;
  for (int32_t i = 0; rows_ && i < rows_->GetCount(); ++i) {
    rtl::ComPtr<host::Ihntxzggz_item> row;
    rows_->GetItem(i, row);
    std::vector<std::string> line = RetireeLineTexts(*row);
    line.push_back(NewWageText(row->GetWage()));
    texts.push_back(std::move(line));
  }
  grid_->ShowTexts(texts);
}

std::unique_ptr<controls::TStringListW> TfrmTxzggz_dglr::SearchPersons(const std::string& typed, bool byName) {
  return SearchRetirees(*wages_, search_, typed, byName);
}

// The pointer must be a person item from the search. A null leaves the earlier pick and its lines
// as they are.
void TfrmTxzggz_dglr::edtXmCompleteSelect(vcl::TObject*, void* aPointer) {
  auto* person = static_cast<host::Ihntxzggz_ry3item*>(aPointer);
  if (person == nullptr) return;
  picked_ = person;
  std::string name, idNumber;
  picked_->GetName(name);
  picked_->GetIdNumber(idNumber);
  edtXm->SetText(name);
  edtZjhm->SetText(idNumber);
  // Relies on the state of the search that found this person, so it has to run before another
  // search or Clear changes search_.
  rows_ = RetireeLinesOfPerson(*wages_, search_, *picked_);
  ShowRows();
  btnSave->SetEnabled(true);
  btnSaveContinue->SetEnabled(true);
}

// Stages all ticked lines or none: each check returns before SaveRows, with its own message.
bool TfrmTxzggz_dglr::SaveTicked() {
  grid::TAdvStringGrid& grid = grid_->Grid();
  // Closes an open cell editor first, so that a wage still being typed reaches its line before the
  // wages are checked.
  if (grid.EditMode()) grid.HideInplaceEdit();
  if (!picked_) {
    common::Inform("请填写基本信息");
    return false;
  }
  rtl::ComPtr<host::Ihntxzggz_items> staged;
  // Only a successful query that finds at least one line counts as already added.
  if (wages_->QueryStagedRows(staged, RetireePersonCondition(*wages_, *picked_).Get(), nullptr) && staged &&
      staged->GetCount() > 0) {
    common::Inform("您已添加该职工，请勿重复添加");
    return false;
  }
  rtl::ComPtr<host::Ihntxzggz_items> ticked;
  wages_->NewItems(ticked);
  const std::vector<int32_t> indexes = grid_->TickedRows();
  CopyRetireeRows(*rows_, indexes, *ticked);
  if (ticked->GetCount() == 0) {
    common::Inform("请选择工资信息");
    return false;
  }
  for (int32_t i = 0; i < ticked->GetCount(); ++i) {
    rtl::ComPtr<host::Ihntxzggz_item> row;
    ticked->GetItem(i, row);
    // Negative means no wage was entered; a wage of 0 passes.
    if (row->GetWage() < 0) {
      common::Inform("请填写缴费工资");
      return false;
    }
  }
  if (wages_->SaveRows(ticked.Get(), nullptr)) return true;
  common::Inform(RetireeServiceError(*wages_));
  return false;
}

void TfrmTxzggz_dglr::btnSaveClick(vcl::TObject*) {
  if (SaveTicked()) SetModalResult(vcl::mrOk);
}

// The buttons stay enabled after Clear; pressing one again without a new pick ends at the
// missing-person message.
void TfrmTxzggz_dglr::btnSaveContinueClick(vcl::TObject*) {
  if (SaveTicked()) Clear();
}

// Lines staged by an earlier "保存并继续" stay staged.
void TfrmTxzggz_dglr::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

bool ExecTxzggzDglr() { return RunWageDialog<TfrmTxzggz_dglr>("ExecTxzggzDglr"); }

}  // namespace velquor
