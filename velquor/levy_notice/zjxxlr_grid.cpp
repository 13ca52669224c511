// The records grid of TFrmZjxxlr: 23 columns, a check box on the rows not yet processed, the operation
// words of the rows not processed successfully; deleting and editing a record from its row.

#include <array>

#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_member_text.h"
#include "velquor/core/page_record_rows.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/widgets/item_view_parts.h"
#include "velquor/core/row_names.h"
#include "velquor/core/view_look.h"
#include "velquor/levy_notice/zjxx_detail_dialog.h"
#include "velquor/levy_notice/zjxxlr_view.h"
#include "velquor/levy_notice/levy_notice_record.h"
#include "velquor/levy_notice/voidable_notices.h"
#include "velquor/levy_notice/zjxxlr_service_accessor.h"
#include "velquor/core/payment_json.h"

namespace velquor {

namespace {

// Key under which the column widths are stored. CreateGrid applies them and SaveGridWidths writes
// them back, so both must pass the same text.
constexpr char kLevyRecordWidthsSection[] = "view_FrmZjxxlr_111";
// Positions in kLevyRecordTitles: 8 to 17 run from the payer count to the interest, 22 holds the
// operation words. Moving a title means changing these too.
enum : int { kColFirstNumber = 8, kColLastNumber = 17, kColLinks = 22 };

// The index is the grid column. Column 0 holds the check box and WriteRow fills 1 to 22, so titles
// and cells must change together. Column 16 has width 0 but is still written, which keeps the
// columns after it in place.
const std::array<common::TGridTitle, 23> kLevyRecordTitles{{
    {40, ""},           {40, "序号"},          {180, "社保经办机构"},       {120, "单位编号"},
    {120, "险种类型"},  {120, "费款所属期起"}, {120, "费款所属期止"},       {120, "缴费类型"},
    {100, "缴费人数"},  {120, "职工工资总额"}, {170, "单位缴费基数总额"},   {180, "单位缴费比例或定额标准"},
    {130, "单位应缴金额"}, {160, "个人缴费基数总额"}, {160, "个人缴费比例或定额标准"}, {130, "个人应缴金额"},
    {0, "应缴滞纳金"},  {100, "应缴利息"},     {160, "缴费信息生成日期"},   {160, "征集有效日期"},
    {100, "处理状态"},  {120, "失败原因"},     {90, "操作"},
}};

}  // namespace

// The handlers read records_ and mouse_ when they fire, so they stay valid while pages come and
// go; they capture this, not a record.
void TFrmZjxxlr::CreateGrid() {
  grid_ = CreateItemGrid(this, pnlGrid, "grdZjxx", static_cast<int>(kLevyRecordTitles.size()));
  common::ApplyGridTitles(*grid_, kLevyRecordWidthsSection, kLevyRecordTitles);
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    // The operation words are measured from the cell's left edge.
    h = row == 0 || col <= 1 ? vcl::taCenter
        : col >= kColFirstNumber && col <= kColLastNumber ? vcl::taRightJustify
                                                          : vcl::taLeftJustify;
  };
  common::ApplyLinkColumnsLook(*grid_, [](int col) { return col == kColLinks; });
  // Only column 0 is open to editing. The header box can be used only while the page holds an
  // unprocessed record, a row's box only while its own record is unprocessed.
  grid_->OnCanEditCell = [this](vcl::TObject*, int row, int col, bool& canEdit) {
    const nlohmann::json* record = RecordOfRow(row);
    canEdit = col == 0 && (row == 0 ? PageHasUnprocessed() : record != nullptr && ZjxxState(*record) == kZjxxUnprocessed);
  };
  // SyncBoxes must run first: a click on the header box changes the row boxes, and
  // UpdateSaveButton then reads their new states.
  grid_->OnCheckBoxClick = [this](vcl::TObject*, int, int row, bool state) {
    SyncBoxes(row, state);
    UpdateSaveButton();
  };
  grid_->OnGetCellCursor = [this](vcl::TObject*, int row, int col, vcl::TCursor& cursor) {
    const bool word = RecordOfRow(row) != nullptr && col == kColLinks &&
                      !common::HitCellLink(*grid_, col, row, mouse_.X, mouse_.Y).empty();
    cursor = word ? vcl::crHandPoint : vcl::crDefault;
  };
  // The cursor and click events carry only a cell, while finding a word inside it needs pixels.
  // The last pointer position is therefore kept here, and again on mouse down so that the click is
  // judged by where it was pressed.
  grid_->OnMouseMove = [this](vcl::TObject*, vcl::TShiftState, int x, int y) { mouse_ = {x, y}; };
  grid_->OnMouseDown = [this](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int x, int y) { mouse_ = {x, y}; };
  // A click outside the operation column passes "", which GridClickCell ignores.
  grid_->OnClickCell = [this](vcl::TObject*, int row, int col) {
    const std::string link = col == kColLinks ? common::HitCellLink(*grid_, col, row, mouse_.X, mouse_.Y) : "";
    GridClickCell(row, col, link);
  };
}

// With the rows gone there is nothing ticked, so the save button goes off with them.
void TFrmZjxxlr::ClearGrid() {
  ClearItemGrid(*grid_);
  btnSave->SetEnabled(false);
}

void TFrmZjxxlr::SaveGridWidths() {
  RunLogged("[TFrmZjxxlr.FormDestroy]", [this] {
    // grid_ stays null until CreateGrid has run, and then there are no widths to save.
    if (grid_ != nullptr) common::SaveGridColumnWidths(*grid_, kLevyRecordWidthsSection, kLevyRecordTitles);
  });
}

// Pages through condition_ as the last Query left it, not through the current filter boxes, so a
// changed box has no effect on paging until the next search.
bool TFrmZjxxlr::GotoPage(int32_t page) {
  Tfrm_PageViewBase::GotoPage(page);
  ClearGrid();
  nlohmann::json records;
  const bool answered = GetIZjxxlrServiceIntf()->QueryRecords(condition_, FCurPage, FPageSize, records);
  records_ = PageRecordsOrEmpty(answered, std::move(records));
  FillRecordRows(*grid_, records_, kHouseGridRowHeight,
                 [this](int row, const nlohmann::json& record) { WriteRow(row, record); });
  return true;
}

// Serves both the filling of a page and the redrawing of one row after an edit, so it must cope
// with a row that already has its cells and box.
void TFrmZjxxlr::WriteRow(int row, const nlohmann::json& record) {
  HdsbRowNames names;
  const int state = ZjxxState(record);
  // Cell i goes to column i + 1: the row number at 0 lands in column 1, the operation words at 21
  // in column 22. The failure reason appears only for a failed record, and the operation words are
  // left out in state 1.
  const std::array<std::string, 22> cells{std::to_string(row),
                                          names.AgencyName(rtl::JsonMemberText(record, "sbjbjgDm")),
                                          rtl::JsonMemberText(record, "dwbh"),
                                          names.TypeName(rtl::JsonMemberText(record, "xzlx_dm")),
                                          rtl::JsonMemberText(record, "fkssqq"),
                                          rtl::JsonMemberText(record, "fkssqz"),
                                          names.PaymentTypeName(rtl::JsonMemberText(record, "jflx_dm")),
                                          std::to_string(MemberInt(record, "jfrs", 0)),
                                          NoticeAmount(record, "zggzze"),
                                          NoticeAmount(record, "dwjfjsze"),
                                          ZjxxRateText(record, "swjffl"),
                                          NoticeAmount(record, "dwjfje"),
                                          NoticeAmount(record, "grjfjsze"),
                                          ZjxxRateText(record, "grjffl"),
                                          NoticeAmount(record, "grjfje"),
                                          NoticeAmount(record, "znj"),
                                          NoticeAmount(record, "lx"),
                                          rtl::JsonMemberText(record, "jfxxscrq"),
                                          rtl::JsonMemberText(record, "zjyxrq"),
                                          ZjxxStateText(record),
                                          state == kZjxxFailed ? rtl::JsonMemberText(record, "sbyy") : "",
                                          state != 1 ? common::JoinCellLinks({"删除", "编辑"}) : ""};
  for (size_t col = 0; col < cells.size(); ++col) grid_->SetCells(static_cast<int>(col) + 1, row, cells[col]);
  // Testing for the box first keeps the tick of an unprocessed row that is redrawn. A failed row
  // that an edit made unprocessed gains an unticked box here.
  if (state == kZjxxUnprocessed && !grid_->HasCheckBox(0, row)) grid_->AddCheckBox(0, row, false);
  if (state != kZjxxUnprocessed && grid_->HasCheckBox(0, row)) grid_->RemoveCheckBox(0, row);
}

// Row 0 is the header, so row 1 is records_[0]. Null is returned for the header and for rows past
// the page's records. The pointer refers into records_ and is dead once Query or GotoPage replaces
// them.
nlohmann::json* TFrmZjxxlr::RecordOfRow(int row) {
  if (row < 1 || row > static_cast<int>(records_.size())) return nullptr;
  return &records_[static_cast<size_t>(row - 1)];
}

bool TFrmZjxxlr::PageHasUnprocessed() const {
  for (const auto& record : records_) {
    if (ZjxxState(record) == kZjxxUnprocessed) return true;
  }
  return false;
}

// Only the unprocessed rows carry a box: the header ticks those, and is ticked once all of them are.
void TFrmZjxxlr::SyncBoxes(int row, bool state) {
  const int count = static_cast<int>(records_.size());
  bool all = true;
  for (int r = 1; r <= count; ++r) {
    if (!grid_->HasCheckBox(0, r)) continue;
    if (row == 0) grid_->SetCheckBoxState(0, r, state);
    bool ticked = false;
    // Becomes false at the first unticked box: with boxes ticked, unticked, ticked the header ends
    // up unticked. The header's state is copied to a row above, before this test, so every box
    // still receives it.
    all = all && grid_->GetCheckBoxState(0, r, ticked) && ticked;
  }
  if (row != 0) grid_->SetCheckBoxState(0, 0, all);
}

// One ticked row is enough, and the loop stops there. The header box at row 0 is not counted.
void TFrmZjxxlr::UpdateSaveButton() {
  bool any = false;
  for (int row = 1; row <= static_cast<int>(records_.size()) && !any; ++row) {
    bool state = false;
    any = grid_->GetCheckBoxState(0, row, state) && state;
  }
  btnSave->SetEnabled(any);
}

void TFrmZjxxlr::GridClickCell(int row, int col, const std::string& link) {
  const nlohmann::json* record = RecordOfRow(row);
  // The method is public, so it checks the row, column, word and state again instead of relying on
  // the grid having shown a word.
  if (record == nullptr || col != kColLinks || link.empty() || ZjxxState(*record) == 1) return;
  RunGuarded("TFrmZjxxlr.GridClickCell", [&] {
    if (link == "删除") DeleteRecord(row);
    else if (link == "编辑") EditRecord(row);
  });
}

// Expects a row that has a record, as GridClickCell has checked; the result of RecordOfRow is not
// tested again.
void TFrmZjxxlr::DeleteRecord(int row) {
  auto ui = common::GetIUIService();
  if (!ui->AskYesNo("确定要删除该征集信息吗？", 0)) return;
  const int64_t id = MemberInt(*RecordOfRow(row), "id", -1);
  if (!GetIZjxxlrServiceIntf()->DeleteRecord(id)) return ui->ShowWarning("删除失败：" + ZjxxlrLastError(), 0);
  // Reloads from page 1 and drops the ticks on the page. It comes before the message, so the list
  // is already renewed when success is told.
  Query();
  ui->ShowInfo("删除成功。", 0);
}

void TFrmZjxxlr::EditRecord(int row) {
  // A reference into records_, which the dialog writes into. The row can thus be redrawn without a
  // new query, and the page and the other rows' ticks are kept.
  nlohmann::json& record = *RecordOfRow(row);
  // Must be read before the dialog opens, since saving there may change the state in this same
  // record.
  const int before = ZjxxState(record);
  if (!ShowZjxxDetailEdit(mapping_, record)) return;
  WriteRow(row, record);
  if (before == kZjxxFailed && ZjxxState(record) == kZjxxUnprocessed) {
    // The header box is unticked; it may be ticked again now that the page has a record to submit.
    grid_->SetCheckBoxState(0, 0, false);
  }
  // The redraw may have added or removed a box, so the button is worked out afresh.
  UpdateSaveButton();
}

}  // namespace velquor
