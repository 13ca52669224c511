// The progress bar frame: its maximum, position and the filled part's width.

#include <gtest/gtest.h>

#include <memory>

#include "ostrane/core/progress_frame.h"
#include "vcl/controls/image.h"
#include "vcl/layout/layout_library.h"

namespace ostrane {
namespace {

// Loads the progress frame from the project's layout files and checks that position and maximum
// turn into whole pixels of the filled part. The layout folder is global, so the fixture puts the
// former one back after each test.
class FrmProgressTest : public ::testing::Test {
protected:
  FrmProgressTest() : previous_(vcl::LayoutLibrary::Global().Folder().string()) {
    vcl::LayoutLibrary::Global().SetFolder(M7_SOURCE_DIR "/resources/forms");
    frame_.reset(vcl::Create<TfrmProgress>(nullptr));
  }
  ~FrmProgressTest() override {
    // Freed by hand so that the frame is gone before the layout folder changes back.
    frame_.reset();
    vcl::LayoutLibrary::Global().SetFolder(previous_);
  }

  std::string previous_;
  std::unique_ptr<TfrmProgress, vcl::Freer> frame_;
};

TEST_F(FrmProgressTest, StartsEmptyAndFillsInTruncatedPixels) {
  TfrmProgress& bar = *frame_;
  EXPECT_EQ(bar.Max(), 100);
  EXPECT_EQ(bar.Position(), 0);
  EXPECT_EQ(bar.Height(), 12);
  EXPECT_EQ(bar.imgProgress->Width(), 0);
  EXPECT_EQ(bar.imgEnd->Left(), bar.imgstart->Width());
  ASSERT_EQ(bar.imgBlack->Width(), 379);

  bar.SetPosition(50);
  // 379 * 50 / 100 = 189.5, cut to 189; the end piece follows directly after the 4 pixels of the
  // start piece and the filled part.
  EXPECT_EQ(bar.imgProgress->Width(), 189);
  EXPECT_EQ(bar.imgEnd->Left(), 4 + 189);
  bar.SetPosition(150);
  EXPECT_EQ(bar.Position(), 100);
  EXPECT_EQ(bar.imgProgress->Width(), 379);
  bar.SetMax(0);
  EXPECT_EQ(bar.Max(), 1);
  EXPECT_EQ(bar.Position(), 100);  // SetMax leaves the position
  bar.SetMax(3);
  bar.SetPosition(1);
  EXPECT_EQ(bar.imgProgress->Width(), 126);  // 379 / 3 = 126.33
}

}  // namespace
}  // namespace ostrane
