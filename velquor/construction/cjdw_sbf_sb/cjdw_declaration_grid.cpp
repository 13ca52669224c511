/*
 * Builds, fills and saves the table of declarations for a dialog that shows it with or without
 * results. The withResult flag must be the same in all three calls, since it sets the column count
 * at creation, the cells written when filling, and the titles used when the widths are saved.
 * Filling sets the row count and the data rows anew, so it can be repeated with another array.
 */
#include "velquor/construction/cjdw_sbf_sb/cjdw_declaration_grid.h"

#include <array>
#include <vector>

#include "common/amount_text.h"
#include "common/grid_look.h"
#include "common/log.h"
#include "grid/adv_string_grid.h"
#include "rtl/json_member_text.h"
#include "velquor/construction/cjdw_declaration_status.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/dialog_grid.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/view_look.h"

namespace velquor {

namespace {

constexpr int kLineHeight = 24;
constexpr int kDeclarationAmountColumn = 4;

// Order matters: the first five titles serve both dialogs, and the two result columns must stay
// last because CjdwDeclarationTitles cuts the array from the front.
const std::array<common::TGridTitle, 7> kDeclarationGridTitles{{{60, "序号"},
                                                                {120, "未申报信息条数"},
                                                                {220, "主管税务机关"},
                                                                {180, "工程项目编号"},
                                                                {150, "应缴费额合计（元）"},
                                                                {100, "处理结果"},
                                                                {260, "失败原因"}}};

double DeclarationTotal(const nlohmann::json& declaration) {
  // A missing or non-numeric total shows as zero; get<double> would throw on text.
  auto zje = declaration.find("zje");
  return zje != declaration.end() && zje->is_number() ? zje->get<double>() : 0.0;
}

std::vector<std::string> ProjectNumbers(const nlohmann::json& declaration) {
  std::vector<std::string> numbers;
  auto ids = declaration.find("gcxmIdList");
  if (ids == declaration.end() || !ids->is_array()) return numbers;
  for (const auto& id : *ids) numbers.push_back(rtl::JsonValueText(id));
  return numbers;
}

}  // namespace

std::span<const common::TGridTitle> CjdwDeclarationTitles(bool withResult) {
  return std::span<const common::TGridTitle>(kDeclarationGridTitles).first(withResult ? 7 : 5);
}

grid::TAdvStringGrid* CreateCjdwDeclarationGrid(vcl::TComponent* owner, vcl::TWinControl* panel, bool withResult,
                                                const std::string& widthsSection) {
  auto* grid = vcl::Create<grid::TAdvStringGrid>(owner);
  grid->SetName("grdSbxx");
  common::InitGridStyle(*grid, panel, kHouseGridRowHeight, 10);
  const auto titles = CjdwDeclarationTitles(withResult);
  SetUpDialogGrid(*grid, static_cast<int>(titles.size()));
  grid->SetRowHeights(1, 0);
  common::ApplyGridTitles(*grid, widthsSection, titles);
  grid->OnGetAlignment = [](vcl::TObject*, int row, int col, vcl::TAlignment& h, grid::TVAlignment& v) {
    v = grid::vtaCenter;
    if (row == 0 || col < 2) h = vcl::taCenter;
    else h = col == kDeclarationAmountColumn ? vcl::taRightJustify : vcl::taLeftJustify;
  };
  return grid;
}

void FillCjdwDeclarationGrid(grid::TAdvStringGrid& grid, const nlohmann::json& declarations, bool withResult) {
  const int count = declarations.is_array() ? static_cast<int>(declarations.size()) : 0;
  // An empty array still leaves the header and one blank row, which is collapsed to height 0. With
  // declarations present, row 1 gets its real height back in the loop.
  grid.SetRowCount(count > 0 ? count + 1 : 2);
  grid.SetRowHeights(1, 0);
  for (int i = 0; i < count; ++i) {
    const nlohmann::json& declaration = declarations[i];
    const int row = i + 1;
    const auto items = declaration.find("hdxxList");
    const std::vector<std::string> projects = ProjectNumbers(declaration);
    std::string projectCell;
    for (const std::string& number : projects) projectCell += (projectCell.empty() ? "" : "\n") + number;
    // Each project number takes one line, so three projects give 24 * 3 + 4 = 76, while none or
    // one keeps the house height.
    grid.SetRowHeights(row,
                       projects.size() > 1 ? kLineHeight * static_cast<int>(projects.size()) + 4 : kHouseGridRowHeight);
    grid.SetCells(0, row, std::to_string(row));
    grid.SetCells(1, row, std::to_string(items != declaration.end() && items->is_array() ? items->size() : 0));
    grid.SetCells(2, row, rtl::JsonMemberText(declaration, "zgswjgMc"));
    grid.SetCells(3, row, projectCell);
    grid.SetCells(4, row, common::GroupedAmountText(DeclarationTotal(declaration)));
    if (!withResult) continue;
    // A declaration without a status reads as -1, the value NewDeclaration also starts with, so it
    // is not mistaken for the failed status 2.
    const int status = MemberInt(declaration, "sbzt", -1);
    grid.SetCells(5, row, DeclStatusName(status));
    grid.SetCells(6, row, status == kCjdwFailedStatus ? rtl::JsonMemberText(declaration, "message") : "");
  }
}

void SaveCjdwDeclarationGrid(grid::TAdvStringGrid* grid, bool withResult, const std::string& widthsSection,
                             const char* routine) {
  // Null is accepted because the dialog's grid_ stays null until its FormCreate has run.
  if (grid == nullptr) return;
  // A failure to save the widths is logged and goes no further, so the caller's FormDestroy can
  // continue to its base class.
  try {
    common::SaveGridColumnWidths(*grid, widthsSection, CjdwDeclarationTitles(withResult));
  } catch (const std::exception& e) {
    common::LogError(std::string("[") + routine + "]" + e.what());
  }
}

}  // namespace velquor
