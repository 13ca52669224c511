// The registration grid: which cells are centred, and which rows a page shows.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "grid/adv_string_grid.h"
#include "vcl/controls/panel.h"
#include "velquor/core/registration_grid.h"
#include "velquor/core/tests/view_services.h"

namespace velquor {
namespace {

const std::array<common::TGridTitle, 3> kRegistrationTestTitles{{{40, "序号"}, {120, "单位编号"}, {90, "详情"}}};

// The panels own the grids, so a test uses the raw grid pointers only while the fixture lives and
// frees none of them itself.
class RegistrationGridTest : public ::testing::Test {
protected:
  // Each grid on a panel of its own: the grid's name is unique per owner.
  grid::TAdvStringGrid* Create(const std::function<bool(int col)>& isCentred) {
    vcl::TPanel* panel = panels.emplace_back(vcl::Create<vcl::TPanel>(nullptr)).get();
    return CreateRegistrationGrid(panel, panel, "RegistrationGridTest", kRegistrationTestTitles, isCentred);
  }

  testing::ViewServices services;
  // Declared after the services and so destroyed before them: the panels and their grids go while
  // the services still exist.
  std::vector<std::unique_ptr<vcl::TPanel, vcl::Freer>> panels;
};

TEST_F(RegistrationGridTest, TitlesSerialsAndTheNamedColumnsAreCentred) {
  grid::TAdvStringGrid* linked = Create([](int col) { return col == 2; });
  grid::TAdvStringGrid* plain = Create(nullptr);
  struct Case {
    grid::TAdvStringGrid* grid;
    int row, col;
    vcl::TAlignment want;
  };
  // Column 2 is centred in a data row only where the predicate names it. The title at row 0,
  // column 1 and the serial at column 0 are centred although the predicate answers false for both,
  // and a null predicate centres no further column.
  for (const Case& c : std::vector<Case>{{linked, 0, 1, vcl::taCenter},
                                         {linked, 1, 0, vcl::taCenter},
                                         {linked, 1, 1, vcl::taLeftJustify},
                                         {linked, 1, 2, vcl::taCenter},
                                         {plain, 1, 2, vcl::taLeftJustify}}) {
    // No case wants these starting values, so a handler that leaves either argument untouched
    // fails.
    vcl::TAlignment h = vcl::taRightJustify;
    grid::TVAlignment v = grid::vtaTop;
    c.grid->OnGetAlignment(c.grid, c.row, c.col, h, v);
    EXPECT_EQ(h, c.want) << c.row << "," << c.col;
    EXPECT_EQ(v, grid::vtaCenter);
  }
}

TEST_F(RegistrationGridTest, APageShowsItsShareOfTheListNumberedOverTheWholeList) {
  const nlohmann::json registrations = {"a", "b", "c"};
  // The position counts from 1 over the whole list: the page that starts at index 2 gets position
  // 3 for "c".
  const auto cellsOf = [](const nlohmann::json& registration, int64_t position) {
    return std::vector<std::string>{std::to_string(position), registration.get<std::string>()};
  };
  struct Case {
    int64_t first;
    std::vector<std::string> wantCells;  // both cells of each shown row
  };
  grid::TAdvStringGrid* grid = Create(nullptr);
  // With two rows to a page, 0 shows "a" and "b", 2 shows the single rest, and 4 lies past the
  // end. One grid serves all three, so rows left over from a fuller page would show up.
  for (const Case& c : std::vector<Case>{{0, {"1", "a", "2", "b"}}, {2, {"3", "c"}}, {4, {}}}) {
    ShowRegistrationPage(*grid, registrations, c.first, 2, cellsOf);
    std::vector<std::string> shown;
    // Row 0 holds the titles.
    for (int row = 1; row < grid->RowCount(); ++row) {
      if (grid->RowHeights(row) == 0) continue;  // the hidden empty row of an empty page
      shown.push_back(grid->Cells(0, row));
      shown.push_back(grid->Cells(1, row));
    }
    EXPECT_EQ(shown, c.wantCells) << "from " << c.first;
  }
}

}  // namespace
}  // namespace velquor
