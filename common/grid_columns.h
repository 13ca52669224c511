#pragma once
// Column widths kept per grid layout: section = the layout's name, key "col_" + the column index from 0,
// value the width in decimal, in the settings file of the code "M7". A stored width that is not a
// number or lies outside 0..4000 gives the default.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

namespace grid {
class TAdvStringGrid;
class TVirtualStringTree;
}  // namespace grid

namespace common {

// One grid column's default.
struct TGridTitle {
  int32_t width = 0;
  std::string caption;
};

// Nothing without a tree or a section.
void SaveTreeColumnWidths(grid::TVirtualStringTree* tree, const std::string& section);
void LoadTreeColumnWidths(grid::TVirtualStringTree* tree, const std::string& section);

// Both do nothing unless the grid has exactly as many columns as there are titles.
void SaveGridColumnWidths(grid::TAdvStringGrid& grid, const std::string& section, std::span<const TGridTitle> titles);
void SaveGridColumnWidths(grid::TAdvStringGrid& grid, const std::string& section,
                          std::initializer_list<TGridTitle> titles);
// Each column takes its stored width (default: the title's) and the title's caption in row 0.
void ApplyGridTitles(grid::TAdvStringGrid& grid, const std::string& section, std::span<const TGridTitle> titles);
void ApplyGridTitles(grid::TAdvStringGrid& grid, const std::string& section, std::initializer_list<TGridTitle> titles);

}  // namespace common
