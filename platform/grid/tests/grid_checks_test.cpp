/*
 * Clicks on check marks and radio buttons at fixed pixel positions, then compares the states the
 * grid reports with the events it fired. The fixture puts a box in each row of column 0, header
 * included, and its handlers append one line per event to a shared list, so a single comparison
 * covers order, cell and new state. The cell sizes and the alignment set up there decide what a
 * click hits; changing them moves the marks away from the coordinates used in the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/adv_string_grid.h"
#include "grid_test_support.h"

namespace grid {
namespace {

using testing::ClickAt;
using testing::Make;

// Three columns of 40 and five rows of 20, a header row, no fixed column; column 0 centres its marks,
// so a mark of the default 13 x 13 lies at x 13..25 and 3 pixels below the row's top.
class GridChecksTest : public ::testing::Test {
protected:
  void SetUp() override {
    grid_ = Make<TAdvStringGrid>();
    grid_->SetBounds(0, 0, 120, 100);
    grid_->SetColCount(3);
    grid_->SetRowCount(5);
    grid_->SetFixedCols(0);
    grid_->SetDefaultColWidth(40);
    grid_->SetDefaultRowHeight(20);
    grid_->OnGetAlignment = [](vcl::TObject*, int, int col, TAlignment& h, TVAlignment&) {
      if (col == 0) h = taCenter;
    };
    grid_->OnCheckBoxClick = [this](vcl::TObject*, int col, int row, bool state) {
      events_.push_back("click " + std::to_string(col) + "," + std::to_string(row) + "=" + std::to_string(state));
    };
    grid_->OnCheckBoxChange = [this](vcl::TObject*, int col, int row, bool state) {
      events_.push_back("change " + std::to_string(col) + "," + std::to_string(row) + "=" + std::to_string(state));
    };
    for (int r = 0; r < 5; ++r) grid_->AddCheckBox(0, r, false);
  }

  // A missing box fails the test here, so a returned false isn't silently taken for an unchecked
  // box.
  bool State(int col, int row) {
    bool state = false;
    EXPECT_TRUE(grid_->GetCheckBoxState(col, row, state));
    return state;
  }

  testing::Owned<TAdvStringGrid> grid_;
  std::vector<std::string> events_;
};

TEST_F(GridChecksTest, AClickOnTheMarkTogglesItAndFiresClickThenChange) {
  ClickAt(*grid_, 19, 2 * 20 + 9);  // inside the mark of row 2
  EXPECT_TRUE(State(0, 2));
  ClickAt(*grid_, 19, 2 * 20 + 9);
  EXPECT_FALSE(State(0, 2));
  EXPECT_EQ(events_, (std::vector<std::string>{"click 0,2=1", "change 0,2=1", "click 0,2=0", "change 0,2=0"}));

  events_.clear();
  ClickAt(*grid_, 36, 2 * 20 + 9);  // same cell, away from the mark
  EXPECT_FALSE(State(0, 2));
  EXPECT_TRUE(events_.empty());
}

TEST_F(GridChecksTest, ReadOnlyOrNotEditableMarksStayAsTheyAre) {
  grid_->SetCheckBoxReadOnly(0, 1, true);
  // This event passes the row before the column, the reverse of the check box events.
  grid_->OnCanEditCell = [](vcl::TObject*, int row, int, bool& can) { can = row != 3; };
  ClickAt(*grid_, 19, 29);
  ClickAt(*grid_, 19, 69);
  EXPECT_FALSE(State(0, 1));
  EXPECT_FALSE(State(0, 3));
  EXPECT_TRUE(events_.empty());
  // Row 4 is neither read-only nor refused, which shows that x 19 does hit the marks and that the
  // two clicks above were turned down.
  ClickAt(*grid_, 19, 89);
  EXPECT_TRUE(State(0, 4));
}

TEST_F(GridChecksTest, TheHeaderMarkSetsTheShownRowsOfItsColumnWhenAskedTo) {
  grid_->SetHeaderCheckTogglesColumn(true);
  // Height 0 hides row 2, and the header mark passes over it.
  grid_->SetRowHeights(2, 0);
  ClickAt(*grid_, 19, 9);
  EXPECT_TRUE(State(0, 0));
  EXPECT_TRUE(State(0, 1));
  EXPECT_FALSE(State(0, 2));  // hidden
  EXPECT_TRUE(State(0, 3));
  EXPECT_TRUE(State(0, 4));
  // The header's own click and change are the whole list: the rows it sets along with it report
  // nothing.
  EXPECT_EQ(events_, (std::vector<std::string>{"click 0,0=1", "change 0,0=1"}));
}

TEST_F(GridChecksTest, ProgrammaticChangesFireNothingAndMissingBoxesAreReported) {
  grid_->SetCheckBoxState(0, 1, true);
  EXPECT_TRUE(State(0, 1));
  EXPECT_TRUE(events_.empty());
  bool state = true;
  EXPECT_FALSE(grid_->GetCheckBoxState(1, 1, state));
  EXPECT_THROW(grid_->SetCheckBoxState(1, 1, true), EGridError);
  grid_->RemoveCheckBox(0, 1);
  EXPECT_FALSE(grid_->HasCheckBox(0, 1));
}

TEST_F(GridChecksTest, RadioButtonsOfAColumnExcludeEachOther) {
  std::vector<int> clicked;
  // Packs the cell into one number: column 2, row 3 gives 23.
  grid_->OnRadioClick = [&](vcl::TObject*, int col, int row) { clicked.push_back(col * 10 + row); };
  for (int r = 1; r < 5; ++r) grid_->AddRadioButton(2, r, r == 1);
  grid_->AddRadioButton(1, 1, true);  // another column: its own group
  // Column 2 is left-aligned: the mark starts 2 pixels in, at x 82.
  ClickAt(*grid_, 85, 3 * 20 + 9);
  EXPECT_FALSE(grid_->GetRadioButtonState(2, 1));
  EXPECT_TRUE(grid_->GetRadioButtonState(2, 3));
  EXPECT_TRUE(grid_->GetRadioButtonState(1, 1));
  EXPECT_EQ(clicked, std::vector<int>{23});
  ClickAt(*grid_, 85, 3 * 20 + 9);  // clicking a checked radio leaves it checked
  EXPECT_TRUE(grid_->GetRadioButtonState(2, 3));
}

}  // namespace
}  // namespace grid
