/*
 * Lists submission records page by page and lets the user refresh or open them. FormCreate gets
 * the manager and builds the grid, FormShow prepares the filters and starts tmrInit, and the
 * timer's tick loads page 1. Record queries go through GotoPage, which keeps the page in records_
 * and redraws the grid from it. Opening details and fetching results both read records_, so grid
 * row n has to stay record n - 1.
 */
#include "velquor/wage/dwgzze/dwgzzesbjl_view.h"

#include <exception>

#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/frm_Dwgzzesbjl_bind.h"
#include "grid/adv_string_grid.h"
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
#include "velquor/wage/dwgzze/dwgzze_grid.h"
#include "velquor/wage/dwgzze/dwgzze_rows.h"
#include "velquor/wage/wage_header_fold.h"
#include "velquor/widgets/date_edit_font.h"

namespace velquor {

namespace {

// Initialising this constant runs the lambda, so the view is registered during static
// initialisation; the value itself carries nothing.
[[maybe_unused]] const bool dwgzzesbjlViewRegistered = [] {
  RegisterViewClass(&Tfrm_Dwgzzesbjl::StaticClass(), ViewId(kDwgzzesbjlMenuCode));
  return true;
}();

constexpr char kUnitWageRecordsGridSection[] = "frm_dwgzzesbjl_col";
const common::TGridTitle kUnitWageRecordTitles[] = {{80, "序号"}, {160, "提交时间"}, {120, "明细总数"}, {160, "状态"}, {120, "操作"}};
// Positions in kUnitWageRecordTitles counted from 0; ShowGridData has to return its cells in the
// same order.
constexpr int kUnitWageRecordCountColumn = 2, kUnitWageRecordStatusColumn = 3, kUnitWageRecordOpenColumn = 4;
constexpr int kInProcess = 1;
constexpr int kFailedTextColor = 255;
constexpr char kUnitWageRecordsFunction[] = "M7300-01-16-02-00";
constexpr char kDetailsFunction[] = "M7300-01-16-03-00";

}  // namespace

Tfrm_Dwgzzesbjl::Tfrm_Dwgzzesbjl(vcl::TComponent* owner, const std::string& params) : Tfrm_PageViewBase(owner, params) {
  forms::Bindfrm_Dwgzzesbjl(*this);
}

const TViewClass& Tfrm_Dwgzzesbjl::StaticClass() {
  static const auto cls = MakeViewClass<Tfrm_Dwgzzesbjl>("Tfrm_Dwgzzesbjl", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

void Tfrm_Dwgzzesbjl::FormCreate(vcl::TObject* sender) {
  Tfrm_PageViewBase::FormCreate(sender);
  manager_ = GetIDwgzzeListManager();
  CreateGrid();
}

void Tfrm_Dwgzzesbjl::FormShow(vcl::TObject*) {
  InitUI();
  tmrInit->SetEnabled(true);
}

void Tfrm_Dwgzzesbjl::FormDestroy(vcl::TObject*) {
  if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, kUnitWageRecordsGridSection, kUnitWageRecordTitles);
}

void Tfrm_Dwgzzesbjl::CreateGrid() {
  grid_ = CreateTotalWageGrid(*this, pnlGrid,
                              {"gridRecords", kUnitWageRecordsGridSection, kUnitWageRecordTitles,
                               kUnitWageRecordCountColumn, [](int col) { return col == kUnitWageRecordOpenColumn; }});
  // The handler already on the grid is copied before the member is overwritten, and the new one
  // calls the copy first. The red set afterwards therefore wins in the status column, while the
  // other cells keep the colours of the first handler.
  auto linkColours = grid_->OnGetCellColor;
  grid_->OnGetCellColor = [this, linkColours](vcl::TObject* sender, int row, int col, grid::TGridDrawState state,
                                              vcl::TBrush& brush, vcl::TFont& font) {
    linkColours(sender, row, col, state, brush, font);
    // The test reads the shown text, not the code, so a changed status name in
    // TotalWageRecordStatusName would end the colouring. 部分成功 does not contain 申报失败 and stays as
    // it was.
    if (row > 0 && col == kUnitWageRecordStatusColumn && grid_->Cells(col, row).find("申报失败") != std::string::npos) {
      font.SetColor(kFailedTextColor);
    }
  };
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) {
    if (row > 0 && col == kUnitWageRecordOpenColumn && !grid_->Cells(col, row).empty()) OpenDetails(row);
  };
}

// Runs on show and again for the reset button. It queries nothing, so after a reset the grid keeps
// its rows until the next search or page change.
void Tfrm_Dwgzzesbjl::InitUI() {
  for (controls::TjwQuillonDateEdit* edit : {dttjsjq, dttjsjz}) {
    edit->SetText("");
    SetDateEditFont(*edit, "微软雅黑", 11, 3355443);
  }
  // Codes and names pair up by position. The filter calls code 4 全部失败, while the grid shows the
  // same code as 申报失败.
  FillChoiceCombo(*cbbSbzt, {{"1", "2", "3", "4"}, {"处理中", "全部成功", "部分成功", "全部失败"}});
}

void Tfrm_Dwgzzesbjl::tmrInitTimer(vcl::TObject*) {
  // Switched off first, so the start query runs once for each show.
  tmrInit->SetEnabled(false);
  GotoPage(1);
}

// Filters that are not set are left out of the condition, while page size and page number are sent
// every time, as strings. Item 0 of the status box means no filter, so choosing item 4 sends zt
// "4".
nlohmann::json Tfrm_Dwgzzesbjl::Condition() const {
  nlohmann::json condition = nlohmann::json::object();
  if (DateEditHasValue(*dttjsjq)) condition["tjsj_q"] = rtl::FormatDateTime("yyyy-mm-dd", dttjsjq->Date());
  if (DateEditHasValue(*dttjsjz)) condition["tjsj_z"] = rtl::FormatDateTime("yyyy-mm-dd", dttjsjz->Date());
  if (cbbSbzt->ItemIndex() > 0) condition["zt"] = ChoiceCode(*cbbSbzt);
  condition["pageSize"] = std::to_string(FPageSize);
  condition["pageNo"] = std::to_string(FCurPage);
  return condition;
}

bool Tfrm_Dwgzzesbjl::GotoPage(int32_t page) {
  try {
    if (!manager_) return false;
    // Comes before Condition(), which takes the page number from FCurPage.
    Tfrm_PageViewBase::GotoPage(page);
    nlohmann::json records;
    // The answer goes into a local first, so a failed query leaves records_ and the rows on show
    // as they were.
    if (!manager_->QueryRecords(Condition(), records, HostProgressView().Get())) {
      common::Warn(DwgzzeLastError(*manager_));
      return false;
    }
    records_ = records.is_array() ? records : nlohmann::json::array();
    // No total from the service: the records up to this page, one more page while this one is full.
    const int count = static_cast<int>(records_.size());
    // With a page size of 20, page 3 holding 7 records gives 40 + 7 = 47 records and 3 pages;
    // holding 20, it gives 60 records and 4 pages.
    FRecordCount = static_cast<int32_t>(FirstRowIndex(FCurPage)) + count;
    lblPageRecCount->SetCaption("共" + std::to_string(FRecordCount) + "条记录");
    // The count > 0 test keeps an empty answer from adding a page when FPageSize is 0.
    FPageCount = FCurPage + (count >= FPageSize && count > 0 ? 1 : 0);
    UpdatePageInfo();
    ShowGridData();
    return true;
  } catch (const std::exception& e) {
    common::LogError(std::string("[Tfrm_Dwgzzesbjl.GotoPage]") + e.what());
    return false;
  }
}

void Tfrm_Dwgzzesbjl::ShowGridData() {
  // The number in the first column is the position within the page, so it starts again at 1 on
  // each page.
  FillTotalWageGrid(*grid_, static_cast<int>(records_.size()), [this](int i) -> std::vector<std::string> {
    const nlohmann::json& record = records_[i];
    return {std::to_string(i + 1), rtl::JsonMemberText(record, "tjsj"), std::to_string(dwgzze::CodeOf(record, "mxjls")),
            TotalWageRecordStatusName(dwgzze::CodeOf(record, "zt")), "查看"};
  });
}

void Tfrm_Dwgzzesbjl::ApplyPageSize() {
  Tfrm_PageViewBase::ApplyPageSize();
  // Back to page 1, because under another page size the old page number stands for different
  // records.
  GotoPage(1);
}

void Tfrm_Dwgzzesbjl::OpenDetails(int row) {
  // Row 0 is the header, so row 1 is records_[0]; a row outside the records is ignored.
  if (row < 1 || row > static_cast<int>(records_.size())) return;
  std::string params;
  // The record is dumped whole, with members this view does not read. The details view parses it
  // back and takes yblsh from it for its query.
  common::GetIBaseFuncs()->SetParamValue(params, "param", records_[row - 1].dump());
  common::GetIBaseFuncs()->SetParamValue(params, "PrevFuncCode", kUnitWageRecordsFunction);
  common::GetIPlatformManager()->OpenFunction(nullptr, kDetailsFunction, params);
}

// Collects the records with zt 1 from the current page, asks for their results, then queries the
// same page again. The statuses on show thus come from QueryRecords, and the answer of
// FetchResults itself is dropped.
void Tfrm_Dwgzzesbjl::btnFKClick(vcl::TObject*) {
  try {
    if (!manager_) return;
    nlohmann::json inProcess = nlohmann::json::array();
    for (const auto& record : records_) {
      if (dwgzze::CodeOf(record, "zt") == kInProcess) inProcess.push_back(record);
    }
    if (inProcess.empty()) {
      common::Warn("没有需要查询申报结果的数据。");
      return;
    }
    nlohmann::json ignored;
    if (!manager_->FetchResults(inProcess, ignored, HostProgressView().Get())) {
      common::Warn(DwgzzeLastError(*manager_));
      return;
    }
    // This warning does not end the handler: the page is reloaded with or without failed rows.
    if (manager_->HasFailedResults()) common::Warn("存在数据申报失败，可点击【查看】按钮，在明细页面查看失败原因");
    GotoPage(FCurPage);
  } catch (const std::exception& e) {
    common::LogError(std::string("[Tfrm_Dwgzzesbjl.btnFKClick]") + e.what());
  }
}

void Tfrm_Dwgzzesbjl::btnSearchClick(vcl::TObject*) { GotoPage(1); }
void Tfrm_Dwgzzesbjl::btnResetClick(vcl::TObject*) { InitUI(); }

void Tfrm_Dwgzzesbjl::lblExpandClick(vcl::TObject*) {
  // The returned state is kept because the next click has to pass it in again.
  expanded_ = ToggleWageHeader(*pnlTop, *lblExpand, expanded_, {106, 55});
}

}  // namespace velquor
