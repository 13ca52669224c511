// TfrmBase takes its skin from "SysSkin.ini" at every show, for the skin schemes "PQM2" and "97" only.
// The host's platform manager answers the scheme through a published service library.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/tests/fake_service_library.h"
#include "controls/apply_skin.h"
#include "controls/base_form.h"
#include "controls/base_form_ex.h"
#include "controls/nuv_speed_button.h"
#include "controls/tests/kit_form_layouts.h"
#include "controls/skin_settings.h"
#include "host/platform_manager.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/controls/modal_speed_button.h"
#include "vcl/graphics/png_image.h"
#include "vcl/controls/quillon_check_box.h"
#include "vcl/controls/quillon_combo_box.h"

namespace controls {
namespace {

// Stands in for the host and hands out whatever text the test last stored in scheme, so one shared
// object can answer differently at each show.
class SchemePlatform : public host::PlatformManager {
public:
  SchemePlatform() : host::PlatformManager(host::HostConfig{}) {}
  void GetSchemeCode(std::string& code) override { code = scheme; }
  std::string scheme;
};

// One library for the program: the accessors keep the platform manager they found first.
struct Host {
  // Members are built in the order they are declared, and published is constructed from library.
  // Moving published above it would pass on a pointer that is not yet initialised.
  rtl::ComPtr<common::testing::FakeServiceLibrary> library = rtl::MakeCom<common::testing::FakeServiceLibrary>();
  rtl::ComPtr<SchemePlatform> platform = rtl::MakeCom<SchemePlatform>();
  common::testing::PublishedLibrary published{library};
  Host() {
    // The platform is filed under the interface id and the name "Default". The cast selects the
    // IPlatformManager side of the object before it is stored as a plain IInterface.
    library->instances[{host::IPlatformManager::IID, "Default"}] =
        rtl::ComPtr<rtl::IInterface>(static_cast<host::IPlatformManager*>(platform.Get()));
  }
};

Host& TheHost() {
  static Host* host = new Host();  // lives to the end of the program, as the cached accessors do
  return *host;
}

// Gives each test a skin folder of its own and an empty log. The scheme is not reset here:
// ShowForm sets it, and a test that builds its form by hand has to set it itself.
class BaseFormSkinTest : public ::testing::Test {
protected:
  BaseFormSkinTest() : scopedClock(clock) {
    // Process id and test name together keep runs that overlap from writing the same SysSkin.ini.
    folder = std::filesystem::temp_directory_path() /
             ("base_form_skin_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
    SetSkinFolder(folder.string());
    // The library is shared by all tests in the program, so lines logged by an earlier test would
    // still be there and upset the exact counts. This call also builds the host on first use,
    // before the test shows a form.
    TheHost().library->debugger->lines.clear();
  }
  ~BaseFormSkinTest() override {
    // The setting lives outside the fixture, so it is cleared before the folder it names is
    // deleted.
    SetSkinFolder("");
    std::filesystem::remove_all(folder);
  }
  // The stream is a temporary that truncates the old file and closes at the end of the statement,
  // so the next show reads the complete new text.
  void WriteSkin(const std::string& text) { std::ofstream(folder / "SysSkin.ini") << text; }
  // The scheme has to be in place before Show, because the skin is taken at that moment. The form
  // comes back hidden, with the colours of that one show still on it.
  std::unique_ptr<TfrmBase, vcl::Freer> ShowForm(const std::string& scheme) {
    TheHost().platform->scheme = scheme;
    std::unique_ptr<TfrmBase, vcl::Freer> form(vcl::Create<TfrmBase>(nullptr));
    form->Show();
    form->Hide();
    return form;
  }

  rtl::VirtualClock clock;
  rtl::ScopedClock scopedClock;
  testing::KitFormLayouts layouts;
  std::filesystem::path folder;
};

// One colour is written in hexadecimal and one in decimal, so both notations are read: 65280 is
// $00FF00. The background colour is left out on purpose, to test a missing key.
constexpr const char* kPartialSkin = "[SysSkin]\ngclSysFontColor=$0000FF\ngclFormTitleFontColor=65280\n";

TEST_F(BaseFormSkinTest, OnlyPqm2And97TakeTheSkinAndAMissingKeyIsBlack) {
  WriteSkin(kPartialSkin);
  for (const char* scheme : {"PQM2", "97"}) {
    auto form = ShowForm(scheme);
    EXPECT_EQ(form->Font().Color(), 0x0000FF) << scheme;
    EXPECT_EQ(form->Color(), 0) << scheme;  // gclModuleBackColor missing
    EXPECT_EQ(form->lblSysTitle->Font().Color(), 65280) << scheme;
  }
  // "PQM" is the beginning of "PQM2", so it shows that the scheme has to match as a whole.
  for (const char* scheme : {"", "PQM", "default"}) {
    auto form = ShowForm(scheme);
    EXPECT_EQ(form->Font().Color(), vcl::clWindowText) << scheme;
    EXPECT_EQ(form->Color(), vcl::clWhite) << scheme;
    EXPECT_EQ(form->lblSysTitle->Font().Color(), vcl::clWhite) << scheme;
  }
  // Five shows with the file in place, skinned or not, log nothing.
  EXPECT_TRUE(TheHost().library->debugger->lines.empty());
}

TEST_F(BaseFormSkinTest, EveryShowRereadsTheFileAndAMissingFileLogsOnceAShow) {
  auto form = ShowForm("PQM2");
  form->Show();
  form->Hide();
  std::string line = "TfrmBase.SetXPControls 控件风格配置文件【" + folder.string() + "/SysSkin.ini】不存在！";
  const auto& lines = TheHost().library->debugger->lines;
  // ShowForm made the first show and the line after it the second, so one line for each makes two.
  ASSERT_EQ(lines.size(), 2u);
  for (const auto& logged : lines) EXPECT_EQ(logged.text, line);
  EXPECT_EQ(form->Color(), vcl::clWhite);  // designed colours kept

  WriteSkin(kPartialSkin);
  form->Show();
  EXPECT_EQ(form->Font().Color(), 0x0000FF);
  form->Hide();
  // The same form object is kept while the file changes. Its background was black after the
  // previous show, since the key was missing, and takes $F0F0F0 only because the file is read
  // again.
  WriteSkin("[SysSkin]\ngclSysFontColor=255\ngclModuleBackColor=$F0F0F0\n");
  form->Show();
  EXPECT_EQ(form->Color(), 0xF0F0F0);
  form->Hide();
}

// A width of 7 can only come from the saved picture, while 0 means that nothing was loaded. The
// broken file exists but holds plain text, so it covers a failed decode rather than a failed open.
TEST_F(BaseFormSkinTest, TitlePictureLoadsPngInAnyCaseAndSkipsMissingOrBrokenFiles) {
  vcl::TPngImage png(7, 5);
  png.SaveToFile((folder / "title.PNG").string());
  std::ofstream(folder / "broken.png") << "not a picture";
  struct Case {
    std::string file;
    int width;  // 0: no picture
  };
  for (const Case& c : {Case{"title.PNG", 7}, Case{"missing.png", 0}, Case{"broken.png", 0}, Case{"", 0}}) {
    // For the empty name the key is still written, with nothing after the equals sign, which is a
    // different case from a key that is absent.
    WriteSkin("[SysSkin]\ngclFormTitleBarBackImg=" + (c.file.empty() ? "" : (folder / c.file).string()) + "\n");
    auto form = ShowForm("97");
    // Stretching is expected in all four cases, so it does not depend on a picture having loaded.
    EXPECT_TRUE(form->imgSys->Stretch()) << c.file;
    EXPECT_EQ(form->imgSys->Picture().Width(), c.width) << c.file;
    if (c.width) {
      EXPECT_NE(dynamic_cast<vcl::TPngImage*>(form->imgSys->Picture().Graphic()), nullptr);
    }
  }
}

TEST_F(BaseFormSkinTest, ExtendedFormTakesTheSkinOnlyForTheSkinnedSchemes) {
  WriteSkin(kPartialSkin);
  for (const char* scheme : {"97", "other"}) {
    TheHost().platform->scheme = scheme;
    std::unique_ptr<TfrmBaseEx, vcl::Freer> form(vcl::Create<TfrmBaseEx>(nullptr));
    // Checked before the first show, so the 17-pixel image comes from building the form and not
    // from the skin.
    EXPECT_EQ(form->btnSysClose->PngImg().Width(), 17);
    form->Show();
    form->Hide();
    bool skinned = std::string(scheme) == "97";
    EXPECT_EQ(form->Color(), skinned ? 0 : vcl::clWhite) << scheme;
    EXPECT_EQ(form->lblSysTitle->Font().Color(), skinned ? 65280 : 0x333333) << scheme;
    EXPECT_EQ(form->pnlTitle->BorderColor(), 0xE8E4E3) << scheme;  // the title's bottom line, not skinned
    EXPECT_EQ(int{form->pnlTitle->BackgroundOptions()}, int{poStretch}) << scheme;  // a title picture stretches
  }
}

// Nearly every key has its own small number, $11 to $77, so a wrong value in a check tells at once
// which key was used in its place.
TEST_F(BaseFormSkinTest, ApplySkinRestylesOwnedControlsAndCancelButtonsEndWithTheNormalDownColour) {
  vcl::TPngImage tick(3, 3);
  tick.SaveToFile((folder / "tick.png").string());
  WriteSkin("[SysSkin]\ngclMButtonColor=$000011\ngclMButtonColorWhenDown=$000022\ngclMbuttonCancelColor=$000033\n"
            "gclMButtonCancelColorWhenDown=$000044\ngclMButtonCancelHotTrackColor=$000055\n"
            "gclMButtonFontColor=$000066\ngclXpCmbFocusBorderColor=$000077\ngclcheckBoxCheckImg=" +
            (folder / "tick.png").string() + "\n");
  // The controls below get this form as their owner, which frees them, so the test holds plain
  // pointers that are valid while the form lives.
  std::unique_ptr<vcl::TForm, vcl::Freer> form(vcl::Create<vcl::TForm>(nullptr));
  auto* cancel = vcl::Create<vcl::TModalSpeedButton>(form.get());
  cancel->SetButtonKind(vcl::mbkCancel);
  auto* normal = vcl::Create<vcl::TModalSpeedButton>(form.get());
  // Starts in another style so that the later check for mbsNormal proves a change and not a
  // default.
  normal->SetStyle(vcl::mbsEncarta);
  auto* ok = vcl::Create<vcl::TModalSpeedButton>(form.get());
  ok->SetButtonKind(vcl::mbkOK);
  ok->SetColor(0x123456);
  auto* kits = vcl::Create<TNuvSpeedButton>(form.get());  // the kit's own button keeps its look
  auto* check = vcl::Create<vcl::TQuillonCheckBox>(form.get());
  auto* combo = vcl::Create<vcl::TQuillonComboBoxEx>(form.get());
  ApplySkin(*form);

  EXPECT_EQ(cancel->Color(), 0x000033);
  EXPECT_EQ(cancel->ColorWhenDown(), 0x000022);  // the normal down colour, written last
  EXPECT_EQ(cancel->HotTrackColor(), 0x000055);
  EXPECT_EQ(cancel->BorderFocusColor(), 0);       // gclMButtonHotTrackColor missing: black
  EXPECT_EQ(normal->Color(), 0x000011);
  EXPECT_EQ(normal->Font().Color(), 0x000066);
  EXPECT_TRUE(normal->Flat());
  EXPECT_FALSE(normal->HasBorder());
  EXPECT_EQ(normal->Style(), vcl::mbsNormal);
  // The skin text has no key for the light colour; the expected value equals gclMButtonColor, the
  // button's own colour.
  EXPECT_EQ(normal->LightColor(), 0x000011);
  EXPECT_EQ(ok->Color(), 0x123456);               // other kinds are left alone
  EXPECT_TRUE(ok->HasBorder());
  EXPECT_EQ(kits->Color(), 0xF48542);
  EXPECT_FALSE(kits->Flat());
  // The skin text names no check box colour, and the value is not the black of a missing key, so
  // it does not come from the file.
  EXPECT_EQ(check->Colour(vcl::TQuillonCheckBox::MouseInBorderColor), 0x60DFFB);
  // The 3-pixel tick goes to the checked state only; the unchecked glyph stays empty.
  EXPECT_EQ(check->CheckedGlyph().Width(), 3);
  EXPECT_EQ(check->Glyph().Width(), 0);
  EXPECT_EQ(check->IconSpace(), 1);
  EXPECT_EQ(combo->Colour(vcl::TQuillonComboBox::FocusBorderColor), 0x000077);
  // No key for this border in the skin text, so it turns black like other missing colours.
  EXPECT_EQ(combo->Colour(vcl::TQuillonComboBox::SelectBorderColor), 0);
  EXPECT_TRUE(combo->Flat());
  EXPECT_EQ(combo->Color(), vcl::clWhite);
  using Combo = vcl::TQuillonComboBox;
  for (Combo::ColorSlot white : {Combo::OutBackGroudColor, Combo::SelectButtonColor, Combo::UnSelectButtonColor,
                                 Combo::FocusButtonColor, Combo::DisableColor}) {
    EXPECT_EQ(combo->Colour(white), 0xFFFFFF) << white;
  }
  EXPECT_NE(combo->Colour(Combo::ArrowColor), 0xFFFFFF);  // the arrow stays visible on the white button
}

}  // namespace
}  // namespace controls
