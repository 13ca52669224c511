// Merging runs of equal keys while a grid is filled row by row.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/grid_col_merge.h"
#include "grid/adv_string_grid.h"
#include "rtl/exception.h"

namespace common {
namespace {

class ColMergeTest : public ::testing::Test {
protected:
  // A grid with a header and one data row per key: column 0 the key, 1 and 2 other texts.
  void MakeGrid(int dataRows) {
    grid.reset(vcl::Create<grid::TAdvStringGrid>(nullptr));
    grid->SetColCount(3);
    grid->SetRowCount(dataRows + 1);
  }
  // Fills the rows with the keys, calling the merger after each; answers the spans (rows) of column 1
  // seen after each call, as "row:span" for every merge base.
  std::vector<std::string> Fill(TColMerge& merger, const std::vector<std::string>& keys) {
    std::vector<std::string> seen;
    for (size_t i = 0; i < keys.size(); ++i) {
      const int row = static_cast<int>(i) + 1;
      grid->SetCells(0, row, keys[i]);
      grid->SetCells(1, row, "名" + std::to_string(row));
      merger.MergeNext({1, 2});
      std::string merges;
      for (int r = 1; r < grid->RowCount(); ++r) {
        if (grid->IsMergedCell(1, r) && grid->IsBaseCell(1, r)) {
          merges += std::to_string(r) + ":" + std::to_string(grid->CellSpan(1, r).Y) + " ";
        }
      }
      seen.push_back(merges);
    }
    return seen;
  }

  std::unique_ptr<grid::TAdvStringGrid, vcl::Freer> grid;
};

struct MergeCase {
  const char* name;
  int dataRows;
  std::vector<std::string> keys;
  std::vector<std::string> mergesAfterEachRow;
};

TEST_F(ColMergeTest, RunsOfEqualKeysAreMergedWhenTheyEnd) {
  const MergeCase cases[] = {
      {"a run closed by the next key and one closed by the last row", 5, {"A", "A", "B", "B", "B"},
       {"", "", "1:2 ", "1:2 ", "1:2 3:3 "}},
      {"no run", 3, {"A", "B", "C"}, {"", "", ""}},
      {"a lone last row", 3, {"A", "A", "B"}, {"", "", "1:2 "}},
      {"letter case does not count", 3, {"dw01", "DW01", "Dw01"}, {"", "", "1:3 "}},
      {"a grid longer than the rows filled", 6, {"A", "A", "B", "B", "B"}, {"", "", "1:2 ", "1:2 ", "1:2 "}},
  };
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(c.name);
    MakeGrid(c.dataRows);
    TColMerge merger;
    merger.CheckGrid(*grid, {0});
    EXPECT_EQ(Fill(merger, c.keys), c.mergesAfterEachRow);
    if (grid->IsMergedCell(1, 1)) {
      EXPECT_TRUE(grid->IsMergedCell(2, 1));  // every merge column
      EXPECT_FALSE(grid->IsMergedCell(0, 1));
      EXPECT_EQ(grid->Cells(1, 1), "名1");
    }
  }
}

TEST_F(ColMergeTest, KeysAreTheKeyColumnsJoinedOrTheCallbacksUntilTheNextPass) {
  MakeGrid(3);
  TColMerge merger;
  grid->SetCells(1, 2, "旧");
  grid->SetCells(2, 3, "旧");
  merger.CheckGrid(*grid, {0, 2});
  EXPECT_EQ(grid->Cells(1, 2), "");  // a new pass starts from empty rows
  EXPECT_EQ(grid->Cells(2, 3), "");
  // Rows (A, B) and (a, b) have one key under both columns; (A, C) ends their run.
  const char* const rows[][2] = {{"A", "B"}, {"a", "b"}, {"A", "C"}};
  for (int row = 1; row <= 3; ++row) {
    grid->SetCells(0, row, rows[row - 1][0]);
    grid->SetCells(2, row, rows[row - 1][1]);
    merger.MergeNext({1});
  }
  EXPECT_EQ(grid->CellSpan(1, 1).Y, 2);
  EXPECT_FALSE(grid->IsMergedCell(1, 3));

  MakeGrid(3);
  merger.CheckGrid(*grid, {0});
  std::vector<int> asked;
  merger.OnGetRowKey = [&asked](int row, std::string& key) {
    asked.push_back(row);
    key = "同";
  };
  EXPECT_EQ(Fill(merger, {"x", "y", "z"}).back(), "1:3 ");
  EXPECT_EQ(asked, (std::vector<int>{1, 2, 3}));
  MakeGrid(2);
  merger.CheckGrid(*grid, {0});
  EXPECT_EQ(Fill(merger, {"x", "y"}).back(), "");  // the callback went with the previous pass
  EXPECT_EQ(asked.size(), 3u);

  merger.OnGetRowKey = [](int, std::string&) { throw rtl::Exception("键"); };
  EXPECT_THROW(merger.MergeNext({1}), rtl::Exception);
}

struct PassClearCase {
  TColMerge::TPassClears clears;
  bool spanKept;
  bool checkBoxKept;
};

TEST_F(ColMergeTest, ANewPassClearsTextsOrWholeRowsAsChosen) {
  const PassClearCase cases[] = {
      {TColMerge::TPassClears::Texts, true, true},
      {TColMerge::TPassClears::WholeRows, false, false},
  };
  for (const PassClearCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.clears));
    MakeGrid(3);
    TColMerge merger(c.clears);
    merger.CheckGrid(*grid, {0});
    Fill(merger, {"A", "A", "B"});
    grid->AddCheckBox(2, 3, true);
    grid->SetCells(1, 0, "标题");
    merger.CheckGrid(*grid, {0});
    EXPECT_EQ(grid->Cells(1, 1), "");
    EXPECT_EQ(grid->Cells(0, 3), "");
    EXPECT_EQ(grid->IsMergedCell(1, 1), c.spanKept);
    EXPECT_EQ(grid->HasCheckBox(2, 3), c.checkBoxKept);
    EXPECT_EQ(grid->Cells(1, 0), "标题");  // the header row is never touched
  }
}

TEST(ColMergeSharedTest, AMergerRefusesToMergeBeforeAGridIsGivenInItsOwnersWords) {
  TColMerge plain;
  TColMerge named(TColMerge::TPassClears::WholeRows, "TGridColMerge");
  const std::pair<TColMerge*, const char*> cases[] = {{&plain, "TColMerge请先执行checkGrid"},
                                                      {&named, "TGridColMerge请先执行checkGrid"}};
  for (const auto& [merger, text] : cases) {
    try {
      merger->MergeNext({0});
      ADD_FAILURE() << "no error for " << text;
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(e.Message(), text);
    }
  }
  EXPECT_EQ(&GetColMerge(), &GetColMerge());
}

}  // namespace
}  // namespace common
