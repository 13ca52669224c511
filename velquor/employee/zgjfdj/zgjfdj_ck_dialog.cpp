/*
 * Builds, fills and shows a modal view of one staged registration record in two grids. FormCreate
 * makes the empty grids, so it must have run before Fill, which uses both without a null check.
 * The upper grid is written from the record alone through a fixed table of labels and keys, while
 * the lower one fetches its insurance rows from a service by the record's id. The record's czlx
 * decides whether the stop month column is hidden and whether a second service may supply the
 * rows. FormDestroy puts a hidden column's width back before the widths are saved.
 */
#include "velquor/employee/zgjfdj/zgjfdj_ck_dialog.h"

#include "common/grid_columns.h"
#include "common/grid_look.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmZgjfdjCk_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/update_scope.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/view_look.h"
#include "velquor/core/code_lists.h"
#include "velquor/employee/employee_row.h"
#include "velquor/core/record_text.h"
#include "velquor/employee/wage_text.h"

namespace velquor {

namespace {

constexpr char kRowsSection[] = "view_zgjfdj_ck";
constexpr int kStagedRecordFontSize = 9;
constexpr int kBaseRowHeight = 30;
constexpr int kRowsRowHeight = 32;
// Zero-based positions in kRowTitles: 8 is 停止缴费月份 and 9 is 缴费工资(元). A title inserted before them
// shifts both numbers.
constexpr int kStopMonthColumn = 8;
constexpr int kStagedRecordWageColumn = 9;

// The order here is the column order of the lower grid, and the cells array in FillRows must list
// its values in the same order. InitRowsGrid takes the column count from this table.
const common::TGridTitle kRowTitles[] = {
    {40, "序号"},           {180, "*社保经办机构"}, {180, "*险种类型"},     {180, "*参保身份"},
    {90, "*单位编号"},      {110, "本次参保日期"},  {110, "首次参保日期"},  {110, "*开始缴费月份"},
    {110, "停止缴费月份"},  {90, "缴费工资(元)"},   {90, "操作类型"},
};

// One label and how its record value is shown: as it is, or as the name of a code of a table.
struct BaseCell {
  const char* label;
  const char* key;
  DictGetter table;  // null: the text itself
};

std::string GenderText(const std::string& code) { return GenderName(code); }

// The first index is the grid row and the second the half of that row. Entry [3][1], 民族, therefore
// puts its label in column 2 and its value in column 3 of row 3. The 10 and 2 are repeated as
// literals in InitBaseGrid and FillBase, so a new row needs changes there too.
const BaseCell kBaseCells[10][2] = {
    {{"姓名：", "xm", nullptr}, {"证件类型：", "zjlxDm", common::GetDictZjlx}},
    {{"证件号码：", "zjhm", nullptr}, {"世界各国和地区：", "sjgghdqDm", common::GetDictGjdq}},
    {{"主管税务机关：", "swjgDm", common::GetDictSwjg}, {"性别：", "xb", nullptr}},
    {{"出生日期：", "csrq", nullptr}, {"民族：", "mz", common::GetDictMz}},
    {{"户籍类型：", "hjxzDm", common::GetDictHjlx}, {"参保地行政区划：", "cbdxzqhDm", common::GetDictXzqh}},
    {{"户籍所在地：", "hjdz", nullptr}, {"户籍所在地行政区划：", "hjszdxzqhDm", common::GetDictXzqh}},
    {{"常住地地址：", "czdz", nullptr}, {"邮政编码：", "yzbm", nullptr}},
    {{"移动电话：", "yddh", nullptr}, {"联系电话：", "lxdh", nullptr}},
    {{"联系人电子邮件：", "email", nullptr}, {"人员身份：", "rysfDm", common::GetDictRysfGz}},
    {{"个人状态：", "grztDm", common::GetDictGrzt}, {"用工形式：", "ygxsDm", common::GetDictYgxsGz}},
};

// Looks the text up in the cell's code table when it has one. The key xb is picked out by name
// first, because its entry has a null table and would otherwise show the raw code.
std::string BaseValue(const BaseCell& cell, const nlohmann::json& record) {
  const std::string text = RecordText(record, cell.key);
  if (std::string(cell.key) == "xb") return GenderText(text);
  return cell.table != nullptr ? CodeName(cell.table, text) : text;
}

// Zero means the insurance row is unchanged and is worded here; other values get their name from
// ChangeTypeName.
std::string RowChangeText(int32_t czlx) { return czlx == 0 ? "不变" : ChangeTypeName(czlx); }

}  // namespace

TFrmZgjfdjCk::TFrmZgjfdjCk(vcl::TComponent* owner) : dialogs::Tfrm_CustomedDlg(owner) {
  forms::BindFrmZgjfdjCk(*this);
}

// The class object is built on the first call and shared afterwards, so each caller gets a
// reference to the same one.
const vcl::TComponentClass& TFrmZgjfdjCk::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmZgjfdjCk>("TFrmZgjfdjCk", &dialogs::Tfrm_CustomedDlg::StaticClass());
  return cls;
}

void TFrmZgjfdjCk::LoadLayout() { LoadVelquorLayout(*this); }

void TFrmZgjfdjCk::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomedDlg::FormCreate(sender);
  InitBaseGrid();
  InitRowsGrid();
}

void TFrmZgjfdjCk::InitBaseGrid() {
  baseGrid_ = vcl::Create<grid::TAdvStringGrid>(this);
  baseGrid_->SetName("gridJbxx");
  common::InitGridStyle(*baseGrid_, pnlJbxxGrid, kBaseRowHeight, kStagedRecordFontSize);
  baseGrid_->SetColCount(4);
  baseGrid_->SetRowCount(10);
  baseGrid_->SetFixedRows(0);
  baseGrid_->SetFixedCols(0);
  const int widths[] = {220, 420, 220, 420};
  for (int col = 0; col < 4; ++col) baseGrid_->SetColWidths(col, widths[col]);
  baseGrid_->SetSelectionColor(vcl::clWhite);
  // Even columns hold labels and align right, odd columns hold values and align left, so each
  // label sits next to its value.
  baseGrid_->OnGetAlignment = [](vcl::TObject*, int, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    h = col % 2 == 0 ? vcl::taRightJustify : vcl::taLeftJustify;
  };
}

void TFrmZgjfdjCk::InitRowsGrid() {
  rowsGrid_ = vcl::Create<grid::TAdvStringGrid>(this);
  rowsGrid_->SetName("gridXzxx");
  common::InitGridStyle(*rowsGrid_, pnlXzxxGrid, kRowsRowHeight, kStagedRecordFontSize);
  rowsGrid_->SetColCount(static_cast<int>(std::size(kRowTitles)));
  rowsGrid_->SetFixedCols(0);
  // The row count is set before the fixed row because a grid needs more rows than fixed ones. Row
  // 1 is only a placeholder until FillRows has data, and its zero height below keeps it out of
  // sight.
  rowsGrid_->SetRowCount(2);
  rowsGrid_->SetFixedRows(1);
  rowsGrid_->SetRowHeights(1, 0);
  // FormDestroy saves the column widths with this same section and title table, so the two calls
  // must stay in step.
  common::ApplyGridTitles(*rowsGrid_, kRowsSection, kRowTitles);
  rowsGrid_->OnGetAlignment = [](vcl::TObject*, int row, int col, grid::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    if (row == 0 || col == 0) h = vcl::taCenter;
    else h = col == kStagedRecordWageColumn ? vcl::taRightJustify : vcl::taLeftJustify;
  };
  rowsGrid_->OnGetCellColor = [](vcl::TObject*, int row, int, grid::TGridDrawState, vcl::TBrush& brush, vcl::TFont&) {
    brush.SetColor(row == 0 ? kHouseHeaderColor : vcl::clWhite);
  };
}

void TFrmZgjfdjCk::Fill(const nlohmann::json& record) {
  FillBase(record);
  FillRows(record);
}

void TFrmZgjfdjCk::FillBase(const nlohmann::json& record) {
  for (int row = 0; row < 10; ++row) {
    for (int half = 0; half < 2; ++half) {
      const BaseCell& cell = kBaseCells[row][half];
      baseGrid_->SetCells(half * 2, row, cell.label);
      baseGrid_->SetCells(half * 2 + 1, row, BaseValue(cell, record));
    }
  }
}

// Hides the stop month column if needed, gets the rows, then sizes and writes the grid. The column
// is handled before the empty check, so an addition without insurance rows hides it too.
void TFrmZgjfdjCk::FillRows(const nlohmann::json& record) {
  nlohmann::json rows;
  common::GetIZgjfdjMgr()->GetRegistrationXzList(RecordText(record, "id"), rows);
  const int32_t czlx = RecordInt(record, "czlx");
  if (czlx == kEmployeeAddition) {
    // The width is read before it is set to zero, since FormDestroy needs it to restore the
    // column.
    hiddenStopWidth_ = rowsGrid_->ColWidths(kStopMonthColumn);
    rowsGrid_->SetColWidths(kStopMonthColumn, 0);
  }
  // A change with no staged insurance rows shows the list kept for the employee instead, found by
  // zgdjxh and tax office.
  if (czlx == kEmployeeChange && (!rows.is_array() || rows.empty())) {
    common::GetIEmployeeService()->GetEmployeeXzList(RecordText(record, "zgdjxh"), RecordText(record, "swjgDm"), "",
                                                     rows);
  }
  // With nothing to show, the grid keeps its header and the zero-height placeholder row.
  if (!rows.is_array() || rows.empty()) return;
  rtl::UpdateScope update(*rowsGrid_);
  // One row is added for the header: three insurance rows make four grid rows, and rows[0] goes to
  // grid row 1.
  rowsGrid_->SetRowCount(static_cast<int>(rows.size()) + 1);
  for (size_t index = 0; index < rows.size(); ++index) {
    const nlohmann::json& xz = rows[index];
    const int row = static_cast<int>(index) + 1;
    rowsGrid_->SetRowHeights(row, kRowsRowHeight);
    const std::string dwbh = RecordText(xz, "dwbh");
    // The wage may arrive as a JSON number or as text. A number is used directly and anything else
    // is parsed by ReadWage. A negative result leaves the cell blank, while zero is still
    // formatted.
    const double wage = xz.is_object() && xz.contains("jfgz") && xz["jfgz"].is_number() ? xz["jfgz"].get<double>()
                                                                                        : ReadWage(RecordText(xz, "jfgz"));
    const std::string cells[] = {std::to_string(row),
                                 CodeName(common::GetDictSbjbjg, RecordText(xz, "sbjbjgDm")),
                                 CodeName(common::GetDictXzlx, RecordText(xz, "xzlxDm")),
                                 CodeName(common::GetDictCbsfGz, RecordText(xz, "cbsfDm")),
                                 dwbh,
                                 RecordText(xz, "bccbrq"),
                                 RecordText(xz, "sccbrq"),
                                 RecordText(xz, "ksjfyf"),
                                 RecordText(xz, "tzjfyf"),
                                 wage < 0 ? std::string() : WageText(wage),  // this dialog shows no negative wage
                                 RowChangeText(RecordInt(xz, "czlx"))};
    for (int col = 0; col < static_cast<int>(std::size(cells)); ++col) rowsGrid_->SetCells(col, row, cells[col]);
  }
  rowsGrid_->SetRowHeights(1, 40);
}

void TFrmZgjfdjCk::FormResize(vcl::TObject*) {
  // Centres the button in the bottom panel: a panel 800 wide and a button 90 wide give a left edge
  // of 355. The null checks let a resize pass before both controls exist.
  if (btnClose != nullptr && pnl_Bottom != nullptr) btnClose->SetLeft((pnl_Bottom->Width() - btnClose->Width()) / 2);
}

void TFrmZgjfdjCk::btnCloseClick(vcl::TObject*) { SetModalResult(vcl::mrOk); }

void TFrmZgjfdjCk::FormDestroy(vcl::TObject* sender) {
  // The hidden column keeps the width the user gave it.
  if (rowsGrid_ != nullptr && hiddenStopWidth_ > 0) rowsGrid_->SetColWidths(kStopMonthColumn, hiddenStopWidth_);
  // This must follow the restore above, or an addition would save a width of zero for the stop
  // month column.
  if (rowsGrid_ != nullptr) common::SaveGridColumnWidths(*rowsGrid_, kRowsSection, kRowTitles);
  dialogs::Tfrm_CustomedDlg::FormDestroy(sender);
}

void ShowZgjfdjCk(const nlohmann::json& record) {
  // The dialog has no owner, so this function must free it, both after a normal close and when
  // filling or showing throws.
  auto* dialog = vcl::Create<TFrmZgjfdjCk>(nullptr);
  try {
    {
      // The inner block ends the hint's life before ShowModal, so the wait text does not stay up
      // while the dialog is open.
      common::TWaitHint hint("正在初始化，请稍候");
      dialog->Fill(record);
    }
    dialog->ShowModal();
  } catch (...) {
    dialog->Free();
    throw;
  }
  dialog->Free();
}

}  // namespace velquor
