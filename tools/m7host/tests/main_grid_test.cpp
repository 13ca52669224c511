/*
 * Fills a real string grid from small row tables and checks how many rows StringGridRows counts as
 * data: shown rows with text in at least one cell, below the titles.
 */
#include "main_grid.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "grid/adv_string_grid.h"
#include "vcl/controls/form.h"

namespace {

// A grid's rows as a view leaves them: row 0 the titles, then rows of cells ("" a blank cell).
struct GridRowsCase {
  const char* what;
  // With 0 fixed rows, row 0 is still taken as the titles: one row counts 0 and two rows count 1.
  int fixedRows;
  std::vector<std::vector<std::string>> rows;
  std::vector<int> hiddenRows;
  int counted;
};

TEST(MainGridTest, CountsTheShownRowsWithTextBelowTheTitles) {
  const GridRowsCase cases[] = {
      {"two rows of data", 1, {{"姓名", "金额"}, {"陈思远", "8,500.00"}, {"", "100.00"}}, {}, 2},
      {"a blank row kept by an empty grid", 1, {{"姓名", "金额"}, {"", ""}}, {}, 0},
      {"a hidden row kept by an empty grid", 1, {{"姓名", "金额"}, {"1", ""}}, {1}, 0},
      {"the titles alone, no fixed row left", 0, {{"姓名", "金额"}}, {}, 0},
      {"titles and data without fixed rows", 0, {{"姓名", "金额"}, {"陈思远", "8,500.00"}}, {}, 1},
  };
  for (const GridRowsCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<vcl::TForm, vcl::Freer> form{vcl::Create<vcl::TForm>(nullptr)};
    auto* grid = vcl::Create<grid::TAdvStringGrid>(form.get());
    grid->SetParent(form.get());
    grid->SetColCount(2);
    grid->SetRowCount(static_cast<int>(c.rows.size()));
    grid->SetFixedRows(c.fixedRows);
    for (size_t row = 0; row < c.rows.size(); ++row) {
      for (size_t col = 0; col < c.rows[row].size(); ++col) {
        grid->SetCells(static_cast<int>(col), static_cast<int>(row), c.rows[row][col]);
      }
    }
    // A height of 0 hides a row. The hidden row holds the text 1, so its count of 0 comes from the
    // hiding and not from blank cells.
    for (int row : c.hiddenRows) grid->SetRowHeights(row, 0);
    EXPECT_EQ(m7host::StringGridRows(*grid), c.counted);
  }
}

}  // namespace
