// The amounts of TFrm_GcxmSbfSB: the total cost taken over when the edit is left, a new added amount,
// the entered added amount read and stored, and the calculation.

#include "common/amount_text.h"
#include "common/common_utils.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "host/company_service_intf.h"
#include "rtl/json_member_text.h"
#include "velquor/construction/gcxm_sbf_sb/gcxm_sbf_sb_view.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/progress_display.h"

namespace velquor {

namespace {

// The amount being entered is known by its marker in zjjeId, not by its kind. btnAddClick sets the
// marker, and GetPayInfo looks for it.
bool IsEnteredAmount(const nlohmann::json& entry) { return rtl::JsonMemberText(entry, "zjjeId") == kEnteredAmountId; }

}  // namespace

// A changed cost makes the last calculation stale, so declaring stays disabled until btnCalcClick
// succeeds again.
void TFrm_GcxmSbfSB::edtXmZjChange(vcl::TObject*) { btnTjsb->SetEnabled(false); }

void TFrm_GcxmSbfSB::edtXmZjExit(vcl::TObject*) {
  RunLogged("[TFrm_GcxmSbfSB.edtXmZjExit]", [this] { TakeCost(); });
}

void TFrm_GcxmSbfSB::TakeCost() {
  nlohmann::json* project = Project();
  if (project == nullptr) {
    edtXmZj->SetText("");
    btnTjsb->SetEnabled(false);
    return;
  }
  // The text is compared with the form in which ShowGcxmMain writes the stored cost, so leaving
  // the edit unchanged does not touch the project.
  if (edtXmZj->Text() == common::PlainAmountText(MemberAmount(*project, "gczzj"))) return;
  const double cost = TextAmount(edtXmZj->Text()).ToDouble();
  (*project)["gczzj"] = common::PlainAmountText(cost);
  nlohmann::json& amounts = (*project)["jeList"];
  if (amounts.is_array()) {
    for (auto& entry : amounts) {
      const std::string kind = rtl::JsonMemberText(entry, "djlx");
      // The cost goes only into "01" and "05" entries that have no sbrq. One with sbrq
      // "2026-01-10" keeps its amount, and so does an entry of any other kind.
      if ((kind == "01" || kind == "05") && rtl::JsonMemberText(entry, "sbrq").empty()) entry["zjje"] = ShortAmountText(cost);
    }
  }
  btnTjsb->SetEnabled(false);
}

void TFrm_GcxmSbfSB::btnAddClick(vcl::TObject*) {
  RunLogged("[TFrm_GcxmSbfSB.btnAddClick]", [this] {
    nlohmann::json* project = Project();
    if (project == nullptr) return;
    nlohmann::json& amounts = (*project)["jeList"];
    // A missing or null list becomes an empty array, so that the loop and the insert below can
    // work on it.
    if (!amounts.is_array()) amounts = nlohmann::json::array();
    for (const auto& entry : amounts) {
      if (IsEnteredAmount(entry)) return common::Inform("您已添加一条追加金额记录，不可再添加。");
    }
    // One object: a braced list would insert its pairs one by one.
    const nlohmann::json entry = nlohmann::json::object({{"djlx", kAddedAmountKind}, {"gczzj", edtXmZj->Text()},
                                                         {"sbrq", ""}, {"xzid", rtl::JsonMemberText(*project, "xzid")},
                                                         {"zjje", ""}, {"zjjeId", kEnteredAmountId}});
    // The new entry goes first and shifts the others. The indexes in addedAmounts_ are then out of
    // date, which is why the grid has to be filled again right after.
    amounts.insert(amounts.begin(), entry);
    // False leaves the add button's visibility as it is.
    RunLogged("[TFrm_GcxmSbfSB.ShowGcxmGridPj]", [this] { ShowGcxmGridPj(false); });
    RefreshPanelSizes();
    btnTjsb->SetEnabled(false);
  });
}

// Stores the edited cell in the project. The cell gets the grouped text and the entry the short
// one, both from the same value, so grid and request cannot differ. Rows that hold a delay give no
// entry and are ignored.
void TFrm_GcxmSbfSB::AmountEditDone(int row, int col) {
  nlohmann::json* entry = AddedAmountOfRow(row);
  if (entry == nullptr) return;
  const double value = ReadAddedAmount(gridPj_->Cells(col, row));
  gridPj_->SetCells(col, row, common::GroupedAmountText(value));
  (*entry)["zjje"] = ShortAmountText(value);
  btnTjsb->SetEnabled(false);
}

void TFrm_GcxmSbfSB::btnCalcClick(vcl::TObject*) {
  // Declaring is enabled only while a calculation stands, so with the add button still on offer
  // there is nothing new to calculate.
  if (btnTjsb->Enabled() && btnAdd->Visible()) return common::Inform("未新增追加金额记录，无需申报");
  // Read before ShowProject can change it: a hidden button is decided anew from the calculated
  // project, a visible one is left alone.
  const bool addWasHidden = !btnAdd->Visible();
  bool calculated = false;
  RunLogged("[TFrm_GcxmSbfSB.GetPayInfo]", [&] { calculated = GetPayInfo(); });
  if (!calculated) return;
  ShowProject(addWasHidden);
  // Comes last, after ShowProject has rewritten the cost edit, whose change handler disables the
  // button.
  btnTjsb->SetEnabled(true);
}

bool TFrm_GcxmSbfSB::GetPayInfo() {
  nlohmann::json* project = Project();
  if (project == nullptr) return false;
  for (const auto& entry : ProjectList(*project, "jeList")) {
    // Checked before the service is called; entries without the marker are not looked at.
    if (IsEnteredAmount(entry) && MemberAmount(entry, "zjje").Scaled() == 0) {
      common::Inform("追加金额必须大于0。");
      return false;
    }
  }
  bool calculated = false;
  {
    // The inner block closes the progress display before an error message is shown.
    ProgressDisplay progress("正在计算", 100);
    // The service works on the view's own project, from which ShowProject then draws the result.
    calculated = common::GetICompanyService()->CalculateProjectFee(*project, progress.View(), 100, 0, 0);
  }
  if (!calculated) {
    std::string error;
    common::GetICompanyService()->GetErrorText(error);
    common::Inform(error);
  }
  return calculated;
}

}  // namespace velquor
