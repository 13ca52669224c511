/*
 * Exercises the test driver itself: typing, clicking, closing, finding components by path,
 * answering modal dialogs and waiting on a clock. Two small forms serve as targets; the main one
 * logs the key events it receives and opens the other modally from btnAsk, keeping its result and
 * text. A click that opens a modal dialog does not return until the dialog has ended, so answers
 * are queued with OnNextModal before the click. Check and pick actions are registered for the
 * whole process and stay in place after the test that set them.
 */
#include "vcl/testing/test_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vcl/layout/tests/binding_fixture.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/testing/driver_actions.h"
#include "vcl/layout/layout_bindings.h"
#include "win/messages.h"
#include "win/timer.h"

namespace vcl::testing {
namespace {

using driver::EDriverError;
using driver::TestDriver;

// The dialog that btnAsk opens. Its OK handler only sets the modal result, which is what ends
// ShowModal with mrOk.
class TDialogForm : public TForm, public TLayoutBindings {
public:
  explicit TDialogForm(TComponent* owner) : TForm(owner) {
    // Ties the member to the component of that name. It is filled in by the time Create returns,
    // as btnAskClick relies on it without a check.
    BindMember("edtName", edtName);
    RegisterHandler("btnOKClick", &TDialogForm::btnOKClick);
  }
  // The class record is built on the first call and shared from then on. ClassType hands out the
  // same one, so an instance reports this name at run time, as ModalsShown shows.
  static const TComponentClass& StaticClass() {
    static const TComponentClass cls = MakeComponentClass<TDialogForm>("TDialogForm", &TForm::StaticClass());
    return cls;
  }
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  TTestEdit* edtName = nullptr;

private:
  void btnOKClick(TObject*) { SetModalResult(mrOk); }
};

struct Answer {
  TModalResult result;
  std::string name;
  // Lets a test compare whole lists of answers in one expectation.
  bool operator==(const Answer&) const = default;
};

// The main target form. Its handlers write down what reaches them, so a test can compare the order
// of events as well as the final text.
class TDriverForm : public TForm, public TLayoutBindings {
public:
  explicit TDriverForm(TComponent* owner) : TForm(owner) {
    BindMember("Edit1", Edit1);
    RegisterHandler("Edit1KeyDown", &TDriverForm::Edit1KeyDown);
    RegisterHandler("Edit1KeyPress", &TDriverForm::Edit1KeyPress);
    RegisterHandler("Edit1KeyUp", &TDriverForm::Edit1KeyUp);
    RegisterHandler("btnAskClick", &TDriverForm::btnAskClick);
    RegisterHandler("FormClose", &TDriverForm::FormClose);
  }
  static const TComponentClass& StaticClass() {
    static const TComponentClass cls = MakeComponentClass<TDriverForm>("TDriverForm", &TForm::StaticClass());
    return cls;
  }
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  TTestEdit* Edit1 = nullptr;
  std::vector<std::string> keys;
  std::vector<Answer> answers;
  int closes = 0;

private:
  void Edit1KeyDown(TObject*, uint16_t& key, TShiftState shift) { keys.push_back(KeyText("down", key, shift)); }
  void Edit1KeyUp(TObject*, uint16_t& key, TShiftState shift) { keys.push_back(KeyText("up", key, shift)); }
  void Edit1KeyPress(TObject*, char32_t& key) {
    // Logged before the filter below clears it, so a refused character still shows up in keys
    // while it is missing from the text.
    keys.push_back("press " + std::to_string(key));
    if (key == '!') key = 0;  // a filter that refuses the sign
  }
  void btnAskClick(TObject*) {
    // The dialog lives for one click. If ShowModal throws, it is freed on the way out and no
    // answer is stored.
    Owned<TDialogForm> dialog(vcl::Create<TDialogForm>(nullptr));
    TModalResult result = dialog->ShowModal();
    // The text is read after ShowModal has returned, which works because the dialog is hidden by
    // then but not yet freed.
    answers.push_back({result, dialog->edtName->Text()});
  }
  void FormClose(TObject*, TCloseAction&) { ++closes; }

  // Gives lines such as "down 90 shift". Key codes of letters are those of the capitals, so a
  // typed "a" has code 65 without shift, while its press event carries the character, 97.
  static std::string KeyText(const char* what, uint16_t key, TShiftState shift) {
    return std::string(what) + " " + std::to_string(key) + (shift.Contains(ssShift) ? " shift" : "");
  }
};

class TestDriverTest : public BindingTest {
protected:
  Owned<TDriverForm> form_{nullptr};
  void SetUp() override {
    BindingTest::SetUp();
    form_.reset(vcl::Create<TDriverForm>(nullptr));
  }
  void TearDown() override {
    // Undoes SetUp in reverse: the form goes first, while what the base fixture set up is still
    // there.
    form_.reset();
    BindingTest::TearDown();
  }
};

TEST_F(TestDriverTest, TypedTextArrivesAsKeysThatHandlersAndFiltersSee) {
  TestDriver driver;
  driver.Type(*form_, "Edit1", "aZ1!中");

  std::vector<std::string> expected = {
      "down 65",       "press 97", "up 65",                  // a
      "down 90 shift", "press 90", "up 90 shift",            // Z
      "down 49",       "press 49", "up 49",                  // 1
      "down 49 shift", "press 33", "up 49 shift",            // ! (shift 1)
      "press 20013",                                         // 中, from an input method
  };
  EXPECT_EQ(form_->keys, expected);
  // The exclamation mark is missing because Edit1KeyPress set its key to 0.
  EXPECT_EQ(form_->Edit1->Text(), "aZ1中");
  EXPECT_EQ(form_->ActiveControl(), form_->Edit1);
}

TEST_F(TestDriverTest, ModalDialogsTakeTheQueuedAnswersInOrder) {
  // Queued before the clicks: the dialog opens inside Click, and the driver can run an answer only
  // while ShowModal is waiting.
  TestDriver driver;
  driver.OnNextModal([&](TCustomForm& dialog) {
    driver.Type(dialog, "edtName", "Li");
    driver.Click(dialog, "btnOK");
  });
  // Closing the dialog without its OK button gives mrCancel and leaves the name empty.
  driver.OnNextModal([&](TCustomForm& dialog) { driver.Close(dialog); });

  driver.Click(*form_, "btnAsk");
  driver.Click(*form_, "btnAsk");

  EXPECT_EQ(form_->answers, (std::vector<Answer>{{mrOk, "Li"}, {mrCancel, ""}}));
  EXPECT_EQ(driver.PendingModalAnswers(), 0u);
  // Dialogs are listed by class name, once for each time one was shown, so the same class appears
  // twice.
  EXPECT_EQ(driver.ModalsShown(), (std::vector<std::string>{"TDialogForm", "TDialogForm"}));
}

TEST_F(TestDriverTest, AModalDialogNobodyAnswersFailsInsteadOfWaiting) {
  form_->Show();
  TestDriver driver;
  // The error is raised while the dialog waits and passes through btnAskClick out to this call.
  EXPECT_THROW(driver.Click(*form_, "btnAsk"), EDriverError);

  // This answer does not end the dialog, so the click that opened it fails too.
  driver.OnNextModal([&](TCustomForm& dialog) { driver.Click(dialog, "btnIdle"); });
  EXPECT_THROW(driver.Click(*form_, "btnAsk"), EDriverError);

  // The exception left btnAskClick before it could store a result.
  EXPECT_TRUE(form_->answers.empty());
  EXPECT_TRUE(form_->Enabled());  // the form the dialogs disabled takes input again
}

TEST_F(TestDriverTest, ControlsAPersonCannotReachAreNotClicked) {
  TestDriver driver;
  // Each path leads to a control that must not be clicked, and the error has to contain the given
  // word, so that the message tells a test writer why.
  struct Case {
    const char* path;
    const char* mention;
  } cases[] = {
      {"btnHidden", "hidden"},
      {"btnDisabled", "disabled"},
      {"Panel1.btnCovered", "Cover"},
      {"Nothing", "Nothing"},
      {"Panel1..Cover", "empty step"},
  };
  for (const Case& c : cases) {
    try {
      driver.Click(*form_, c.path);
      // Reached only if Click returned normally. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << c.path << " was clicked";
    } catch (const EDriverError& e) {
      EXPECT_NE(e.Message().find(c.mention), std::string::npos) << e.Message();
    }
  }
}

// Another top-level window lying over the control (the kit's error balloon) takes the click, as it
// would a person's; once it is gone the control is clicked.
TEST_F(TestDriverTest, AClickReachesTheTopmostWindowAtItsPoint) {
  form_->SetBounds(100, 100, 300, 200);
  form_->Edit1->Handle();  // windows, as the balloon needs one to point at
  form_->Show();
  std::vector<std::string> clicked;
  form_->Edit1->OnClick = [&](TObject*) { clicked.push_back("Edit1"); };
  Owned<TForm> balloon(vcl::Create<TForm>(nullptr));
  balloon->SetBorderStyle(bsNone);
  // Worked out in screen coordinates, because the balloon is a separate window placed on the
  // screen and not inside the form.
  TPoint centre = form_->Edit1->ClientToScreen({form_->Edit1->Width() / 2, form_->Edit1->Height() / 2});
  // Reaches from 20 left to 40 right of the centre and from 10 above to 20 below it, so the point
  // in the middle of the edit is covered.
  balloon->SetBounds(centre.X - 20, centre.Y - 10, 60, 30);
  balloon->OnClick = [&](TObject*) { clicked.push_back("balloon"); };
  balloon->Handle();
  balloon->Show();

  TestDriver driver;
  driver.Click(*form_->Edit1);
  balloon->Hide();
  driver.Click(*form_->Edit1);
  // The first click was aimed at the edit but landed on the balloon; the second, with the balloon
  // hidden, got through.
  EXPECT_EQ(clicked, (std::vector<std::string>{"balloon", "Edit1"}));
}

TEST_F(TestDriverTest, PathsNameComponentsThroughTheComponentsThatHoldThem) {
  auto* first = vcl::Create<TFrame>(form_.get());
  auto* second = vcl::Create<TFrame>(form_.get());
  first->SetName("Frame1");
  second->SetName("Frame2");
  for (TFrame* frame : {first, second}) {
    // Each edit is owned by its own frame, so both can bear the same name and only the path tells
    // them apart.
    auto* edit = vcl::Create<TTestEdit>(frame);
    edit->SetName("edtCity");
    edit->SetParent(frame);
  }
  TestDriver driver;
  EXPECT_EQ(&driver.Find(*form_, "Frame2.edtCity"), second->FindComponent("edtCity"));
  EXPECT_EQ(&driver.Find(*form_, "cover"), form_->FindComponent("Cover"));  // case ignored
  // A name that fits more than one component is an error; the driver does not settle for the first
  // match.
  EXPECT_THROW(driver.Find(*form_, "edtCity"), EDriverError);               // in both frames
  EXPECT_THROW(driver.Find<TTestButton>(*form_, "Panel1"), EDriverError);   // a panel
}

TEST_F(TestDriverTest, RowsWithMadeUpNamesAreFoundByTheirCaption) {
  std::vector<TFrame*> rows;
  // The second caption begins with the first one, which shows up any matching by prefix, and the
  // third contains the dot that otherwise separates the steps of a path.
  for (const char* caption : {"退费申请书", "退费申请书附件", "1.5 说明"}) {
    auto* row = vcl::Create<TFrame>(form_.get());
    // Gives names such as row_0f3a9 and row_1f3a9, of which a test would know only the start.
    row->SetName("row_" + std::to_string(rows.size()) + "f3a9");
    auto* title = vcl::Create<TTestButton>(row);
    title->SetName("lblTitle");
    title->SetParent(row);
    title->SetCaption(caption);
    auto* link = vcl::Create<TTestButton>(row);
    link->SetName("lblLink");
    link->SetParent(row);
    rows.push_back(row);
  }
  TestDriver driver;
  // The star matches all three rows, the caption in brackets narrows them to the one holding a
  // control with that text, and the last step is looked up inside that row.
  EXPECT_EQ(&driver.Find(*form_, "row_*[退费申请书附件].lblLink"), rows[1]->FindComponent("lblLink"));
  EXPECT_EQ(&driver.Find(*form_, "ROW_*[1.5 说明]"), rows[2]);  // a dot inside the caption, case ignored
  EXPECT_EQ(&driver.Find(*form_, "lblTitle[退费申请书]"), rows[0]->FindComponent("lblTitle"));  // on itself
  EXPECT_THROW(driver.Find(*form_, "row_*.lblLink"), EDriverError);       // every row
  EXPECT_THROW(driver.Find(*form_, "row_*[退费].lblLink"), EDriverError);  // whole captions only
  // Without a star the name must match in full, and no row is called just row_0.
  EXPECT_THROW(driver.Find(*form_, "row_0[退费申请书附件]"), EDriverError);
}

TEST_F(TestDriverTest, PickAndCheckUseTheActionOfTheNearestClass) {
  std::vector<std::string> log;
  // These actions keep a reference to the local log, which is why they are replaced with empty
  // ones at the end.
  driver::RegisterCheckAction<TTestPanel>(
      [&](TestDriver&, TTestPanel& panel, bool checked) { log.push_back("panel " + panel.Name() + (checked ? " on" : " off")); });
  driver::RegisterCheckAction<TTestButton>(
      [&](TestDriver&, TTestButton& button, bool checked) { log.push_back("button " + button.Name() + (checked ? " on" : " off")); });
  driver::RegisterPickAction<TTestEdit>(
      [&](TestDriver&, TTestEdit& edit, const std::string& item) { log.push_back(edit.Name() + " " + item); });

  TestDriver driver;
  driver.Check(*form_, "Panel1", true);
  driver.Check(*form_, "btnAsk", false);
  driver.Pick(*form_, "Edit1", "second");
  EXPECT_EQ(log, (std::vector<std::string>{"panel Panel1 on", "button btnAsk off", "Edit1 second"}));
  EXPECT_THROW(driver.Pick(*form_, "btnAsk", "x"), EDriverError);      // nothing registered for buttons
  EXPECT_THROW(driver.Check(*form_, "btnDisabled", true), EDriverError);  // out of reach

  // The actions outlive this test's log.
  driver::RegisterCheckAction<TTestPanel>([](TestDriver&, TTestPanel&, bool) {});
  driver::RegisterCheckAction<TTestButton>([](TestDriver&, TTestButton&, bool) {});
  driver::RegisterPickAction<TTestEdit>([](TestDriver&, TTestEdit&, const std::string&) {});
}

TEST_F(TestDriverTest, ClosingAFormRunsItsCloseEvents) {
  form_->Show();
  TestDriver driver;
  driver.Close(*form_);
  EXPECT_EQ(form_->closes, 1);
  EXPECT_FALSE(form_->Visible());
}

TEST_F(TestDriverTest, WaitingRunsTimersOnTheVirtualClock) {
  rtl::VirtualClock clock;
  // Puts the virtual clock in place for this scope, so waiting moves simulated time forward.
  rtl::ScopedClock scoped(clock);
  int ticks = 0;
  form_->SetMessageHandler(win::WM_TIMER, [&](TMessage&) { ++ticks; });
  win::SetTimer(form_->Handle(), 7, 2000, nullptr);
  TestDriver driver;

  // Ticks fall due at 2000, 4000 and 6000, so the third comes within the limit of 10000. The wait
  // must stop there, before a fourth at 8000.
  EXPECT_TRUE(driver.WaitUntil([&] { return ticks >= 3; }, 10000));
  EXPECT_GE(clock.Elapsed(), 6000u);
  EXPECT_LT(clock.Elapsed(), 8000u);

  uint64_t before = clock.Elapsed();
  // A condition that never holds uses up the whole limit and gives false.
  EXPECT_FALSE(driver.WaitUntil([] { return false; }, 500));
  EXPECT_GE(clock.Elapsed(), before + 500);
  // The handler counts into a local variable, so the timer is stopped before the test ends.
  win::KillTimer(form_->Handle(), 7);
}

}  // namespace
}  // namespace vcl::testing
