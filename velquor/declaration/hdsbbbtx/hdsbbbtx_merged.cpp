// The merged grid of the assessed declaration view: one row group per unit, period and levy notice, with
// a block of columns per insurance type, compact (one column a type) or detailed (five).

#include <algorithm>
#include <set>
#include <vector>

#include "common/amount_text.h"
#include "common/common_utils.h"
#include "common/log.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_member_text.h"
#include "rtl/update_scope.h"
#include "velquor/core/code_texts.h"
#include "velquor/declaration/hdsbbbtx/hdsb_grid_pictures.h"
#include "velquor/declaration/hdsbbbtx/hdsbbbtx_view.h"
#include "velquor/declaration/merged_columns.h"
#include "velquor/core/row_names.h"

namespace velquor {

namespace {

// Draws the merged JSON as a grid and finds the way back from grid rows to declaration items.
// ShowMxDataByHzl redraws everything: it undoes old merges, puts the row objects in order, writes
// the header and the row groups, and joins the check boxes. While drawing it stores each row
// object's first grid row as "startrow" and records the cells that stand for detail groups in
// detailCells_. MergedItemsOfRows and DetailCellAt depend on these, so they fit only the last
// drawing. The column plan comes from MergedLayout, where Tag 0 of btnExpandMx means the detailed
// form.
constexpr int kMergedHeaderRows = 2;
constexpr char kMergedNoValue[] = "--";

struct MergedTitle {
  const char* caption;
  int width;
};

// The index is the grid column, so the order must match the kCol constants. WriteMergedHeader sets
// some of these widths to 0 afterwards.
constexpr MergedTitle kLeadTitles[kMergedLeadColumns] = {
    {"", 40},           {"序号", 50},         {"单位编号", 160},     {"征集通知流水号", 160},
    {"征集有效日期", 140}, {"费款所属期起", 120}, {"费款所属期止", 120}, {"应缴费额合计(元)", 180}};
constexpr MergedTitle kCompactTypeTitle = {"应缴费额(元)", 180};
// The index is the offset within a type's block and must match the kType constants used when cells
// are written.
constexpr MergedTitle kDetailedTypeTitles[kTypeColumnsDetailed] = {
    {"缴费基数合计", 130}, {"缴费人数", 85}, {"费率", 110}, {"应缴费额(元)", 150}, {"小计", 120}};
constexpr MergedTitle kTrailingTitles[kMergedTrailingColumns] = {
    {"数据来源", 160}, {"缴费类型", 160}, {"主管税务机关", 180}, {"社保经办机构", 180}};

// Members of the merged JSON, read leniently like rtl::JsonStringMember: a number of another type 0.
double MergedNumber(const nlohmann::json& object, const char* key) {
  auto found = object.find(key);
  return found != object.end() && found->is_number() ? found->get<double>() : 0;
}

bool MergedFlag(const nlohmann::json& object, const char* key) {
  auto found = object.find(key);
  return found != object.end() && found->is_boolean() && found->get<bool>();
}

// A missing or wrong member gives a shared empty array, so callers can loop without checks.
// Otherwise the result refers into the object itself, which must outlive it and stay unchanged
// meanwhile.
const nlohmann::json& ArrayOf(const nlohmann::json& object, const char* key) {
  static const nlohmann::json kEmpty = nlohmann::json::array();
  if (!object.is_object()) return kEmpty;
  auto found = object.find(key);
  return found != object.end() && found->is_array() ? *found : kEmpty;
}

std::string MergedAmountText(const nlohmann::json& object, const char* key) {
  return common::GroupedAmountText(MergedNumber(object, key));
}

// The grid rows a row object takes in the detailed form: its "rows", and never fewer than any of its
// types has detail groups, so no detail group is written over the next row object.
int DetailedRows(const nlohmann::json& row) {
  // With "rows" 2 and types of 3 and 1 detail groups the result is 3; with "rows" 5 it is 5. A row
  // without types or "rows" still takes 1.
  size_t rows = 1;
  for (const nlohmann::json& type : ArrayOf(row, "xzlxgroup")) rows = std::max(rows, ArrayOf(type, "mxgroup").size());
  const double given = MergedNumber(row, "rows");
  // The cap keeps the conversion to int in range for absurdly large input.
  return given > static_cast<double>(rows) ? static_cast<int>(std::min(given, 1e6)) : static_cast<int>(rows);
}

// Gives -1 for a type without a column block; WriteMergedRow then leaves that type out.
int TypeIndex(const nlohmann::json& collist, const std::string& xzlxdm) {
  for (size_t i = 0; i < collist.size(); ++i) {
    if (collist[i].is_object() && rtl::JsonStringMember(collist[i], "xzlxdm") == xzlxdm) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

// Worked out anew on each call, so a change of merged_ or of the Tag must be followed by a redraw,
// or the column numbers no longer fit the grid.
MergedColumns TfrmHdsbbbtx::MergedLayout() const {
  return {static_cast<int>(ArrayOf(merged_, "collist").size()), btnExpandMx->Tag() == 0};
}

int TfrmHdsbbbtx::FirstDataRow() const { return mergedDisplay_ ? kMergedHeaderRows : 1; }

vcl::TAlignment TfrmHdsbbbtx::MergedAlignment(int row, int col) const {
  const MergedColumns columns = MergedLayout();
  if (row < kMergedHeaderRows || col == kColCheck || col == kColXh) return vcl::taCenter;
  // In the detailed form the number of persons and the rate are centred and the other type columns
  // go right. In the compact form a type has only its amount, aligned right like the total in the
  // last lead column.
  if (columns.detailed && columns.IsTypeColumn(col)) {
    const int place = columns.TypeColumn(col);
    return place == kTypeZrs || place == kTypeFl ? vcl::taCenter : vcl::taRightJustify;
  }
  return col == kMergedLeadColumns - 1 || columns.IsTypeColumn(col) ? vcl::taRightJustify : vcl::taLeftJustify;
}

// Undoes every merge so that either layout starts from plain cells.
void TfrmHdsbbbtx::SplitAllCells() {
  for (int row = 0; row < grid_->RowCount(); ++row) {
    for (int col = 0; col < grid_->ColCount(); ++col) {
      // Splitting at the base cell frees the whole block, so its other cells are passed over.
      if (grid_->IsMergedCell(col, row) && grid_->IsBaseCell(col, row)) grid_->SplitCells(col, row);
    }
  }
}

void TfrmHdsbbbtx::ShowMxDataByHzl() {
  rtl::UpdateScope update(*grid_);
  try {
    SplitAllCells();
    grid_->Clear();
    detailCells_.clear();
    detailCells_.reserve(Items() != nullptr ? static_cast<size_t>(Items()->GetCount()) : 0);
    // Entries that are not objects are dropped from this copy, which later replaces "rowlist".
    // Index k here therefore stays the index in "rowlist", as the recorded detail cells need.
    nlohmann::json rows = nlohmann::json::array();
    for (const nlohmann::json& row : ArrayOf(merged_, "rowlist")) {
      if (row.is_object()) rows.push_back(row);
    }
    // Row objects with the same MergeText must end up next to each other, because
    // MergeGroupCheckBoxes joins only neighbouring rows.
    common::TCommonUtils::GroupJsonArray(rows, {"swjgdm"});
    common::TCommonUtils::GroupJsonArray(rows, {"swjgdm", "MergeText"});
    const MergedColumns columns = MergedLayout();
    int gridRows = 0;
    // Row objects that take 3, 1 and 2 rows give 6 grid rows, 8 with the header, and start at rows
    // 2, 5 and 6.
    for (const nlohmann::json& row : rows) gridRows += columns.detailed ? DetailedRows(row) : 1;
    grid_->SetColCount(columns.Count());
    grid_->SetRowCount(kMergedHeaderRows + std::max(gridRows, 1));
    grid_->SetFixedRows(gridRows > 0 ? kMergedHeaderRows : 1);
    // Restores row 2 too, which an earlier empty result has set to height 0.
    for (int row = 0; row < grid_->RowCount(); ++row) grid_->SetRowHeights(row, grid_->DefaultRowHeight());
    WriteMergedHeader(columns);
    int start = kMergedHeaderRows;
    HdsbRowNames names;
    for (size_t k = 0; k < rows.size(); ++k) {
      nlohmann::json& row = rows[k];
      // Stored in the JSON so that MergedItemsOfRows can match grid rows to row objects later.
      row["startrow"] = start;
      const int span = columns.detailed ? DetailedRows(row) : 1;
      WriteMergedRow(columns, row, static_cast<int>(k) + 1, start, span, names);
      start += span;
    }
    // The grid keeps one data row even without data; height 0 keeps it out of sight.
    if (gridRows == 0) grid_->SetRowHeights(kMergedHeaderRows, 0);
    // The ordered rows with their "startrow" take the place of the old ones, so later lookups see
    // the order on the screen. References into the old "rowlist" end here.
    merged_["rowlist"] = std::move(rows);
    detailCells_.shrink_to_fit();
    // Reads the key column, so it must come after the rows are written.
    MergeGroupCheckBoxes(columns);
    // Row 1 holds the header check box; the state passed is ticked when singleChoice is off.
    DoCheckBoxChange(kMergedHeaderRows - 1, !model_.Switches().singleChoice);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmHdsbbbtx.ShowMxDataByHzl]异常：") + e.what());
  }
}

void TfrmHdsbbbtx::WriteMergedHeader(const MergedColumns& columns) {
  const bool onlyOwn = DataSources() == "01";
  auto title = [this](int col, const MergedTitle& t) {
    grid_->SetCells(col, 1, t.caption);
    grid_->SetColWidths(col, t.width);
  };
  for (int col = 0; col < kMergedLeadColumns; ++col) title(col, kLeadTitles[col]);
  // Columns not wanted get width 0 instead of being left out, so the column numbers stay the same
  // in all cases.
  grid_->SetColWidths(kColCheck, model_.Switches().singleChoice ? kLeadTitles[0].width : 0);
  if (onlyOwn) grid_->SetColWidths(kColZjtzlsh, 0);
  if (onlyOwn || !model_.Switches().zjyxrqEnabled) grid_->SetColWidths(kColZjyxrq, 0);
  grid_->AddCheckBox(kColCheck, 1, false);
  grid_->MergeCells(0, 0, kMergedLeadColumns, 1);
  HdsbRowNames names;
  const nlohmann::json& collist = ArrayOf(merged_, "collist");
  for (int type = 0; type < columns.types; ++type) {
    const int first = columns.TypeStart(type);
    grid_->SetCells(first, 0, collist[type].is_object() ? names.TypeName(rtl::JsonStringMember(collist[type], "xzlxdm")) : "");
    // In the compact form a block is one column and needs no merge.
    if (columns.PerType() > 1) grid_->MergeCells(first, 0, columns.PerType(), 1);
    for (int i = 0; i < columns.PerType(); ++i) {
      title(first + i, columns.detailed ? kDetailedTypeTitles[i] : kCompactTypeTitle);
    }
    if (columns.detailed && Sbms() != 0) grid_->SetColWidths(first + kTypeZrs, 0);
  }
  for (int i = 0; i < kMergedTrailingColumns; ++i) title(columns.Trailing() + i, kTrailingTitles[i]);
  grid_->MergeCells(columns.Trailing(), 0, kMergedTrailingColumns, 1);
  // The key column is for comparison by MergeGroupCheckBoxes, not for the user.
  grid_->SetColWidths(columns.Key(), 0);
  grid_->SetCells(columns.Key(), 1, "比较字符串");
}

void TfrmHdsbbbtx::WriteMergedRow(const MergedColumns& columns, const nlohmann::json& row, int number, int start,
                                  int span, HdsbRowNames& names) {
  // In the order of the lead columns from kColXh on, since the loop below reads the text at col -
  // kColXh.
  const std::string texts[] = {std::to_string(number),         rtl::JsonStringMember(row, "dwsbbm"),
                               rtl::JsonStringMember(row, "zjtzlsh"),   rtl::JsonStringMember(row, "zjyxrq"),
                               rtl::JsonStringMember(row, "ssqq"),      rtl::JsonStringMember(row, "ssqz"),
                               MergedAmountText(row, "yjfehj")};
  const std::string trailing[] = {
      DataSourceName(rtl::JsonStringMember(row, "sjly")), names.PaymentTypeName(rtl::JsonStringMember(row, "jhsx")),
      names.TaxOfficeName(rtl::JsonStringMember(row, "swjgdm")), names.AgencyName(rtl::JsonStringMember(row, "sbjbjgdm"))};
  for (int r = start; r < start + span; ++r) {
    grid_->AddCheckBox(kColCheck, r, false);
    for (int col = kColXh; col < kMergedLeadColumns; ++col) grid_->SetCells(col, r, texts[col - kColXh]);
    for (int i = 0; i < kMergedTrailingColumns; ++i) grid_->SetCells(columns.Trailing() + i, r, trailing[i]);
    // Written on each row of the span, because the check boxes are joined by comparing row by row.
    grid_->SetCells(columns.Key(), r, rtl::JsonStringMember(row, "MergeText"));
    // Filled in first, so types this row object lacks keep the dashes while the others are
    // overwritten below.
    for (int col = kMergedLeadColumns; col < columns.Trailing(); ++col) grid_->SetCells(col, r, kMergedNoValue);
  }
  // A span above 1 comes only from the detailed form, so the kType offsets used here are valid.
  if (span > 1) {
    std::vector<int> merged = {kColXh, kColDwbh, kColSsqq, kColSsqz, kMergedLeadColumns - 1};
    // With source "01" alone these two columns have width 0 and are left unmerged.
    if (DataSources() != "01") merged.insert(merged.end(), {kColZjtzlsh, kColZjyxrq});
    for (int i = 0; i < kMergedTrailingColumns; ++i) merged.push_back(columns.Trailing() + i);
    for (int type = 0; type < columns.types; ++type) {
      merged.push_back(columns.TypeStart(type) + kTypeJfjshj);
      merged.push_back(columns.TypeStart(type) + kTypeXj);
    }
    for (int col : merged) grid_->MergeCells(col, start, 1, span);
  }
  const nlohmann::json& types = ArrayOf(row, "xzlxgroup");
  for (size_t t = 0; t < types.size(); ++t) {
    const nlohmann::json& type = types[t];
    // The column block follows the type's place in "collist", not in this row: with types A, B and
    // C in "collist" and only B in the row, t is 0 but index is 1.
    const int index = type.is_object() ? TypeIndex(ArrayOf(merged_, "collist"), rtl::JsonStringMember(type, "xzlxdm")) : -1;
    if (index < 0) continue;
    // Keeps t and the zero-based row number, the path by which DoRymxByHzl finds the group again
    // in the JSON.
    const MergedDetailCell origin{.rowIndex = static_cast<size_t>(number - 1), .typeIndex = t};
    if (columns.detailed) WriteDetailGroups(columns.TypeStart(index), type, start, span, names, origin);
    else grid_->SetCells(columns.TypeStart(index), start, MergedAmountText(type, "yjfehj"));
  }
}

void TfrmHdsbbbtx::WriteDetailGroups(int first, const nlohmann::json& type, int start, int span,
                                     HdsbRowNames& names, MergedDetailCell origin) {
  const nlohmann::json& groups = ArrayOf(type, "mxgroup");
  const bool hidden61 = model_.Area() == "61" && Sbms() == 1;
  // DetailedRows gives at least as many rows as there are groups; the span test keeps a group from
  // running into the next row object.
  for (size_t i = 0; i < groups.size() && static_cast<int>(i) < span; ++i) {
    const nlohmann::json& group = groups[i];
    // A skipped group still uses up its row, so row offset and groupIndex stay equal.
    if (!group.is_object()) continue;
    const int r = start + static_cast<int>(i);
    const std::string rate = names.RateOf(MergedNumber(group, "fl")) +
                             names.InsuranceTypeName(rtl::JsonStringMember(type, "xzlxdm"), rtl::JsonStringMember(group, "sylxdm"));
    // For area 61 with Sbms() 1 the base, the number of persons and the rate show as dashes; the
    // amounts still appear.
    grid_->SetCells(first + kTypeJfjshj, r, hidden61 ? kMergedNoValue : MergedAmountText(group, "jfjshj"));
    grid_->SetCells(first + kTypeZrs, r,
                    hidden61 ? kMergedNoValue : std::to_string(static_cast<int64_t>(MergedNumber(group, "zrs"))));
    grid_->SetCells(first + kTypeFl, r, hidden61 ? kMergedNoValue : rate);
    grid_->SetCells(first + kTypeYjfe, r, MergedAmountText(group, "yjfehj"));
    // The type's total, the same on each row; with several rows this column is already merged into
    // one cell.
    grid_->SetCells(first + kTypeXj, r, MergedAmountText(type, "yjfehj"));
    if (MergedFlag(group, "sfyrymx")) {
      // Only groups with employee details get a picture and an entry. origin is a copy whose row
      // and type indexes stay fixed while column, row and group are set anew for each entry.
      grid_->AddImageIdx(first + kTypeZrs, r, ZgmxPicture(MergedFlag(group, "sfyxzrymx")));
      origin.col = first + kTypeZrs;
      origin.row = r;
      origin.groupIndex = i;
      detailCells_.push_back(origin);
    }
  }
}

// Null in the standard and compact forms and for cells without details. The pointer goes into
// detailCells_, which the next ShowMxDataByHzl clears, so it must not be kept.
const MergedDetailCell* TfrmHdsbbbtx::DetailCellAt(int col, int row) const {
  if (!mergedDisplay_ || !MergedLayout().detailed) return nullptr;
  for (const MergedDetailCell& cell : detailCells_) {
    if (cell.col == col && cell.row == row) return &cell;
  }
  return nullptr;
}

// Consecutive grid rows of one group key share one check box; rows without a key are one group too.
void TfrmHdsbbbtx::MergeGroupCheckBoxes(const MergedColumns& columns) {
  const int last = grid_->RowCount() - 1;
  // With keys A, A and B on rows 2 to 4, rows 2 and 3 share a box, then first moves to 4 and that
  // row keeps its own.
  int first = kMergedHeaderRows;
  while (first <= last) {
    const std::string key = grid_->Cells(columns.Key(), first);
    int end = first;
    while (end < last && grid_->Cells(columns.Key(), end + 1) == key) ++end;
    if (end > first) grid_->MergeCells(kColCheck, first, 1, end - first + 1);
    first = end + 1;
  }
}

// The items behind grid rows first..last: compact, the items of each type of the row objects placed
// there; detailed, the items of their detail groups. Each item once, in the list's order.
std::vector<rtl::ComPtr<host::IRcsbMx>> TfrmHdsbbbtx::MergedItemsOfRows(int first, int last) {
  // A set, because several groups may name the same index; it also gives the items in ascending
  // order.
  std::set<int64_t> indexes;
  const bool detailed = MergedLayout().detailed;
  auto take = [&indexes](const nlohmann::json& mxlist) {
    for (const nlohmann::json& index : mxlist) {
      if (index.is_number_integer()) indexes.insert(index.get<int64_t>());
    }
  };
  for (const nlohmann::json& row : ArrayOf(merged_, "rowlist")) {
    const double start = MergedNumber(row, "startrow");
    // Stopping here is right because "startrow" rises along "rowlist". A row object counts by its
    // first row only: with starts 2, 5 and 6, the range 2 to 5 takes the first two and the range 3
    // to 5 just the second.
    if (start > last) break;
    if (start < first) continue;
    for (const nlohmann::json& type : ArrayOf(row, "xzlxgroup")) {
      if (!detailed) take(ArrayOf(type, "mxlist"));
      else for (const nlohmann::json& group : ArrayOf(type, "mxgroup")) take(ArrayOf(group, "mxlist"));
    }
  }
  std::vector<rtl::ComPtr<host::IRcsbMx>> items;
  const int64_t count = Items() != nullptr ? Items()->GetCount() : 0;
  for (int64_t index : indexes) {
    // Indexes beyond the current list are dropped rather than passed on.
    if (index >= 0 && index < count) items.push_back(Items()->GetItem(static_cast<int32_t>(index)));
  }
  return items;
}

void TfrmHdsbbbtx::btnExpandMxClick(vcl::TObject*) {
  // The redraw puts fresh check boxes in the grid, so the choice in the model is cleared with
  // them.
  model_.ChooseAll(false);
  // Tag 1 is the compact form, so a click there expands. The redraw uses merged_ as it is, without
  // a new query.
  const bool expand = btnExpandMx->Tag() == 1;
  btnExpandMx->SetTag(expand ? 0 : 1);
  btnExpandMx->SetCaption(expand ? "收起明细" : "展开明细");
  ShowMxDataByHzl();
}

}  // namespace velquor
