// The wrapper form between the host's frame and a business view of the view centre.

#include "pellidor/menu/dkdj_warped_custom_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/fun_navigation_intf.h"
#include "pellidor/menu/tests/recording_view.h"
#include "pellidor/shell/tests/portal_test_host.h"
#include "vcl/kernel/application.h"
#include "vcl/layout/layout_library.h"
#include "rtl/interfaced_object.h"
#include "win/message_queue.h"

namespace pellidor {
namespace {

// The host program's guide as this test program hands it out; it records what the wrapper asks.
struct TestGuide : rtl::InterfacedObject<host::IFunNavigation> {
  // True means that no guide is needed, so the wrapper neither loads nor shows one.
  bool Check() override { return ready; }
  std::string GuideFileName() override { return file; }
  bool LoadGuide(void* form, const std::string& path, std::string& text) override {
    // The path is recorded as received, so the expected "load Guide\\guide.XML" also proves the
    // folder the wrapper put before the file name.
    asked.push_back("load " + path + (form == forForm ? "" : " (another form)"));
    // The text is overwritten only on failure; an empty loadError makes the load succeed.
    if (!loadError.empty()) text = loadError;
    return loadError.empty();
  }
  void ShowGuide(void* form) override { asked.push_back(form == forForm ? "show" : "show (another form)"); }

  bool ready = false;
  std::string file = "guide.XML";
  std::string loadError;
  void* forForm = nullptr;
  std::vector<std::string> asked;
};
// One guide shared by GetFunNavigation and the tests. While it is null the export hands out no
// guide.
rtl::ComPtr<TestGuide> theGuide;

}  // namespace
}  // namespace pellidor

// Plain C linkage and default visibility keep the symbol exported under its own name, so it can be
// looked up at run time.
extern "C" __attribute__((visibility("default"))) void GetFunNavigation(
    rtl::ComPtr<host::IFunNavigation>& navigation, void* form, std::string& text, bool) {
  navigation = pellidor::theGuide;
  // Remembering the form lets LoadGuide and ShowGuide mark calls for another form, and lets a test
  // see that nobody asked at all.
  if (pellidor::theGuide != nullptr) pellidor::theGuide->forForm = form;
  text = "[" + text + "]";
}

namespace pellidor {
namespace {

using testing::RecordingView;

// Each test wraps the window of a fresh RecordingView. The messages that view received are the
// evidence the tests compare.
class WarpedCustomTest : public ::testing::Test {
protected:
  WarpedCustomTest() {
    testing::ThePortalTestHost();
    vcl::LayoutLibrary::Global().SetFolder(M7_SOURCE_DIR "/resources/forms");
  }
  ~WarpedCustomTest() override {
    // The form goes first, while the view's window and the forms folder it was built with are
    // still there.
    form.reset();
    vcl::LayoutLibrary::Global().SetFolder(previousForms);
  }

  Tfrm_DKDJWarpedCustom& Form() {
    // The new form is created before reset frees the old one, so a replaced form's release message
    // reaches the view after the new form has taken it.
    form.reset(vcl::Create<Tfrm_DKDJWarpedCustom>(nullptr, view.handle));
    return *form;
  }
  win::LRESULT Send(win::UINT message, win::WPARAM wParam = 0, win::LPARAM lParam = 0) {
    return win::SendMessage(form->Handle(), message, wParam, lParam);
  }

  // Initialised before the constructor body runs, so it holds the folder that was set before
  // SetFolder changed it.
  std::string previousForms = vcl::LayoutLibrary::Global().Folder().string();
  RecordingView view;
  std::unique_ptr<Tfrm_DKDJWarpedCustom, vcl::Freer> form;
};

TEST_F(WarpedCustomTest, ShowingAsksTheViewToEmbedInTheFormAtItsSize) {
  Tfrm_DKDJWarpedCustom& wrapper = Form();
  wrapper.SetBounds(0, 0, 640, 480);
  wrapper.Show();
  // ASSERT rather than EXPECT, because the next lines index received[0] and need exactly one
  // message.
  ASSERT_EQ(view.Messages(), std::vector<win::UINT>{host::kViewEmbedMessage});
  EXPECT_EQ(view.received[0].size.width, 640);
  EXPECT_EQ(view.received[0].size.height, 480);
  EXPECT_EQ(static_cast<win::HWND>(view.received[0].lParam), wrapper.Handle());
}

TEST_F(WarpedCustomTest, TheHostsCloseRequestAsksTheViewOnceAndReportsARefusal) {
  struct HostCloseCase {
    bool refuse;
    win::LRESULT answer;
  };
  for (const HostCloseCase c : {HostCloseCase{false, 0}, HostCloseCase{true, host::kModuleFormCloseRefused}}) {
    Form();
    // In the second round Form has just freed the first wrapper, whose release message would
    // otherwise be counted here.
    view.received.clear();
    view.refuseClose = c.refuse;
    EXPECT_EQ(Send(host::kModuleFormCloseMessage), c.answer);
    // The form counts as closing even when the view refused; the refusal travels only in the
    // answer.
    EXPECT_TRUE(form->Closing());
    EXPECT_EQ(view.Messages(), std::vector<win::UINT>{host::kViewCanCloseMessage});
    // the view answered the host already: closing the form does not ask again
    EXPECT_TRUE(form->CloseQuery());
    EXPECT_EQ(view.Messages(), std::vector<win::UINT>{host::kViewCanCloseMessage});
  }
}

// Without a host close request before it, each CloseQuery asks again: one refused and one granted
// give two messages.
TEST_F(WarpedCustomTest, ClosingOtherwiseAsksTheView) {
  Form();
  view.refuseClose = true;
  EXPECT_FALSE(form->CloseQuery());
  view.refuseClose = false;
  EXPECT_TRUE(form->CloseQuery());
  EXPECT_EQ(view.Messages(), (std::vector<win::UINT>{host::kViewCanCloseMessage, host::kViewCanCloseMessage}));
}

TEST_F(WarpedCustomTest, ARecreatedViewWindowIsFollowedAndTheOldOneLetGo) {
  Form();
  RecordingView recreated;
  // The new window's handle travels in lParam.
  Send(host::kViewHandleMessage, 0, static_cast<win::LPARAM>(recreated.handle));
  EXPECT_EQ(form->View(), recreated.handle);
  EXPECT_EQ(view.Messages(), std::vector<win::UINT>{kViewReleasedMessage});
  // A host notification sent after the change shows which window the wrapper now forwards to.
  Send(host::kHostNotifyMessage);
  EXPECT_EQ(recreated.Messages(), std::vector<win::UINT>{kViewNotifyMessage});
  form.reset();
  EXPECT_EQ(recreated.Messages(), (std::vector<win::UINT>{kViewNotifyMessage, kViewReleasedMessage}));
  // Still the single release from the change: freeing the form tells the new window alone.
  EXPECT_EQ(view.Messages(), std::vector<win::UINT>{kViewReleasedMessage});
}

TEST_F(WarpedCustomTest, TheViewsCloseRequestClosesTheFormAfterAskingIt) {
  Form().Show();
  // Ownership is given up because the form frees itself; keeping it in the pointer would free it
  // twice.
  Tfrm_DKDJWarpedCustom* closing = form.release();
  // Drops the embed message that Show caused.
  view.received.clear();
  win::SendMessage(closing->Handle(), host::kViewClosedMessage, 0, 0);
  vcl::Application->ProcessMessages();  // the module form frees itself when closed
  EXPECT_EQ(view.Messages(), (std::vector<win::UINT>{host::kViewCanCloseMessage, kViewReleasedMessage}));
}

TEST_F(WarpedCustomTest, ALostViewWindowIsNeitherAskedNorTold) {
  Form();
  // The wrapper still holds the handle, but it no longer names a window.
  win::DestroyWindow(view.handle);
  // With no view left to refuse, the host gets 0, the same answer as for a granted close.
  EXPECT_EQ(Send(host::kModuleFormCloseMessage), 0);
  EXPECT_TRUE(form->CloseQuery());
  form.reset();
  EXPECT_TRUE(view.received.empty());
}

// A form of the view named with 0x8304 gets the host's guide when the guide's check answers false.
TEST_F(WarpedCustomTest, ANamedFormGetsTheHostsGuide) {
  struct GuideCase {
    const char* name;
    bool ready;
    const char* file;
    const char* loadError;
    std::vector<std::string> asked;
    std::vector<std::string> logged;
  };
  const std::string banner = "**********[Tfrm_DKDJWarpedCustom]**********";
  const GuideCase cases[] = {
      {"shown", false, "guide.XML", "", {"load Guide\\guide.XML", "show"}, {banner, "DKDJGuidXmlFile:Guide\\guide.XML"}},
      {"not needed", true, "guide.xml", "", {}, {}},
      {"not an xml file", false, "guide.txt", "", {}, {banner, "向导差异化配置文件名不合法，应为[.xml]文件。DKDJGuidFileName:guide.txt"}},
      {"unreadable", false, "guide.xml", "no such file", {"load Guide\\guide.xml"},
       {banner, "DKDJGuidXmlFile:Guide\\guide.xml", "DKDJGuidError:no such file"}},
  };
  testing::PortalTestHost& portal = testing::ThePortalTestHost();
  for (const GuideCase& c : cases) {
    SCOPED_TRACE(c.name);
    theGuide = rtl::MakeCom<TestGuide>();
    theGuide->ready = c.ready;
    theGuide->file = c.file;
    theGuide->loadError = c.loadError;
    Form();
    // Discards what was logged before the message, so the comparison sees only the guide's lines.
    portal.TakeLogTexts();
    Send(host::kFunNavigationMessage, static_cast<win::WPARAM>(form->Handle()));
    EXPECT_EQ(theGuide->asked, c.asked);
    EXPECT_EQ(portal.TakeLogTexts(), c.logged);
  }
  // A window that is no form is not asked about.
  theGuide = rtl::MakeCom<TestGuide>();
  Send(host::kFunNavigationMessage, static_cast<win::WPARAM>(view.handle));
  EXPECT_EQ(theGuide->forForm, nullptr);
  // Releases the guide so that later tests start without one.
  theGuide = nullptr;
}

}  // namespace
}  // namespace pellidor
