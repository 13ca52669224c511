/*
 * Checks that the grid and the tree keep their column widths under the same keys. A MapSettings
 * stands between saving and loading, so each test can plant stored texts or look at what was
 * written, key by key.
 */
#include <gtest/gtest.h>

#include "grid/adv_string_grid.h"
#include "grid/virtual_string_tree.h"
#include "grid_test_support.h"

namespace grid {
namespace {

using testing::Make;
using testing::MapSettings;

TEST(ColumnWidthsTest, GridWidthsGoToColKeysAndComeBack) {
  MapSettings settings;
  {
    auto grid = Make<TAdvStringGrid>();
    grid->SetColCount(3);
    grid->SetDefaultColWidth(80);
    grid->SetColWidths(0, 40);
    grid->SetColWidths(2, 155);
    grid->SaveColumnWidths(settings, "hdsb_148");
  }
  // Column 1 was never set on its own, yet its default width of 80 is saved too, which makes three
  // keys.
  EXPECT_EQ(settings.values.size(), 3u);
  EXPECT_EQ(settings.ReadString("hdsb_148", "col_0", ""), "40");
  EXPECT_EQ(settings.ReadString("hdsb_148", "col_1", ""), "80");
  EXPECT_EQ(settings.ReadString("hdsb_148", "col_2", ""), "155");

  auto grid = Make<TAdvStringGrid>();
  grid->SetColCount(4);
  // A default other than the first grid's 80 shows that column 1 gets its width from the store.
  grid->SetDefaultColWidth(60);
  grid->LoadColumnWidths(settings, "hdsb_148");
  EXPECT_EQ(grid->ColumnWidths(), (std::vector<int>{40, 80, 155, 60}));  // col_3 missing: kept
}

TEST(ColumnWidthsTest, BadStoredValuesKeepTheCurrentWidth) {
  MapSettings settings;
  settings.WriteString("s", "col_0", "wide");
  settings.WriteString("s", "col_1", "-5");
  settings.WriteString("s", "col_2", "");
  auto grid = Make<TAdvStringGrid>();
  grid->SetColCount(3);
  grid->SetDefaultColWidth(70);
  grid->LoadColumnWidths(settings, "s");
  // "wide" and the empty text are no numbers and leave 70; -5 is a number and becomes 0.
  EXPECT_EQ(grid->ColumnWidths(), (std::vector<int>{70, 0, 70}));
  grid->SaveColumnWidths(settings, "");  // no section: nothing written
  // Still the three keys planted above.
  EXPECT_EQ(settings.values.size(), 3u);
}

TEST(ColumnWidthsTest, TreeColumnsUseTheSameKeys) {
  MapSettings settings;
  // Only column 1 has a stored width, so column 0 must keep its 100.
  settings.WriteString("sbmxcx1", "col_1", "230");
  auto tree = Make<TVirtualStringTree>();
  tree->Header().AddColumn().SetWidth(100);
  tree->Header().AddColumn().SetWidth(120);
  tree->LoadColumnWidths(settings, "sbmxcx1");
  EXPECT_EQ(tree->Header().Column(0).Width(), 100);
  EXPECT_EQ(tree->Header().Column(1).Width(), 230);
  tree->Header().Column(0).SetWidth(90);
  tree->SaveColumnWidths(settings, "sbmxcx1");
  EXPECT_EQ(settings.ReadString("sbmxcx1", "col_0", ""), "90");
  EXPECT_EQ(settings.ReadString("sbmxcx1", "col_1", ""), "230");
}

}  // namespace
}  // namespace grid
