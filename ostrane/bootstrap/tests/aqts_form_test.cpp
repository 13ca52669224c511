// The security notice form as the user meets it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "controls/nuv_speed_button.h"
#include "ostrane/bootstrap/aqts_form.h"
#include "rtl/tests/test_files.h"
#include "vcl/kernel/application.h"
#include "vcl/controls/check_box.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/controls/label.h"
#include "vcl/layout/layout_library.h"
#include "vcl/testing/test_driver.h"
#include "vcl/kernel/timer.h"

namespace ostrane {
namespace {

// Points the shared layout library at the forms in the source tree and puts the former folder back
// afterwards, so that tests running later in the same process are not affected.
class FrmAqtsTest : public ::testing::Test {
protected:
  FrmAqtsTest() : previous_(vcl::LayoutLibrary::Global().Folder().string()) {
    vcl::LayoutLibrary::Global().SetFolder(M7_SOURCE_DIR "/resources/forms");
  }
  ~FrmAqtsTest() override { vcl::LayoutLibrary::Global().SetFolder(previous_); }

  // Filled in the initializer list, before the constructor body changes the folder; read any
  // later, it would hold the test's own folder and the destructor would restore nothing.
  std::string previous_;
  vcl::driver::TestDriver driver_;
};

TEST_F(FrmAqtsTest, OkIsEnabledExactlyWhileTheBoxIsTicked) {
  std::unique_ptr<TfrmAqts, vcl::Freer> form(vcl::Create<TfrmAqts>(nullptr));
  EXPECT_EQ(form->Caption(), "安全提示");
  EXPECT_EQ(form->Width(), 860);
  EXPECT_EQ(form->lblTitle->Caption(), "安  全  提  示");
  // The length counts bytes: seven characters of three UTF-8 bytes each make 21.
  EXPECT_EQ(form->lblNotice->Caption().substr(0, 21), "尊敬的缴费人：");
  EXPECT_EQ(form->chkWyzx->Caption(), "我已知晓");
  EXPECT_FALSE(form->chkWyzx->Checked());
  EXPECT_EQ(form->btnOK->Caption(), "确定");
  // No click has run chkWyzxClick yet, so the button must already start out disabled.
  EXPECT_FALSE(form->btnOK->Enabled());
  EXPECT_EQ(form->tmrInit->Interval(), 100u);
  driver_.Check(*form, "chkWyzx", true);
  EXPECT_TRUE(form->btnOK->Enabled());
  driver_.Check(*form, "chkWyzx", false);
  EXPECT_FALSE(form->btnOK->Enabled());
}

TEST_F(FrmAqtsTest, TickAndOkAcknowledgeClosingDoesNot) {
  // The steps are queued before Acknowledged is called, because ShowModal returns only after the
  // form has closed. The second run needs its own handler.
  driver_.OnNextModal([&](vcl::TCustomForm& notice) {
    driver_.Check(notice, "chkWyzx", true);
    driver_.Click(notice, "btnOK");
  });
  EXPECT_TRUE(TfrmAqts::Acknowledged());
  driver_.OnNextModal([&](vcl::TCustomForm& notice) { driver_.Close(notice); });
  EXPECT_FALSE(TfrmAqts::Acknowledged());
}

TEST_F(FrmAqtsTest, TheNoticeRendersItsPicture) {
  rtl::testing::TempFolder folder;
  std::unique_ptr<TfrmAqts, vcl::Freer> form(vcl::Create<TfrmAqts>(nullptr));
  const std::string png = folder.Path() + "/aqts.png";
  vcl::RenderToPng(*form, png);
  // The size is only a lower bound against an empty picture; the drawing itself is not compared.
  EXPECT_GT(std::filesystem::file_size(png), 1000u);
  // Setting M7_KEEP_PNG to a path keeps a copy beyond the temporary folder. The path must not
  // exist yet, since copy_file without options throws on an existing target.
  if (const char* keep = std::getenv("M7_KEEP_PNG")) std::filesystem::copy_file(png, keep);
}

}  // namespace
}  // namespace ostrane
