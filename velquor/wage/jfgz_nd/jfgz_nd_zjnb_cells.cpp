// The existing employees' annual wage view's cells: which rows get a check box, which wage cells are
// edited, their hints, a typed wage and the ticked selection.
#include <exception>

#include "common/common_utils.h"
#include "common/currency.h"
#include "common/log.h"
#include "controls/nuv_speed_button.h"
#include "velquor/wage/existing_annual_rules.h"
#include "velquor/wage/jfgz_nd/jfgz_nd_zjnb_view.h"
#include "velquor/wage/tick_wage_grid.h"
#include "velquor/wage/wage_amount_text.h"

namespace velquor {

namespace {

constexpr char kZjnbDisabilityHint[] = "伤残津贴记录，无需税务申报工资。";
constexpr int64_t kZjnbNoAmount = -10000;

// Split mode: the row has a part that may be entered or a retiree mark that makes it selectable.
bool SplitSelectable(const host::ExistingAnnualWageRow& row) {
  return row.socialEditable || row.medicalEditable || row.retireeSocialPerson || row.retireeMedicalPerson ||
         row.retireeSocialEditable || row.retireeMedicalEditable;
}

// The typed text as an amount; -1 (no amount) when it is none or beyond the currency range.
int64_t ZjnbTypedAmount(const std::string& text) {
  common::Currency amount;
  return common::TCommonUtils::TryStrToAmount(text, amount) ? amount.Scaled() : kZjnbNoAmount;
}

}  // namespace

host::ExistingAnnualWageRow* TfrmJfgz_Nd_Zjnb::PageRow(int row) {
  return row >= 1 && row <= static_cast<int>(page_.size()) ? &all_[page_[static_cast<size_t>(row - 1)]] : nullptr;
}

const host::ExistingAnnualWageRow* TfrmJfgz_Nd_Zjnb::PageRow(int row) const {
  return const_cast<TfrmJfgz_Nd_Zjnb*>(this)->PageRow(row);
}

RowBox TfrmJfgz_Nd_Zjnb::BoxOf(const host::ExistingAnnualWageRow& row) const {
  if (existing_annual::Locked(row)) return RowBox::None;  // nothing to enter: no box at all
  if (row.disabilityMark == 1) return RowBox::ReadOnlyBox;
  return !SplitMode() || SplitSelectable(row) ? RowBox::Box : RowBox::ReadOnlyBox;
}

bool TfrmJfgz_Nd_Zjnb::EditCell(int col) const {
  const existing_annual::GridColumns& columns = Columns();
  return col > 0 && (col == columns.wage || col == columns.social || col == columns.medical);
}

bool TfrmJfgz_Nd_Zjnb::CanEdit(int col, int row) const {
  const host::ExistingAnnualWageRow* shown = PageRow(row);
  if (shown == nullptr || shown->disabilityMark == 1 || !EditCell(col)) return false;
  if (!SplitMode()) return true;
  if (col == Columns().social) return shown->socialEditable || shown->retireeSocialEditable;
  return shown->medicalEditable || shown->retireeMedicalEditable;
}

std::string TfrmJfgz_Nd_Zjnb::CellHint(int col, int row) const {
  try {
    const host::ExistingAnnualWageRow* shown = PageRow(row);
    if (shown == nullptr || !EditCell(col)) return "";
    if (!SplitMode()) return shown->disabilityMark == 1 ? kZjnbDisabilityHint : "";
    const auto part = col == Columns().social ? existing_annual::WageColumn::Social : existing_annual::WageColumn::Medical;
    return existing_annual::SplitWageHint(*shown, part, area33_);
  } catch (const std::exception& e) {
    common::LogError("[showHint]" + std::string(e.what()));
    return "";
  }
}

bool TfrmJfgz_Nd_Zjnb::WageEdited(int col, int row, std::string& text) {
  host::ExistingAnnualWageRow* edited = PageRow(row);
  if (edited == nullptr || !EditCell(col)) return false;
  const int64_t amount = ZjnbTypedAmount(text);
  const existing_annual::GridColumns& columns = Columns();
  int64_t& target = col == columns.wage ? edited->wage : col == columns.social ? edited->socialWage : edited->medicalWage;
  target = amount;
  // A refused save keeps the typed wage in the view; the next search shows what the service kept.
  if (!service_->SaveRow(*edited)) common::LogError("[TfrmJfgz_Nd_Zjnb.SaveRow] the row was not stored");
  text = ScaledWageText(amount);
  CurrentGrid().SetTicked(row - 1, amount >= 0);
  SetSubmitEnabled(!CurrentGrid().TickedRows().empty());
  ShowTotals();
  return true;
}

void TfrmJfgz_Nd_Zjnb::SetSubmitEnabled(bool enabled) { btnSubmit->SetEnabled(enabled); }

existing_annual::ExistingAnnualRows TfrmJfgz_Nd_Zjnb::Selection() {
  existing_annual::ExistingAnnualRows selection;
  for (int32_t index : CurrentGrid().TickedRows()) {
    const host::ExistingAnnualWageRow* row = PageRow(index + 1);
    if (row != nullptr && existing_annual::Declarable(*row)) selection.push_back(*row);
  }
  return selection;
}

}  // namespace velquor
