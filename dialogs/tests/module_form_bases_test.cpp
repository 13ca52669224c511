// The module form bases inside the host's main frame: the frame's messages, the skin, F1, the
// destruction report under the frame's id, the window buttons and the main-thread hand-off.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "controls/tests/kit_form_layouts.h"
#include "dialogs/custom_form.h"
#include "dialogs/custom_ex_form.h"
#include "host/host_state.h"
#include "host/main_frame.h"
#include "host/tarvex/tarvex.h"
#include "host/view_protocol.h"
#include "vcl/kernel/screen.h"
#include "vcl/testing/test_driver.h"
#include "win/copy_data.h"
#include "win/message_queue.h"
#include "win/messages.h"
#include "win/thread_ids.h"

namespace dialogs {
namespace {

// A module form that counts the host's notifications.
class TNotifiedModuleForm : public Tfrm_CustomEx {
public:
  using Tfrm_CustomEx::Tfrm_CustomEx;
  // Does not call the base, so a notification has no effect here but the count.
  void HostNotify() override { ++notifications; }
  int notifications = 0;
};

// Compares addresses and never follows the pointer, so it can be asked about a form that has
// already been freed.
bool IsLiveForm(const void* address) {
  for (int i = 0; i < vcl::Screen->FormCount(); ++i) {
    if (vcl::Screen->Forms(i) == address) return true;
  }
  return false;
}

class ModuleFormBasesTest : public ::testing::Test {
protected:
  // The code is set before any form is made, because a form reads it once at creation and uses it
  // in its destruction report.
  ModuleFormBasesTest() { host::HostState::Instance().SetCurFuncCode("01-02"); }
  // The frame goes before the host state is reset, and while the layouts and the driver still
  // exist.
  ~ModuleFormBasesTest() override {
    vcl::FreeAndNil(frame);
    host::HostState::Instance().Reset();
  }

  // A module form shown in a window of the frame.
  TNotifiedModuleForm* ShowInFrame() {
    // The caller gets a bare pointer, and the form has to be ended by Free or by closing it. After
    // that the pointer may only be compared, as IsLiveForm does.
    auto* form = vcl::Create<TNotifiedModuleForm>(nullptr);
    EXPECT_TRUE(frame->ShowModuleForm(form, ""));
    return form;
  }
  // Keeps the order in which the frame received the commands, so tests can compare whole sequences
  // for one command id.
  std::vector<std::string> CommandTexts(uintptr_t id) const {
    std::vector<std::string> texts;
    for (const auto& command : frame->Commands()) {
      if (command.Id() == id) texts.push_back(command.Text());
    }
    return texts;
  }

  controls::testing::KitFormLayouts layouts;
  vcl::driver::TestDriver driver;
  host::TMainFrame* frame = vcl::Create<host::TMainFrame>(nullptr);
};

TEST_F(ModuleFormBasesTest, DestructionReportNamesTheFormByTheFramesIdAndClearsTheOwnerRecord) {
  TNotifiedModuleForm* form = ShowInFrame();
  host::TViewHost& window = *frame->FrontView();
  // The record is fetched before the form is freed and read again afterwards: it stays with the
  // frame's window, and only its form pointer is cleared.
  const host::ModuleOwnerRecord* record = frame->OwnerRecordOf(window);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->Form(), form);
  // The frame's first form gets id 1, which is the number after the bar in the report "01-02|1".
  ASSERT_EQ(form->FrameId(), 1u);
  EXPECT_EQ(frame->ModuleFormOf(1), form);
  EXPECT_EQ(form->FuncCode(), "01-02");

  host::HostState::Instance().SetCurFuncCode("03-04");  // the report keeps the code read at creation
  form->Free();

  EXPECT_EQ(record->Form(), nullptr);
  EXPECT_EQ(CommandTexts(host::kModuleFormDestroyedCommand), std::vector<std::string>{"01-02|1"});
  ASSERT_EQ(frame->DestroyedModuleForms().size(), 1u);
  EXPECT_EQ(frame->DestroyedModuleForms()[0].funcCode, "01-02");
  EXPECT_EQ(frame->DestroyedModuleForms()[0].id, 1u);
  EXPECT_EQ(frame->ModuleFormOf(1), nullptr);
}

// Sends five reports that match no form: an address in place of an id, the unused id 7, no id at
// all, a negative id and a letter. The live form must stay listed after all of them.
TEST_F(ModuleFormBasesTest, ReportsWithAnAddressOrAnUnknownIdNameNoForm) {
  TNotifiedModuleForm* form = ShowInFrame();
  for (const std::string& text : {"01-02|" + std::to_string(reinterpret_cast<uintptr_t>(form)), std::string("01-02|7"),
                                 std::string("01-02"), std::string("01-02|-1"), std::string("01-02|x")}) {
    // The size counts the closing null as well, so "01-02|7" is sent as 8 bytes. SendMessage
    // returns only after the message is handled, so the text may live on this loop's stack.
    win::COPYDATASTRUCT data{host::kModuleFormDestroyedCommand, static_cast<win::DWORD>(text.size() + 1),
                             const_cast<char*>(text.c_str())};
    win::SendMessage(frame->Handle(), win::WM_COPYDATA, 0, reinterpret_cast<win::LPARAM>(&data));
  }
  EXPECT_TRUE(frame->DestroyedModuleForms().empty());
  EXPECT_EQ(frame->ModuleFormOf(form->FrameId()), form);
  form->Free();
}

TEST_F(ModuleFormBasesTest, FrameMessagesCloseReskinAndNotifyTheFormAndAreConsumed) {
  TNotifiedModuleForm* form = ShowInFrame();
  host::TViewHost& window = *frame->FrontView();
  // Before any skin is applied the form uses the system font size, which makes the later 14 a real
  // change.
  EXPECT_EQ(form->Font().Size(), giSysFontSize);

  host::SkinValues skin;
  skin.fontSize = 14;
  skin.moduleToolBarColor = 0x123456;
  frame->ApplySkin(skin);  // 1303 to every form
  EXPECT_EQ(form->Font().Size(), 14);
  EXPECT_EQ(form->ModuleToolbar->Color(), 0x123456);
  EXPECT_EQ(form->pnlToolResize->Color(), 0x123456);
  EXPECT_TRUE(IsLiveForm(form));  // re-skinned in place

  // Sent twice and counted as 2, so each message reaches HostNotify exactly once.
  frame->SendToModuleForm(window, host::kHostNotifyMessage);
  frame->SendToModuleForm(window, host::kHostNotifyMessage);
  EXPECT_EQ(form->notifications, 2);

  // The form may be gone only some time after the message is sent, so the test waits for its
  // address to leave the screen's list and does not touch the form again.
  frame->SendToModuleForm(window, host::kModuleFormQuitMessage);
  EXPECT_TRUE(driver.WaitUntil([&] { return !IsLiveForm(form); }, 5000));
  EXPECT_EQ(frame->DestroyedModuleForms().size(), 1u);
}

TEST_F(ModuleFormBasesTest, F1AsksTheMainFrameForHelp) {
  TNotifiedModuleForm* form = ShowInFrame();
  // 0x70 is the virtual key code of F1.
  driver.PressKey(*form, 0x70);
  EXPECT_EQ(frame->HelpRequests(), 1);
  form->Free();
}

TEST_F(ModuleFormBasesTest, WindowButtonsAskForTheAreaAndCloseWhileMaximisedRestoresFirst) {
  TNotifiedModuleForm* form = ShowInFrame();
  form->pnlToolResize->SetVisible(true);
  // Mode 1 is the restored state and 2 the maximised one; only the button that leads to the other
  // state is shown.
  EXPECT_EQ(form->WindowMode(), 1);
  EXPECT_TRUE(form->spToolPageMax->Visible());
  EXPECT_FALSE(form->spToolPageForm->Visible());

  form->SetBounds(0, 0, 640, 400);
  // The panel keeps a fixed distance from the toolbar's right edge: with a toolbar 640 wide, its
  // left edge would be at 593.
  EXPECT_EQ(form->pnlToolResize->Left(), form->ModuleToolbar->Width() - 47);
  EXPECT_EQ(form->pnlToolResize->Top(), 2);

  driver.Click(*form->spToolPageMax);
  EXPECT_EQ(form->WindowMode(), 2);
  EXPECT_TRUE(frame->ModuleAreaMaximised());
  EXPECT_TRUE(form->spToolPageForm->Visible());
  EXPECT_FALSE(form->spToolPageMax->Visible());
  driver.Click(*form->spToolPageForm);
  EXPECT_FALSE(frame->ModuleAreaMaximised());
  // Maximises again so that the close below starts from the maximised state and has to restore the
  // area itself.
  driver.Click(*form->spToolPageMax);

  driver.Click(*form->spToolPageClose);
  EXPECT_TRUE(driver.WaitUntil([&] { return !IsLiveForm(form); }, 5000));
  EXPECT_FALSE(frame->ModuleAreaMaximised());
  std::vector<std::pair<uintptr_t, std::string>> order;
  for (const auto& command : frame->Commands()) order.emplace_back(command.Id(), command.Text());
  // The first three commands come from the three button clicks. The close adds the fourth, a
  // reset, and the form's destruction the fifth, so the area is restored before the form reports
  // its end.
  std::vector<std::pair<uintptr_t, std::string>> expected{
      {1329, "max"}, {1329, "reset"}, {1329, "max"}, {1329, "reset"}, {1302, "01-02|1"}};
  EXPECT_EQ(order, expected);
}

// The counterpart of closing while maximised: the form never asked for the area, so closing it
// must send no area command at all.
TEST_F(ModuleFormBasesTest, ClosingARestoredFormSendsNoReset) {
  TNotifiedModuleForm* form = ShowInFrame();
  form->pnlToolResize->SetVisible(true);
  driver.Click(*form->spToolPageClose);
  EXPECT_TRUE(driver.WaitUntil([&] { return !IsLiveForm(form); }, 5000));
  EXPECT_TRUE(CommandTexts(host::kModuleAreaCommand).empty());
}

TEST_F(ModuleFormBasesTest, AWorkerThreadsFormIsMadeShownAndFreedOnTheMainThread) {
  std::atomic<bool> done{false};
  bool madeWithItsWindow = false;
  vcl::TModalResult result = vcl::mrNone;
  // Queued before the worker starts, and used by the second form, as the first is never shown.
  driver.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrOk); });
  std::thread worker([&] {
    auto* freed = vcl::Create<TNotifiedModuleForm>(nullptr);
    madeWithItsWindow = freed->HandleAllocated() && freed->ModuleToolbar != nullptr && freed->FrameId() != 0;
    freed->Free();
    // A form closed after its modal showing frees itself (close action "free").
    result = vcl::Create<TNotifiedModuleForm>(nullptr)->ShowModal();
    done = true;
  });
  // Waits for both conditions, because the second form frees itself and its report may arrive
  // after ShowModal has returned to the worker. The main thread must also keep running here to
  // serve the worker, so the join comes later.
  EXPECT_TRUE(driver.WaitUntil([&] { return done.load() && frame->DestroyedModuleForms().size() == 2; }, 20000));
  worker.join();
  EXPECT_TRUE(madeWithItsWindow);
  EXPECT_EQ(result, vcl::mrOk);
  // Ids are not used again after a form is freed: the second form gets 2 although form 1 is
  // already gone.
  EXPECT_EQ(CommandTexts(host::kModuleFormDestroyedCommand), (std::vector<std::string>{"01-02|1", "01-02|2"}));
}

// Has no fixture and so no main frame: creation on a worker raises, while a form made on the main
// thread carries frame id 0 and answers -1 when shown from a worker.
TEST(ModuleFormWithoutFrame, OffTheMainThreadCreationRaisesAndShowingAnswersMinusOne) {
  controls::testing::KitFormLayouts layouts;
  bool raised = false;
  std::thread worker([&] {
    try {
      vcl::Create<Tfrm_Custom>(nullptr)->Free();
    } catch (const EMainThreadCallError&) {
      raised = true;
    }
  });
  worker.join();
  EXPECT_TRUE(raised);
  auto* form = vcl::Create<Tfrm_Custom>(nullptr);
  EXPECT_EQ(form->FrameId(), 0u);
  vcl::TModalResult shown = vcl::mrNone;
  std::thread shower([&] { shown = form->ShowModal(); });
  shower.join();
  EXPECT_EQ(shown, -1);
  form->Free();
}

}  // namespace
}  // namespace dialogs
