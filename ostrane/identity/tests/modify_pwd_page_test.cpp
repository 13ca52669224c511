// The page that changes a temporary declaration password: the frames around its two edits follow the
// focus, and each eye shows its own field's text only while it is held down.

#include "ostrane/identity/modify_pwd_page.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/placeholder_util.h"
#include "controls/tests/edit_frame_probe.h"
#include "ostrane/core/tests/identity_world.h"
#include "ostrane/modules/password_setup/eye_pictures.h"
#include "ostrane/modules/password_setup/tests/eye_picture_probe.h"
#include "vcl/controls/image.h"
#include "vcl/controls/quilon_edit_ex.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/graphics/image_list.h"
#include "vcl/testing/test_driver.h"
#include "win/messages.h"

namespace ostrane {
namespace {

class ModifyPwdPageTest : public ::testing::Test {
protected:
  ModifyPwdPageTest() {
    page_ = vcl::Create<TfrmModifyPwd>(owner_.get());
    page_->Show();
  }

  testing::IdentityWorld world_;
  std::unique_ptr<vcl::TComponent, vcl::Freer> owner_{vcl::Create<vcl::TComponent>(nullptr)};
  TfrmModifyPwd* page_ = nullptr;
  vcl::driver::TestDriver driver_;
};

TEST_F(ModifyPwdPageTest, TheFocusedEditsFrameIsBlueAndTheOtherOneLightGrey) {
  for (vcl::TQuilonEditEx* focused : {page_->edtRePassword, page_->edtPassword, page_->edtRePassword}) {
    SCOPED_TRACE(focused->Name());
    driver_.Focus(*focused);
    const vcl::Surface picture = vcl::RenderToSurface(*page_);
    for (vcl::TQuilonEditEx* edit : {page_->edtPassword, page_->edtRePassword}) {
      const vcl::TColor frame = controls::testing::EditFrameAbove(picture, *edit);
      if (edit == focused) {
        EXPECT_TRUE(controls::testing::IsFocusBlue(frame)) << edit->Name() << " " << frame;
      } else {
        EXPECT_TRUE(controls::testing::IsFrameGrey(frame)) << edit->Name() << " " << frame;
      }
    }
  }
  vcl::RenderToPng(*page_, M7_BIN_DIR "/identity_modify_pwd_frames.png");
}

// A held eye shows its field's text under the open eye; released, the text is bullets again under the
// closed eye. The other field is left as it was.
TEST_F(ModifyPwdPageTest, AnEyeShowsItsOwnFieldOnlyWhileHeld) {
  // The test program has no sub-application folder: the list gets the pictures from the sources.
  LoadEyePictures(*page_->il1, M7_SOURCE_DIR "/resources/mirex/");
  ASSERT_EQ(page_->il1->Count(), 2);
  struct Case {
    vcl::TImage* eye;
    vcl::TQuilonEditEx* field;
    vcl::TQuilonEditEx* other;
  } cases[] = {
      {page_->imgPwdVisilbe, page_->edtPassword, page_->edtRePassword},
      {page_->img2, page_->edtRePassword, page_->edtPassword},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.eye->Name());
    driver_.Type(*c.field, "Abc12345");
    driver_.Type(*c.other, "Other123");
    controls::UsePasswordFontEx(*c.field);
    controls::UsePasswordFontEx(*c.other);
    const std::string otherChar = c.other->PasswordChar();

    c.eye->Perform(win::WM_LBUTTONDOWN, 0, win::MAKELPARAM(4, 4));
    EXPECT_EQ(c.field->PasswordChar(), "");
    EXPECT_NE(c.field->Font().Name(), "Wingdings");
    EXPECT_FALSE(testing::ShowsTheClosedEye(*c.eye));
    EXPECT_NE(c.eye->Picture().Graphic(), nullptr);
    EXPECT_EQ(c.other->PasswordChar(), otherChar);

    c.eye->Perform(win::WM_LBUTTONUP, 0, win::MAKELPARAM(4, 4));
    EXPECT_TRUE(testing::ShowsTheClosedEye(*c.eye));
    EXPECT_EQ(c.field->PasswordChar(), "l");
    EXPECT_EQ(c.field->Font().Name(), "Wingdings");
  }
}

}  // namespace
}  // namespace ostrane
