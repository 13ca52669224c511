// The dialog frames from their layouts: maximising by the title, the main-thread hand-off of
// Tfrm_CustomDlgNew with the host's main frame, F1 and the host's reskin, and the count-down question.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "controls/png_image_button.h"
#include "controls/tests/kit_form_layouts.h"
#include "dialogs/custom_dlg_new.h"
#include "dialogs/customed_dlg.h"
#include "dialogs/djs_dialog.h"
#include "host/host_state.h"
#include "host/main_frame.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/screen.h"
#include "vcl/testing/test_driver.h"
#include "win/window.h"
#include "win/window_class.h"

namespace dialogs {
namespace {

// Members are built in the order written and destroyed in reverse, so the layouts exist before the
// driver and before any dialog a test makes.
class DialogFramesTest : public ::testing::Test {
protected:
  controls::testing::KitFormLayouts layouts;
  vcl::driver::TestDriver driver;
};

// A top-level window of the task bar's class, h pixels high.
struct TaskBar {
  // The class has to be registered before the window can be made from it. The window sits at 0,0,
  // is 1920 wide and takes its height from the argument.
  explicit TaskBar(int height) {
    win::WNDCLASSA cls{};
    cls.lpfnWndProc = win::DefWindowProc;
    cls.lpszClassName = "Shell_TrayWnd";
    win::RegisterClass(cls);
    window = win::CreateWindowEx(0, "Shell_TrayWnd", "", 0, 0, 0, 1920, height, 0, 0, 0, nullptr);
  }
  // The window goes first, because a window class cannot be unregistered while a window of it
  // exists.
  ~TaskBar() {
    win::DestroyWindow(window);
    win::UnregisterClass("Shell_TrayWnd", 0);
  }
  win::HWND window;
};

// Walks one dialog through three title double-clicks: ignored while no maximise button shows, then
// maximised, then restored. Each step starts from the state the step before left behind.
TEST_F(DialogFramesTest, TitleDoubleClickMaximisesOnlyWithAMaximiseOrRestoreButton) {
  std::unique_ptr<Tfrm_CustomedDlg, vcl::Freer> dialog(vcl::Create<Tfrm_CustomedDlg>(nullptr));
  driver.DblClick(*dialog, "pnlBackground.pnl_Titile");
  EXPECT_EQ(dialog->WindowState(), vcl::wsNormal);
  EXPECT_EQ(dialog->Width(), 604);

  // This visible button is the only difference from the first double-click, so the maximising that
  // follows is due to it.
  dialog->btn_Max->SetVisible(true);
  driver.DblClick(*dialog, "pnlBackground.pnl_Titile");
  EXPECT_EQ(dialog->WindowState(), vcl::wsMaximized);
  EXPECT_EQ(dialog->Left(), 0);
  EXPECT_EQ(dialog->Width(), vcl::Screen->Width());
  EXPECT_EQ(dialog->Height(), vcl::Screen->Height());  // no task bar: nothing taken off
  EXPECT_FALSE(dialog->btn_Max->Visible());
  EXPECT_TRUE(dialog->btn_Restore->Visible());

  // By now btn_Max is hidden and btn_Restore is shown, so the same gesture takes the way back and
  // swaps the two buttons again.
  driver.DblClick(*dialog, "pnlBackground.pnl_Titile");
  EXPECT_EQ(dialog->WindowState(), vcl::wsNormal);
  EXPECT_TRUE(dialog->btn_Max->Visible());
  EXPECT_FALSE(dialog->btn_Restore->Visible());
}

// The bar is made before the dialog and outlives it. With a bar of 40 on a screen 1080 high, the
// maximised dialog would be 1040 high.
TEST_F(DialogFramesTest, MaximisedHeightLeavesOutTheTaskBar) {
  TaskBar taskBar(40);
  std::unique_ptr<Tfrm_CustomedDlg, vcl::Freer> dialog(vcl::Create<Tfrm_CustomedDlg>(nullptr));
  dialog->btn_Max->SetVisible(true);
  driver.DblClick(*dialog, "pnlBackground.pnl_Titile");
  EXPECT_EQ(dialog->Height(), vcl::Screen->Height() - 40);
}

TEST_F(DialogFramesTest, ATitleDragMovesANormalDialogButNotAMaximisedOne) {
  std::unique_ptr<Tfrm_CustomedDlg, vcl::Freer> dialog(vcl::Create<Tfrm_CustomedDlg>(nullptr));
  dialog->Show();
  int left = dialog->Left();
  // The drag is 30 across and 20 down; only the horizontal part is checked, so Left must grow by
  // exactly 30.
  driver.Drag(*dialog, "pnlBackground.pnl_Titile", 30, 20);
  EXPECT_EQ(dialog->Left(), left + 30);

  dialog->btn_Max->SetVisible(true);
  driver.DblClick(*dialog, "pnlBackground.pnl_Titile");
  driver.Drag(*dialog, "pnlBackground.pnl_Titile", 30, 20);
  // Maximising put the left edge at 0, so a drag that still moved the dialog would show here as
  // 30.
  EXPECT_EQ(dialog->Left(), 0);
}

TEST_F(DialogFramesTest, CustomedDialogKnowsWhetherItWasShownModally) {
  std::unique_ptr<Tfrm_CustomedDlg, vcl::Freer> dialog(vcl::Create<Tfrm_CustomedDlg>(nullptr));
  EXPECT_FALSE(dialog->ShownModal());
  // The answer must be queued before ShowModal, which does not return until a modal result is set.
  driver.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrOk); });
  EXPECT_EQ(dialog->ShowModal(), vcl::mrOk);
  EXPECT_TRUE(dialog->ShownModal());
  EXPECT_NE(dialog->Shadow(), nullptr);
}

// A dialog that counts the host's reskins.
class TCountingDlg : public Tfrm_CustomDlgNew {
public:
  using Tfrm_CustomDlgNew::Tfrm_CustomDlgNew;
  // Counts the call and then hands on to the base, so the dialog is still skinned as usual.
  void ApplyHostSkin() override {
    ++reskins;
    Tfrm_CustomDlgNew::ApplyHostSkin();
  }
  std::atomic<int> reskins{0};
};

class CustomDlgNewTest : public DialogFramesTest {
protected:
  // This body runs before the base fixture's members go, so the frame is freed while the layouts
  // and the driver still exist. The shared host state is reset last, so that the next test starts
  // afresh.
  ~CustomDlgNewTest() override {
    vcl::FreeAndNil(frame);
    host::HostState::Instance().Reset();
  }
  host::TMainFrame* frame = vcl::Create<host::TMainFrame>(nullptr);
};

// Shows one dialog from the main thread and one from a worker, with the same queued answer, and
// expects both callers to get the same result.
TEST_F(CustomDlgNewTest, WorkerThreadGetsTheModalResultTheMainThreadGets) {
  driver.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrYes); });
  std::unique_ptr<TCountingDlg, vcl::Freer> onMain(vcl::Create<TCountingDlg>(nullptr));
  vcl::TModalResult mainResult = onMain->ShowModal();

  // The first ShowModal used up its answer, so the worker's dialog needs one of its own, queued
  // before the thread starts.
  driver.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrYes); });
  std::atomic<bool> done{false};
  vcl::TModalResult workerResult = vcl::mrNone;
  bool madeOnMainThread = false;
  std::thread worker([&] {
    TCountingDlg* dialog = vcl::Create<TCountingDlg>(nullptr);
    // Checked on the worker as soon as Create returns: the window and the controls from the layout
    // must already be there.
    madeOnMainThread = dialog->HandleAllocated() && dialog->lblSysTitle != nullptr;
    workerResult = dialog->ShowModal();
    dialog->Free();
    done = true;
  });
  // The worker's calls are carried out on the main thread, so that thread has to keep running
  // until done is set. Joining at once would leave each thread waiting for the other.
  EXPECT_TRUE(driver.WaitUntil([&] { return done.load(); }, 20000));
  worker.join();
  EXPECT_EQ(mainResult, vcl::mrYes);
  EXPECT_EQ(workerResult, mainResult);
  EXPECT_TRUE(madeOnMainThread);
}

TEST_F(CustomDlgNewTest, F1AsksTheMainFrameForHelpAndTheHostsReskinReachesTheDialog) {
  std::unique_ptr<TCountingDlg, vcl::Freer> dialog(vcl::Create<TCountingDlg>(nullptr));
  // Creation itself applies the host's skin once, so the count starts at 1 and one ApplySkin of
  // the frame must bring it to 2.
  int afterCreate = dialog->reskins;
  EXPECT_EQ(afterCreate, 1);
  dialog->Show();
  // 112 is the virtual key code of F1, the same value as 0x70.
  driver.PressKey(*dialog, 112);
  EXPECT_EQ(frame->HelpRequests(), 1);
  frame->ApplySkin(host::SkinValues{});
  EXPECT_EQ(dialog->reskins, afterCreate + 1);
}

TEST_F(CustomDlgNewTest, ForceForegroundRestoresAMinimisedDialogAndBringsItToTheFront) {
  std::unique_ptr<TCountingDlg, vcl::Freer> dialog(vcl::Create<TCountingDlg>(nullptr));
  std::unique_ptr<TCountingDlg, vcl::Freer> other(vcl::Create<TCountingDlg>(nullptr));
  dialog->Show();
  other->Show();
  const win::HWND window = dialog->Handle();
  // With the other dialog in front and this one minimised, ForceForeground has to do both jobs:
  // restore the window and bring it forward.
  win::SetForegroundWindow(other->Handle());
  win::ShowWindow(window, win::SW_MINIMIZE);

  EXPECT_TRUE(Tfrm_CustomDlgNew::ForceForeground(window));
  EXPECT_FALSE(win::IsIconic(window));
  EXPECT_EQ(win::GetForegroundWindow(), window);
  EXPECT_TRUE(Tfrm_CustomDlgNew::ForceForeground(window));  // already in front
}

// Uses the plain fixture, which makes no main frame, so a worker has nobody to hand its calls to.
TEST_F(DialogFramesTest, WithoutAMainFrameCreationOffTheMainThreadRaises) {
  bool raised = false;
  std::thread worker([&] {
    // The exception has to be caught inside the thread function, since one that leaves it would
    // end the process through std::terminate.
    try {
      vcl::Create<TCountingDlg>(nullptr)->Free();
    } catch (const ECustomDlgThreadError&) {
      raised = true;
    }
  });
  worker.join();
  EXPECT_TRUE(raised);

  // Made on the main thread, shown from a worker with no main frame to run it: -1.
  std::unique_ptr<TCountingDlg, vcl::Freer> dialog(vcl::Create<TCountingDlg>(nullptr));
  vcl::TModalResult result = vcl::mrNone;
  // Without a frame ShowModal answers at once instead of waiting for the main thread, so the
  // thread can be joined straight away.
  std::thread shower([&] { result = dialog->ShowModal(); });
  shower.join();
  EXPECT_EQ(result, -1);
}

class CountDownDialogTest : public DialogFramesTest {
protected:
  // The scoped clock refers to the virtual one, so clock must stay declared first: it is then
  // built earlier and destroyed later.
  CountDownDialogTest() : scopedClock(clock) {}
  rtl::VirtualClock clock;
  rtl::ScopedClock scopedClock;
};

TEST_F(CountDownDialogTest, CountsDownAndAnswersOkByItselfWithTheDefaultTitle) {
  std::string title, firstText;
  // The handler only reads the first texts and sets no result, so the dialog has to end through
  // its own count-down.
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmDjs&>(form);
    title = dialog.lblSysTitle->Caption();
    firstText = dialog.redtText->Text();
  });
  uint64_t start = clock.Elapsed();
  EXPECT_TRUE(ShowCountDownDialog("系统将在%d秒后继续", 3, ""));
  EXPECT_EQ(title, "提示");
  EXPECT_EQ(firstText, "系统将在3秒后继续");
  // Three seconds of count-down must take exactly 3000 on the virtual clock, which counts
  // milliseconds.
  EXPECT_EQ(clock.Elapsed() - start, 3000u);
}

TEST_F(CountDownDialogTest, CancelAnswersFalseAndZeroSecondsAnswersOkAtOnce) {
  std::string title;
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    title = dynamic_cast<TFrmDjs&>(form).lblSysTitle->Caption();
    driver.Click(form, "pnlBackground.pnl_Bottom.btnCancel");
  });
  EXPECT_FALSE(ShowCountDownDialog("%d", 10, "确认"));
  EXPECT_EQ(title, "确认");
  // No answer is queued for this call, so zero seconds must give true without anyone clicking.
  EXPECT_TRUE(ShowCountDownDialog("%d", 0, ""));
  EXPECT_EQ(driver.PendingModalAnswers(), 0u);
}

}  // namespace
}  // namespace dialogs
