/*
 * Builds a form with an edit and three buttons, drives it with simulated mouse and keyboard input,
 * and checks which OnClick handlers run and what ModalResult the form ends up with. The handlers
 * append to one shared log, so a single comparison covers which buttons fired, in what order and
 * with which result. The form starts hidden, and a test either calls Show itself or lets ShowModal
 * do it, with a modal hook supplying the click that ends the modal state.
 */
#include "vcl/controls/button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "vcl/kernel/application.h"
#include "vcl/controls/edit.h"
#include "vcl/controls/form.h"
#include "vcl/kernel/input_dispatcher.h"
#include "win/messages.h"

namespace vcl {
namespace {

// A dialog with an edit, OK (default, mrOk) and Cancel (cancel, mrCancel) buttons; clicks are logged
// with the form's ModalResult as the handler sees it.
class ButtonFixture : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(vcl::Create<TForm>(nullptr));
    edit = Place(new TEdit(form.get()), 10);
    ok = Place(new TButton(form.get()), 40);
    ok->SetModalResult(mrOk);
    ok->SetDefault(true);
    cancel = Place(new TButton(form.get()), 70);
    cancel->SetModalResult(mrCancel);
    cancel->SetCancel(true);
    other = Place(new TButton(form.get()), 100);
    ok->OnClick = [this](TObject*) { log.push_back("ok " + std::to_string(form->ModalResult())); };
    cancel->OnClick = [this](TObject*) { log.push_back("cancel " + std::to_string(form->ModalResult())); };
    other->OnClick = [this](TObject*) { log.push_back("other " + std::to_string(form->ModalResult())); };
  }
  // The hook outlives a single form and its lambdas capture this fixture, so it is cleared before
  // the fixture goes away.
  void TearDown() override { SetModalHook(nullptr); }

  template <class C>
  C* Place(C* control, int top) {
    control->SetParent(form.get());
    control->SetBounds(10, top, 75, 25);
    return control;
  }

  std::unique_ptr<TForm, Freer> form;
  TEdit* edit = nullptr;
  TButton* ok = nullptr;
  TButton* cancel = nullptr;
  TButton* other = nullptr;
  std::vector<std::string> log;
};

TEST_F(ButtonFixture, ModalResultOfTheClickedButtonEndsShowModal) {
  // The hook has to be in place before ShowModal, because that call returns only once a click has
  // given the form a result.
  SetModalHook([this](TCustomForm&) { InputDispatcher().ClickControl(*cancel); });
  EXPECT_EQ(form->ShowModal(), mrCancel);
  SetModalHook([this](TCustomForm&) { InputDispatcher().ClickControl(*ok); });
  EXPECT_EQ(form->ShowModal(), mrOk);
  // The result is set before OnClick runs.
  EXPECT_EQ(log, (std::vector<std::string>{"cancel 2", "ok 1"}));
  EXPECT_FALSE(form->Visible());
}

TEST_F(ButtonFixture, AButtonWithoutResultClearsTheFormsResult) {
  form->Show();
  // Starts from a result other than mrNone, so the check below proves that the click overwrote it.
  form->SetModalResult(mrYes);
  InputDispatcher().ClickControl(*other);
  EXPECT_EQ(form->ModalResult(), mrNone);
  EXPECT_EQ(log, (std::vector<std::string>{"other 0"}));
}

TEST_F(ButtonFixture, EnterAndEscapeReachTheDefaultAndCancelButtons) {
  form->Show();
  edit->SetFocus();
  InputDispatcher().Key(*form, win::VK_RETURN);
  InputDispatcher().Key(*form, win::VK_ESCAPE);
  // Adds no log entry: five keys are sent in this test, but four clicks are expected.
  InputDispatcher().Key(*form, win::VK_RETURN, {ssShift});  // not with a shift key
  other->SetFocus();
  InputDispatcher().Key(*form, win::VK_RETURN);  // the focused button takes Enter
  InputDispatcher().Key(*form, win::VK_SPACE);   // and Space
  EXPECT_EQ(log, (std::vector<std::string>{"ok 1", "cancel 2", "other 0", "other 0"}));
  EXPECT_EQ(edit->Text(), "");
}

TEST_F(ButtonFixture, ReleasingTheMouseOutsideTheButtonIsNoClick) {
  form->Show();
  InputDispatcher().MouseDown(*form, 20, 110);
  // The button spans x 10 to 84 and y 100 to 124, so the press at (20, 110) hits it and x 200 lies
  // past its right edge.
  InputDispatcher().MouseUp(*form, 200, 110);  // captured, released outside
  EXPECT_TRUE(log.empty());
  InputDispatcher().MouseDown(*form, 20, 110);
  InputDispatcher().MouseUp(*form, 20, 110);
  EXPECT_EQ(log, (std::vector<std::string>{"other 0"}));
}

TEST_F(ButtonFixture, LayoutTextSetsTheButtonsRoles) {
  // A layout gives the result as a number, and 7 is mrNo.
  other->SetPropText("ModalResult", "7");
  other->SetPropText("Default", "True");
  other->SetPropText("Cancel", "True");
  EXPECT_EQ(other->ModalResult(), mrNo);
  EXPECT_TRUE(other->Default());
  EXPECT_TRUE(other->Cancel());
}

}  // namespace
}  // namespace vcl
