// The test driver's click into a tree's cell, as m7host's "click NAME COL ROW" uses it.
#include <gtest/gtest.h>

#include <memory>

#include "grid/virtual_string_tree.h"
#include "vcl/testing/driver_error.h"
#include "vcl/controls/form.h"
#include "vcl/testing/test_driver.h"

namespace grid {
namespace {

TEST(VirtualTreeDriverTest, ACellClickHitsThatColumnAndRow) {
  std::unique_ptr<vcl::TForm, vcl::Freer> form(vcl::Create<vcl::TForm>(nullptr));
  form->SetBounds(0, 0, 400, 300);
  auto* tree = vcl::Create<TVirtualStringTree>(form.get());
  tree->SetName("vstCompany");
  tree->SetParent(form.get());
  tree->SetBounds(10, 10, 360, 200);
  tree->Header().SetOptions({hoVisible});
  // The columns span 0..50, 50..150 and 150..270 in a tree 360 wide, so the clicks at columns 2
  // and 0 need no sideways scroll.
  for (int width : {50, 100, 120}) tree->Header().AddColumn().SetWidth(width);
  for (int i = 0; i < 4; ++i) tree->AddChild(nullptr);
  THitInfo clicked;
  tree->OnNodeClick = [&](vcl::TObject*, const THitInfo& hit) { clicked = hit; };
  form->Show();

  vcl::driver::TestDriver driver;
  driver.ClickCell(*form, "vstCompany", 2, 3);
  // Must stop the test here: the next lines read through HitNode, which stays null if no click
  // arrived.
  ASSERT_NE(clicked.HitNode, nullptr);
  EXPECT_EQ(clicked.HitNode->Index, 3u);
  EXPECT_EQ(clicked.HitColumn, 2);
  driver.ClickCell(*form, "vstCompany", 0, 1);
  EXPECT_EQ(clicked.HitNode->Index, 1u);
  EXPECT_EQ(clicked.HitColumn, 0);

  // Hiding column 1 leaves it without a pixel to click, though it still exists and keeps its
  // index.
  tree->Header().Column(1).SetVisible(false);
  EXPECT_THROW(driver.ClickCell(*form, "vstCompany", 1, 0), vcl::driver::EDriverError);
  // Row 4 is one past the last of the four nodes, rows 0 to 3.
  EXPECT_THROW(driver.ClickCell(*form, "vstCompany", 0, 4), vcl::driver::EDriverError);
}

}  // namespace
}  // namespace grid
