// The registration choice: the host-skinned dialog frame, and radio buttons drawn from its own pictures.

#include "velquor/employee/select_dwdjxx_dialog.h"

#include <gtest/gtest.h>

#include "dialogs/custom_dlg_new.h"
#include "grid/virtual_string_tree.h"
#include "vcl/graphics/form_renderer.h"
#include "velquor/employee/tests/staged_dialog_world.h"

namespace velquor {
namespace {

constexpr vcl::TColor kHouseBlue = 16024898;

// Whether a pixel of the row's first column has the colour.
bool RowShows(const vcl::Surface& tree, int top, int height, int width, vcl::TColor colour) {
  for (int y = top; y < top + height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (tree.Pixel(x, y) == colour) return true;
    }
  }
  return false;
}

TEST(SelectDwdjxxTest, TheSkinnedFrameShowsTheChosenRowWithItsOwnRadioPicture) {
  testing::StagedDialogWorld world;
  bool skinnedFrame = false;
  bool firstBlue = false;
  bool secondBlue = true;
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TfrmSelectDwdjxx&>(form);
    // The registered class chain, as the form file is loaded by it: the skinned dialog frame.
    skinnedFrame = dialog.ClassType().InheritsFrom("Tfrm_CustomDlgNew");
    grid::TVirtualStringTree& tree = dialog.vtMain();
    const vcl::Surface picture = vcl::RenderToSurface(tree);
    const int header = tree.Header().Height();
    const int row = tree.DefaultNodeHeight();
    const int column = tree.Header().Column(0).Width();
    firstBlue = RowShows(picture, header, row, column, kHouseBlue);
    secondBlue = RowShows(picture, header + row, row, column, kHouseBlue);
    vcl::RenderToPng(dialog, M7_BIN_DIR "/select_dwdjxx.png");
    dialog.btnOKClick(nullptr);
  });
  int index = -1;
  EXPECT_TRUE(ChooseRegistration(2, [](int) { return rtl::ComPtr<common::IDjxxItem>(); }, index));
  EXPECT_EQ(index, 0);
  EXPECT_TRUE(skinnedFrame);
  EXPECT_TRUE(firstBlue);
  EXPECT_FALSE(secondBlue);
}

}  // namespace
}  // namespace velquor
