// The test driver's click into a string grid's cell and its edit of one, as m7host's "click NAME COL ROW"
// and "edit NAME COL ROW TEXT" use them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "grid/adv_string_grid.h"
#include "vcl/controls/form.h"
#include "vcl/testing/driver_error.h"
#include "vcl/testing/test_driver.h"

namespace grid {
namespace {

// A form holding a grid named "grid" of three columns.
struct GridOnForm {
  explicit GridOnForm(int rows) {
    form->SetBounds(0, 0, 400, 300);
    grid->SetName("grid");
    grid->SetParent(form.get());
    grid->SetBounds(10, 10, 360, 200);
    grid->SetColCount(3);
    grid->SetRowCount(rows);
  }
  std::unique_ptr<vcl::TForm, vcl::Freer> form{vcl::Create<vcl::TForm>(nullptr)};
  TAdvStringGrid* grid = vcl::Create<TAdvStringGrid>(form.get());
};

TEST(AdvStringGridDriverTest, ACellClickHitsThatColumnAndRowScrollingItIntoView) {
  GridOnForm shown(30);
  auto& form = shown.form;
  TAdvStringGrid* grid = shown.grid;
  std::pair<int, int> clicked{-1, -1};
  grid->OnClickCell = [&](vcl::TObject*, int row, int col) { clicked = {col, row}; };
  form->Show();

  vcl::driver::TestDriver driver;
  driver.ClickCell(*form, "grid", 2, 3);
  EXPECT_EQ(clicked, std::make_pair(2, 3));
  driver.ClickCell(*form, "grid", 1, 28);
  EXPECT_EQ(clicked, std::make_pair(1, 28));
  EXPECT_GT(grid->TopRow(), 1);
  EXPECT_THROW(driver.ClickCell(*form, "grid", 3, 0), vcl::driver::EDriverError);
  EXPECT_THROW(driver.ClickCell(*form, "grid", 0, 30), vcl::driver::EDriverError);
}

TEST(AdvStringGridDriverTest, ACellEditTypesInPlaceOfTheTextAndLeavesTheCell) {
  GridOnForm shown(5);
  auto& form = shown.form;
  TAdvStringGrid* grid = shown.grid;
  grid->SetOptions(grid->Options().Include(goEditing));
  grid->OnGetEditorType = [](vcl::TObject*, int col, int, TEditorType& kind) { kind = col == 2 ? edMoney : edNormal; };
  grid->OnCanEditCell = [](vcl::TObject*, int row, int, bool& can) { can = row != 4; };
  grid->OnCellValidate = [](vcl::TObject*, int, int, std::string& value, bool& valid) { valid = value != "refused"; };
  std::vector<std::pair<int, int>> done;
  grid->OnEditCellDone = [&](vcl::TObject*, int col, int row) { done.push_back({col, row}); };
  grid->SetCells(1, 2, "old");
  form->Show();

  vcl::driver::TestDriver driver;
  driver.EditCell(*form, "grid", 1, 2, "备注文字");
  EXPECT_EQ(grid->Cells(1, 2), "备注文字");
  EXPECT_FALSE(grid->EditMode());
  driver.EditCell(*form, "grid", 2, 1, "12a.5");  // typed as a person would: the money editor drops "a"
  EXPECT_EQ(grid->Cells(2, 1), "12.5");
  driver.EditCell(*form, "grid", 1, 2, "refused");
  EXPECT_EQ(grid->Cells(1, 2), "备注文字");
  EXPECT_EQ(done, (std::vector<std::pair<int, int>>{{1, 2}, {2, 1}}));
  EXPECT_THROW(driver.EditCell(*form, "grid", 1, 4, "x"), vcl::driver::EDriverError);
}

}  // namespace
}  // namespace grid
