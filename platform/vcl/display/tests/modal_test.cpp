// The fixture first: it includes Xlib in the way that keeps the UI library's names whole.
#include "vcl/display/tests/display_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "vcl/controls/button.h"
#include "vcl/kernel/timer.h"
#include "win/message_queue.h"
#include "win/messages.h"

namespace vcl::display::testing {
namespace {

// Checks modal dialogs against a real X display: their window properties, their hold over the
// owner's input, and their appearance however they are opened. ShowModal does not return until the
// dialog has a result, so each test puts its checks in the modal hook, which runs while the dialog
// is up. The hook must therefore be set before the dialog opens, and it or a key it sends must end
// the dialog.
class ModalTest : public DisplayFixture {
protected:
  void TearDown() override {
    // The hooks capture locals of the test body by reference, and those are gone by now.
    SetModalHook(nullptr);
    DisplayFixture::TearDown();
  }

  TButton* MakeButton(TForm& form, int left, const std::string& text, TModalResult result) {
    auto* button = Place<TButton>(form, left, 40, 80, 28, text);
    button->SetModalResult(result);
    return button;
  }

  // Xlib hands out 32-bit property items as longs, so with 8-byte longs a property of 8 bytes
  // gives one entry. An empty property gives an empty vector.
  std::vector<XId> AtomsOf(Window window, const char* property) const {
    std::string bytes = Property(window, property);
    std::vector<XId> atoms(bytes.size() / sizeof(long));
    std::memcpy(atoms.data(), bytes.data(), atoms.size() * sizeof(long));
    return atoms;
  }
};

TEST_F(ModalTest, DialogOverItsOwnerIsAnsweredByEnterOrEscape) {
  TForm& owner = MakeForm(40, 40, 300, 200, "主窗口");
  std::vector<std::string> ownerClicks;
  TButton* ownerButton = MakeButton(owner, 20, "查询", mrNone);
  ownerButton->OnClick = [&](TObject*) { ownerClicks.push_back("owner"); };
  ShowAndAwait(owner);

  TForm& dialog = MakeForm(500, 300, 260, 120, "确认");
  MakeButton(dialog, 20, "确定", mrOk)->SetDefault(true);
  MakeButton(dialog, 120, "取消", mrCancel)->SetCancel(true);
  struct Case {
    KeySym key;
    TModalResult result;
  };
  for (const Case& c : {Case{XK_Return, mrOk}, Case{XK_Escape, mrCancel}}) {
    SetModalHook([&](TCustomForm&) {
      AwaitShown(dialog);
      std::vector<XId> owners = AtomsOf(WindowOf(dialog), "WM_TRANSIENT_FOR");
      EXPECT_EQ(owners, std::vector<XId>{WindowOf(owner)});
      EXPECT_EQ(AtomsOf(WindowOf(dialog), "_NET_WM_STATE"),
                std::vector<XId>{XInternAtom(person, "_NET_WM_STATE_MODAL", False)});
      // The owner takes no input while the dialog is up; a press there gives the dialog the focus back.
      ClickControl(*ownerButton);
      // The round trip makes sure the server has processed the press before the wait begins.
      XSync(person, False);
      EXPECT_TRUE(PumpUntil([&] { return HasFocus(dialog); }));
      Key(c.key);
    });
    EXPECT_EQ(dialog.ShowModal(), c.result);
    // The next pass shows the same dialog again, so it must first be gone and the owner focused.
    EXPECT_TRUE(PumpUntil([&] { return !Viewable(dialog) && HasFocus(owner); }));
  }
  EXPECT_TRUE(ownerClicks.empty());
}

// However the dialog is opened (a person's click on the owner, a timer, a message posted to the owner), its
// window shows while its modal loop waits, without any input to make the back end look again.
TEST_F(ModalTest, DialogOpenedByAClickATimerOrAPostedMessageShowsWithoutFurtherInput) {
  TForm& owner = MakeForm(40, 40, 300, 200, "主窗口");
  TButton* opener = MakeButton(owner, 20, "开具", mrNone);
  ShowAndAwait(owner);
  TForm& dialog = MakeForm(500, 300, 260, 120, "票样打印方式选择");
  MakeButton(dialog, 20, "确定", mrOk);
  bool asked = false;
  bool shown = false;
  SetModalHook([&](TCustomForm&) {
    asked = true;
    shown = PumpUntil([&] { return Viewable(dialog) && SameAsRendered(dialog); });
    // Set whether or not the wait succeeded, or ShowModal would never return; the outcome is kept
    // in shown and checked outside.
    dialog.SetModalResult(mrCancel);
  });
  const auto openDialog = [&] { dialog.ShowModal(); };
  constexpr win::UINT kOpenMessage = win::WM_USER + 77;
  // The former procedure is captured before it is replaced, and still gets every other message.
  owner.SetWindowProc([previous = owner.WindowProc(), openDialog](TMessage& message) {
    if (message.Msg == kOpenMessage) return openDialog();
    previous(message);
  });
  TTimer timer(nullptr);
  timer.SetEnabled(false);
  timer.SetInterval(20);
  timer.SetOnTimer([&](TObject*) {
    // Switched off first: openDialog blocks in a loop that still runs timers, and another tick 20
    // ms later would open the dialog again.
    timer.SetEnabled(false);
    openDialog();
  });
  opener->OnClick = [&](TObject*) { openDialog(); };
  struct Case {
    const char* opener;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"a click on the owner", [&] { ClickControl(*opener); }},
      {"a timer", [&] { timer.SetEnabled(true); }},
      {"a message posted to the owner", [&] { win::PostMessage(owner.Handle(), kOpenMessage, 0, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opener);
    // Cleared so that one case cannot pass on the result of the one before.
    asked = shown = false;
    c.open();
    ASSERT_TRUE(PumpUntil([&] { return asked; }));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(PumpUntil([&] { return !Viewable(dialog) && HasFocus(owner); }));
  }
}

}  // namespace
}  // namespace vcl::display::testing
