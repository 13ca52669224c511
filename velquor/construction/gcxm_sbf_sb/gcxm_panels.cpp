// The panels of TFrm_GcxmSbfSB: the project's information, the grid of added amounts and delays (with
// the cell of an open added amount framed and editable as P allows) and the payment rows, sized to their
// rows inside the scroll box.

#include <array>

#include "common/amount_text.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/log.h"
#include "controls/brel_panel.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_member_text.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "vcl/controls/scroll_box.h"
#include "velquor/construction/gcxm_sbf_sb/gcxm_sbf_sb_view.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/payment_names.h"
#include "velquor/core/row_names.h"
#include "velquor/core/view_look.h"

namespace velquor {

namespace {

// Added to the rows and the caption row of a grid to give the height of the panel around it.
constexpr int kPanelExtra = 86;
// Index of "追加金额" in kPjTitles. Alignment, filling, editing and the frame all go by it, so it has
// to follow when the columns are reordered.
constexpr int kAmountCol = 2;
constexpr vcl::TColor kEditFrameColor = 13420228;
// The titles are applied and the widths saved under the same section names; the two uses must
// agree for a saved width to be found again.
constexpr char kPjSection[] = "FrmGcxmSbfSB_Pj2";
constexpr char kPaySection[] = "FrmGcxmSbfSB_Pay1";

// The position is the column number, and ShowGcxmGridPj writes its cells by number.
const std::array<common::TGridTitle, 6> kPjTitles{
    {{100, "序号"}, {280, "金额ID"}, {240, "追加金额"}, {160, "延期开始日期"}, {160, "延期终止日期"}, {160, "申报时间"}}};
// Same order as the cells array in ShowGcxmGridPay.
const std::array<common::TGridTitle, 11> kPayTitles{{{60, "序号"},
                                                     {160, "征收项目"},
                                                     {220, "征收品目"},
                                                     {160, "征收子目"},
                                                     {110, "费款所属期起"},
                                                     {110, "费款所属期止"},
                                                     {130, "缴费基数"},
                                                     {90, "缴费比例"},
                                                     {130, "应缴费额"},
                                                     {110, "减免费额"},
                                                     {160, "本期应补（退）费额"}}};

// A grid without data keeps one row below the captions, hidden by height 0. The row count is set
// before the fixed row, so that the caption row always has a row under it.
grid::TAdvStringGrid* NewGrid(vcl::TComponent* owner, controls::TBrelPanel* panel, const char* name, int columns) {
  auto* grid = vcl::Create<grid::TAdvStringGrid>(owner);
  grid->SetName(name);
  common::InitGridStyle(*grid, panel, kHouseGridRowHeight, 10);
  grid->SetColCount(columns);
  grid->SetFixedCols(0);
  grid->SetRowCount(2);
  grid->SetFixedRows(1);
  grid->SetRowHeights(1, 0);
  return grid;
}

void EmptyGrid(grid::TAdvStringGrid& grid) {
  grid.SetRowCount(2);
  grid.ClearRows(1, 1);
  grid.SetRowHeights(1, 0);
}

// Rows of the grid for n data rows, the first cleared when there are none.
void SizeGrid(grid::TAdvStringGrid& grid, int rows) {
  // Going back to the empty state first drops surplus rows and old texts. For 3 data rows the
  // count becomes 4, and each height is set again because row 1 was hidden.
  EmptyGrid(grid);
  if (rows == 0) return;
  grid.SetRowCount(rows + 1);
  grid.ClearRows(1, rows);
  for (int row = 1; row <= rows; ++row) grid.SetRowHeights(row, kHouseGridRowHeight);
}

// "yyyymmdd" as "yyyy-mm-dd"; a text with "-" as it is.
std::string ProjectDate(const std::string& text) {
  // "20260101" becomes "2026-01-01". A text shorter than eight characters is returned unchanged,
  // and anything after the eighth is dropped.
  if (text.find('-') != std::string::npos || text.size() < 8) return text;
  return text.substr(0, 4) + "-" + text.substr(4, 2) + "-" + text.substr(6, 2);
}

// Stands in where no project is loaded. Being a named object, it lets the conditionals below give
// a reference rather than a copy, so a list taken from it stays valid while the grid is filled.
const nlohmann::json kNoProject;

std::string PaymentAmountCell(const nlohmann::json& row, const char* key) {
  return common::GroupedAmountText(MemberAmount(row, key));
}

}  // namespace

// Creates the grid and ties its events to the project. Editing and framing ask the same
// CanEditAmount, so a cell is framed exactly when it can be edited.
void TFrm_GcxmSbfSB::InitGridPj() {
  gridPj_ = NewGrid(this, pnlPjGrid, "grdPj", static_cast<int>(kPjTitles.size()));
  common::ApplyGridTitles(*gridPj_, kPjSection, kPjTitles);
  gridPj_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = row == 0 || col == 0 ? vcl::taCenter : col == kAmountCol ? vcl::taRightJustify : vcl::taLeftJustify;
  };
  gridPj_->OnCanEditCell = [this](vcl::TObject*, int row, int col, bool& canEdit) {
    // Refused beforehand, so that a check that fails with an exception does not open the cell.
    canEdit = false;
    RunLogged("[TFrm_GcxmSbfSB.DoCanEditCell]", [&] { canEdit = CanEditAmount(row, col); });
  };
  gridPj_->OnGetEditorType = [](vcl::TObject*, int, int, grid::TEditorType& editor) { editor = grid::edMoney; };
  gridPj_->OnGetEditText = [](vcl::TObject*, int, int, std::string& value) {
    // The cell shows a grouped amount, but the editor starts without the commas: "1,234.50" is
    // edited as "1234.50".
    value = rtl::StringReplace(rtl::Trim(value), ",", "", rtl::ReplaceAll);
  };
  gridPj_->OnEditCellDone = [this](vcl::TObject*, int col, int row) {
    // The event gives the column first, AmountEditDone takes the row first.
    RunLogged("[TFrm_GcxmSbfSB.DoEditCellDone]", [&] { AmountEditDone(row, col); });
  };
  gridPj_->OnDrawCell = [this](vcl::TObject*, int col, int row, const vcl::TRect& rect, grid::TGridDrawState) {
    RunLogged("[TFrm_GcxmSbfSB.DoCustomCellDraw]", [&] {
      if (!CanEditAmount(row, col)) return;
      vcl::TCanvas& canvas = *gridPj_->Canvas();
      canvas.Pen().SetColor(kEditFrameColor);
      // Without a fill the frame leaves the amount already drawn in the cell visible.
      canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
      canvas.RoundRect(rect.Left + 3, rect.Top + 3, rect.Right - 3, rect.Bottom - 3, 4, 4);
    });
  };
}

void TFrm_GcxmSbfSB::InitGridPay() {
  gridPay_ = NewGrid(this, pnlPayGrid, "grdPay", static_cast<int>(kPayTitles.size()));
  common::ApplyGridTitles(*gridPay_, kPaySection, kPayTitles);
  gridPay_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    // From column 6, "缴费基数", on there are only amounts and the rate, which are set to the right.
    h = row == 0 || col == 0 ? vcl::taCenter : col >= 6 ? vcl::taRightJustify : vcl::taLeftJustify;
  };
}

void TFrm_GcxmSbfSB::FormDestroy(vcl::TObject*) {
  RunLogged("[TFrm_GcxmSbfSB.FormDestroy]", [this] {
    // A form can be destroyed before its grids were created, hence the null checks.
    if (gridPj_ != nullptr) common::SaveGridColumnWidths(*gridPj_, kPjSection, kPjTitles);
    if (gridPay_ != nullptr) common::SaveGridColumnWidths(*gridPay_, kPaySection, kPayTitles);
  });
}

// Draws the whole project again, each part guarded under its own name. The sizes come last,
// because they depend on the row counts that the two grids have just been given.
void TFrm_GcxmSbfSB::ShowProject(bool withAddDecision) {
  RunLogged("[TFrm_GcxmSbfSB.ShowGcxmMain]", [this] { ShowGcxmMain(); });
  RunLogged("[TFrm_GcxmSbfSB.ShowGcxmGridPj]", [&] { ShowGcxmGridPj(withAddDecision); });
  RunLogged("[TFrm_GcxmSbfSB.ShowGcxmGridPay]", [this] { ShowGcxmGridPay(); });
  RefreshPanelSizes();
}

void TFrm_GcxmSbfSB::ShowGcxmMain() {
  const nlohmann::json* project = Project();
  if (project == nullptr) return;
  edtXmId->SetText(rtl::JsonMemberText(*project, "gcxmId"));
  edtXmMC->SetText(rtl::JsonMemberText(*project, "gcxmMc"));
  edtHtBh->SetText(rtl::JsonMemberText(*project, "xmhtbh"));
  edtDwBh->SetText(rtl::JsonMemberText(*project, "dwbh"));
  edtKsrq->SetText(ProjectDate(rtl::JsonMemberText(*project, "xmksrq")));
  edtJgrq->SetText(ProjectDate(rtl::JsonMemberText(*project, "xmjsrq")));
  edtSbJbJg->SetText(AgencyName(rtl::JsonMemberText(*project, "sbjbjgDm")));
  edtXmDz->SetText(rtl::JsonMemberText(*project, "lxdz"));
  // Written in the same form that TakeCost compares with, so an edit that is only entered and left
  // counts as unchanged.
  edtXmZj->SetText(common::PlainAmountText(MemberAmount(*project, "gczzj")));
}

// Fills the grid with the delays first and the added amounts after them, and keeps what the other
// methods need to get from a row back to its entry. It has to run again after each insertion into
// jeList, as addedAmounts_ holds positions in that list.
void TFrm_GcxmSbfSB::ShowGcxmGridPj(bool withAddDecision) {
  // The old state is dropped before anything is read, so that without a project no entry of the
  // previous one stays open.
  open_ = GcxmOpenEntries();
  addedAmounts_.clear();
  nlohmann::json* project = Project();
  delays_ = project != nullptr ? ProjectList(*project, "yqList") : nlohmann::json::array();
  const nlohmann::json& amounts = ProjectList(project != nullptr ? *project : kNoProject, "jeList");
  for (size_t i = 0; i < amounts.size(); ++i) {
    if (rtl::JsonMemberText(amounts[i], "djlx") == kAddedAmountKind) addedAmounts_.push_back(i);
  }
  // With 1 delay and 2 added amounts there are 3 rows: row 1 the delay, rows 2 and 3 the amounts.
  // RefreshPanelSizes uses this count for the panel's height.
  amountRows_ = static_cast<int>(delays_.size() + addedAmounts_.size());
  SizeGrid(*gridPj_, amountRows_);
  int row = 1;
  for (const auto& delay : delays_) {
    // Columns 1 and 2 stay empty for a delay; SizeGrid has cleared them.
    gridPj_->SetCells(0, row, std::to_string(row));
    gridPj_->SetCells(3, row, rtl::JsonMemberText(delay, "yqksrq"));
    gridPj_->SetCells(4, row, rtl::JsonMemberText(delay, "yqzzrq"));
    gridPj_->SetCells(5, row++, rtl::JsonMemberText(delay, "sbrq"));
  }
  for (size_t index : addedAmounts_) {
    const nlohmann::json& entry = amounts[index];
    const std::string zjje = rtl::JsonMemberText(entry, "zjje");
    gridPj_->SetCells(0, row, std::to_string(row));
    gridPj_->SetCells(1, row, rtl::JsonMemberText(entry, "zjjeId"));
    // "-1" is shown as an empty cell, not as a negative amount.
    gridPj_->SetCells(kAmountCol, row, zjje == "-1" ? "" : PaymentAmountCell(entry, "zjje"));
    gridPj_->SetCells(5, row++, rtl::JsonMemberText(entry, "sbrq"));
  }
  if (project != nullptr) open_ = ReadOpenEntries(*project);
  // Decided only when the caller asks for it, so that adding an entry does not change the button.
  // The calculate button below follows the open entries every time.
  if (withAddDecision) btnAdd->SetVisible(OffersAddedAmount(open_, mode_));
  btnCalc->SetEnabled(open_.canCalculate);
  // In a mode that does not collect the cost, the edit's read-only state is left as it was set
  // elsewhere.
  if (CollectsCost(mode_)) edtXmZj->SetReadOnly(!open_.openCostEntry);
}

void TFrm_GcxmSbfSB::ShowGcxmGridPay() {
  nlohmann::json* project = Project();
  const nlohmann::json& rows = ProjectList(project != nullptr ? *project : kNoProject, "ysbxxlist");
  SizeGrid(*gridPay_, static_cast<int>(rows.size()));
  // Also protects the lines below: rows can only come from a loaded project, so project is not
  // null after this.
  if (rows.empty()) return;
  HdsbRowNames names;
  // The names come from the project's codes, not from the payment rows, so one lookup serves all
  // rows.
  const auto& levy = names.LevyNames(rtl::JsonMemberText(*project, "zsxmDm"), rtl::JsonMemberText(*project, "zspmDm"),
                                     rtl::JsonMemberText(*project, "zszmDm"));
  for (size_t i = 0; i < rows.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    const nlohmann::json& payment = rows[i];
    double rate = 0;
    if (!rtl::TryStrToFloat(rtl::Trim(rtl::JsonMemberText(payment, "jfbl")), rate)) rate = 0;
    // The order must follow kPayTitles, since each text goes into the column of its index.
    const std::array<std::string, 11> cells{std::to_string(row),
                                            levy[0],
                                            levy[1],
                                            levy[2],
                                            rtl::JsonMemberText(payment, "fkssqq"),
                                            rtl::JsonMemberText(payment, "fkssqz"),
                                            PaymentAmountCell(payment, "jfjs"),
                                            names.RateOf(rate),
                                            PaymentAmountCell(payment, "yjfe"),
                                            PaymentAmountCell(payment, "jmje"),
                                            PaymentAmountCell(payment, "ybtfe")};
    for (size_t col = 0; col < cells.size(); ++col) gridPay_->SetCells(static_cast<int>(col), row, cells[col]);
  }
}

void TFrm_GcxmSbfSB::RefreshPanelSizes() {
  RunLogged("[TFrm_GcxmSbfSB.refreshUIScroll]", [this] {
    const int titleHeight = gridPj_->RowHeights(0);
    // Set before the payment panel, whose height is worked out from what this one leaves. With 3
    // rows it is three row heights, the caption row and 86.
    pnlPj->SetHeight(kHouseGridRowHeight * amountRows_ + titleHeight + kPanelExtra);
    // An empty payment grid still has its hidden row, so the panel keeps room for one.
    const int payRows = static_cast<int>(gridPay_->RowCount()) - 1;
    const int wanted = kHouseGridRowHeight * payRows + gridPay_->RowHeights(0) + kPanelExtra;
    const int remaining = scrlMain->ClientHeight() - pnlPjInfo->Height() - pnlPj->Height();
    // The payment panel fills the rest of the scroll box. When its rows need more than that, it
    // grows beyond the visible part instead of cutting them off.
    pnlPay->SetHeight(std::max(wanted, remaining));
  });
}

// Finds the jeList entry behind a grid row, or nullptr. With 2 delays, row 3 gives index 3 - 1 - 2
// = 0, the first added amount; row 2 gives -1 and the caption row -3, both no entry. The pointer
// leads into the array, so it must not be kept across an insertion.
nlohmann::json* TFrm_GcxmSbfSB::AddedAmountOfRow(int row) {
  nlohmann::json* project = Project();
  const int index = row - 1 - static_cast<int>(delays_.size());
  if (project == nullptr || index < 0 || index >= static_cast<int>(addedAmounts_.size())) return nullptr;
  nlohmann::json& amounts = (*project)["jeList"];
  // The kept position is checked against the list as it is now, which may have changed since the
  // grid was filled.
  return amounts.is_array() && addedAmounts_[index] < amounts.size() ? &amounts[addedAmounts_[index]] : nullptr;
}

// Asked for each cell that is drawn, so the plain conditions come before the lookup in the
// project. Only an entry without sbrq can be edited; one that carries a time stays fixed even
// while another is open.
bool TFrm_GcxmSbfSB::CanEditAmount(int row, int col) {
  if (col != kAmountCol || !open_.openAddedAmount || !CollectsAddedAmounts(mode_)) return false;
  const nlohmann::json* entry = AddedAmountOfRow(row);
  return entry != nullptr && rtl::JsonMemberText(*entry, "sbrq").empty();
}

}  // namespace velquor
