/*
 * Lets the user query unit-total-wage rows, edit them locally and submit the changes together. A
 * query fills stored_, which stays as received, and working_, a deep copy that takes the edits;
 * the grid is redrawn from working_ after each edit. Adding, modifying, voiding and restoring
 * change only working_ and its "czlx" marks until ListSubmit sends the marked rows and queries
 * again. FormCreate must come before FormShow, whose timer loads the unit numbers, checks that
 * declaring is needed and runs the first query.
 */
#include "velquor/wage/dwgzze/dwgzzesb_view.h"

#include <algorithm>
#include <exception>

#include "common/common_utils.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "forms/frm_Dwgzzesb_bind.h"
#include "host/ui_service_intf.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/json_member_text.h"
#include "vcl/controls/panel.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/host_progress_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/association_texts.h"
#include "velquor/core/choice_combo.h"
#include "velquor/wage/dwgzze/dwgzze_accessor.h"
#include "velquor/wage/dwgzze/dwgzze_choices.h"
#include "velquor/wage/dwgzze/dwgzze_export.h"
#include "velquor/wage/dwgzze/dwgzze_grid.h"
#include "velquor/wage/dwgzze/dwgzze_rows.h"
#include "velquor/wage/dwgzze/dwgzze_edit_dialog.h"
#include "velquor/wage/dwgzze/dwgzzesbjg_dialog.h"
#include "velquor/wage/wage_header_fold.h"
#include "velquor/widgets/date_edit_font.h"
#include "rtl/format.h"
#include "win/message_queue.h"
#include "win/messages.h"

namespace velquor {

namespace {

// The variable exists for its initializer, which registers the view class during static
// initialization, before a menu code can be looked up.
[[maybe_unused]] const bool dwgzzesbViewRegistered = [] {
  RegisterViewClass(&Tfrm_Dwgzzesb::StaticClass(), ViewId(kDwgzzesbMenuCode));
  return true;
}();

constexpr char kUnitWageGridSection[] = "frm_dwgzzesb_col";
// The order is shared with the texts built in ShowGridData and with the column numbers below: a
// column moved here must move there too.
const common::TGridTitle kUnitWageTitles[] = {{80, "序号"},        {220, "社保经办机构"}, {180, "单位编号"}, {160, "单位工资总额"},
                                              {100, "有效期起"},    {100, "有效期止"},     {120, "申报时间"}, {80, "操作类型"},
                                              {40, "操作"},         {40, "操作"}};
// Exporting 8 columns takes 0 to 7 and so leaves out the link columns 8 and 9.
constexpr int kUnitWageAmountColumn = 3, kFirstLink = 8, kSecondLink = 9, kExportedColumns = 8;
constexpr char kOverlap[] = "该有效期起止内已申报工资总额，请核实后重新申报。";

// The amount cell; "" (logged by row number only) when the row's amount is no number.
std::string TotalWageCell(const nlohmann::json& row, int number) {
  // A missing "dwgzze" becomes null, which is no amount and so takes the same logged path as an
  // unreadable text.
  std::string text = dwgzze::TotalWageAmountText(row.value("dwgzze", nlohmann::json()));
  if (!text.empty()) return text;
  common::LogError("[Tfrm_Dwgzzesb.ShowGridData]第" + std::to_string(number) + "行单位工资总额不是金额");
  return "";
}

}  // namespace

Tfrm_Dwgzzesb::Tfrm_Dwgzzesb(vcl::TComponent* owner, const std::string& params) : Tfrm_PageViewBase(owner, params) {
  forms::Bindfrm_Dwgzzesb(*this);
}

const TViewClass& Tfrm_Dwgzzesb::StaticClass() {
  static const auto cls = MakeViewClass<Tfrm_Dwgzzesb>("Tfrm_Dwgzzesb", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

void Tfrm_Dwgzzesb::FormCreate(vcl::TObject* sender) {
  Tfrm_PageViewBase::FormCreate(sender);
  pnlPageContrl->SetHeight(0);
  manager_ = GetIDwgzzeListManager();
  CreateGrid();
}

// Presets the filter for the first query: the "dtSbrq" dates are empty and set no limit, while the
// validity span runs from twelve months ago to today. Opened in March 2025, it asks for "2024-03"
// to "2025-03", thirteen months counting both ends.
void Tfrm_Dwgzzesb::FormShow(vcl::TObject*) {
  for (controls::TjwQuillonDateEdit* edit : {dtSbrqq, dtSbrqz}) edit->SetText("");
  const double today = rtl::DateOf(rtl::Now());
  dtyxqq->SetDate(rtl::IncMonth(today, -12));
  dtyxqz->SetDate(today);
  for (controls::TjwQuillonDateEdit* edit : {dtyxqq, dtyxqz, dtSbrqq, dtSbrqz}) {
    SetDateEditFont(*edit, "微软雅黑", 11, 3355443);
  }
  // Loading is left to the timer, so this handler returns before any manager call or warning.
  tmrInit->SetEnabled(true);
}

void Tfrm_Dwgzzesb::FormDestroy(vcl::TObject*) {
  // The grid is null if the form goes away before CreateGrid has run.
  if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, kUnitWageGridSection, kUnitWageTitles);
}

void Tfrm_Dwgzzesb::CreateGrid() {
  grid_ = CreateTotalWageGrid(*this, pnlGrid,
                              {"gridTotalWages", kUnitWageGridSection, kUnitWageTitles, kUnitWageAmountColumn,
                               [](int col) { return col == kFirstLink || col == kSecondLink; }});
  // One header cell spans both link columns, which carry the same title.
  grid_->MergeCells(kFirstLink, 0, 2, 1);
  // The two links read as one cell: the view draws the data cells' lines itself, none between the links.
  common::SwitchOffGridLines(*grid_);
  grid_->OnDrawCell = [this](vcl::TObject*, int col, int row, const vcl::TRect& rect, grid::TGridDrawState) {
    if (row > 0) common::DrawCellEdgeLines(*grid_, rect, col != kFirstLink);
  };
  // The grid reports row before column, while LinkClicked takes column before row.
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) { LinkClicked(col, row); };
}

// The close message is posted, not sent, so the handler that asked for it finishes before the form
// handles it.
void Tfrm_Dwgzzesb::CloseSelf() { win::PostMessage(Handle(), win::WM_CLOSE, 0, 0); }

void Tfrm_Dwgzzesb::tmrInitTimer(vcl::TObject*) {
  // Switched off before anything else, so the loading runs once even if a warning or progress view
  // lets further timer messages through.
  tmrInit->SetEnabled(false);
  try {
    if (!manager_) return;
    if (!manager_->LoadUnitNumbers(units_, HostProgressView().Get())) {
      common::Warn(DwgzzeLastError(*manager_));
      CloseSelf();
      return;
    }
    rtl::ComPtr<host::IDwgzzeManager> declaring = common::GetIDwgzzeManager();
    // Without a manager the view takes the same way out as when no declaration is needed.
    if (!declaring || !declaring->NeedDeclare()) {
      common::Warn("该单位无需申报单位工资总额。");
      CloseSelf();
      return;
    }
    // The choice boxes are filled before the query because Condition reads them.
    InitUI();
    QueryDataList();
  } catch (const std::exception& e) {
    common::LogError(std::string("[Tfrm_Dwgzzesb.tmrInitTimer]") + e.what());
  }
}

void Tfrm_Dwgzzesb::InitUI() { FillTotalWageUnitChoices(*cbbSbjbjg, *cbbDwbh, units_); }

// A filter member is present only when its control has a value, so an absent key means no limit.
// The two kinds of date differ in form: 17 May 2024 is sent as "2024-05" for the validity span but
// as "20240517" for "sbrqq" and "sbrqz".
nlohmann::json Tfrm_Dwgzzesb::Condition() const {
  nlohmann::json condition = nlohmann::json::object();
  if (DateEditHasValue(*dtyxqq)) condition["yxqq"] = rtl::FormatDateTime("yyyy-mm", dtyxqq->Date());
  if (DateEditHasValue(*dtyxqz)) condition["yxqz"] = rtl::FormatDateTime("yyyy-mm", dtyxqz->Date());
  if (DateEditHasValue(*dtSbrqq)) condition["sbrqq"] = rtl::FormatDateTime("yyyymmdd", dtSbrqq->Date());
  if (DateEditHasValue(*dtSbrqz)) condition["sbrqz"] = rtl::FormatDateTime("yyyymmdd", dtSbrqz->Date());
  // Index 0 and -1 (nothing selected) both leave the filter out.
  if (cbbSbjbjg->ItemIndex() > 0) condition["sbjbjgDm"] = ChoiceCode(*cbbSbjbjg);
  if (cbbDwbh->ItemIndex() > 0) condition["dwbh"] = cbbDwbh->Items()[cbbDwbh->ItemIndex()];
  return condition;
}

void Tfrm_Dwgzzesb::QueryDataList() {
  try {
    if (!manager_) return;
    nlohmann::json rows;
    // On failure the lists and the grid stay as they were, with any unsubmitted edits.
    if (!manager_->QueryTotalWages(Condition(), rows, HostProgressView().Get())) {
      common::Warn(DwgzzeLastError(*manager_));
      return;
    }
    stored_ = rows.is_array() ? rows : nlohmann::json::array();
    // The copy keeps stored_ free of later edits; ListReset relies on it to bring a row back.
    working_ = dwgzze::DeepCopy(stored_);
    ShowGridData();
  } catch (const std::exception& e) {
    common::LogError(std::string("[Tfrm_Dwgzzesb.QueryDataList]") + e.what());
  }
}

void Tfrm_Dwgzzesb::ShowGridData() {
  rtl::ComPtr<host::IBusyIndicator> busy;
  common::GetIUIService()->GetBusyIndicator(busy);
  busy->Show();
  // The exception is caught here so that the busy indicator is hidden again and the grid is still
  // filled when the preparation fails.
  try {
    manager_->PrepareRows(working_, 0);
  } catch (const std::exception& e) {
    common::LogError(std::string("[Tfrm_Dwgzzesb.ShowGridData]") + e.what());
  }
  busy->Hide();
  // Element i stands in grid row i + 1, below the header; LinkClicked takes the 1 off again.
  FillTotalWageGrid(*grid_, static_cast<int>(working_.size()), [this](int i) -> std::vector<std::string> {
    const nlohmann::json& row = working_[i];
    const dwgzze::RowLinks links = dwgzze::LinksOf(row);
    return {std::to_string(i + 1),
            AgencyName(rtl::JsonMemberText(row, "sbjbjgDm")),
            rtl::JsonMemberText(row, "dwbh"),
            TotalWageCell(row, i + 1),
            rtl::JsonMemberText(row, "yxqq"),
            rtl::JsonMemberText(row, "yxqz"),
            rtl::JsonMemberText(row, "sbrq"),
            TotalWageChangeKindName(dwgzze::ChangeKindOf(row)),
            links.first,
            links.second};
  });
}

void Tfrm_Dwgzzesb::LinkClicked(int col, int row) {
  // Row 0 is the header, and an empty list has no valid row at all, so the index below stays
  // within working_.
  if (row < 1 || row > static_cast<int>(working_.size()) || (col != kFirstLink && col != kSecondLink)) return;
  // Added and voided rows have an empty second link, so a click there does nothing. That is why
  // their cases below need not look at the column.
  if (grid_->Cells(col, row).empty()) return;
  const int index = row - 1;
  // These cases must match the texts of LinksOf, or a link would do something other than it says.
  switch (dwgzze::ChangeKindOf(working_[index])) {
    case dwgzze::kAdded: ListDelete(index); break;
    case dwgzze::kVoided: ListReset(index); break;
    case dwgzze::kModified: col == kFirstLink ? ListModify(index) : ListReset(index); break;
    default: col == kFirstLink ? ListModify(index) : ListCancel(index); break;
  }
}

// Given to the edit dialog as its save check. An exception also answers false, so a row that could
// not be compared is not accepted.
bool Tfrm_Dwgzzesb::BeforeSaveCheck(const nlohmann::json& row) {
  try {
    if (dwgzze::FirstConflict(working_, row) < 0) return true;
    common::Warn(kOverlap);
  } catch (const std::exception& e) {
    common::LogError(std::string("[Tfrm_Dwgzzesb.BeforeSaveCheck]") + e.what());
  }
  return false;
}

void Tfrm_Dwgzzesb::ListAdd() {
  nlohmann::json row;
  if (!ShowDwgzzeEdit(row, std::nullopt, [this](const nlohmann::json& edited) { return BeforeSaveCheck(edited); }))
    return;
  // The mark is set only after the dialog has closed with OK; it makes HaveEditing and
  // TakeChangedRows see the row.
  row["czlx"] = dwgzze::kAdded;
  working_.push_back(std::move(row));
  ShowGridData();
}

void Tfrm_Dwgzzesb::ListModify(int index) {
  nlohmann::json row;
  // The check runs against the list that still holds the old row; FirstConflict passes over it by
  // its "dwgzzeId", so a row does not clash with its own former span.
  if (!ShowDwgzzeEdit(row, working_[index], [this](const nlohmann::json& edited) { return BeforeSaveCheck(edited); }))
    return;
  row["czlx"] = dwgzze::kModified;
  working_[index] = std::move(row);
  ShowGridData();
}

// The row stays in the list, marked, because a submission has to send it. Its months become free
// at once, since the conflict searches pass over voided rows.
void Tfrm_Dwgzzesb::ListCancel(int index) {
  working_[index]["czlx"] = dwgzze::kVoided;
  ShowGridData();
}

// Offered for added rows only. They have not been submitted, so removing the element is enough;
// the redraw renumbers the rows after it.
void Tfrm_Dwgzzesb::ListDelete(int index) {
  working_.erase(working_.begin() + index);
  ShowGridData();
}

void Tfrm_Dwgzzesb::ListReset(int index) {
  try {
    const std::string id = rtl::JsonMemberText(working_[index], "dwgzzeId");
    // The original is looked up by id, since working_ can hold added rows that stored_ lacks.
    auto found = std::find_if(stored_.begin(), stored_.end(),
                              [&](const nlohmann::json& row) { return rtl::JsonMemberText(row, "dwgzzeId") == id; });
    if (found == stored_.end()) {
      // The row's position only: its fields hold the unit's amounts.
      common::LogError("[Tfrm_Dwgzzesb.ListReset]未找到待还原的数据:第" + std::to_string(index + 1) + "行");
      return;
    }
    const nlohmann::json copy = dwgzze::DeepCopy(*found);
    // The months of a voided or modified row may have been taken since. If "2024-01" to "2024-06"
    // was voided and a row for "2024-03" to "2024-05" added for the same unit, restoring would
    // make them overlap, so the user is told the number of the row to change first.
    if (const int number = dwgzze::RestoreConflictNumber(working_, copy); number > 0) {
      common::Warn(rtl::Format(
          "还原后数据有效期起止为【%s至%s】与列表第%d条数据的有效期起止存在交叉，请先修改第%d条数据的有效期起止。",
          {rtl::JsonMemberText(copy, "yxqq"), rtl::JsonMemberText(copy, "yxqz"), number, number}));
      return;
    }
    // The whole element is replaced, so "czlx" also returns to its queried value and the row no
    // longer counts as changed.
    working_[index] = dwgzze::DeepCopy(*found);
    ShowGridData();
  } catch (const std::exception& e) {
    common::LogError(std::string("[Tfrm_Dwgzzesb.ListReset]") + e.what());
  }
}

void Tfrm_Dwgzzesb::ListSubmit() {
  common::LogTrace trace("Tfrm_Dwgzzesb.ListSubmit");
  try {
    if (!manager_) return;
    // This also writes "xh" into working_; a later attempt numbers the changed rows afresh.
    nlohmann::json changed = dwgzze::TakeChangedRows(working_);
    if (changed.empty()) {
      common::Warn("没有需要提交的数据。");
      return;
    }
    nlohmann::json results;
    // After a refusal working_ still holds the edits and their marks, so the user can correct them
    // and submit again.
    if (!manager_->SubmitTotalWages(changed, results, HostProgressView().Get())) {
      common::Warn(DwgzzeLastError(*manager_));
      return;
    }
    if (results.is_array()) ShowDwgzzesbjg(results);
    // Runs after the result dialog, and also when there were no results to show. A successful
    // query replaces both lists, which clears the marks.
    QueryDataList();
  } catch (const std::exception& e) {
    common::LogError(std::string("[Tfrm_Dwgzzesb.ListSubmit]") + e.what());
  }
}

void Tfrm_Dwgzzesb::ListExport() {
  try {
    // The grid has its header row even without data, so the test is made on the list.
    if (!working_.is_array() || working_.empty()) {
      common::Warn("没有数据可导出。");
      return;
    }
    ExportTotalWageGrid(*grid_, kExportedColumns, "单位工资总额申报.xlsx");
  } catch (const std::exception& e) {
    common::LogError(std::string("[Tfrm_Dwgzzesb.ListExport]") + e.what());
  }
}

void Tfrm_Dwgzzesb::btnSearchAddClick(vcl::TObject*) {
  // The question appears only when there are changes to lose; a plain repeated query runs at once.
  if (dwgzze::HaveEditing(working_) &&
      !common::GetIUIService()->AskYesNo("重新查询页面修改数据不保留，是否继续查询？", 0)) {
    return;
  }
  QueryDataList();
}

void Tfrm_Dwgzzesb::CanCloseQuery(vcl::TObject* sender, bool& canClose) {
  Tfrm_PageViewBase::CanCloseQuery(sender, canClose);
  // The base class decides first; once it has refused, the user is not asked.
  if (canClose && dwgzze::HaveEditing(working_) &&
      !common::GetIUIService()->AskYesNo("退出菜单后页面修改数据不保留，是否确认退出？", 0)) {
    canClose = false;
  }
}

// Only the two choice boxes are refilled. The dates keep their values and no query runs, so the
// rows and their edits stay.
void Tfrm_Dwgzzesb::btnResetClick(vcl::TObject*) { InitUI(); }
void Tfrm_Dwgzzesb::btnAddClick(vcl::TObject*) { ListAdd(); }
void Tfrm_Dwgzzesb::btnSubmitClick(vcl::TObject*) { ListSubmit(); }
void Tfrm_Dwgzzesb::btnExportClick(vcl::TObject*) { ListExport(); }

void Tfrm_Dwgzzesb::lblExpandClick(vcl::TObject*) {
  // The returned state is kept so that the next click starts from it.
  expanded_ = ToggleWageHeader(*pnlTop, *lblExpand, expanded_, {130, 55});
}

}  // namespace velquor
