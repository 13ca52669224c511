#pragma once
// The plain side of the view benchmarks: the texts a view's grid shows, taken once, and the same texts
// written into a plain string grid in one update.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "grid/adv_string_grid.h"

// Every cell's text, row by row.
inline std::vector<std::string> GridTexts(const grid::TAdvStringGrid& grid) {
  std::vector<std::string> texts;
  texts.reserve(static_cast<size_t>(grid.RowCount()) * static_cast<size_t>(grid.ColCount()));
  for (int row = 0; row < grid.RowCount(); ++row) {
    for (int col = 0; col < grid.ColCount(); ++col) texts.push_back(grid.Cells(col, row));
  }
  return texts;
}

// Writes texts, `columns` a row, into grid emptied first (as a view empties its grid before a page), in one
// update; with checkBoxes every row below the header gets a check box in the first column, as the lists
// that tick rows have.
inline void WriteGridTexts(grid::TAdvStringGrid& grid, const std::vector<std::string>& texts, int columns,
                           bool checkBoxes) {
  const int rows = columns > 0 ? static_cast<int>(texts.size()) / columns : 0;
  grid.BeginUpdate();
  grid.SetRowCount(1);
  grid.SetColCount(columns);
  grid.SetRowCount(rows);
  size_t i = 0;
  for (int row = 0; row < rows; ++row) {
    if (checkBoxes && row > 0) grid.AddCheckBox(0, row, false);
    for (int col = 0; col < columns; ++col) grid.SetCells(col, row, texts[i++]);
  }
  grid.EndUpdate();
}

// The plain side of a view benchmark: texts written into a grid of its own at each iteration, after one
// untimed write, as the view's side refills a grid it filled before.
inline void WriteTextsEachIteration(benchmark::State& state, const std::vector<std::string>& texts, int columns,
                                    bool checkBoxes) {
  auto* grid = vcl::Create<grid::TAdvStringGrid>(nullptr);
  WriteGridTexts(*grid, texts, columns, checkBoxes);
  for (auto _ : state) WriteGridTexts(*grid, texts, columns, checkBoxes);
  grid->Free();
}
