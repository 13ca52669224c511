// The notice with its "不再提示" flag per key, and the rich message box that the plug-in makes its
// message boxes' class when it loads.

#include <gtest/gtest.h>

#include <string>

#include "controls/msg_dlg_box.h"
#include "controls/brel_panel.h"
#include "controls/nuv_check_box.h"
#include "controls/nuv_speed_button.h"
#include "host/plugin_protocol.h"
#include "rtl/ini_file.h"
#include "vcl/testing/test_driver.h"
#include "velquor/widgets/msg_dlg_dialog.h"
#include "velquor/widgets/msg_dlg_rich.h"
#include "velquor/core/tests/view_services.h"

// Shows notices with ShowMsgDlg, answers them from a handler queued on the test driver, and then
// checks whether a notice appeared and what it stored. The handler has to be queued before the
// call, since the modal form is answered while that call is still running. The flag that
// suppresses a notice is kept in the settings under showhintdlg and the notice's own key, where
// the tests both plant and read it. The last test opens a message box with MsgDlgBox instead and
// checks which form class is created.
extern "C" void SetAppHandle_50F165E61988(win::HWND appHandle);

namespace velquor {
namespace {

class MsgDlgTest : public ::testing::Test {
protected:
  // Makes a new object on each call, so a check does not depend on one opened before the dialog
  // wrote its flag.
  rtl::IniFile Settings() { return rtl::IniFile(services.SettingsFile("M7")); }
  // Shows a notice that is to show, answering it with OK after act; whether it showed.
  bool Shown(const std::string& message, const std::string& key,
             const std::function<void(TFrmMsgDlg&)>& act = nullptr) {
    bool shown = false;
    driver.OnNextModal([&](vcl::TCustomForm& form) {
      shown = true;
      auto& dialog = dynamic_cast<TFrmMsgDlg&>(form);
      // Runs while the dialog is open and before OK is clicked, so act can click in it or measure
      // it. Values needed later must be copied out, as the reference is only for use inside the
      // callback.
      if (act) act(dialog);
      driver.Click(form, "pnlBackground.pnl_Bottom.btnOk");
    });
    ShowMsgDlg(message, key);
    return shown;
  }

  testing::ViewServices services;
  vcl::driver::TestDriver driver;
};

TEST_F(MsgDlgTest, OnlyATrueFlagInAnyCaseSuppressesTheNotice) {
  EXPECT_TRUE(Shown("建议安装PDF阅读软件，确保正确展示PDF。", "PDFHint"));
  struct Case {
    const char* stored;
    bool shown;
  };
  // Only the word true suppresses the notice, in whatever case; "yes", "1" and an empty value
  // still let it show.
  for (const Case& c : {Case{"TRUE", false}, Case{"true", false}, Case{"True", false}, Case{"False", true},
                        Case{"yes", true}, Case{"", true}, Case{"1", true}}) {
    Settings().WriteString("showhintdlg", "PDFHint", c.stored);
    // The driver's list grows over the whole loop, so each case compares its size before and
    // after.
    size_t before = driver.ModalsShown().size();
    // A notice that should not show gets no answer: showing it would fail the modal guard.
    if (c.shown) driver.OnNextModal([this](vcl::TCustomForm& form) { driver.Click(form, "pnlBackground.pnl_Bottom.btnOk"); });
    ShowMsgDlg("提示文字", "PDFHint");
    EXPECT_EQ(driver.ModalsShown().size() - before, c.shown ? 1u : 0u) << c.stored;
  }
}

TEST_F(MsgDlgTest, EveryClickWritesTheFlagOfItsOwnKey) {
  EXPECT_TRUE(Shown("提示文字", "PDFHint", [&](TFrmMsgDlg& dialog) {
    driver.Click(*dialog.chkNotAgain);
    // Read while the dialog is still open: the flag is written by the click itself, not by OK. The
    // second click clears the box and stores "False".
    EXPECT_EQ(Settings().ReadString("showhintdlg", "PDFHint", ""), "True");
    driver.Click(*dialog.chkNotAgain);
  }));
  EXPECT_EQ(Settings().ReadString("showhintdlg", "PDFHint", ""), "False");
  EXPECT_TRUE(Shown("提示文字", "OtherHint", [&](TFrmMsgDlg& dialog) { driver.Click(*dialog.chkNotAgain); }));
  EXPECT_EQ(Settings().ReadString("showhintdlg", "OtherHint", ""), "True");
  size_t before = driver.ModalsShown().size();
  ShowMsgDlg("提示文字", "OtherHint");
  EXPECT_EQ(driver.ModalsShown().size(), before);
  // PDFHint ended as "False" and shows again, although OtherHint is now suppressed: the keys do
  // not affect each other.
  EXPECT_TRUE(Shown("提示文字", "PDFHint"));
}

TEST_F(MsgDlgTest, ALongMessageWidensTheNoticeAShortOneLeavesItAt400) {
  int shortWidth = 0, longWidth = 0, labelRight = 0, okCentre = 0, bottomCentre = 0;
  Shown("短", "K1", [&](TFrmMsgDlg& dialog) { shortWidth = dialog.Width(); });
  Shown(std::string(40, 'W') + "较长的提示文字较长的提示文字", "K2", [&](TFrmMsgDlg& dialog) {
    longWidth = dialog.Width();
    labelRight = dialog.lblText->Left() + dialog.lblText->Width();
    okCentre = dialog.btnOk->Left() + dialog.btnOk->Width() / 2;
    bottomCentre = dialog.pnl_Bottom->Width() / 2;
  });
  EXPECT_EQ(shortWidth, 400);
  EXPECT_GT(longWidth, 400);
  // The width follows the label, with 60 to the right of it: a label ending at 500 would give 560.
  EXPECT_EQ(longWidth, labelRight + 60);
  // The tolerance of 1 allows for the integer halving of both widths.
  EXPECT_NEAR(okCentre, bottomCentre, 1);
}

TEST_F(MsgDlgTest, ThePluginsMessageBoxesAreRichAndKeepTheirDetailText) {
  // Taking the export links the plug-in's load-time registration as the plug-in has it.
  [[maybe_unused]] volatile auto exported = &SetAppHandle_50F165E61988;
  const std::string detail = "第1行\n第2行：错误代码 E1001\n";
  std::string className, readBack;
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    className = form.ClassType().ClassName();
    auto& box = dynamic_cast<controls::Tfrm_MsgDlg&>(form);
    box.SetDetailText(detail);
    // The text has two lines and a final line break, and must come back exactly as it was set.
    readBack = box.GetDetailText();
    form.SetModalResult(vcl::mrOk);
  });
  bool ticked = false;
  controls::MsgDlgBox(0, "保存成功", ticked, "");
  EXPECT_EQ(className, "Tfrm_MsgDlgRich");
  EXPECT_EQ(readBack, detail);
}

}  // namespace
}  // namespace velquor
