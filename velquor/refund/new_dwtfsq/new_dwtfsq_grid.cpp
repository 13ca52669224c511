// The grid of the new-application dialog: one per dialog, of the mode's way, with its column table.

#include "common/grid_look.h"
#include "grid/adv_string_grid.h"
#include "vcl/controls/panel.h"
#include "vcl/graphics/color.h"
#include "velquor/core/view_look.h"
#include "velquor/refund/new_dwtfsq/new_dwtfsq_dialog.h"

namespace velquor {

namespace {

constexpr int kNewRefundRowHeight = 36;
// Fills every data cell of a receipt line whose "valid" member is not true; other data rows stay
// white.
constexpr int kInvalidReceiptColor = 15724787;

// Column positions are a contract here: the amount columns (9 and 11) are picked by index, and the
// cells of a line are written from column 1 on. Column 0 has no title text because it holds the
// tick-all box.
const std::vector<common::TGridTitle> kReceiptTitles = {
    {40, ""},          {120, "税票号码"}, {120, "征收项目"}, {120, "征收品目"},   {120, "征收子目"},
    {120, "险种类型"}, {120, "应征凭证种类"}, {120, "缴费类型"}, {120, "费款所属期"}, {120, "实缴金额"},
    {120, "缴款日期"}, {120, "退费金额"}, {120, "社保经办机构"}, {120, "主管税务机关"}, {120, "单位编号"}};

const std::vector<common::TGridTitle> kApplicationEmployeeTitles = {
    {60, "序号"},           {120, "姓名"},           {120, "证件类型"},       {120, "证件号码"},
    {120, "征收项目"},      {120, "征收品目"},       {120, "征收子目"},       {120, "险种类型"},
    {120, "缴费类型"},      {120, "费款所属期"},     {120, "应缴金额"},       {120, "退（抵）费金额"},
    {120, "调整前缴费基数"}, {120, "调整后缴费基数"}, {120, "调整前费率"},     {120, "调整后费率"},
    {120, "人员编号"},      {120, "社保经办机构"},   {120, "主管税务机关"},   {120, "单位编号"},
    {120, "税票号码"},      {120, "退抵申请理由"},   {120, "核验状态"}};

const std::vector<common::TGridTitle> kOffsetTitles = {
    {60, "序号"},       {120, "社保经办机构"}, {120, "单位编号"},   {120, "征收项目"},
    {120, "征收品目"},  {120, "征收子目"},     {120, "费款所属期起"}, {120, "费款所属期止"},
    {120, "税款种类"},  {120, "可抵缴金额"},   {120, "申请退费金额"}};

bool IsReceiptMode(int32_t mode) { return mode == static_cast<int32_t>(NewRefundMode::kByReceipt); }
bool IsEmployeeMode(int32_t mode) { return mode == static_cast<int32_t>(NewRefundMode::kByEmployee); }

// Says which columns are right-aligned, by position in the three title tables. Moving a column
// there means changing these numbers too: in the employee table 10 to 15 run from the amounts
// through the bases and rates, in the offset table 9 and 10 are the two amounts.
bool IsApplicationAmountColumn(int32_t mode, int col) {
  if (IsReceiptMode(mode)) return col == 9 || col == 11;
  if (IsEmployeeMode(mode)) return col >= 10 && col <= 15;
  return col == 9 || col == 10;
}

}  // namespace

// A mode that is neither receipt nor employee falls through to the offset view, here and in
// NewRefundGridTitles, so section and titles belong together for each mode.
const char* NewRefundGridSection(int32_t mode) {
  if (IsReceiptMode(mode)) return "view_sptf_grid_180";
  if (IsEmployeeMode(mode)) return "view_zgmxtf_grid_180";
  return "view_dzt_grid_190";
}

std::vector<common::TGridTitle> NewRefundGridTitles(int32_t mode) {
  if (IsReceiptMode(mode)) return kReceiptTitles;
  if (IsEmployeeMode(mode)) return kApplicationEmployeeTitles;
  return kOffsetTitles;
}

// Depends on mode_ being set already, because the title table, the column count and the tick-all
// box are chosen from it once.
void TfrmNewDwtfsq::CreateGrid(vcl::TPanel* panel) {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdWay");
  common::InitGridStyle(*grid_, panel, kNewRefundRowHeight, 9);
  grid::TGridOptions options = grid_->Options();
  grid_->SetOptions(options.Exclude(grid::goRowSelect));
  const std::vector<common::TGridTitle> titles = NewRefundGridTitles(mode_);
  grid_->SetColCount(static_cast<int>(titles.size()));
  grid_->SetRowCount(2);
  grid_->SetFixedRows(1);
  grid_->SetFixedCols(0);
  // An empty grid is the title row plus one data row of height 0, so the user sees titles only.
  // ClearGrid goes back to this same state.
  grid_->SetRowHeights(1, 0);
  if (IsReceiptMode(mode_)) grid_->AddCheckBox(0, 0, false);
  common::ApplyGridTitles(*grid_, NewRefundGridSection(mode_), titles);
  SetUpCellEvents();
}

void TfrmNewDwtfsq::SetUpCellEvents() {
  const int32_t mode = mode_;
  // The mode is copied into this handler, while the other handlers read mode_ through the dialog
  // at the time of the call.
  grid_->OnGetAlignment = [mode](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    if (row == 0 || col == 0) h = vcl::taCenter;
    else if (IsApplicationAmountColumn(mode, col)) h = vcl::taRightJustify;
    else h = vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [this](vcl::TObject*, int row, int, grid::TGridDrawState, vcl::TBrush& brush, vcl::TFont&) {
    if (row == 0) {
      brush.SetColor(kHouseHeaderColor);
      return;
    }
    // Grid row 1 shows shownReceipts_[0], hence row - 1. The size check is needed because the
    // empty grid still has its hidden row 1 with no line behind it. A line without "valid" reads
    // as null, which is not true, so it is coloured as invalid.
    const bool invalid = IsReceiptMode(mode_) && row - 1 < static_cast<int>(shownReceipts_.size()) &&
                         shownReceipts_[row - 1].is_object() &&
                         shownReceipts_[row - 1].value("valid", nlohmann::json()) != true;
    brush.SetColor(invalid ? kInvalidReceiptColor : vcl::clWhite);
  };
  grid_->OnCanEditCell = [this](vcl::TObject*, int, int col, bool& canEdit) {
    // Only the tick boxes can be edited, and only once a search has brought lines.
    canEdit = IsReceiptMode(mode_) && col == 0 && !wayItems_.empty();
  };
  // Here the column comes before the row, the reverse of the handlers above.
  grid_->OnCheckBoxClick = [this](vcl::TObject*, int col, int row, bool state) {
    if (IsReceiptMode(mode_)) ReceiptCheckBoxClick(col, row, state);
  };
}

void TfrmNewDwtfsq::ClearGrid() {
  if (grid_ == nullptr) return;
  // Merged boxes are split before the row count shrinks, so that no span set up by
  // MergeReceiptCheckBoxes outlives its rows. Only the base cell of a span is split, once for the
  // whole span.
  for (int row = grid_->RowCount() - 1; row >= 1; --row) {
    if (grid_->IsMergedCell(0, row) && grid_->IsBaseCell(0, row)) grid_->SplitCells(0, row);
  }
  grid_->SetRowCount(2);
  grid_->ClearRows(1, 1);
  grid_->SetRowHeights(1, 0);
  // The title row is not cleared with the data rows, so its tick has to be taken back separately.
  if (IsReceiptMode(mode_)) grid_->SetCheckBoxState(0, 0, false);
}

}  // namespace velquor
