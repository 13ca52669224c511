/*
 * Checks how sorting a column reorders the data rows of a string grid, called directly or through
 * header clicks. Each test fills a grid from a list of texts, sorts column 0 and reads a column
 * back from top to bottom. Column 1 carries the starting positions, which shows whether rows
 * travel whole and ties stay in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/adv_string_grid.h"
#include "grid_test_support.h"

namespace grid {
namespace {

using testing::Make;

// A header row and the given texts in column 0; column 1 remembers each row's original position.
testing::Owned<TAdvStringGrid> GridWith(const std::vector<std::string>& texts) {
  auto grid = Make<TAdvStringGrid>();
  grid->SetBounds(0, 0, 200, 300);
  grid->SetColCount(2);
  grid->SetRowCount(static_cast<int>(texts.size()) + 1);
  // With no fixed columns, column 0 is ordinary data and can serve as the sort key.
  grid->SetFixedCols(0);
  grid->SetDefaultColWidth(100);
  grid->SetDefaultRowHeight(20);
  grid->SetCells(0, 0, "header");
  for (size_t i = 0; i < texts.size(); ++i) {
    // Text i goes to row i + 1, below the header, while column 1 stores i itself, counted from
    // zero.
    grid->SetCells(0, static_cast<int>(i) + 1, texts[i]);
    grid->SetCells(1, static_cast<int>(i) + 1, std::to_string(i));
  }
  return grid;
}

std::vector<std::string> Column(TAdvStringGrid& grid, int col) {
  std::vector<std::string> texts;
  // Starts at row 1 so that the header stays out of the comparison.
  for (int r = 1; r < grid.RowCount(); ++r) texts.push_back(grid.Cells(col, r));
  return texts;
}

// Numbers compare by value only when the whole column allows it: "1,200.5" sorts above "100", but
// a single "b" turns the column to text and puts "100" before "9". An empty cell comes before the
// numbers when ascending.
TEST(GridSortTest, NumbersSortByValueAndTextByCharacters) {
  struct Case {
    std::vector<std::string> input;
    TSortDirection direction;
    std::vector<std::string> sorted;
  } cases[] = {
      {{"10", "9", "1,200.5", "-3", "100"}, sdAscending, {"-3", "9", "10", "100", "1,200.5"}},
      {{"10", "9", "1,200.5", "-3", "100"}, sdDescending, {"1,200.5", "100", "10", "9", "-3"}},
      {{"10", "9", "b", "100"}, sdAscending, {"10", "100", "9", "b"}},
      {{"2024-03", "2023-12", "2024-01"}, sdAscending, {"2023-12", "2024-01", "2024-03"}},
      {{"12", "", "3"}, sdAscending, {"", "3", "12"}},
      // Chinese in pinyin order (chen li wang zhang zhao), not by code point.
      {{"张", "李", "王", "赵", "陈"}, sdAscending, {"陈", "李", "王", "张", "赵"}},
      {{"张三", "zhang", "Li", "李四"}, sdDescending, {"张三", "李四", "zhang", "Li"}},
  };
  for (const Case& c : cases) {
    auto grid = GridWith(c.input);
    grid->SortSettings().Direction = c.direction;
    grid->SortByColumn(0);
    EXPECT_EQ(Column(*grid, 0), c.sorted);
    EXPECT_EQ(grid->Cells(0, 0), "header");
  }
}

TEST(GridSortTest, RowsMoveWholeAndEqualKeysKeepTheirOrder) {
  auto grid = GridWith({"b", "a", "b", "a"});
  grid->SortByColumn(0);
  EXPECT_EQ(Column(*grid, 1), (std::vector<std::string>{"1", "3", "0", "2"}));
  grid->SortSettings().Direction = sdDescending;
  grid->SortByColumn(0);
  // Descending is not the ascending result reversed, which would give 2, 0, 3, 1: equal keys still
  // keep the order they had before the sort.
  EXPECT_EQ(Column(*grid, 1), (std::vector<std::string>{"0", "2", "1", "3"}));
}

TEST(GridSortTest, TheFormatEventForcesTextOrder) {
  auto grid = GridWith({"10", "9", "100"});
  // All three texts are numbers and would sort as 9, 10, 100 without this handler.
  grid->OnGetFormat = [](vcl::TObject*, int, TSortStyle& style) { style = ssAlphabetic; };
  grid->SortByColumn(0);
  EXPECT_EQ(Column(*grid, 0), (std::vector<std::string>{"10", "100", "9"}));
}

TEST(GridSortTest, AHeaderClickSortsAndASecondClickTurnsTheOrder) {
  auto grid = GridWith({"2", "3", "1"});
  grid->SortSettings().Show = true;
  std::vector<int> clicks;
  // Row and column are packed into one number, so the header cell of column 0 gives 0 and row 1,
  // column 1 gives 11. Header clicks reach this event as well as sorting.
  grid->OnClickCell = [&](vcl::TObject*, int row, int col) { clicks.push_back(row * 10 + col); };
  testing::ClickAt(*grid, 50, 10);
  EXPECT_EQ(Column(*grid, 0), (std::vector<std::string>{"1", "2", "3"}));
  testing::ClickAt(*grid, 50, 10);
  EXPECT_EQ(Column(*grid, 0), (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_EQ(grid->SortSettings().Column, 0);
  EXPECT_EQ(clicks, (std::vector<int>{0, 0}));
  testing::ClickAt(*grid, 150, 30);  // a data cell: no sorting
  EXPECT_EQ(Column(*grid, 0), (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_EQ(clicks.back(), 11);
}

}  // namespace
}  // namespace grid
