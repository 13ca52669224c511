/*
 * Presents the outcome of one submission in a modal dialog: the result rows fill a grid that is
 * built on first use, and counts over the same rows fill the hint label. ShowDwgzzesbjg covers the
 * dialog's whole life, from creation through filling and the modal loop to Free, and turns an
 * exception into a log entry and a false result. SetResults has to run before Grid(), which
 * dereferences the pointer that SetResults sets.
 */
#include "velquor/wage/dwgzze/dwgzzesbjg_dialog.h"

#include <exception>

#include "common/common_utils.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/log.h"
#include "controls/nuv_speed_button.h"
#include "forms/frm_Dwgzzesbjg_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/format.h"
#include "rtl/json_member_text.h"
#include "vcl/controls/panel.h"
#include "velquor/core/form_classes.h"
#include "velquor/wage/dwgzze/dwgzze_accessor.h"
#include "velquor/wage/dwgzze/dwgzze_choices.h"
#include "velquor/wage/dwgzze/dwgzze_grid.h"
#include "velquor/wage/dwgzze/dwgzze_rows.h"

namespace velquor {

namespace {

const common::TGridTitle kUnitWageResultTitles[] = {{60, "序号"},     {180, "社保经办机构"}, {140, "单位编号"},
                                      {80, "有效期起"}, {80, "有效期止"},      {100, "单位工资总额"},
                                      {60, "操作类型"}, {60, "申报结果"},      {160, "失败原因"}};
// Counted from 0 in the titles above, so 5 is 单位工资总额; it has to move together with the titles and
// the cell order in SetResults.
constexpr int kUnitWageResultAmountColumn = 5;
constexpr int kSucceeded = 2, kFailed = 3;

}  // namespace

// Codes 1, 2 and 3 in three rows give a total of 3 with 1 succeeded and 1 failed. Anything but an
// array gives 0 for all three numbers.
std::string TotalWageResultHint(const nlohmann::json& rows) {
  int succeeded = 0, failed = 0, total = 0;
  if (rows.is_array()) {
    for (const auto& row : rows) {
      ++total;
      const int result = dwgzze::CodeOf(row, "sbjg");
      succeeded += result == kSucceeded ? 1 : 0;
      failed += result == kFailed ? 1 : 0;
    }
  }
  return rtl::Format("温馨提示：共%d条数据，其中%d条申报成功，%d条申报失败。", {total, succeeded, failed});
}

Tfrm_Dwgzzesbjg::Tfrm_Dwgzzesbjg(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::Bindfrm_Dwgzzesbjg(*this);
}

const vcl::TComponentClass& Tfrm_Dwgzzesbjg::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<Tfrm_Dwgzzesbjg>("Tfrm_Dwgzzesbjg", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void Tfrm_Dwgzzesbjg::LoadLayout() { LoadVelquorLayout(*this); }

void Tfrm_Dwgzzesbjg::SetResults(const nlohmann::json& results) {
  if (grid_ == nullptr) {
    grid_ = CreateTotalWageGrid(
        *this, pnlGrid, {"gridResults", "frm_dwgzzesbjg_col", kUnitWageResultTitles, kUnitWageResultAmountColumn});
  }
  const int count = results.is_array() ? static_cast<int>(results.size()) : 0;
  // The cells follow the order of kUnitWageResultTitles, so a column moved there has to move here
  // too.
  FillTotalWageGrid(*grid_, count, [&results](int i) -> std::vector<std::string> {
    const nlohmann::json& row = results[i];
    return {std::to_string(i + 1),
            AgencyName(rtl::JsonMemberText(row, "sbjbjgDm")),
            rtl::JsonMemberText(row, "dwbh"),
            rtl::JsonMemberText(row, "yxqq"),
            rtl::JsonMemberText(row, "yxqz"),
            dwgzze::TotalWageAmountText(row.value("dwgzze", nlohmann::json())),
            TotalWageChangeKindName(dwgzze::ChangeKindOf(row)),
            TotalWageResultName(dwgzze::CodeOf(row, "sbjg")),
            rtl::JsonMemberText(row, "sbyy")};
  });
  lblHint->SetCaption(TotalWageResultHint(results));
}

void Tfrm_Dwgzzesbjg::btnOkClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }

bool ShowDwgzzesbjg(const nlohmann::json& results) {
  common::LogTrace trace("ShowDwgzzesbjg");
  // Declared outside the try so that the Free below is reached after a failure in SetResults or
  // ShowModal as well.
  Tfrm_Dwgzzesbjg* dialog = nullptr;
  bool ok = false;
  try {
    dialog = vcl::Create<Tfrm_Dwgzzesbjg>(nullptr);
    dialog->SetResults(results);
    ok = dialog->ShowModal() == vcl::mrOk;
  } catch (const std::exception& e) {
    common::LogError(std::string("[ShowDwgzzesbjg]") + e.what());
  }
  if (dialog != nullptr) dialog->Free();
  return ok;
}

}  // namespace velquor
