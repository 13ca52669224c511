// A form's answer to WM_MOUSEACTIVATE decides whether a click activates it, focuses the clicked control
// and reaches that control at all.
#include <gtest/gtest.h>

#include <memory>

#include "vcl/controls/form.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/kernel/screen.h"
#include "win/messages.h"

namespace vcl {
namespace {

TEST(MouseActivationTest, TheFormsAnswerDecidesActivationFocusAndDelivery) {
  struct Case {
    win::LRESULT answer;
    bool activates, delivers;
  } cases[] = {
      {0, true, true},  // not handled: the usual click
      {win::MA_ACTIVATE, true, true},
      {win::MA_ACTIVATEANDEAT, true, false},
      {win::MA_NOACTIVATE, false, true},
      {win::MA_NOACTIVATEANDEAT, false, false},
  };
  for (const Case& c : cases) {
    std::unique_ptr<TForm, Freer> other(Create<TForm>(nullptr));
    other->Show();
    std::unique_ptr<TForm, Freer> form(Create<TForm>(nullptr));
    form->SetBounds(100, 100, 200, 100);
    auto makeBox = [&form](int top) {
      auto* made = new TWinControl(form.get());
      made->SetParent(form.get());
      made->SetBounds(10, top, 50, 20);
      made->SetTabStop(true);
      return made;
    };
    makeBox(10);  // focused when the form shows
    TWinControl* box = makeBox(50);
    bool pressed = false;
    box->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { pressed = true; };
    form->SetMessageHandler(win::WM_MOUSEACTIVATE, [&](TMessage& m) { m.Result = c.answer; });
    form->SetVisible(true);
    Screen->SetActiveForm(other.get());

    InputDispatcher().Click(*form, 20, 60);
    EXPECT_EQ(Screen->ActiveForm() == form.get(), c.activates) << c.answer;
    EXPECT_EQ(form->ActiveControl() == box, c.activates) << c.answer;
    EXPECT_EQ(pressed, c.delivers) << c.answer;
  }
}

}  // namespace
}  // namespace vcl
