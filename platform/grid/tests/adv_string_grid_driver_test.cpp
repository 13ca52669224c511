// The test driver's click into a string grid's cell, as m7host's "click NAME COL ROW" uses it.
#include <gtest/gtest.h>

#include <memory>

#include "grid/adv_string_grid.h"
#include "vcl/controls/form.h"
#include "vcl/testing/driver_error.h"
#include "vcl/testing/test_driver.h"

namespace grid {
namespace {

TEST(AdvStringGridDriverTest, ACellClickHitsThatColumnAndRowScrollingItIntoView) {
  std::unique_ptr<vcl::TForm, vcl::Freer> form(vcl::Create<vcl::TForm>(nullptr));
  form->SetBounds(0, 0, 400, 300);
  auto* grid = vcl::Create<TAdvStringGrid>(form.get());
  grid->SetName("grid");
  grid->SetParent(form.get());
  grid->SetBounds(10, 10, 360, 200);
  grid->SetColCount(3);
  grid->SetRowCount(30);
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

}  // namespace
}  // namespace grid
