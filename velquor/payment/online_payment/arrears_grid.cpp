// The arrears grid of TFrmOnlinePayment: columns, merge keys and order, one check box (or radio button)
// per group of rows paid together, the selection with its summary, and the look of the rows.

#include <array>
#include <functional>
#include <utility>

#include "common/amount_text.h"
#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/key_order.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "rtl/format.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "vcl/controls/label.h"
#include "velquor/core/area_values.h"
#include "velquor/core/code_name_cache.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/view_look.h"
#include "velquor/payment/online_payment/arrears_line.h"
#include "velquor/payment/hj_confirm_dialog.h"
#include "velquor/payment/label_row.h"
#include "velquor/payment/online_payment/online_payment_view.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/payment_names.h"

namespace velquor {

namespace {

constexpr char kArrearsLayoutName[] = "view_fkjn182";
constexpr int kArrearsColQfje = 1;
constexpr int kArrearsColZnjje = 2;
constexpr int kArrearsColXzlx = 7;
constexpr int kArrearsColZsxm = 8;
constexpr int kArrearsColZspm = 9;
constexpr int kArrearsColCzlx = 15;
constexpr vcl::TColor kAlertBack = 15724798;
constexpr vcl::TColor kAlertText = 4281852;
constexpr vcl::TColor kInProcessText = 10066329;
// A title's position is its column number, so the kArrearsCol constants and the cell list in
// FillRow, which starts at column 1, have to move with it.
const std::array<common::TGridTitle, 16> kArrearsTitles = {{{40, ""},
                                                    {120, "应缴费款(元)"},
                                                    {120, "滞纳金金额(元)"},
                                                    {80, "状态"},
                                                    {120, "费款所属期起"},
                                                    {120, "费款所属期止"},
                                                    {110, "缴费期限"},
                                                    {180, "险种类型"},
                                                    {180, "征收项目"},
                                                    {180, "征收品目"},
                                                    {180, "主管税务机关"},
                                                    {180, "社保经办机构"},
                                                    {180, "单位编号"},
                                                    {150, "应征凭证序号"},
                                                    {150, "应征凭证明细序号"},
                                                    {80, "操作类型"}}};

std::string NewUuid() {
  std::string id;
  common::GetIBaseFuncs()->NewUniqueId(id);
  return id;
}

bool IsHj(const nlohmann::json& row) { return rtl::JsonMemberText(row, "czlxDm") == "HJ"; }
bool InProcess(const nlohmann::json& row) { return !rtl::JsonMemberText(row, "yblsh").empty(); }
bool Alerted(const nlohmann::json& row) { return MemberInt(row, "jkzt", 0) == 4 || MemberInt(row, "dyzt", 0) == 2; }

}  // namespace

// Builds the grid with its heading alone. radioMode_ and hjEnabled_ must be settled before the
// call, because the heading's check box and the width of the last column are decided here. The
// handlers take grid row r as arrears_[r - 1], so the two have to stay in the same order.
void TFrmOnlinePayment::CreateGrid() {
  grid_ = vcl::Create<grid::TAdvStringGrid>(this);
  grid_->SetName("grdArrears");
  common::InitGridStyle(*grid_, pnlGrid, 40, 10);
  grid_->SetColCount(static_cast<int>(kArrearsTitles.size()));
  grid_->SetRowCount(1);
  grid_->SetFixedRows(0);
  grid_->SetFixedCols(0);
  if (!radioMode_) grid_->AddCheckBox(kArrearsColCheck, 0, false);
  common::ApplyGridTitles(*grid_, kArrearsLayoutName, kArrearsTitles);
  // Width 0 hides a column but keeps the numbers of the others, so FillRow fills the hidden ones
  // too. The widths are set after ApplyGridTitles because the titles carry widths of their own.
  const bool typeColumn = rtl::SameText(AreaDifferValue("showXzlx"), "Y");
  grid_->SetColWidths(kArrearsColXzlx, typeColumn ? 180 : 0);
  grid_->SetColWidths(kArrearsColZsxm, typeColumn ? 0 : 180);
  grid_->SetColWidths(kArrearsColZspm, typeColumn ? 0 : 180);
  grid_->SetColWidths(kArrearsColCzlx, hjEnabled_ ? 80 : 0);
  grid_->SetCells(kArrearsColCheck, 0, "");
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    if (row == 0 || col == kArrearsColCheck) h = vcl::taCenter;
    else h = col == kArrearsColQfje || col == kArrearsColZnjje ? vcl::taRightJustify : vcl::taLeftJustify;
  };
  grid_->OnGetCellColor = [this](vcl::TObject*, int row, int col, grid::TGridDrawState, vcl::TBrush& brush,
                                 vcl::TFont& font) {
    if (row == 0) {
      brush.SetColor(kHouseHeaderColor);
      return;
    }
    // arrears_ is not const here, so indexing past its end would append null rows instead of
    // failing.
    if (row > static_cast<int>(arrears_.size())) return;
    const nlohmann::json& item = arrears_[static_cast<size_t>(row - 1)];
    // A late fee above zero colours its own cell only, while Alerted colours the whole row. Both
    // go before the grey of a row in process.
    const bool lateFee = col == kArrearsColZnjje && MemberAmount(item, "znjje") > common::Currency();
    if (Alerted(item) || lateFee) {
      brush.SetColor(kAlertBack);
      font.SetColor(kAlertText);
      return;
    }
    brush.SetColor(vcl::clWhite);
    font.SetColor(InProcess(item) ? kInProcessText : kHouseTextColor);
  };
  grid_->OnGetCellHint = [this](vcl::TObject*, int row, int, std::string& hint) {
    if (row < 1 || row > static_cast<int>(arrears_.size())) return;
    const nlohmann::json& item = arrears_[static_cast<size_t>(row - 1)];
    // The first matching state wins: a row with jkzt 4 and a filled yblsh shows kkfhmc, not the
    // text for a row in process.
    if (MemberInt(item, "jkzt", 0) == 4) hint = rtl::JsonMemberText(item, "kkfhmc");
    else if (MemberInt(item, "dyzt", 0) == 2) hint = "打印失败，未在打印成功队列里。";
    else if (InProcess(item)) hint = "处理中";
  };
  grid_->OnCanEditCell = [this](vcl::TObject*, int row, int col, bool& canEdit) {
    canEdit = col == kArrearsColCheck && grid_->RowCount() > 1 &&
              (row == 0 || (row <= static_cast<int>(arrears_.size()) && !InProcess(arrears_[row - 1])));
  };
  // The click events give the column before the row, the other way round from the handlers above.
  grid_->OnCheckBoxClick = [this](vcl::TObject*, int, int row, bool state) { CheckRow(row, state); };
  grid_->OnRadioClick = [this](vcl::TObject*, int, int row) { ClickRadio(row); };
}

void TFrmOnlinePayment::SaveColumnWidths() { common::SaveGridColumnWidths(*grid_, kArrearsLayoutName, kArrearsTitles); }

// Empties the grid, the selection and the summary but leaves arrears_ alone. A caller that
// replaces arrears_ clears first, because UpdateSummary and ConfirmHj index it by grid row without
// a bounds check.
void TFrmOnlinePayment::ClearGrid() {
  rtl::UpdateScope update(*grid_);
  // Merges are split while their rows still exist, before the row count drops. The base cell
  // stands for the whole merge, so the rows it covers are passed over.
  for (int row = grid_->RowCount() - 1; row >= 1; --row) {
    if (grid_->IsMergedCell(kArrearsColCheck, row) && grid_->IsBaseCell(kArrearsColCheck, row))
      grid_->SplitCells(kArrearsColCheck, row);
  }
  grid_->SetRowCount(1);
  grid_->SetFixedRows(0);
  if (grid_->HasCheckBox(kArrearsColCheck, 0)) grid_->SetCheckBoxState(kArrearsColCheck, 0, false);
  update.End();
  selectedRadioRow_ = -1;
  lblZs->SetCaption("0");
  lblYxsl->SetCaption("0");
  for (auto* label : {lblZje, lblZnj, lblHj}) label->SetCaption("0.00");
  btnljjk->SetEnabled(false);
  LayOutLabelRow(*lblZs->Parent());
}

// An office without an entry gives an empty text, which MergeText treats like "Y" in area "12" and
// as no annuity in area "42".
std::string TFrmOnlinePayment::AnnuityParam(const std::string& hsjg) const {
  return annuityParams_.contains(hsjg) ? rtl::JsonMemberText(annuityParams_, hsjg) : std::string();
}

// Makes the text that decides which rows share one box: equal texts are paid together. It also
// writes mergeText, and in some areas csz or isZynj, into row, so line and row must be the same
// record. With mergePayment_, office "11" and voucher "205" give "11205", whatever the period or
// insurance type.
std::string TFrmOnlinePayment::MergeText(const ArrearsLine& line, nlohmann::json& row) {
  const std::string& hsjg = line.taxOffice;
  std::string merge;
  if (mergePayment_) {
    merge = hsjg + line.voucher;
  } else if (!line.insuranceType.empty() && line.source == "01") {
    merge = hsjg + line.unit + line.agency + line.insuranceType + line.periodStart + line.periodEnd + line.source;
  } else {
    // A fresh id matches no other row, so this one stands alone.
    merge = NewUuid();
  }
  if (annuityOption_ && area_ == "12") {
    const bool no = AnnuityParam(hsjg) == "N";
    // Replaces the text made above: rows of offices set to "N" form one group across vouchers,
    // periods and offices.
    if (no) merge = "cszN";
    row["csz"] = no ? "N" : "Y";
  }
  if (annuityOption_ && area_ == "42") {
    // The suffix parts annuity rows from the rest of their voucher: "11205" and "11205_zynj" get
    // separate boxes. isZynj is written back as false where the office's parameter is not "Y",
    // even if the row came with true.
    const bool annuity = rtl::SameText(AnnuityParam(hsjg), "Y") && MemberFlag(row, "isZynj");
    row["isZynj"] = annuity;
    if (annuity) merge += "_zynj";
  }
  // Comes last so that it overrides the area rules: in radio mode an "HJ" row is chosen by itself.
  if (radioMode_ && hjEnabled_ && line.operation == "HJ") merge = NewUuid();
  row["mergeText"] = merge;
  return merge;
}

void TFrmOnlinePayment::FillRow(int row, const ArrearsLine& line, CodeNameCache& names) {
  const std::string& zsxm = line.levyItem;
  const std::string& zspm = line.levySubItem;
  const std::string& xzlx = line.insuranceType;
  const std::string& hsjg = line.taxOffice;
  const std::string& sbjbjg = line.agency;
  static const std::string deferrable = "可缓缴";
  static const std::string none;
  if (radioMode_) grid_->AddRadioButton(kArrearsColCheck, row, false);
  else grid_->AddCheckBox(kArrearsColCheck, row, false);
  const std::string fee = common::GroupedAmountText(TextAmount(line.fee));
  // These are pointers, not copies, so what Of returns must stay valid until the loop below has
  // run, also across later calls of Of. The letter keeps codes of different kinds apart in the
  // cache, and '\x1f' parts joined codes: "1" with "23" must not read as "12" with "3".
  const std::string* const cells[] = {
      &fee,
      &names.Of('a', line.lateFee,
                [&] { return common::GroupedAmountText(TextAmount(line.lateFee)); }),
      &names.Of('k', line.deductState, [&] { return DeductStatusName(line.deductState); }),
      &line.periodStart,
      &line.periodEnd,
      &line.dueDate,
      &names.Of('x', xzlx, [&] { return XzlxName(xzlx); }),
      &names.Of('m', zsxm, [&] { return LevyItemName(zsxm, "", 0); }),
      &names.Of('p', zsxm + '\x1f' + zspm, [&] { return LevyItemName(zsxm, zspm, 1); }),
      &names.Of('s', hsjg, [&] { return TaxOfficeName(hsjg); }),
      &names.Of('j', sbjbjg, [&] { return AgencyName(sbjbjg); }),
      &line.unit,
      &line.voucher,
      &line.voucherLine,
      line.operation == "HJ" ? &deferrable : &none};
  for (size_t col = 0; col < std::size(cells); ++col) grid_->SetCells(static_cast<int>(col) + 1, row, *cells[col]);
}

// The rows in the order the grid shows them: sorted by the keys of the selection mode, then the rows of
// one merge text brought together behind the first of them; the answer's rows are moved into that order
// once, and the lines stay where they are (grid row i + 1 shows lines[order[i]]).
std::vector<size_t> TFrmOnlinePayment::OrderArrears(const std::vector<ArrearsLine>& lines) {
  using Member = const std::string ArrearsLine::*;
  static const std::vector<Member> radioKeys = {&ArrearsLine::taxOffice, &ArrearsLine::periodStart,
                                                &ArrearsLine::periodEnd};
  static const std::vector<Member> checkKeys = {&ArrearsLine::voucher, &ArrearsLine::levyItem,
                                                &ArrearsLine::levySubItem, &ArrearsLine::voucherLine};
  const std::vector<Member>& members = radioMode_ ? radioKeys : checkKeys;
  std::vector<std::string> keys(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    // Voucher "100", item "10101", sub-item "05" and line "2" make the key "10010101052".
    for (Member member : members) keys[i] += lines[i].KeyText(member);
  }
  // sorted[i] is the index of the line that takes place i. The loop below fills keys again, now by
  // place, so that grouping starts from the sorted rows.
  const std::vector<size_t> sorted = common::CaselessExchangeOrder(keys, true);
  for (size_t i = 0; i < sorted.size(); ++i) {
    const std::string& merge = lines[sorted[i]].merge;
    // A merge text "null" groups with the empty ones, as the grouping of JSON rows reads it.
    keys[i] = rtl::SameText(merge, "null") ? std::string() : merge;
  }
  const std::vector<size_t> grouped = common::GroupOrder(keys);
  nlohmann::json ordered = nlohmann::json::array();
  ordered.get_ref<nlohmann::json::array_t&>().reserve(lines.size());
  std::vector<size_t> order;
  order.reserve(lines.size());
  // With sorted {2, 0, 1} and merge texts A, B, A at those places, grouped is {0, 2, 1} and order
  // becomes {2, 1, 0}. A place may occur only once, since a moved row leaves null behind in
  // arrears_.
  for (size_t place : grouped) {
    order.push_back(sorted[place]);
    ordered.push_back(std::move(arrears_[sorted[place]]));
  }
  arrears_ = std::move(ordered);
  return order;
}

void TFrmOnlinePayment::FillGrid() {
  common::TWaitHint hint("正在加载列表");
  // No click should reach the grid while its rows and arrears_ disagree. Reenable ends this on an
  // exception too, and only after the UpdateScope below is gone, as locals are destroyed in
  // reverse order.
  SetEnabled(false);
  struct Reenable {
    TFrmOnlinePayment& view;
    ~Reenable() { view.SetEnabled(true); }
  } reenable{*this};
  ClearGrid();
  std::vector<ArrearsLine> lines = ReadArrearsLines(arrears_);
  // lines[i] and arrears_[i] are the same record only until OrderArrears moves the JSON rows;
  // after that the lines are reached through order.
  for (size_t i = 0; i < lines.size(); ++i) lines[i].merge = MergeText(lines[i], arrears_[i]);
  const std::vector<size_t> order = OrderArrears(lines);
  lblZs->SetCaption(std::to_string(arrears_.size()));
  LayOutLabelRow(*lblZs->Parent());
  rtl::UpdateScope update(*grid_);
  grid_->SetRowCount(static_cast<int>(arrears_.size()) + 1);
  grid_->SetFixedRows(arrears_.empty() ? 0 : 1);
  CodeNameCache names;
  for (size_t i = 0; i < order.size(); ++i) FillRow(static_cast<int>(i) + 1, lines[order[i]], names);
  MergeGroups(lines, order);
}

// Finds runs of neighbouring rows with the same merge text, which works because OrderArrears has
// brought them together. For texts A, A, B, C, C it merges rows 1 to 2 and 4 to 5 and leaves row 3
// alone.
void TFrmOnlinePayment::MergeGroups(const std::vector<ArrearsLine>& lines, const std::vector<size_t>& order) {
  const int rows = static_cast<int>(order.size());
  auto merge = [&](int row) -> const std::string& { return lines[order[static_cast<size_t>(row) - 1]].merge; };
  int first = 1;
  while (first <= rows) {
    int last = first;
    while (last < rows && rtl::SameText(merge(last + 1), merge(first))) ++last;
    if (last > first) grid_->MergeCells(kArrearsColCheck, first, 1, last - first + 1);
    first = last + 1;
  }
}

// The last row of the merge that starts at row (row itself when it stands alone).
int TFrmOnlinePayment::MergeEnd(int row) const {
  if (!grid_->IsMergedCell(kArrearsColCheck, row)) return row;
  // Going through the base cell gives a covered row the same end as the top one. A base at row 4
  // with a span of 3 ends at 4 + 3 - 1 = 6.
  const grid::TGridCoord base = grid_->BaseCell(kArrearsColCheck, row);
  return base.Y + grid_->CellSpan(base.X, base.Y).Y - 1;
}

// Answers whether the selection may go ahead. Unticking, rows other than "HJ" and a cleared
// hjReminder_ pass without a question.
bool TFrmOnlinePayment::ConfirmHj(int row, bool turningOn) {
  if (!hjEnabled_ || !turningOn || !hjReminder_) return true;
  std::string text;
  if (row == 0) {
    // The heading stands for the whole list but asks one question: the search ends at the first
    // "HJ" row not yet ticked.
    for (int r = 1; r < grid_->RowCount() && text.empty(); ++r) {
      bool state = false;
      grid_->GetCheckBoxState(kArrearsColCheck, r, state);
      if (IsHj(arrears_[r - 1]) && !state) text = "所勾选的欠费信息存在可享受缓缴政策，于缴款期限之前缴费即可，是否确定继续缴费？";
    }
  } else if (IsHj(arrears_[row - 1])) {
    text = rtl::Format("所勾选的欠费信息可享受缓缴政策，于%s之前缴费即可，是否确定继续缴费？",
                       {rtl::JsonMemberText(arrears_[row - 1], "jkqx")});
  }
  if (text.empty()) return true;
  return ShowHjConfirm(text, hjReminder_);
}

void TFrmOnlinePayment::CheckRow(int row, bool state) {
  if (!ConfirmHj(row, state)) {
    // The box is already ticked when the event comes, so a refusal takes the tick back. The
    // summary still holds, as no row's selection has changed.
    if (grid_->HasCheckBox(kArrearsColCheck, row)) grid_->SetCheckBoxState(kArrearsColCheck, row, false);
    return;
  }
  common::SyncGridCheckBoxes(*grid_, kArrearsColCheck, row, state);
  UpdateSummary();
}

void TFrmOnlinePayment::ClickRadio(int row) {
  if (row == selectedRadioRow_) return;
  if (!ConfirmHj(row, true)) {
    grid_->SetRadioButtonState(kArrearsColCheck, row, false);
    // The earlier choice is not brought back: a refusal leaves no row chosen and the summary at
    // zero.
    selectedRadioRow_ = -1;
    UpdateSummary();
    return;
  }
  selectedRadioRow_ = row;
  UpdateSummary();
}

// Counts afresh from the boxes or the chosen radio row instead of adjusting old totals. It counts
// rows, not boxes: one tick on a merge of three adds three rows and their amounts.
void TFrmOnlinePayment::UpdateSummary() {
  int count = 0;
  common::Currency fees;
  common::Currency lateFees;
  const auto add = [&](int row) {
    ++count;
    fees = AddAmounts(fees, MemberAmount(arrears_[row - 1], "qfje"));
    lateFees = AddAmounts(lateFees, MemberAmount(arrears_[row - 1], "znjje"));
  };
  if (radioMode_) {
    if (selectedRadioRow_ > 0) {
      for (int r = selectedRadioRow_; r <= MergeEnd(selectedRadioRow_); ++r) add(r);
    }
  } else {
    for (int row = 1; row < grid_->RowCount(); ++row) {
      // Covered rows are added through their base row; taking them here as well would count them
      // twice.
      if (grid_->IsMergedCell(kArrearsColCheck, row) && !grid_->IsBaseCell(kArrearsColCheck, row)) continue;
      bool state = false;
      if (!grid_->GetCheckBoxState(kArrearsColCheck, row, state) || !state) continue;
      for (int r = row; r <= MergeEnd(row); ++r) add(r);
    }
  }
  btnljjk->SetEnabled(count > 0);
  lblYxsl->SetCaption(std::to_string(count));
  lblZje->SetCaption(common::GroupedAmountText(fees));
  lblZnj->SetCaption(common::GroupedAmountText(lateFees));
  lblHj->SetCaption(common::GroupedAmountText(AddAmounts(fees, lateFees)));
  LayOutLabelRow(*lblZs->Parent());
}

}  // namespace velquor
