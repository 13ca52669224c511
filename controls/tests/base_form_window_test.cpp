// The base forms' window: a dragged title moves the form with the pointer (not while maximised), and an
// activated form comes to the front, restored when minimised.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "controls/base_form.h"
#include "controls/base_form_ex.h"
#include "controls/base_form_window.h"
#include "controls/count_down_form.h"
#include "controls/msg_dlg.h"
#include "controls/tests/kit_form_layouts.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/testing/test_driver.h"
#include "win/window.h"

namespace controls {
namespace {

// The clock members come first because the scoped clock is built from the virtual one and must be
// destroyed before it.
class BaseFormWindowTest : public ::testing::Test {
protected:
  BaseFormWindowTest() : scopedClock(clock) {}

  template <class Form>
  std::unique_ptr<Form, vcl::Freer> Shown() {
    std::unique_ptr<Form, vcl::Freer> form(vcl::Create<Form>(nullptr));
    form->Show();
    // Moved after Show, since showing centres the form and would overwrite an earlier position.
    // The tests then count from the fixed point (100, 80).
    form->SetBounds(100, 80, form->Width(), form->Height());  // shown centred first
    return form;
  }

  rtl::VirtualClock clock;
  rtl::ScopedClock scopedClock;
  testing::KitFormLayouts layouts;
  vcl::driver::TestDriver driver;
};

TEST_F(BaseFormWindowTest, DraggingTheTitleMovesTheFormUnlessItIsMaximised) {
  struct Case {
    std::string name;
    std::function<std::unique_ptr<vcl::TForm, vcl::Freer>()> make;
    std::string title;  // the control pressed
  };
  // Hands ownership over through release, so the typed pointer does not free the form when it goes
  // out of scope.
  auto as = [](auto form) { return std::unique_ptr<vcl::TForm, vcl::Freer>(form.release()); };
  const Case cases[] = {
      {"TfrmBase", [&] { return as(Shown<TfrmBase>()); }, "imgSys"},
      {"TfrmBaseEx panel", [&] { return as(Shown<TfrmBaseEx>()); }, "pnlTitle"},
      {"TfrmBaseEx label", [&] { return as(Shown<TfrmBaseEx>()); }, "lblSysTitle"},
      {"TFrmCountDown", [&] { return as(Shown<TFrmCountDown>()); }, "pnlTitle"},
      {"Tfrm_MsgDlg", [&] { return as(Shown<Tfrm_MsgDlg>()); }, "pnlTitle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto form = c.make();
    const int width = form->Width(), height = form->Height();
    // From (100, 80) a drag by 40 and 170 must end at (140, 250), with the size unchanged.
    driver.Drag(*form, c.title, 40, 170);
    EXPECT_EQ(form->Left(), 140);
    EXPECT_EQ(form->Top(), 250);
    EXPECT_EQ(form->Width(), width);
    EXPECT_EQ(form->Height(), height);

    form->SetWindowState(vcl::wsMaximized);
    // Read after maximising, because that moves the form by itself; only a further change would
    // come from the drag.
    const int left = form->Left(), top = form->Top();
    driver.Drag(*form, c.title, 40, 170);
    EXPECT_EQ(form->Left(), left);
    EXPECT_EQ(form->Top(), top);
  }
}

TEST_F(BaseFormWindowTest, ForceForegroundWindowRestoresBringsToTopAndAnswers) {
  auto base = Shown<TfrmBaseEx>();
  auto other = Shown<TfrmBase>();
  // Kept as a value so that the last check can still name the window once it has been destroyed.
  const win::HWND window = base->Handle();
  win::SetForegroundWindow(other->Handle());
  // Minimised and behind another form, so a single call has to restore the window and also raise
  // it.
  win::ShowWindow(window, win::SW_MINIMIZE);
  ASSERT_TRUE(win::IsIconic(window));

  EXPECT_TRUE(ForceForegroundWindow(window));
  EXPECT_FALSE(win::IsIconic(window));
  EXPECT_EQ(win::GetForegroundWindow(), window);
  // Being the foreground window and being first in the stacking order are separate states, so both
  // are checked.
  EXPECT_EQ(win::GetWindow(other->Handle(), win::GW_HWNDFIRST), window);
  EXPECT_TRUE(ForceForegroundWindow(window));  // already in front

  // Freed by hand and then released, otherwise the smart pointer would free the form a second
  // time.
  other->Free();
  other.release();
  base->Hide();
  // Only the window goes; the form object stays alive and is freed by its pointer at the end.
  base->DestroyHandle();
  EXPECT_FALSE(ForceForegroundWindow(window));  // a window that is gone cannot come forward
}

TEST_F(BaseFormWindowTest, AnActivatedBaseFormComesToTheFront) {
  for (bool extended : {false, true}) {
    SCOPED_TRACE(extended);
    std::unique_ptr<vcl::TForm, vcl::Freer> form;
    if (extended) form.reset(Shown<TfrmBaseEx>().release());
    else form.reset(Shown<TfrmBase>().release());
    std::unique_ptr<vcl::TForm, vcl::Freer> other(vcl::Create<vcl::TForm>(nullptr));
    other->Show();
    win::SetForegroundWindow(other->Handle());
    win::BringWindowToTop(other->Handle());
    // Without this guard the test could pass with a form that had been in front all along.
    ASSERT_NE(win::GetForegroundWindow(), form->Handle());

    // A press on the form's body activates it, as a person's click does.
    vcl::InputDispatcher().MouseDown(*form, 100, 150);
    vcl::InputDispatcher().MouseUp(*form, 100, 150);
    // The test makes no direct call to bring the form forward, so the change has to follow from
    // the press.
    EXPECT_EQ(win::GetForegroundWindow(), form->Handle());
    EXPECT_EQ(win::GetWindow(form->Handle(), win::GW_HWNDFIRST), form->Handle());
  }
}

}  // namespace
}  // namespace controls
