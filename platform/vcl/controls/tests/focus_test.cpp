/*
 * Checks how the focus moves between controls nested in panels, by calls and by the Tab key, and
 * which enter and exit events that causes. The fixture builds an unshown form whose controls write
 * to one shared log, so a test compares the exact order of events and clears the log between
 * steps. Most tests show the form first, since no control is entered before that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "vcl/controls/form.h"
#include "vcl/kernel/input_dispatcher.h"

namespace vcl {
namespace {

// A form with two panels: p1 holds a and b, p2 holds c. Enter and exit events are logged.
class FocusFixture : public ::testing::Test {
protected:
  // The order of creation sets the tab order: p1 before p2 and a before b, so tabbing goes a, b,
  // c. The form stays hidden so that a test can act before it is shown.
  void SetUp() override {
    form.reset(vcl::Create<TForm>(nullptr));
    p1 = Add(form.get(), "p1", false);
    a = Add(p1, "a", true);
    b = Add(p1, "b", true);
    p2 = Add(form.get(), "p2", false);
    c = Add(p2, "c", true);
  }

  // The form owns the control while parent sets its place in the focus path. The handlers outlive
  // this call, so they hold name by value.
  TWinControl* Add(TWinControl* parent, const std::string& name, bool tabStop) {
    auto* w = new TWinControl(form.get());
    w->SetName(name);
    w->SetParent(parent);
    w->SetTabStop(tabStop);
    w->OnEnter = [this, name](TObject*) { log.push_back("enter " + name); };
    w->OnExit = [this, name](TObject*) { log.push_back("exit " + name); };
    return w;
  }

  std::unique_ptr<TForm, Freer> form;
  // Not owned here: the form frees them, and after a test calls Free on one, its pointer must not
  // be used.
  TWinControl *p1, *a, *b, *p2, *c;
  std::vector<std::string> log;
};

TEST_F(FocusFixture, ShowingEntersTheFirstTabStopAndMovesExitBeforeEnter) {
  form->Show();
  EXPECT_EQ(log, (std::vector<std::string>{"enter p1", "enter a"}));
  EXPECT_TRUE(a->Focused());
  log.clear();
  b->SetFocus();
  EXPECT_EQ(log, (std::vector<std::string>{"exit a", "enter b"}));
  log.clear();
  // Leaving goes from the inside out and entering from the outside in. The move from a to b above
  // stayed within p1, so the panel logged nothing; this one crosses panels and logs both.
  c->SetFocus();
  EXPECT_EQ(log, (std::vector<std::string>{"exit b", "exit p1", "enter p2", "enter c"}));
  EXPECT_EQ(form->ActiveControl(), c);
  log.clear();
  c->SetFocus();
  EXPECT_TRUE(log.empty());
}

TEST_F(FocusFixture, FocusSetOnAHiddenFormIsEnteredWhenItShows) {
  // The hidden form remembers the choice without firing events, and Show then enters b instead of
  // the first tab stop, a.
  b->SetFocus();
  EXPECT_TRUE(log.empty());
  form->Show();
  EXPECT_EQ(log, (std::vector<std::string>{"enter p1", "enter b"}));
}

TEST_F(FocusFixture, DisabledOrHiddenControlsCannotTakeTheFocus) {
  form->Show();
  // c itself stays enabled; its disabled parent is enough to keep it from the focus.
  p2->SetEnabled(false);
  EXPECT_FALSE(c->CanFocus());
  EXPECT_THROW(c->SetFocus(), EInvalidOperation);
  p2->SetEnabled(true);
  b->Hide();
  EXPECT_THROW(b->SetFocus(), EInvalidOperation);
  // A control without a parent has no form in which to take the focus.
  auto loose = std::unique_ptr<TWinControl, Freer>(new TWinControl(nullptr));
  EXPECT_FALSE(loose->CanFocus());
}

TEST_F(FocusFixture, TabOrderDecidesTheNextControlAndWraps) {
  form->Show();
  // The second argument asks for the forward direction, the third for tab stops alone.
  EXPECT_EQ(form->FindNextControl(a, true, true), b);
  EXPECT_EQ(form->FindNextControl(b, true, true), c);
  EXPECT_EQ(form->FindNextControl(c, true, true), a);
  EXPECT_EQ(form->FindNextControl(a, false, true), c);
  // Panels are not tab stops, but count when tab stops are not asked for.
  EXPECT_EQ(form->FindNextControl(b, true, false), p2);

  // Moving b to 0 pushes a to 1, so the order is now b, a, c.
  b->SetTabOrder(0);
  EXPECT_EQ(b->TabOrder(), 0);
  EXPECT_EQ(a->TabOrder(), 1);
  EXPECT_EQ(form->FindNextControl(b, true, true), a);
  EXPECT_EQ(form->FindNextControl(a, true, true), c);

  // After a would come c; with c disabled the search wraps round to b.
  c->SetEnabled(false);  // skipped
  EXPECT_EQ(form->FindNextControl(a, true, true), b);
}

TEST_F(FocusFixture, AFreedControlLeavesTheTabOrderOfItsParent) {
  form->Show();
  b->Free();
  std::vector<TWinControl*> order;
  p1->GetTabOrderList(order);
  EXPECT_EQ(order, std::vector<TWinControl*>{a});
  EXPECT_EQ(form->FindNextControl(a, true, true), c);
}

TEST_F(FocusFixture, TabKeyMovesTheFocusAndShiftTabMovesBack) {
  form->Show();
  InputDispatcher().KeyDown(*form, 0x09);
  EXPECT_EQ(form->ActiveControl(), b);
  InputDispatcher().KeyDown(*form, 0x09);
  EXPECT_EQ(form->ActiveControl(), c);
  InputDispatcher().KeyDown(*form, 0x09, {ssShift});
  EXPECT_EQ(form->ActiveControl(), b);
  // A control that eats Tab keeps the focus.
  b->OnKeyDown = [](TObject*, uint16_t& key, TShiftState) { key = 0; };
  InputDispatcher().KeyDown(*form, 0x09);
  EXPECT_EQ(form->ActiveControl(), b);
}

TEST_F(FocusFixture, FreeingTheFocusedControlClearsTheFocus) {
  form->Show();
  // Freeing the panel takes the focused a with it, so the form must drop its pointer to a as well.
  p1->Free();
  EXPECT_EQ(form->ActiveControl(), nullptr);
  c->SetFocus();
  EXPECT_EQ(form->ActiveControl(), c);
}

}  // namespace
}  // namespace vcl
