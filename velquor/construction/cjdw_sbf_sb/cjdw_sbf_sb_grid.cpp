// The due items' grid of TFrmCjdwSbfSb: 18 columns, a check box per row (rows of one "mergeText" share a
// merged box), names for the codes, and the declare button enabled exactly while a row is ticked.

#include <cmath>

#include "common/amount_text.h"
#include "common/grid_look.h"
#include "common/log.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_member_text.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "velquor/construction/cjdw_sbf_sb/cjdw_sbf_sb_view.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/row_names.h"
#include "velquor/core/view_look.h"
#include "velquor/widgets/item_view_parts.h"

namespace velquor {

namespace {

// FormDestroy in the view saves the column widths under this same text, spelled out there, so the
// two must change together.
constexpr char kDueItemWidthsSection[] = "FrmCjdwSbfSb_102";
// Positions in the order of CjdwDueColumnTitles. Columns without a name here are reached by
// counting on from a named one: 3 to 7 from kDueColDwsbbm, 12 and 13 from kDueColZsxm, 15 to 17
// from kDueColSjly. Moving a title therefore means checking these runs too.
enum : int {
  kDueColDwsbbm = 2,
  kDueColJfjs = 8,
  kDueColJfbl = 9,
  kDueColYjfe = 10,
  kDueColZsxm = 11,
  kDueColSjly = 14
};

// The member read as a number; 0 when it is none (or not finite).
double ItemNumber(const nlohmann::json& item, const char* key) {
  // The finite test is separate from the parse, so that an infinity or NaN never reaches the
  // amount and rate texts.
  double value = 0;
  if (!rtl::TryStrToFloat(rtl::Trim(rtl::JsonMemberText(item, key)), value) || !std::isfinite(value)) return 0;
  return value;
}

// The item's own name wins unless it is blank, and is returned untrimmed. The caller has already
// looked up codeName by then, even when it goes unused.
std::string ItemNameOr(const nlohmann::json& item, const char* nameKey, const std::string& codeName) {
  const std::string name = rtl::JsonMemberText(item, nameKey);
  return rtl::Trim(name).empty() ? codeName : name;
}

// Writes columns 1 to 17 of one grid row. Row 0 holds the titles, so the row number doubles as the
// serial number shown. Column 0 is left to the check box that ShowItems sets.
void WriteDueItemRow(grid::TAdvStringGrid& grid, int row, const nlohmann::json& item, HdsbRowNames& names) {
  grid.SetCells(1, row, std::to_string(row));
  int col = kDueColDwsbbm;
  // The order of the keys is the order of the columns: six texts from column 2 fill up to 7, just
  // before kDueColJfjs at 8.
  for (const char* key : {"dwsbbm", "gcxmId", "zjtzlsh", "zjyxrq", "fkssqq", "fkssqz"}) {
    grid.SetCells(col++, row, rtl::JsonMemberText(item, key));
  }
  grid.SetCells(kDueColJfjs, row, common::GroupedAmountText(ItemNumber(item, "jfjs")));
  grid.SetCells(kDueColJfbl, row, names.RateOf(ItemNumber(item, "jfbl")));
  grid.SetCells(kDueColYjfe, row, common::GroupedAmountText(ItemNumber(item, "yjfe")));
  // The three codes are looked up together; levels 0 to 2 of the answer land in columns 11 to 13.
  const auto& levy =
      names.LevyNames(rtl::JsonMemberText(item, "zsxmDm"), rtl::JsonMemberText(item, "zspmDm"), rtl::JsonMemberText(item, "zszmDm"));
  for (int level = 0; level < 3; ++level) grid.SetCells(kDueColZsxm + level, row, levy[level]);
  grid.SetCells(kDueColSjly, row, DataSourceName(rtl::JsonMemberText(item, "sjly")));
  grid.SetCells(kDueColSjly + 1, row, names.PaymentTypeName(rtl::JsonMemberText(item, "jhsx")));
  grid.SetCells(kDueColSjly + 2, row, ItemNameOr(item, "zgswjgMc", names.TaxOfficeName(rtl::JsonMemberText(item, "zgswjgDm"))));
  grid.SetCells(kDueColSjly + 3, row, ItemNameOr(item, "sbjbjgMc", names.AgencyName(rtl::JsonMemberText(item, "sbjbjgDm"))));
}

}  // namespace

const std::array<common::TGridTitle, kCjdwDueColumnCount>& CjdwDueColumnTitles() {
  // Width and title of each column, by position. A nineteenth entry would not compile, but a
  // missing one would only leave the last column without a title.
  static const std::array<common::TGridTitle, kCjdwDueColumnCount> titles{{
      {40, ""}, {50, "序号"}, {120, "单位编号"}, {150, "工程项目编号"}, {190, "征集通知流水号"},
      {120, "征集有效日期"}, {110, "费款所属期起"}, {110, "费款所属期止"}, {120, "缴费基数（元）"}, {70, "费率"},
      {120, "应缴费额（元）"}, {150, "征收项目"}, {150, "征收品目"}, {150, "征收子目"}, {90, "数据来源"},
      {90, "缴费类型"}, {180, "主管税务机关"}, {180, "社保经办机构"},
  }};
  return titles;
}

void TFrmCjdwSbfSb::CreateGrid() {
  grid_ = CreateItemGrid(this, pnlGrid, "grdYsbxx", kCjdwDueColumnCount);
  common::ApplyGridTitles(*grid_, kDueItemWidthsSection, CjdwDueColumnTitles());
  grid_->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    // The title row is tested first, so the headings over the right-aligned amounts (columns 8 to
    // 10) are centred as well.
    if (row == 0 || col <= 1) h = vcl::taCenter;
    else if (col >= kDueColJfjs && col <= kDueColYjfe) h = vcl::taRightJustify;
    else h = vcl::taLeftJustify;
  };
  // Only the check box column can be edited, and only while there are items to tick.
  grid_->OnCanEditCell = [this](vcl::TObject*, int, int col, bool& canEdit) { canEdit = col == 0 && !items_.empty(); };
  grid_->OnCheckBoxClick = [this](vcl::TObject*, int, int row, bool state) { CheckBoxChanged(row, state); };
}

// Rebuilds the grid from items_, so callers set items_ first. Every box starts unticked, which is
// why the declare button is disabled here and stays so until CheckBoxChanged finds a tick.
void TFrmCjdwSbfSb::ShowItems() {
  rtl::UpdateScope update(*grid_);
  ClearItemGrid(*grid_);
  btnTjsb->SetEnabled(false);
  const int count = static_cast<int>(items_.size());
  if (count > 0) {
    // One row more than the items, for the titles.
    grid_->SetRowCount(count + 1);
    grid_->ClearRows(1, count);
    HdsbRowNames names;
    for (int row = 1; row <= count; ++row) {
      grid_->SetRowHeights(row, kHouseGridRowHeight);
      SetRowCheckBox(*grid_, 0, row, false);
      WriteDueItemRow(*grid_, row, items_[row - 1], names);
    }
    MergeGroups();
  }
}

// Merges the boxes of neighbouring items only. With the texts A, A, B, A the first two items share
// the box of grid rows 1 and 2, while B and the last A keep their own.
void TFrmCjdwSbfSb::MergeGroups() {
  const int count = static_cast<int>(items_.size());
  for (int first = 0; first < count;) {
    const std::string group = rtl::JsonMemberText(items_[first], "mergeText");
    int next = first + 1;
    while (next < count && rtl::SameText(rtl::JsonMemberText(items_[next], "mergeText"), group)) ++next;
    if (next - first > 1) grid_->MergeCells(0, first + 1, 1, next - first);
    first = next;
  }
}

void TFrmCjdwSbfSb::CheckBoxChanged(int row, bool checked) {
  if (items_.empty()) return;
  // The boxes are brought into line before the ticks are counted, because TickedPositions reads
  // them back from the grid.
  common::SyncGridCheckBoxes(*grid_, 0, row, checked);
  btnTjsb->SetEnabled(!TickedPositions().empty());
}

// The grid's boxes are the only record of what is ticked. The positions come out ascending and
// index items_, so they hold only until items_ is replaced.
std::vector<size_t> TFrmCjdwSbfSb::TickedPositions() const {
  std::vector<size_t> ticked;
  for (size_t i = 0; i < items_.size(); ++i) {
    bool state = false;
    if (grid_->GetCheckBoxState(0, static_cast<int>(i) + 1, state) && state) ticked.push_back(i);
  }
  return ticked;
}

}  // namespace velquor
