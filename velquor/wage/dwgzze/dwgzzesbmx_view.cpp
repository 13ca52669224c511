/*
 * Shows the rows of one submission, whose record arrives as JSON in the view's parameters.
 * FormShow parses the record and either posts a close or builds the grid and starts tmrInit; the
 * timer then loads the unit numbers, fills the filters and runs the first query. The search button
 * repeats QueryData with the chosen filters, and each successful answer replaces rows_ as a whole.
 * The flag queried_ separates the first load, which writes the hint, from the later ones.
 */
#include "velquor/wage/dwgzze/dwgzzesbmx_view.h"

#include <exception>

#include "common/common_utils.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/frm_Dwgzzesbmx_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"
#include "vcl/controls/panel.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/view_layout.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/association_texts.h"
#include "velquor/core/choice_combo.h"
#include "velquor/wage/dwgzze/dwgzze_accessor.h"
#include "velquor/wage/dwgzze/dwgzze_choices.h"
#include "velquor/wage/dwgzze/dwgzze_grid.h"
#include "velquor/wage/dwgzze/dwgzze_export.h"
#include "velquor/wage/dwgzze/dwgzze_rows.h"
#include "velquor/wage/dwgzze/dwgzzesbjg_dialog.h"
#include "velquor/wage/wage_header_fold.h"
#include "win/message_queue.h"
#include "win/messages.h"

namespace velquor {

namespace {

// Registered during static initialisation, when this constant's lambda runs.
[[maybe_unused]] const bool dwgzzesbmxViewRegistered = [] {
  RegisterViewClass(&Tfrm_Dwgzzesbmx::StaticClass(), ViewId(kDwgzzesbmxMenuCode));
  return true;
}();

constexpr char kUnitWageDetailGridSection[] = "frm_dwgzzesbmx_col";
const common::TGridTitle kUnitWageDetailTitles[] = {{60, "序号"},      {220, "社保经办机构"}, {160, "单位编号"},
                                                    {160, "单位工资总额"}, {100, "有效期起"},   {100, "有效期止"},
                                                    {80, "操作类型"},  {80, "申报结果"},     {200, "失败原因"}};
// Counted from 0 in the titles above. The amount stands before the two dates here, unlike in the
// result dialog, where it is column 5.
constexpr int kUnitWageDetailAmountColumn = 3;

// The record of "param": a JSON object, else null.
nlohmann::json RecordOf(const std::string& text) {
  // Empty text is answered before the parser is reached. Text that does not parse, such as abc,
  // and valid JSON of another type, such as [1,2], both fail the object test below and give null
  // too.
  if (text.empty()) return nullptr;
  nlohmann::json record = rtl::ParseJsonOrDiscarded(text);
  return record.is_object() ? record : nlohmann::json();
}

}  // namespace

Tfrm_Dwgzzesbmx::Tfrm_Dwgzzesbmx(vcl::TComponent* owner, const std::string& params) : Tfrm_PageViewBase(owner, params) {
  forms::Bindfrm_Dwgzzesbmx(*this);
}

const TViewClass& Tfrm_Dwgzzesbmx::StaticClass() {
  static const auto cls = MakeViewClass<Tfrm_Dwgzzesbmx>("Tfrm_Dwgzzesbmx", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

void Tfrm_Dwgzzesbmx::FormCreate(vcl::TObject* sender) {
  Tfrm_PageViewBase::FormCreate(sender);
  // The query sends no page number and the rows are shown in one piece, so the page bar has no use
  // here.
  pnlPageContrl->SetVisible(false);
  manager_ = GetIDwgzzeListManager();
}

// Posted, not sent: the close is handled by the message loop after the calling handler has
// returned, so FormShow and tmrInitTimer do not close the form while they are still running in it.
void Tfrm_Dwgzzesbmx::CloseSelf() { win::PostMessage(Handle(), win::WM_CLOSE, 0, 0); }

void Tfrm_Dwgzzesbmx::FormShow(vcl::TObject*) {
  std::string param;
  common::GetIBaseFuncs()->GetParamValue(Params(), "param", param);
  record_ = RecordOf(param);
  // On this path no grid is built and the timer is not started, which is why FormDestroy has to
  // test grid_.
  if (record_.is_null()) {
    CloseSelf();
    return;
  }
  CreateGrid();
  // Cleared on each show, so the load that follows writes the hint again.
  queried_ = false;
  tmrInit->SetEnabled(true);
}

void Tfrm_Dwgzzesbmx::FormDestroy(vcl::TObject*) {
  if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, kUnitWageDetailGridSection, kUnitWageDetailTitles);
}

void Tfrm_Dwgzzesbmx::CreateGrid() {
  // A repeated FormShow keeps the grid that is already there.
  if (grid_ != nullptr) return;
  grid_ = CreateTotalWageGrid(
      *this, pnlGrid, {"gridDetails", kUnitWageDetailGridSection, kUnitWageDetailTitles, kUnitWageDetailAmountColumn});
}

void Tfrm_Dwgzzesbmx::tmrInitTimer(vcl::TObject*) {
  tmrInit->SetEnabled(false);
  try {
    if (!manager_) return;
    // The unit numbers come first because InitUI fills the agency and unit number boxes from
    // units_. Failure here closes the view, whereas a failed QueryData warns and leaves it open.
    if (!manager_->LoadUnitNumbers(units_, HostProgressView().Get())) {
      common::Warn(DwgzzeLastError(*manager_));
      CloseSelf();
      return;
    }
    InitUI();
    QueryData();
    // Has to stay after QueryData: set any earlier, it would make ShowGridData skip the hint on
    // this first load.
    queried_ = true;
  } catch (const std::exception& e) {
    common::LogError(std::string("[Tfrm_Dwgzzesbmx.tmrInitTimer]") + e.what());
  }
}

void Tfrm_Dwgzzesbmx::InitUI() {
  FillTotalWageUnitChoices(*cbbSbjbjg, *cbbDwbh, units_);
  // Codes pair with names by position, and 2 is 作废 while 3 is 修改.
  FillChoiceCombo(*cbbCzlx, {{"1", "2", "3"}, {"新增", "作废", "修改"}});
  FillChoiceCombo(*cbbSbjg, {{"1", "2", "3"}, {"处理中", "成功", "失败"}});
  AdjustComboDropWidth(*cbbCzlx);
  AdjustComboDropWidth(*cbbSbjg);
}

void Tfrm_Dwgzzesbmx::QueryData() {
  try {
    if (!manager_) return;
    // The nested braces build an object with one member. yblsh is sent even when the record lacks
    // it, then as an empty string.
    nlohmann::json condition = {{"yblsh", rtl::JsonMemberText(record_, "yblsh")}};
    if (cbbSbjbjg->ItemIndex() > 0) condition["sbjbjgDm"] = ChoiceCode(*cbbSbjbjg);
    // Item 0 of each box means no filter. The unit number is sent as the text of its item, the
    // other filters as codes: D002 with 成功 adds dwbh "D002" and sbjg "2".
    if (cbbDwbh->ItemIndex() > 0) condition["dwbh"] = cbbDwbh->Items()[cbbDwbh->ItemIndex()];
    if (cbbCzlx->ItemIndex() > 0) condition["czlx"] = ChoiceCode(*cbbCzlx);
    if (cbbSbjg->ItemIndex() > 0) condition["sbjg"] = ChoiceCode(*cbbSbjg);
    nlohmann::json rows;
    if (!manager_->QueryRecordDetails(condition, rows, HostProgressView().Get())) {
      common::Warn(DwgzzeLastError(*manager_));
      return;
    }
    // Reached only after a successful query, so a failure keeps the old rows, and export still
    // works on them.
    rows_ = rows.is_array() ? rows : nlohmann::json::array();
    ShowGridData();
  } catch (const std::exception& e) {
    common::LogError(std::string("[Tfrm_Dwgzzesbmx.QueryData]") + e.what());
  }
}

void Tfrm_Dwgzzesbmx::ShowGridData() {
  FillTotalWageGrid(*grid_, static_cast<int>(rows_.size()), [this](int i) -> std::vector<std::string> {
    const nlohmann::json& row = rows_[i];
    return {std::to_string(i + 1),
            AgencyName(rtl::JsonMemberText(row, "sbjbjgDm")),
            rtl::JsonMemberText(row, "dwbh"),
            dwgzze::TotalWageAmountText(row.value("dwgzze", nlohmann::json())),
            rtl::JsonMemberText(row, "yxqq"),
            rtl::JsonMemberText(row, "yxqz"),
            TotalWageChangeKindName(dwgzze::ChangeKindOf(row)),
            TotalWageResultName(dwgzze::CodeOf(row, "sbjg")),
            rtl::JsonMemberText(row, "sbyy")};
  });
  if (!queried_) lblHint->SetCaption(TotalWageResultHint(rows_));
}

void Tfrm_Dwgzzesbmx::btnSearchClick(vcl::TObject*) { QueryData(); }

// Only the boxes change; rows and hint stay until the next search.
void Tfrm_Dwgzzesbmx::btnResetClick(vcl::TObject*) {
  for (controls::TNuvComboBox* box : {cbbSbjbjg, cbbDwbh, cbbCzlx, cbbSbjg}) box->SetItemIndex(0);
}

void Tfrm_Dwgzzesbmx::btnExportClick(vcl::TObject*) {
  try {
    // Tests rows_, since the grid counts its header as a row.
    if (rows_.empty()) {
      common::Warn("没有数据可导出。");
      return;
    }
    // The number of titles is passed as the column count, so a title added above is exported as
    // well.
    ExportTotalWageGrid(*grid_, static_cast<int>(std::size(kUnitWageDetailTitles)), "单位工资总额申报明细.xlsx");
  } catch (const std::exception& e) {
    common::LogError(std::string("[Tfrm_Dwgzzesbmx.btnExportClick]") + e.what());
  }
}

void Tfrm_Dwgzzesbmx::lblExpandClick(vcl::TObject*) {
  expanded_ = ToggleWageHeader(*pnlTop, *lblExpand, expanded_, {130, 55});
}

}  // namespace velquor
