/*
 * Shows one payer registration on two tabs, its insurance units and its release records, and lets
 * the user apply for release or fetch approval results. FormCreate builds both grids empty,
 * FormShow selects the first tab and starts a timer, and the timer's tick lets the user choose the
 * registration and loads it. Load fills the header and both grids before it refreshes the buttons,
 * because the button rule reads the records just loaded. Submitting, fetching and rereading the
 * status lead back to Load when their service calls succeed. The steps share registration_,
 * records_ and the two permission flags.
 */
#include "velquor/employee/sbf_fzch_jc_view.h"

#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "forms/frm_SbfFzchJC_bind.h"
#include "grid/adv_string_grid.h"
#include "host/dwcbxx_service_intf.h"
#include "vcl/controls/label.h"
#include "vcl/controls/page_control.h"
#include "vcl/controls/panel.h"
#include "vcl/controls/shape.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/view_look.h"
#include "velquor/core/code_lists.h"
#include "velquor/employee/fzch_release_rules.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/core/record_text.h"
#include "velquor/employee/registration_pages.h"

namespace velquor {

namespace {

// Runs during static initialisation, so the view is registered under its menu code without an
// explicit call. The constant exists only for that side effect.
[[maybe_unused]] const bool sbfFzchJcViewRegistered = [] {
  RegisterViewClass(&Tfrm_SbfFzchJC::StaticClass(), ViewId(kSbfFzchJcMenuCode));
  return true;
}();

constexpr vcl::TColor kActiveTab = 13998870;
constexpr vcl::TColor kOtherTab = 5066061;
constexpr char kSheet1Section[] = "frmSbfFzchJC_sheet1";
constexpr char kSheet2Section[] = "frmSbfFzchJC_sheet2";

const common::TGridTitle kInsuranceTitles[] = {{100, "序号"}, {500, "社保经办机构"}, {500, "单位编号"}};
const common::TGridTitle kReleaseRecordTitles[] = {{60, "序号"},   {160, "文书号"},   {100, "审批结果"}, {280, "审批意见"},
                                                   {100, "解除结果"}, {280, "失败原因"}, {120, "提交时间"}};

// Callers pass Progress().Get() straight into a service call; the temporary pointer lives until
// that full expression ends, so the view stays referenced throughout the call.
rtl::ComPtr<host::IProgressView> Progress() {
  rtl::ComPtr<host::IProgressView> progress;
  common::GetIUIService()->GetProgress(progress);
  return progress;
}

// The number of titles sets the number of columns. Each section and its titles are the same pair
// that FormDestroy uses to save the column widths, so change them together.
grid::TAdvStringGrid* MakeGrid(vcl::TComponent* owner, vcl::TPanel* parent, const char* name, const char* section,
                               std::span<const common::TGridTitle> titles) {
  auto* grid = vcl::Create<grid::TAdvStringGrid>(owner);
  grid->SetName(name);
  common::InitGridStyle(*grid, parent, kHouseGridRowHeight, kHouseGridFontSize);
  grid->SetColCount(static_cast<int>(titles.size()));
  grid->SetFixedCols(0);
  common::ApplyGridTitles(*grid, section, titles);
  // Row 0 (the header) and column 0 (the ordinal) are centred; other cells are left-aligned.
  grid->OnGetAlignment = [](vcl::TObject*, int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row == 0 || col == 0 ? vcl::taCenter : vcl::taLeftJustify;
  };
  grid->OnGetCellColor = [](vcl::TObject*, int row, int, grid::TGridDrawState, vcl::TBrush& brush, vcl::TFont& font) {
    brush.SetColor(row == 0 ? 15789033 : vcl::clWhite);
    if (row > 0) font.SetColor(3355443);
  };
  return grid;
}

// The header row is fixed only while the grid holds rows; empty, the grid is its header line alone.
nlohmann::json FillReleaseGrid(grid::TAdvStringGrid& grid, nlohmann::json rows,
                               const std::function<void(const nlohmann::json&, int)>& fill) {
  nlohmann::json shown = FillPageGrid(grid, std::move(rows), kHouseGridRowHeight, fill);
  // The fixed row is dropped before the row count goes down to 1, since a grid's fixed rows must
  // stay fewer than its rows.
  if (shown.empty()) {
    grid.SetFixedRows(0);
    grid.SetRowCount(1);
  }
  return shown;
}

// Builds the log tag from the step's name: "getSheet1Data" gives "[Tfrm_SbfFzchJC.getSheet1Data]".
// The temporary string lives until RunLogged returns, which keeps its c_str() valid.
void GuardedReleaseStep(const char* name, const std::function<void()>& routine) {
  RunLogged(("[Tfrm_SbfFzchJC." + std::string(name) + "]").c_str(), routine);
}

}  // namespace

Tfrm_SbfFzchJC::Tfrm_SbfFzchJC(vcl::TComponent* owner, const std::string& params) : Tfrm_ViewBase(owner, params) {
  forms::Bindfrm_SbfFzchJC(*this);
}

const TViewClass& Tfrm_SbfFzchJC::StaticClass() {
  static const auto cls = MakeViewClass<Tfrm_SbfFzchJC>("Tfrm_SbfFzchJC", &Tfrm_ViewBase::StaticClass());
  return cls;
}

void Tfrm_SbfFzchJC::FormCreate(vcl::TObject*) {
  GuardedReleaseStep("InitSheet1Grid", [this] { InitSheet1Grid(); });
  GuardedReleaseStep("InitSheet2Grid", [this] { InitSheet2Grid(); });
}

void Tfrm_SbfFzchJC::InitSheet1Grid() {
  sheet1_ = MakeGrid(this, pnlSheet1Grid, "gridSheet1", kSheet1Section, kInsuranceTitles);
  // With no rows there is nothing to write, so an empty callback is enough; this call just brings
  // the grid to its empty state.
  FillReleaseGrid(*sheet1_, nlohmann::json::array(), {});
}

void Tfrm_SbfFzchJC::InitSheet2Grid() {
  sheet2_ = MakeGrid(this, pnlSheet2Grid, "gridSheet2", kSheet2Section, kReleaseRecordTitles);
  records_ = FillReleaseGrid(*sheet2_, nlohmann::json::array(), {});
}

// The choice of registration and the queries wait for the timer's tick, so they run after this
// handler has returned.
void Tfrm_SbfFzchJC::FormShow(vcl::TObject*) {
  lblFzchjcClick(nullptr);
  tmrInit->SetEnabled(true);
}

void Tfrm_SbfFzchJC::tmrInitTimer(vcl::TObject*) {
  // Stopped first, because the selection dialog can run its own message loop, where another tick
  // would start the same work again.
  tmrInit->SetEnabled(false);
  GuardedReleaseStep("tmrInitTimer", [this] {
    nlohmann::json chosen;
    // Without a choice, registration_ stays null and both permission flags stay false, so neither
    // button becomes enabled.
    if (!SelectFzchXX(chosen)) return;
    // The office code is stored under a second key as well, before the whole record is handed to
    // the queries.
    chosen["zgswjgDm"] = RecordText(chosen, "swjgdm");
    registration_ = std::move(chosen);
    Load(true, true);
    // mayFetch_ was set by the Load just above. This automatic fetch passes false, so success is
    // not announced.
    if (mayFetch_) FetchApproval(false);
  });
}

// Both flags go unchanged to the button rule. getSheet2Data must come before RefreshBtns, which
// decides from records_.
void Tfrm_SbfFzchJC::Load(bool messages, bool noRecordMessage) {
  auto company = common::GetIKjywrInfo();
  edtJfrSbh->SetText(company->GetKjywrbm());
  edtJfrMc->SetText(company->GetKjywrmc());
  edtZgswjg->SetText(CodeName(common::GetDictSwjg, RecordText(registration_, "swjgdm")));
  edtJfrZt->SetText(ReleasePayerStatusName(RecordText(registration_, "jfrztDm")));
  GuardedReleaseStep("getSheet1Data", [this] { getSheet1Data(); });
  GuardedReleaseStep("getSheet2Data", [this] { getSheet2Data(); });
  GuardedReleaseStep("RefreshBtns", [&] { RefreshBtns(messages, noRecordMessage); });
}

void Tfrm_SbfFzchJC::getSheet1Data() {
  nlohmann::json rows;
  std::string message;
  // On failure the message is shown and the grid keeps the rows it had.
  if (!common::GetIDwcbxxService()->QueryInsuranceInfo(registration_, rows, message, Progress().Get())) {
    common::Inform(message);
    return;
  }
  FillReleaseGrid(*sheet1_, std::move(rows), [this](const nlohmann::json& row, int r) {
    sheet1_->SetCells(0, r, std::to_string(r));
    sheet1_->SetCells(1, r, CodeName(common::GetDictSbjbjg, RecordText(row, "sbjbjgdm")));
    sheet1_->SetCells(2, r, RecordText(row, "dwsbbm"));
  });
}

void Tfrm_SbfFzchJC::getSheet2Data() {
  nlohmann::json rows;
  std::string message;
  if (!common::GetIDwcbxxService()->QueryReleaseRecords(registration_, rows, message, Progress().Get())) {
    common::Inform(message);
    return;
  }
  // records_ takes the rows the grid shows; RefreshBtns and FetchApproval work from it. A failed
  // query returns earlier and leaves the previous records in place.
  records_ = FillReleaseGrid(*sheet2_, std::move(rows), [this](const nlohmann::json& record, int r) {
    sheet2_->SetCells(0, r, std::to_string(r));
    // The keys follow the title order after the ordinal column: column 1 takes keys[0],
    // "processInsId", and column 6 takes keys[5], "tjsj". A new column needs its title, its key
    // and the loop's limit changed together.
    const char* keys[] = {"processInsId", "spjg", "spyj", "jcjg", "sbyy", "tjsj"};
    for (int col = 1; col <= 6; ++col) sheet2_->SetCells(col, r, RecordText(record, keys[col - 1]));
  });
}

void Tfrm_SbfFzchJC::RefreshBtns(bool messages, bool noRecordMessage) {
  // The last argument is mayFetch_ as the previous refresh left it; the member is overwritten only
  // after the decision.
  const ReleaseActions actions =
      DecideReleaseActions(RecordText(registration_, "jfrztDm"), records_, messages, noRecordMessage, mayFetch_);
  maySubmit_ = actions.maySubmit;
  mayFetch_ = actions.mayFetch;
  if (!actions.message.empty()) common::Inform(actions.message);
  // A button needs both its permission and its tab. The permissions are kept in members so that
  // ShowPage can apply the same rule on a tab change without deciding again.
  const bool first = PageControl1->ActivePage() == TabSheet1;
  btnSubmit->SetEnabled(maySubmit_ && first);
  btnFetchSp->SetEnabled(mayFetch_ && !first);
}

void Tfrm_SbfFzchJC::btnSubmitClick(vcl::TObject*) {
  GuardedReleaseStep("btnSubmitClick", [this] { Submit(); });
}

// Two service calls in sequence: the first finds the approver for the office, the second sends the
// application carrying the approver's four codes. If the first fails, nothing is submitted.
void Tfrm_SbfFzchJC::Submit() {
  auto service = common::GetIDwcbxxService();
  const std::string djxh = common::GetIKjywrInfo()->GetDjxh();
  nlohmann::json approver;
  std::string message;
  if (!service->QueryApprover({{"djxh", djxh}, {"swjgdm", RecordText(registration_, "swjgdm")}}, approver, message,
                              Progress().Get())) {
    common::Inform(message);
    return;
  }
  nlohmann::json application{{"djxh", djxh}, {"zgswjgDm", RecordText(registration_, "swjgdm")}};
  for (const char* key : {"swryDm", "gwDm", "swryjgDm", "gwxh"}) application[key] = RecordText(approver, key);
  bool refresh = false;
  // Cleared so that text left by the approver query cannot appear as the result of the submission.
  message.clear();
  if (service->SubmitRelease(application, message, refresh, Progress().Get())) {
    if (!message.empty()) common::Inform(message);
    refreshData();
    return;
  }
  common::Inform(message);
  // The service sets refresh through the reference when a failed submission still calls for new
  // data; the reload then passes false for both message flags.
  if (refresh) Load(false, false);
}

void Tfrm_SbfFzchJC::btnFetchSpClick(vcl::TObject*) {
  GuardedReleaseStep("btnFetchSpClick", [this] { FetchApproval(true); });
}

// requested tells the user's click from the timer's automatic fetch. Only a click reports that
// nothing is pending or that the fetch is complete; a failure is shown in both cases.
void Tfrm_SbfFzchJC::FetchApproval(bool requested) {
  nlohmann::json pending = nlohmann::json::array();
  for (const auto& record : records_) {
    if (ReleasePending(record)) pending.push_back(RecordText(record, "processInsId"));
  }
  if (requested && pending.empty()) {
    common::Inform("没有需要获取审批结果的记录。");
    return;
  }
  std::string message;
  if (!common::GetIDwcbxxService()->FetchApprovalResults(pending, message, Progress().Get())) {
    common::Inform(message);
    return;
  }
  if (requested) common::Inform(message.empty() ? "获取审批结果完成。" : message);
  Load(false, requested);
}

void Tfrm_SbfFzchJC::refreshData() {
  GuardedReleaseStep("refreshData", [this] { ReloadStatus(); });
}

// Takes only the status from the fresh list and keeps the rest of the chosen registration. The
// first entry with the same office code wins; if none matches, the old status stays and the data
// is reloaded all the same.
void Tfrm_SbfFzchJC::ReloadStatus() {
  nlohmann::json list;
  std::string message;
  if (!common::GetIDwcbxxService()->QueryUnitRegistrations(common::GetIKjywrInfo()->GetDjxh(),
                                                           common::GetIKjywrInfo()->GetZgswjg(), list, message,
                                                           Progress().Get())) {
    common::Inform(message);
    return;
  }
  const std::string office = RecordText(registration_, "swjgdm");
  for (const auto& registration : list) {
    if (RecordText(registration, "swjgdm") != office) continue;
    registration_["jfrztDm"] = RecordText(registration, "jfrztDm");
    break;
  }
  Load(false, false);
}

void Tfrm_SbfFzchJC::ShowPage(bool first) {
  PageControl1->SetActivePage(first ? TabSheet1 : TabSheet2);
  vcl::TLabel* active = first ? lblFzchjc : lblJcjl;
  lblFzchjc->Font().SetColor(first ? kActiveTab : kOtherTab);
  lblJcjl->Font().SetColor(first ? kOtherTab : kActiveTab);
  // The shape marks the active tab and reaches 2 pixels beyond the label on each side: a label at
  // left 20 with width 80 gives left 18 and width 84.
  Shape1->SetBounds(active->Left() - 2, Shape1->Top(), active->Width() + 4, Shape1->Height());
  btnSubmit->SetEnabled(first && maySubmit_);
  btnFetchSp->SetEnabled(!first && mayFetch_);
}

void Tfrm_SbfFzchJC::lblFzchjcClick(vcl::TObject*) { ShowPage(true); }
void Tfrm_SbfFzchJC::lblJcjlClick(vcl::TObject*) { ShowPage(false); }

void Tfrm_SbfFzchJC::FormDestroy(vcl::TObject*) {
  GuardedReleaseStep("FormDestroy", [this] {
    // A grid pointer is still null if its creation step threw before the assignment, so each is
    // tested before its widths are saved.
    if (sheet1_) common::SaveGridColumnWidths(*sheet1_, kSheet1Section, kInsuranceTitles);
    if (sheet2_) common::SaveGridColumnWidths(*sheet2_, kSheet2Section, kReleaseRecordTitles);
  });
}

}  // namespace velquor
