// The rows-to-columns mode of TfrmSbmxcx: the store's persons with their details, paged by person; a
// page's details converted by the declaration manager and shown one block of rows per person, the
// identity columns once, three columns per insurance type, then the declaration columns.

#include <algorithm>
#include <exception>

#include "common/amount_text.h"
#include "common/grid_look.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "grid/adv_string_grid.h"
#include "grid/virtual_string_tree.h"
#include "host/hdsb_mgr_hzl_intf.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "rtl/update_scope.h"
#include "vcl/controls/label.h"
#include "velquor/core/row_names.h"
#include "velquor/core/view_look.h"
#include "velquor/query/sbmx/busy_view.h"
#include "velquor/query/sbmx/json_array_member.h"
#include "velquor/query/sbmx/sbmx_cell_texts.h"
#include "velquor/query/sbmx/sbmx_hzl_layout.h"
#include "velquor/query/sbmx/sbmx_view.h"

namespace velquor {

namespace {

struct HzlColumn {
  int width;
  const char* caption;
};
// Columns 1 to 4 take their texts from kHzlIdentityTexts and column 5 is the wage, so a change in
// the order here has to be made there and in ShowHzlPerson as well.
const HzlColumn kIdentity[kHzlIdentityColumns] = {{50, "序号"},      {140, "姓名"}, {140, "证件类型"},
                                                  {140, "证件号码"}, {140, "分组"}, {140, "缴费工资(元)"}};
const HzlColumn kTypeGroup[3] = {{140, "缴费基数(元)"}, {62, "费率"}, {140, "应缴费额(元)"}};
// The captions run in step with kHzlDeclarationTexts: entry k here heads the column that
// ShowHzlPerson fills from entry k there.
const HzlColumn kDeclaration[kHzlDeclarationColumns] = {
    {120, "人员编号"}, {120, "费款所属期起"}, {120, "费款所属期止"}, {160, "数据来源"},
    {160, "缴费类型"}, {180, "主管税务机关"}, {180, "社保经办机构"}, {120, "单位编号"}};

}  // namespace

// Finds the first of the three columns of a group's insurance type by comparing both codes with
// the page's type list; the first match wins. A match at j = 2 gives 6 + 3 * 2 = 12, and a type
// that is not in the list gives -1.
int SbmxHzlTypeColumn(const nlohmann::json& collist, const nlohmann::json& group) {
  const std::string xzlx = rtl::JsonStringMember(group, "xzlxdm"), sylx = rtl::JsonStringMember(group, "sylxdm");
  for (size_t j = 0; j < collist.size(); ++j) {
    if (rtl::SameText(rtl::JsonStringMember(collist[j], "xzlxdm"), xzlx) &&
        rtl::SameText(rtl::JsonStringMember(collist[j], "sylxdm"), sylx)) {
      return kHzlIdentityColumns + 3 * static_cast<int>(j);
    }
  }
  return -1;
}

// FormCreate calls this only in rows-to-columns mode, so hzlGrid_ must not be touched outside that
// mode. The grid starts empty and hidden; ShowDataByHzl makes it visible.
void TfrmSbmxcx::CreateHzlGrid() {
  hzlGrid_ = vcl::Create<grid::TAdvStringGrid>(this);
  hzlGrid_->SetName("grdHzl");
  common::InitGridStyle(*hzlGrid_, pnlGrid, 40, 10);
  grid::TGridOptions options = hzlGrid_->Options();
  options.Exclude(grid::goRowSelect);
  hzlGrid_->SetOptions(options);
  ClearHzlGrid();
  hzlGrid_->SetVisible(false);
  // The type count is read at each call, so the alignment follows the page on display. With two
  // types the last number column is 3 * 2 + 6 - 1 = 11, and columns 5 (the wage) to 11 are set to
  // the right below the two header rows.
  hzlGrid_->OnGetAlignment = [this](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    const int lastNumber = 3 * hzlTypeCount_ + kHzlIdentityColumns - 1;
    h = row <= 1 ? vcl::taCenter : col >= 5 && col <= lastNumber ? vcl::taRightJustify : vcl::taLeftJustify;
  };
  hzlGrid_->OnGetCellColor = [](vcl::TObject*, int row, int, grid::TGridDrawState, vcl::TBrush& brush, vcl::TFont&) {
    brush.SetColor(row <= 1 ? kHouseHeaderColor : vcl::clWhite);
  };
}

void TfrmSbmxcx::ClearHzlGrid() {
  hzlGrid_->Clear();
  // The fixed rows go first, so that their count is not above the row count when that drops to 0.
  hzlGrid_->SetFixedRows(0);
  hzlGrid_->SetRowCount(0);
  hzlGrid_->SetColCount(0);
}

// Row 0 holds the merged bands and row 1 the captions under them. The column count depends on the
// page's types: two types put the declaration columns at 6 + 3 * 2 = 12 and make 20 columns in
// all.
void TfrmSbmxcx::BuildHzlHeader(const nlohmann::json& collist) {
  HdsbRowNames names;
  const int types = static_cast<int>(collist.size());
  const int declarationStart = kHzlIdentityColumns + 3 * types;
  hzlGrid_->SetColCount(declarationStart + kHzlDeclarationColumns);
  hzlGrid_->SetRowCount(2);
  const bool groupHidden = switches_.noGrouping || switches_.splitStore;
  for (int col = 0; col < kHzlIdentityColumns; ++col) {
    // A hidden group column gets width 0 and is not left out, so the fixed column numbers used for
    // the wage and the type columns still hold.
    hzlGrid_->SetColWidths(col, col == 4 && groupHidden ? 0 : kIdentity[col].width);
    hzlGrid_->SetCells(col, 1, kIdentity[col].caption);
  }
  hzlGrid_->MergeCells(0, 0, kHzlIdentityColumns, 1);
  for (int j = 0; j < types; ++j) {
    const int first = kHzlIdentityColumns + 3 * j;
    for (int k = 0; k < 3; ++k) {
      hzlGrid_->SetColWidths(first + k, kTypeGroup[k].width);
      hzlGrid_->SetCells(first + k, 1, kTypeGroup[k].caption);
    }
    hzlGrid_->SetCells(
        first, 0,
        names.InsuranceTypeName(rtl::JsonStringMember(collist[j], "xzlxdm"), rtl::JsonStringMember(collist[j], "sylxdm")));
    hzlGrid_->MergeCells(first, 0, 3, 1);
  }
  for (int k = 0; k < kHzlDeclarationColumns; ++k) {
    hzlGrid_->SetColWidths(declarationStart + k, kDeclaration[k].width);
    hzlGrid_->SetCells(declarationStart + k, 1, kDeclaration[k].caption);
  }
  hzlGrid_->MergeCells(declarationStart, 0, kHzlDeclarationColumns, 1);
}

// Answers the total that Search pages by. Code 0 counts persons and sets hzlReady_, which sends
// GotoPage to this grid; code 1 falls back to the tree and counts details; any other code gives
// -1, on which Search keeps its last total.
int TfrmSbmxcx::SearchHzl() {
  hzlGrid_->SetVisible(false);
  vtMain->SetVisible(false);
  hzlReady_ = false;
  nlohmann::json persons;
  const int32_t code = common::GetIHdsbDAO()->QuerySbmxHzl(condition_, persons);
  if (code == 0) {
    persons_ = persons.is_array() ? std::move(persons) : nlohmann::json::array();
    hzlReady_ = true;
    return static_cast<int>(persons_.size());
  }
  if (code == 1) {
    vtMain->SetVisible(true);
    hzlMessage_ = "存在未配置的险种类型，列表数据按照险种类型为行来展示。";
    return common::GetIHdsbDAO()->CountSbmx(condition_);
  }
  hzlMessage_ = "查询失败。";
  return -1;
}

// Cuts the page out of persons_, which SearchHzl has already loaded whole, so paging does not
// query the store again. With a first index of 40 and a page size of 20 it takes persons 40 to 59,
// or fewer when the list ends sooner.
void TfrmSbmxcx::LoadHzlPage() {
  BusyView busy(*this, "正在加载数据");
  records_ = nlohmann::json::array();
  const int64_t first = FirstRowIndex(FCurPage);
  for (int64_t index = first; index < first + FPageSize && index < static_cast<int64_t>(persons_.size()); ++index) {
    for (const nlohmann::json& detail : ArrayMemberOrEmpty(persons_[static_cast<size_t>(index)], "mxlist")) {
      // In this mode records_ holds the details of the page's persons, so its size is a number of
      // details, not of persons.
      records_.push_back(detail);
    }
  }
  // Emptied before the conversion, so that without a manager the page shows only the header and
  // not the previous page's persons.
  hzlData_ = nlohmann::json::object();
  auto manager = common::GetIHdsbMgr().As<host::IHdsbMgrHzl>();
  if (manager) manager->ConvertSbmxHzl(records_, hzlData_);
  ShowDataByHzl();
}

void TfrmSbmxcx::ShowDataByHzl() {
  rtl::UpdateScope update(*hzlGrid_);
  struct ShowAfter {  // shown before the update ends, so that it repaints once
    grid::TAdvStringGrid& grid;
    ~ShowAfter() { grid.SetVisible(true); }
  } showAfter{*hzlGrid_};
  try {
    const nlohmann::json& rowlist = ArrayMemberOrEmpty(hzlData_, "rowlist");
    const nlohmann::json& collist = ArrayMemberOrEmpty(hzlData_, "collist");
    // Set before any person is shown, because ShowHzlPerson and the alignment handler work out
    // their column positions from it.
    hzlTypeCount_ = static_cast<int>(collist.size());
    ClearHzlGrid();
    BuildHzlHeader(collist);
    // One row per detail is a first estimate that saves growing the grid person by person. The
    // loop adds up the rows really used, and the count is then set to that sum: blocks of 2 and 1
    // rows end at row = 5.
    hzlGrid_->SetRowCount(static_cast<int>(records_.size()) + 2);
    int row = 2;
    for (size_t k = 0; k < rowlist.size(); ++k) row += ShowHzlPerson(rowlist[k], collist, static_cast<int>(k), row);
    hzlGrid_->SetRowCount(row);
    // Fixed rows need at least one ordinary row below them, so a page without persons gets none.
    if (row > 2) hzlGrid_->SetFixedRows(2);
  } catch (const std::exception& e) {
    common::LogError(std::string("[TfrmSbmxcx.ShowDataByHzl]异常：") + e.what());
  }
}

// Fills one person's block from the given row and answers its height, by which the caller moves
// on. A missing "rows" counts as 1, and 0 or less is raised to 1, so each person takes at least
// one row.
int TfrmSbmxcx::ShowHzlPerson(const nlohmann::json& person, const nlohmann::json& collist, int index, int row) {
  const int rows = std::max(1, person.value("rows", 1));
  if (hzlGrid_->RowCount() < row + rows) hzlGrid_->SetRowCount(row + rows);
  const int declarationStart = kHzlIdentityColumns + 3 * hzlTypeCount_;
  hzlGrid_->SetCells(0, row, std::to_string(index + 1));
  for (size_t c = 0; c < std::size(kHzlIdentityTexts); ++c) {
    hzlGrid_->SetCells(static_cast<int>(c) + 1, row, texts_->Text(person, kHzlIdentityTexts[c], 0));
  }
  hzlGrid_->SetCells(5, row, common::GroupedAmountText(SbmxNumber(person, "maxgz")));
  for (int k = 0; k < kHzlDeclarationColumns; ++k) {
    hzlGrid_->SetCells(declarationStart + k, row, texts_->Text(person, kHzlDeclarationTexts[k], 0));
  }
  // The identity and declaration texts stand in the block's first row only; merging stretches them
  // over the whole block.
  if (rows > 1) {
    for (int col = 0; col < kHzlIdentityColumns; ++col) hzlGrid_->MergeCells(col, row, 1, rows);
    for (int k = 0; k < kHzlDeclarationColumns; ++k) hzlGrid_->MergeCells(declarationStart + k, row, 1, rows);
  }
  for (const nlohmann::json& group : ArrayMemberOrEmpty(person, "xzlxgroup")) {
    const int col = SbmxHzlTypeColumn(collist, group);
    // A group whose type has no column on this page is left out, as -1 would address no cell.
    if (col < 0) continue;
    const nlohmann::json& items = ArrayMemberOrEmpty(group, "mxgroup");
    for (size_t i = 0; i < items.size(); ++i) {
      const int itemRow = row + static_cast<int>(i);
      hzlGrid_->SetCells(col, itemRow, common::GroupedAmountText(SbmxNumber(items[i], "jfjshj")));
      hzlGrid_->SetCells(col + 1, itemRow, SbmxRateText(SbmxNumber(items[i], "fl")));
      hzlGrid_->SetCells(col + 2, itemRow, common::GroupedAmountText(SbmxNumber(items[i], "yjfehj")));
    }
    // A single item in a taller block has its base and rate cells stretched over the block, while
    // its amount cell stays one row high.
    if (items.size() == 1 && rows > 1) {
      hzlGrid_->MergeCells(col, row, 1, rows);
      hzlGrid_->MergeCells(col + 1, row, 1, rows);
    }
  }
  return rows;
}

}  // namespace velquor
