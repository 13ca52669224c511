/*
 * Checks the life of a form: creation, showing, closing, modal running, delayed freeing, placement
 * on the screen, key preview and properties set from text. Modal tests install a hook that
 * ShowModal calls once the form is up; the hook closes the form or posts a message that the modal
 * loop then handles. Freeing by Release or caFree waits for Application->ProcessMessages, and a
 * watcher component records when it happens. Screen size, main form, modal hook and layout loader
 * are shared by the process, so tests set what they need, and the latter three are cleared again.
 */
#include "vcl/controls/form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "vcl/kernel/application.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/kernel/screen.h"
#include "win/message_queue.h"
#include "win/messages.h"
#include "win/system_info.h"

namespace vcl {
namespace {

using FormPtr = std::unique_ptr<TForm, Freer>;

// Notes when the watched component is freed.
class FreeWatch : public TComponent {
public:
  // Registers with the target, whose freeing then reaches Notification below.
  explicit FreeWatch(TComponent* target) : TComponent(nullptr) { target->FreeNotification(this); }
  bool freed = false;

protected:
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    // The second condition leaves out a notice about the watcher itself.
    if (operation == opRemove && component != this) freed = true;
  }
};

class FormTest : public ::testing::Test {
protected:
  // Handles messages a test left in the queue, such as a pending release, so that they do not run
  // during the next test.
  void TearDown() override {
    SetModalHook(nullptr);
    Application->ProcessMessages();
  }
};

TEST_F(FormTest, CloseActionsDecideWhatHappensToTheForm) {
  struct Case {
    TCloseAction action;
    bool visibleAfter;
    TWindowState state;
    bool freed;
  } cases[] = {
      {caNone, true, wsNormal, false},
      {caHide, false, wsNormal, false},
      {caMinimize, true, wsMinimized, false},
      {caFree, false, wsNormal, true},
  };
  for (const Case& c : cases) {
    TForm* form = vcl::Create<TForm>(nullptr);
    std::unique_ptr<FreeWatch, Freer> watch(new FreeWatch(form));
    std::vector<std::string> log;
    form->OnCloseQuery = [&](TObject*, bool&) { log.push_back("query"); };
    form->OnClose = [&, c](TObject*, TCloseAction& action) {
      // The incoming action is logged before it is replaced, which shows that caHide is what a
      // form proposes by default.
      log.push_back(action == caHide ? "close caHide" : "close ?");
      action = c.action;
    };
    form->Show();
    form->Close();
    EXPECT_EQ(log, (std::vector<std::string>{"query", "close caHide"}));
    if (c.freed) {
      // caFree puts the freeing off until messages are handled, so Close can still finish on a
      // live form. After that the pointer is dead, hence the continue past the checks and the Free
      // below.
      EXPECT_FALSE(watch->freed) << "freed at once";
      Application->ProcessMessages();
      EXPECT_TRUE(watch->freed);
      continue;
    }
    EXPECT_EQ(form->Visible(), c.visibleAfter) << c.action;
    EXPECT_EQ(form->WindowState(), c.state) << c.action;
    form->Free();
  }
}

TEST_F(FormTest, CloseQueryCanRefuseToClose) {
  FormPtr form(vcl::Create<TForm>(nullptr));
  bool closed = false;
  form->OnCloseQuery = [](TObject*, bool& canClose) { canClose = false; };
  form->OnClose = [&](TObject*, TCloseAction&) { closed = true; };
  form->Show();
  form->Close();
  EXPECT_TRUE(form->Visible());
  EXPECT_FALSE(closed);
}

TEST_F(FormTest, EventsInTheOrderOfALifetime) {
  std::vector<std::string> log;
  // Static because code in a local class cannot use the automatic variables of the function around
  // it, and the handlers there capture nothing.
  static std::vector<std::string>* loaderLog;
  loaderLog = &log;
  SetLayoutLoader([](TComponent& root) { loaderLog->push_back("layout " + root.ClassName()); });
  class Logged : public TForm {
  public:
    // The handlers are set in the constructor so that they are in place by the time OnCreate runs,
    // which is after the layout has been loaded.
    explicit Logged(TComponent* owner) : TForm(owner) {
      OnCreate = [](TObject*) { loaderLog->push_back("create"); };
      OnShow = [](TObject*) { loaderLog->push_back("show"); };
      OnActivate = [](TObject*) { loaderLog->push_back("activate"); };
      OnHide = [](TObject*) { loaderLog->push_back("hide"); };
      OnDeactivate = [](TObject*) { loaderLog->push_back("deactivate"); };
      OnDestroy = [](TObject*) { loaderLog->push_back("destroy"); };
    }
  };
  TForm* form = vcl::Create<Logged>(nullptr);
  SetLayoutLoader(nullptr);
  form->Show();
  form->Hide();
  form->Free();
  // The loader saw "TForm" although a Logged was made, since Logged gives itself no class name of
  // its own.
  EXPECT_EQ(log, (std::vector<std::string>{"layout TForm", "create", "show", "activate", "hide", "deactivate",
                                           "destroy"}));
}

TEST_F(FormTest, PositionCentresOnTheScreenOrTheMainForm) {
  // The work area ends at 1040, 40 pixels above the bottom of the screen. Centring below uses the
  // full 1080, giving a top of 420 and not 400, while maximizing stops at 1040.
  ASSERT_TRUE(win::SetScreenSize(1920, 1080, {0, 0, 1920, 1040}));
  FormPtr form(vcl::Create<TForm>(nullptr));
  form->SetBounds(5, 5, 320, 240);
  form->SetPosition(poScreenCenter);
  form->Show();
  EXPECT_EQ(form->Left(), 800);  // (1920 - 320) / 2
  EXPECT_EQ(form->Top(), 420);   // (1080 - 240) / 2

  FormPtr main(vcl::Create<TForm>(nullptr));
  main->SetBounds(100, 100, 600, 400);
  // The main form is never shown here; its bounds are enough to centre on.
  Application->SetMainForm(main.get());
  FormPtr dialog(vcl::Create<TForm>(nullptr));
  dialog->SetBounds(0, 0, 200, 100);
  dialog->SetPosition(poMainFormCenter);
  dialog->Show();
  EXPECT_EQ(dialog->Left(), 300);  // 100 + (600 - 200) / 2
  EXPECT_EQ(dialog->Top(), 250);   // 100 + (400 - 100) / 2
  // The application is shared, so it must let go of the form before the form is freed at the end
  // of the test.
  Application->SetMainForm(nullptr);

  dialog->Hide();
  dialog->SetWindowState(wsMaximized);
  EXPECT_EQ(dialog->BoundsRect().Bottom, 1040);
  EXPECT_EQ(dialog->Width(), 1920);
  // Maximizing kept the earlier bounds, so the width returns from 1920 to 200.
  dialog->SetWindowState(wsNormal);
  EXPECT_EQ(dialog->Width(), 200);
}

// A box centred on its owner form: its middle on the owner's middle, on the screen even for an owner
// embedded in another form, and moved back inside the work area where the owner lies near its edge.
TEST_F(FormTest, AnOwnerCentredBoxLiesOnItsOwnerAndWithinTheWorkArea) {
  ASSERT_TRUE(win::SetScreenSize(1920, 1080, {0, 30, 1920, 1040}));
  FormPtr frame(vcl::Create<TForm>(nullptr));
  frame->SetBounds(100, 200, 1000, 700);
  FormPtr embedded(vcl::Create<TForm>(nullptr));
  embedded->SetParent(frame.get());
  // These bounds are relative to the frame: 100 + 200 = 300 and 200 + 28 = 228 give the embedded
  // form's corner on the screen.
  embedded->SetBounds(200, 28, 800, 672);
  const struct {
    TForm* owner;
    TRect owned;  // where the owner lies on the screen
    TRect box;
  } cases[] = {
      {frame.get(), {100, 200, 1100, 900}, {450, 500, 750, 600}},
      {embedded.get(), {300, 228, 1100, 900}, {550, 514, 850, 614}},
  };
  for (const auto& c : cases) {
    // For the frame the box lands at 100 + (1000 - 300) / 2 = 450 and 200 + (700 - 100) / 2 = 500;
    // for the embedded form at 300 + (800 - 300) / 2 = 550 and 228 + (672 - 100) / 2 = 514.
    FormPtr box(vcl::Create<TForm>(c.owner));
    box->SetBounds(0, 0, 300, 100);
    box->SetPosition(poOwnerFormCenter);
    box->Show();
    EXPECT_EQ(box->BoundsRect(), c.box);
    EXPECT_EQ(box->BoundsRect().Left - c.owned.Left, c.owned.Right - box->BoundsRect().Right);
    EXPECT_EQ(box->BoundsRect().Top - c.owned.Top, c.owned.Bottom - box->BoundsRect().Bottom);
  }

  // Plain centring would give 1550, 950, so the box would end at 2050, 1250. It is moved back
  // until it ends at 1920, 1040.
  frame->SetBounds(1500, 900, 600, 400);  // its lower right beyond the screen
  FormPtr nearTheEdge(vcl::Create<TForm>(frame.get()));
  nearTheEdge->SetBounds(0, 0, 500, 300);
  nearTheEdge->SetPosition(poOwnerFormCenter);
  nearTheEdge->Show();
  EXPECT_EQ(nearTheEdge->BoundsRect(), (TRect{1420, 740, 1920, 1040}));
  frame->SetBounds(-400, -300, 600, 400);
  // Shown again so that the position is worked out anew. Centring gives -350, -250, which is moved
  // to the work area's corner; its top is 30, not 0.
  nearTheEdge->Hide();
  nearTheEdge->Show();
  EXPECT_EQ(nearTheEdge->BoundsRect(), (TRect{0, 30, 500, 330}));
}

// Messages from WM_USER upwards are free for a program's own use.
constexpr win::UINT kPress = win::WM_USER + 1;

// A dialog whose OK "button" sets the modal result when a message reaches its window.
class Dialog : public TForm {
public:
  explicit Dialog(TComponent* owner) : TForm(owner) {
    ok = new TWinControl(this);
    ok->SetParent(this);
    // Runs when the message is dispatched, not when it is posted, so the result is set from inside
    // the modal loop.
    ok->SetMessageHandler(kPress, [this](TMessage&) { SetModalResult(mrOk); });
  }
  TWinControl* ok;
};

TEST_F(FormTest, ShowModalEndsWhenAPostedMessageSetsTheResult) {
  FormPtr other(vcl::Create<TForm>(nullptr));
  other->Show();
  std::unique_ptr<Dialog, Freer> dialog(vcl::Create<Dialog>(nullptr));
  bool otherWasDisabled = false;
  // The hook runs while ShowModal is under way. It has to note the other form's state here,
  // because that form is enabled again by the time ShowModal returns.
  SetModalHook([&](TCustomForm& shown) {
    EXPECT_EQ(&shown, dialog.get());
    EXPECT_TRUE(shown.Visible());
    otherWasDisabled = !other->Enabled();
    win::PostMessage(dialog->ok->Handle(), kPress, 0, 0);
  });
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_TRUE(otherWasDisabled);
  EXPECT_TRUE(other->Enabled());
  EXPECT_FALSE(dialog->Visible());
  EXPECT_FALSE(dialog->Modal());
}

TEST_F(FormTest, AFormEmbeddedInTheModalFormStaysEnabled) {
  std::unique_ptr<Dialog, Freer> dialog(vcl::Create<Dialog>(nullptr));
  TForm* page = vcl::Create<TForm>(nullptr);  // freed with its parent
  page->SetParent(dialog.get());
  page->Show();
  bool pageEnabled = false;
  SetModalHook([&](TCustomForm&) {
    // ShowModal disables other forms, but one lying inside the modal form is part of it and would
    // otherwise be unusable. This too can be seen only during the loop.
    pageEnabled = page->Enabled();
    win::PostMessage(dialog->ok->Handle(), kPress, 0, 0);
  });
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_TRUE(pageEnabled);
}

TEST_F(FormTest, ClosingAModalFormAnswersCancelAfterItsCloseQuery) {
  std::unique_ptr<Dialog, Freer> dialog(vcl::Create<Dialog>(nullptr));
  int queries = 0;
  std::vector<TCloseAction> actions;
  // Refuses the first query and accepts from the second on.
  dialog->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = ++queries > 1; };
  dialog->OnClose = [&](TObject*, TCloseAction& action) { actions.push_back(action); };
  SetModalHook([&](TCustomForm& shown) {
    shown.Close();                                              // refused: the loop goes on
    win::PostMessage(dialog->ok->Handle(), kPress, 0, 0);  // then OK is accepted
  });
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_EQ(queries, 2);
  // The refused close never reached OnClose, so there is one action from two queries.
  EXPECT_EQ(actions, (std::vector<TCloseAction>{caHide}));

  // Makes the next query the second again, so the Close in the hook is accepted at once and gives
  // mrCancel.
  queries = 1;
  SetModalHook([](TCustomForm& shown) { shown.Close(); });
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  // A form that is already visible cannot be shown modally.
  EXPECT_THROW(
      {
        dialog->Show();
        dialog->ShowModal();
      },
      EInvalidOperation);
}

TEST_F(FormTest, ReleaseFreesTheFormOnlyAfterPendingMessages) {
  TForm* form = vcl::Create<TForm>(nullptr);
  std::unique_ptr<FreeWatch, Freer> watch(new FreeWatch(form));
  // Counted with the new form included, so freeing it must leave one fewer.
  int screenForms = Screen->FormCount();
  form->Release();
  EXPECT_FALSE(watch->freed);
  Application->ProcessMessages();
  EXPECT_TRUE(watch->freed);
  EXPECT_EQ(Screen->FormCount(), screenForms - 1);
}

TEST_F(FormTest, KeyPreviewLetsTheFormSeeKeysFirst) {
  FormPtr form(vcl::Create<TForm>(nullptr));
  auto* edit = new TWinControl(form.get());
  edit->SetParent(form.get());
  edit->SetTabStop(true);
  std::vector<std::string> log;
  form->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) {
    log.push_back("form " + std::to_string(key));
    // Setting the key to 0 ends its handling, so with preview on the edit never gets 112. Key 65
    // passes the form unchanged and reaches both. Before SetKeyPreview the form's handler is not
    // called at all.
    if (key == 0x70) key = 0;  // F1 stays with the form
  };
  edit->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) { log.push_back("edit " + std::to_string(key)); };
  form->Show();
  InputDispatcher().KeyDown(*form, 0x41);
  InputDispatcher().KeyDown(*form, 0x70);
  form->SetKeyPreview(true);
  InputDispatcher().KeyDown(*form, 0x41);
  InputDispatcher().KeyDown(*form, 0x70);
  EXPECT_EQ(log, (std::vector<std::string>{"edit 65", "edit 112", "form 65", "edit 65", "form 112"}));
}

TEST_F(FormTest, PublishedFormProperties) {
  FormPtr form(vcl::Create<TForm>(nullptr));
  auto* edit = new TWinControl(form.get());
  edit->SetName("edtName");
  edit->SetParent(form.get());
  // The properties are set between BeginLoading and Loaded, as when a layout is read.
  // ActiveControl is given by name, so a component of that name must belong to the form by the
  // time it is resolved.
  form->BeginLoading();
  form->SetPropText("BorderStyle", "bsNone");
  form->SetPropText("Position", "poOwnerFormCenter");
  form->SetPropText("ActiveControl", "edtName");
  form->SetPropText("PixelsPerInch", "96");
  form->SetPropText("KeyPreview", "True");
  form->Loaded();
  EXPECT_EQ(form->BorderStyle(), bsNone);
  EXPECT_EQ(form->Position(), poOwnerFormCenter);
  EXPECT_EQ(form->ActiveControl(), edit);
  EXPECT_TRUE(form->KeyPreview());
  EXPECT_THROW(form->SetPropText("ActiveControl", "missing"), rtl::EPropertyError);
}

}  // namespace
}  // namespace vcl
