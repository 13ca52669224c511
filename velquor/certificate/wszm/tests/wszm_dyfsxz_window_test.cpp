// The print-style dialog (票样打印方式选择) as a real window on an X server (Xvfb), bare and under a window
// manager, driven by a person's pointer and keys through XTest: a click on 分开样式, Tab, Enter closes it
// with 确定's answer; Tab stops at 确定 and not at the other style.

// The fixture first: it includes Xlib in the way that keeps the UI library's names whole.
#include "vcl/display/tests/display_fixture.h"

#include <gtest/gtest.h>

#include <memory>

#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "velquor/certificate/wszm/wszm_dyfsxz_dialog.h"
#include "velquor/core/tests/view_services.h"

namespace velquor {
namespace {

class PrintStyleWindowTest : public vcl::display::testing::DesktopFixture {
protected:
  void TearDown() override {
    vcl::SetModalHook(nullptr);
    DesktopFixture::TearDown();
  }

  testing::ViewServices services;
};

TEST_P(PrintStyleWindowTest, ClickSeparateTabAndEnterCloseTheDialogWithOk) {
  std::unique_ptr<TFrmWszmDyfsxz, vcl::Freer> dialog(vcl::Create<TFrmWszmDyfsxz>(nullptr));
  vcl::TWinControl* afterTab = nullptr;
  vcl::SetModalHook([&](vcl::TCustomForm& form) {
    AwaitShown(form);
    ClickControl(*dialog->rbFkys);
    EXPECT_TRUE(PumpUntil([&] { return dialog->btnOk->Enabled() && dialog->rbFkys->Focused(); }));
    Key(XK_Tab);
    EXPECT_TRUE(PumpUntil([&] { return !dialog->rbFkys->Focused(); }));
    afterTab = form.ActiveControl();
    if (afterTab != dialog->btnOk) return form.SetModalResult(vcl::mrAbort);
    Key(XK_Return);
    // A key that closes nothing must not leave the test waiting in the dialog's loop.
    if (!PumpUntil([&] { return form.ModalResult() != vcl::mrNone; })) form.SetModalResult(vcl::mrAbort);
  });
  EXPECT_EQ(dialog->ShowModal(), vcl::mrOk);
  EXPECT_EQ(afterTab, dialog->btnOk);
  EXPECT_TRUE(dialog->rbFkys->Checked());
  EXPECT_FALSE(dialog->rbHbys->Checked());
}

DESKTOP_TEST_SUITE(PrintStyleWindowTest);

}  // namespace
}  // namespace velquor
