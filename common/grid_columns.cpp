/*
 * Writes grid and tree column widths to the user settings and reads them back, one entry per
 * column index. Both kinds of control share two helpers: StoreWidth writes whatever width it is
 * given, while StoredWidth checks what it reads, so the range rule is applied on reading alone.
 * Because entries are matched by index, reordering a layout's columns gives old widths to other
 * columns unless the section changes too.
 */
#include "common/grid_columns.h"

#include "grid/adv_string_grid.h"
#include "grid/virtual_string_tree.h"
#include "rtl/number_text.h"
#include "common/user_settings.h"

namespace common {

namespace {

constexpr char kSettingsCode[] = "M7";
constexpr int kMaxWidth = 4000;

std::string Key(int column) { return "col_" + std::to_string(column); }

int StoredWidth(const std::string& section, int column, int defaultWidth) {
  int width = 0;
  if (!rtl::TryStrToInt(ReadUserSetting(kSettingsCode, section, Key(column)), width)) return defaultWidth;
  // Zero is accepted, so a column saved at width 0 comes back at 0, while a stored 4001 gives the
  // default.
  return width >= 0 && width <= kMaxWidth ? width : defaultWidth;
}

void StoreWidth(const std::string& section, int column, int width) {
  WriteUserSetting(kSettingsCode, section, Key(column), std::to_string(width));
}

}  // namespace

void SaveTreeColumnWidths(grid::TVirtualStringTree* tree, const std::string& section) {
  if (tree == nullptr || section.empty()) return;
  for (int i = 0; i < tree->Header().ColumnCount(); ++i) StoreWidth(section, i, tree->Header().Column(i).Width());
}

void LoadTreeColumnWidths(grid::TVirtualStringTree* tree, const std::string& section) {
  if (tree == nullptr || section.empty()) return;
  for (int i = 0; i < tree->Header().ColumnCount(); ++i) {
    grid::TVirtualTreeColumn& column = tree->Header().Column(i);
    // The column's present width serves as the default, so a column without a usable entry stays
    // as it is.
    column.SetWidth(StoredWidth(section, i, column.Width()));
  }
}

void SaveGridColumnWidths(grid::TAdvStringGrid& grid, const std::string& section, std::span<const TGridTitle> titles) {
  // Only the number of titles matters here; their widths and captions are not read.
  if (grid.ColCount() != static_cast<int>(titles.size())) return;
  for (int i = 0; i < grid.ColCount(); ++i) StoreWidth(section, i, grid.ColWidths(i));
}

void SaveGridColumnWidths(grid::TAdvStringGrid& grid, const std::string& section,
                          std::initializer_list<TGridTitle> titles) {
  SaveGridColumnWidths(grid, section, std::span<const TGridTitle>(titles.begin(), titles.size()));
}

void ApplyGridTitles(grid::TAdvStringGrid& grid, const std::string& section, std::span<const TGridTitle> titles) {
  // Also keeps titles[i] in range below.
  if (grid.ColCount() != static_cast<int>(titles.size())) return;
  for (int i = 0; i < grid.ColCount(); ++i) {
    grid.SetColWidths(i, StoredWidth(section, i, titles[i].width));
    grid.SetCells(i, 0, titles[i].caption);
  }
}

void ApplyGridTitles(grid::TAdvStringGrid& grid, const std::string& section, std::initializer_list<TGridTitle> titles) {
  ApplyGridTitles(grid, section, std::span<const TGridTitle>(titles.begin(), titles.size()));
}

}  // namespace common
