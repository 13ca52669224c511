/*
 * Lets the user pick declarable items in a chain: the unit number loads the agencies, the agency
 * enables the query, and the query fills the grid. A list with exactly one entry is chosen by
 * code, which runs the next handler directly, so one unit with one agency reaches the grid without
 * a click. Items without a payment standard cannot stay ticked. Saving copies the ticked items
 * into a new list, which the caller receives if the checks pass.
 */
#include "velquor/occupational_injury/zyshx_xz_dialog.h"

#include <nlohmann/json.hpp>

#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmZyshxXz_bind.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "vcl/controls/label.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/occupational_injury/ptqy_declarations_accessor.h"
#include "velquor/occupational_injury/ptqy_item_fields.h"
#include "velquor/occupational_injury/ptqy_item_grid.h"

namespace velquor {

namespace {

// Names shown, codes kept as the related items.
void FillCodeNames(controls::TNuvComboBox& box, const nlohmann::json& list) {
  // Names and codes are added in step, so position i in the box is position i in the related
  // items; ChosenItemCode depends on that. Anything but an array, such as a json value left null,
  // just empties the box.
  box.Items().Clear();
  rtl::StringList codes;
  if (list.is_array()) {
    for (const auto& entry : list) {
      box.Items().Add(entry.value("name", ""));
      codes.Add(entry.value("code", ""));
    }
  }
  box.SetRelateItems(codes);
  box.SetItemIndex(-1);
  box.SetText("");
}

std::string ChosenItemCode(controls::TNuvComboBox& box) {
  const int index = box.ItemIndex();
  // With nothing selected the index is -1 and the result is an empty code, which cbbDwbhChange
  // takes as "no unit chosen".
  return index >= 0 && index < box.RelateItems().Count() ? box.RelateItems()[index] : "";
}

}  // namespace

TfrmZyshxXz::TfrmZyshxXz(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindfrmZyshxXz(*this);
}

TfrmZyshxXz::~TfrmZyshxXz() = default;

const vcl::TComponentClass& TfrmZyshxXz::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmZyshxXz>("TfrmZyshxXz", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TfrmZyshxXz::LoadLayout() { LoadVelquorLayout(*this); }

void TfrmZyshxXz::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  grid_ = std::make_unique<PtqyItemGrid>(this, pnlGrid, "grdXz", false, "TfrmZyshxXz");
  grid_->OnCheck = [this](int row, bool state) { CheckChanged(row, state); };
}

void TfrmZyshxXz::FormDestroy(vcl::TObject* sender) {
  // The grid is missing if FormCreate did not get as far as building it.
  if (grid_ != nullptr) grid_->SaveWidths();
  dialogs::Tfrm_CustomedDlg::FormDestroy(sender);
}

void TfrmZyshxXz::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormShow(sender);
  RunGuarded("TfrmZyshxXz.FormShow", [this] {
    // Declarations are for the previous month: in January 2025 the caption reads 2024-12.
    lblFkssq->SetCaption(rtl::FormatDateTime("yyyy-mm", rtl::IncMonth(rtl::Now(), -1)));
    nlohmann::json units;
    GetPtqyDeclarations()->GetUnitNumbers(units);
    FillCodeNames(*cbbDwbh, units);
    AdjustComboDropWidth(*cbbDwbh);
    if (cbbDwbh->Items().Count() == 1) {
      cbbDwbh->SetItemIndex(0);
      cbbDwbhChange(cbbDwbh);
    }
  });
}

void TfrmZyshxXz::cbbDwbhChange(vcl::TObject*) {
  RunGuarded("TfrmZyshxXz.cbbDwbhChange", [this] {
    nlohmann::json agencies;
    const std::string unit = ChosenItemCode(*cbbDwbh);
    // Without a unit the service is not asked; agencies stays null and the agency box is emptied
    // below.
    if (!unit.empty()) GetPtqyDeclarations()->GetAgencies(unit, agencies);
    FillCodeNames(*cbbSbjbjg, agencies);
    AdjustComboDropWidth(*cbbSbjbjg);
    // Must come before the automatic choice: the agency handler may enable the button again, and
    // disabling it afterwards would undo that.
    btnQuery->SetEnabled(false);
    if (cbbSbjbjg->Items().Count() == 1) {
      cbbSbjbjg->SetItemIndex(0);
      cbbSbjbjgChange(cbbSbjbjg);
    }
  });
}

void TfrmZyshxXz::cbbSbjbjgChange(vcl::TObject*) {
  btnQuery->SetEnabled(cbbDwbh->ItemIndex() >= 0 && cbbSbjbjg->ItemIndex() >= 0);
  // With a single agency there is nothing left to choose, so the query runs at once; with several
  // the user has to press the button.
  if (btnQuery->Enabled() && cbbSbjbjg->Items().Count() == 1) btnQueryClick(btnQuery);
}

void TfrmZyshxXz::btnQueryClick(vcl::TObject*) {
  RunGuarded("TfrmZyshxXz.btnQueryClick", [this] {
    auto declarations = GetPtqyDeclarations();
    // A new list for each query, also kept as a member because btnSaveClick uses the grid's ticked
    // indexes to look items up in it.
    items_ = declarations->NewDeclarationItems();
    declarations->QueryDeclarableItems(ChosenItemCode(*cbbDwbh), ChosenItemCode(*cbbSbjbjg), baseRatios_.Get(),
                                       items_.Get());
    grid_->Show(items_.Get());
  });
}

void TfrmZyshxXz::CheckChanged(int row, bool state) {
  // Unticking needs no check. When ticking, row 0 stands for the whole grid and is handled by the
  // loop further down, while a higher row is a single item.
  if (!state) return;
  auto ui = common::GetIUIService();
  if (row > 0) {
    host::IPtqySbItem* item = grid_->ItemOfRow(row);
    if (item == nullptr || !RecordFieldText(*item, kStandard).empty()) return;
    grid_->SetTicked(row, false);
    // The heading tick is cleared too, since this row can no longer be part of "all ticked".
    grid_->SetTicked(0, false);
    ui->ShowInfo(LevyDescription(*item) + "不存在有效的缴费标准，无法办理申报。", 0);
    return;
  }
  bool lacking = false;
  // Runs until a row has no item, so no row count is needed. Rows with a standard keep their
  // ticks, and one message covers all the rows that lost theirs.
  for (int r = 1; grid_->ItemOfRow(r) != nullptr; ++r) {
    if (!RecordFieldText(*grid_->ItemOfRow(r), kStandard).empty()) continue;
    grid_->SetTicked(r, false);
    lacking = true;
  }
  if (lacking) ui->ShowInfo("存在无缴费标准的待申报数据。", 0);
}

void TfrmZyshxXz::btnSaveClick(vcl::TObject*) {
  RunGuarded("TfrmZyshxXz.btnSaveClick", [this] {
    // Ends cell editing first, so that an order count still being typed is in the item before it
    // is copied.
    grid_->EndEdit();
    rtl::ComPtr<host::IPtqySbItemList> chosen = GetPtqyDeclarations()->NewDeclarationItems();
    for (int32_t index : grid_->Ticked()) chosen->AddItem(items_->GetItem(index)->Copy().Get());
    // A non-empty text is the reason for refusal: the dialog then stays open with its ticks, and
    // chosen_ is not touched.
    const std::string refusal = CheckPtqyItems(*chosen, LevyDescription, "存在重复险种");
    if (!refusal.empty()) return common::GetIUIService()->ShowWarning(refusal, 0);
    chosen_ = chosen;
    SetModalResult(vcl::mrOk);
  });
}

void TfrmZyshxXz::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

bool ShowZyshxXz(host::IPtqyBaseRatioList* baseRatios, rtl::ComPtr<host::IPtqySbItemList>& chosen) {
  auto* dialog = vcl::Create<TfrmZyshxXz>(nullptr);
  // Frees the form on each way out, including the early return and an exception. The chosen list
  // is fetched before this destructor runs and outlives the form through its own reference.
  struct FreeDialog {
    TfrmZyshxXz* form;
    ~FreeDialog() { form->Free(); }
  } freeDialog{dialog};
  dialog->SetBaseRatios(baseRatios);
  if (dialog->ShowModal() != vcl::mrOk) return false;
  chosen = dialog->Chosen();
  return chosen != nullptr;
}

}  // namespace velquor
