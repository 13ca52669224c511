/*
 * Drives the input dispatcher with pointer, wheel and key input and checks which control receives
 * it, in what order and with which coordinates. The fixture's controls append a line to a shared
 * log for each mouse event, so a test mostly plays some input and compares the whole log.
 * Positions go in relative to the form and come out relative to the receiving control. Separate
 * dispatcher objects are used from call to call, so capture, hover and focus must outlast the one
 * that caused them.
 */
#include "vcl/kernel/input_dispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/controls/custom_control.h"
#include "vcl/controls/form.h"
#include "win/input_info.h"

namespace vcl {
namespace {

// A form at (100, 100) with a panel at (10, 20) holding a button at (5, 5) and a label (graphic) at
// (60, 5); mouse events are logged with control-relative coordinates.
class InputFixture : public ::testing::Test {
protected:
  // The form owns the three controls. Offsets add up along the parents: the button starts at form
  // client (10 + 5, 20 + 5) = (15, 25) and the label at (70, 25).
  void SetUp() override {
    form.reset(vcl::Create<TForm>(nullptr));
    form->SetBounds(100, 100, 300, 200);
    panel = Track(new TWinControl(form.get()), form.get(), "panel", 10, 20, 200, 100);
    button = Track(new TWinControl(form.get()), panel, "button", 5, 5, 50, 20);
    button->SetTabStop(true);
    label = Track(new TGraphicControl(form.get()), panel, "label", 60, 5, 40, 20);
    form->Show();
  }

  template <class C>
  C* Track(C* c, TWinControl* parent, const std::string& name, int l, int t, int w, int h) {
    c->SetParent(parent);
    c->SetBounds(l, t, w, h);
    // The name is captured by value because the handlers run long after Track has returned and its
    // argument is gone.
    c->OnClick = [this, name](TObject*) { log.push_back(name + " click"); };
    c->OnDblClick = [this, name](TObject*) { log.push_back(name + " dblclick"); };
    // The button is logged as its number, 0 for left and 1 for right, with a "d" after it when the
    // press is the second of a double click, as in "label down 1d 5,5".
    c->OnMouseDown = [this, name](TObject*, TMouseButton b, TShiftState s, int x, int y) {
      log.push_back(name + " down " + std::to_string(b) + (s.Contains(ssDouble) ? "d" : "") + " " +
                    std::to_string(x) + "," + std::to_string(y));
    };
    c->OnMouseUp = [this, name](TObject*, TMouseButton, TShiftState, int x, int y) {
      log.push_back(name + " up " + std::to_string(x) + "," + std::to_string(y));
    };
    c->OnMouseEnter = [this, name](TObject*) { log.push_back(name + " enter"); };
    c->OnMouseLeave = [this, name](TObject*) { log.push_back(name + " leave"); };
    return c;
  }

  std::unique_ptr<TForm, Freer> form;
  // These plain pointers own nothing; the form frees what they point to.
  TWinControl* panel;
  TWinControl* button;
  TGraphicControl* label;
  std::vector<std::string> log;
};

TEST_F(InputFixture, ClickReachesTheDeepestControlInItsOwnCoordinates) {
  // Button's client (3, 4) is form client (10 + 5 + 3, 20 + 5 + 4).
  InputDispatcher().Click(*form, 18, 29);
  // The click is reported before the button-up event, so a handler for the click runs while the
  // release is still being handled.
  EXPECT_EQ(log, (std::vector<std::string>{"button enter", "button down 0 3,4", "button click", "button up 3,4"}));
  EXPECT_EQ(form->ActiveControl(), button);
  EXPECT_EQ(InputDispatcher().ControlAt(*form, 75, 30), label);
  EXPECT_EQ(InputDispatcher().ControlAt(*form, 5, 5), form.get());
}

TEST_F(InputFixture, DisabledOrHiddenControlsLetThePointerThrough) {
  // With the button disabled, the same point belongs to the panel, at (18 - 10, 29 - 20) = (8, 9).
  button->SetEnabled(false);
  label->Hide();
  EXPECT_EQ(InputDispatcher().ControlAt(*form, 18, 29), panel);
  EXPECT_EQ(InputDispatcher().ControlAt(*form, 75, 30), panel);
  InputDispatcher().Click(*form, 18, 29);
  EXPECT_EQ(log, (std::vector<std::string>{"panel enter", "panel down 0 8,9", "panel click", "panel up 8,9"}));
}

TEST_F(InputFixture, TheControlPressedKeepsTheMouseUntilRelease) {
  InputDispatcher().MouseMove(*form, 18, 29);
  InputDispatcher().MouseDown(*form, 18, 29);
  InputDispatcher().MouseMove(*form, 75, 30);  // over the label, still captured: no enter
  InputDispatcher().MouseUp(*form, 75, 30);    // released outside the button: no click
  InputDispatcher().MouseMove(*form, 75, 30);
  // The release is still given in the button's coordinates, (75 - 15, 30 - 25) = (60, 5), which
  // lies beyond its width of 50. Leave and enter come with the first move after the capture has
  // ended.
  EXPECT_EQ(log, (std::vector<std::string>{"button enter", "button down 0 3,4", "button up 60,5", "button leave",
                                           "label enter"}));
}

TEST_F(InputFixture, DoubleClickAndRightButton) {
  // This plays the whole sequence: a full click, then the double click event, then the second
  // press marked with "d" and its release.
  InputDispatcher().DblClick(*form, 75, 30);
  InputDispatcher().MouseDown(*form, 75, 30, mbRight);
  // A right press and release give no click entry.
  InputDispatcher().MouseUp(*form, 75, 30, mbRight);
  InputDispatcher().MouseDoubleDown(*form, 75, 30, mbRight);  // a second right press, as a display reports it
  EXPECT_EQ(log, (std::vector<std::string>{"label enter", "label down 0 5,5", "label click", "label up 5,5",
                                           "label dblclick", "label down 0d 5,5", "label up 5,5",
                                           "label down 1 5,5", "label up 5,5", "label down 1d 5,5"}));
}

TEST_F(InputFixture, KeysGoToTheFocusedControlWithTheirShiftState) {
  // Keys follow the focus and not the pointer, so no mouse input is needed here.
  button->SetFocus();
  std::vector<std::string> keys;
  button->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState s) {
    keys.push_back("down " + std::to_string(key) + (s.Contains(ssCtrl) ? " ctrl" : ""));
  };
  button->OnKeyPress = [&](TObject*, char32_t& key) {
    keys.push_back("press " + std::to_string(static_cast<int>(key)));
  };
  button->OnKeyUp = [&](TObject*, uint16_t& key, TShiftState) { keys.push_back("up " + std::to_string(key)); };
  // A key without Shift gives the small letter as its character: key 65 presses 97. With Ctrl
  // there is a down and an up but no character, and KeyPress alone sends a character without any
  // key events.
  InputDispatcher().Key(*form, 'A');
  InputDispatcher().Key(*form, 'C', {ssCtrl});
  InputDispatcher().KeyPress(*form, U'中');
  EXPECT_EQ(keys, (std::vector<std::string>{"down 65", "press 97", "up 65", "down 67 ctrl", "up 67",
                                            "press 20013"}));
}

TEST_F(InputFixture, WheelGoesUpToTheFirstControlThatHandlesIt) {
  int panelDelta = 0;
  // The pointer is over the button, which has no wheel handler, so the event climbs to the panel
  // and its position is given there as (8, 9). Setting handled ends the climb.
  panel->OnMouseWheel = [&](TObject*, TShiftState, int delta, int x, int y, bool& handled) {
    panelDelta = delta;
    EXPECT_EQ(x, 8);
    EXPECT_EQ(y, 9);
    handled = true;
  };
  InputDispatcher().MouseWheel(*form, 18, 29, -120);
  EXPECT_EQ(panelDelta, -120);
}

TEST_F(InputFixture, InputCountsAsUserActivity) {
  rtl::VirtualClock clock;
  // The clock is declared first so that it outlives the scope object using it.
  rtl::ScopedClock scoped(clock);
  // Time moves on before each input; without that, a time left over from earlier would pass the
  // comparison too.
  clock.Advance(5000);
  InputDispatcher().Click(*form, 18, 29);
  win::LASTINPUTINFO info;
  ASSERT_TRUE(win::GetLastInputInfo(&info));
  EXPECT_EQ(info.dwTime, clock.GetTickCount());
  clock.Advance(3000);
  InputDispatcher().KeyDown(*form, 'A');
  ASSERT_TRUE(win::GetLastInputInfo(&info));
  EXPECT_EQ(info.dwTime, clock.GetTickCount());
}

TEST_F(InputFixture, ClickControlAndAFreedCapturedControl) {
  // ClickControl aims at the middle of the control: (20, 10) in a label of 40 x 20.
  InputDispatcher().ClickControl(*label);
  EXPECT_EQ(log.back(), "label up 20,10");
  InputDispatcher().MouseDown(*form, 18, 29);
  EXPECT_EQ(InputDispatcher().Captured(), button);
  // The button is freed while it holds the mouse. The capture must be dropped with it, or the
  // MouseUp below would be sent to a destroyed object.
  button->Free();
  EXPECT_EQ(InputDispatcher().Captured(), nullptr);
  InputDispatcher().MouseUp(*form, 18, 29);
}

// A form a host embeds by its window (a view in the host's panel) takes the pointer over it, its controls
// in their own coordinates, above the panel's own controls.
TEST_F(InputFixture, AFormEmbeddedInAControlsWindowTakesThePointerOverIt) {
  std::unique_ptr<TForm, Freer> view(vcl::Create<TForm>(nullptr));
  view->SetBorderStyle(bsNone);
  view->SetParentWindow(panel->Handle());
  // In the panel's coordinates the view covers 40 to 190 across and 0 to 60 down, and so the whole
  // label, which starts at (60, 5).
  view->SetBounds(40, 0, 150, 60);  // over the panel's label
  TWinControl* inner = Track(new TWinControl(view.get()), view.get(), "inner", 5, 5, 40, 20);
  view->Show();
  // The inner control's client (3, 4) is form client (10 + 40 + 5 + 3, 20 + 0 + 5 + 4).
  InputDispatcher().Click(*form, 58, 29);
  EXPECT_EQ(log, (std::vector<std::string>{"inner enter", "inner down 0 3,4", "inner click", "inner up 3,4"}));
  EXPECT_EQ(InputDispatcher().ControlAt(*form, 58, 29), inner);
  log.clear();
  view->Hide();
  // With the view hidden, form point (75, 29) falls on the label at (75 - 70, 29 - 25) = (5, 4).
  // The inner control still gets its leave, ahead of the label's events.
  InputDispatcher().Click(*form, 75, 29);  // the label's again
  EXPECT_EQ(log.front(), "inner leave");
  EXPECT_EQ(log[2], "label down 0 5,4");
}

}  // namespace
}  // namespace vcl
