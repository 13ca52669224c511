// Views made by InternalViewCenter and embedded by a host window.

#include "velquor/core/view_base.h"

#include <gtest/gtest.h>

#include <vector>

#include "velquor/core/internal_view_center.h"
#include "common/tests/test_class_repository.h"
#include "velquor/core/view_registry.h"
#include "vcl/kernel/application.h"
#include "win/message_queue.h"
#include "win/window.h"

namespace {

struct HostMessage {
  win::UINT message;
  win::WPARAM wParam;
  win::LPARAM lParam;
};
// Global because the window procedure is a plain function and cannot reach the fixture, whose
// constructor empties it for each test.
std::vector<HostMessage> sentToHost;

// Records the messages 0x8300 to 0x830F and leaves the others to the default procedure. A posted
// message gets here only when it is dispatched, so the posted notices stay in the queue for
// PostedToHost.
win::LRESULT HostProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  if (message >= 0x8300 && message < 0x8310) {
    sentToHost.push_back({message, wParam, lParam});
    return 0;
  }
  return win::DefWindowProc(hwnd, message, wParam, lParam);
}

// A view that remembers the last one made and may refuse to close.
class TTestView : public velquor::Tfrm_ViewBase {
public:
  // InternalViewCenter returns only a window handle, so the constructor leaves the object itself
  // where MakeView can pick it up.
  TTestView(vcl::TComponent* owner, const std::string& params) : Tfrm_ViewBase(owner, params) { last = this; }
  // The registry is given the address of this description, so it has to be a static that outlives
  // the call.
  static const velquor::TViewClass& StaticClass() {
    static const auto cls = velquor::MakeViewClass<TTestView>("TTestView", &Tfrm_ViewBase::StaticClass());
    return cls;
  }
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  // The base class decides first. The flag can only turn its answer into a refusal, never a
  // refusal into consent.
  void CanCloseQuery(vcl::TObject* sender, bool& canClose) override {
    Tfrm_ViewBase::CanCloseQuery(sender, canClose);
    if (unsaved) canClose = false;
  }

  bool unsaved = false;
  static inline TTestView* last = nullptr;
};

constexpr char kTestMenuCode[] = "98-01-01-00";

// A real window of 800 by 600 plays the host. The tests make views through InternalViewCenter,
// send them the embedding and closing messages, and check what comes back to the host, sent or
// posted.
class ViewBaseTest : public ::testing::Test {
protected:
  ViewBaseTest() {
    sentToHost.clear();
    win::WNDCLASS wc;
    wc.lpfnWndProc = &HostProc;
    wc.lpszClassName = "TestHostPanel";
    win::RegisterClass(wc);
    host_ = win::CreateWindowEx(0, "TestHostPanel", "", win::WS_VISIBLE, 20, 30, 800, 600, 0, 0, 0, nullptr);
    velquor::RegisterViewClass(&TTestView::StaticClass(), velquor::ViewId(kTestMenuCode));
  }
  // The views go first: an embedded view's window is a child of the host, and destroying the host
  // would take it along before the view is freed. The window class can be unregistered only once
  // its window is gone.
  ~ViewBaseTest() override {
    for (TTestView* view : made_) view->Free();
    win::DestroyWindow(host_);
    win::UnregisterClass("TestHostPanel", 0);
  }

  // Clears the last view first, so that one from an earlier call cannot pass for the new one. The
  // view is noted for the destructor to free. On failure the result is null, which callers check
  // before they go on.
  TTestView* MakeView(const char* params = "") {
    TTestView::last = nullptr;
    intptr_t handle = InternalViewCenter(nullptr, kTestMenuCode, params);
    EXPECT_NE(handle, -1);
    EXPECT_NE(TTestView::last, nullptr);
    if (TTestView::last == nullptr) return nullptr;
    made_.push_back(TTestView::last);
    EXPECT_EQ(static_cast<win::HWND>(handle), TTestView::last->Handle());
    return TTestView::last;
  }

  // Takes the notices out of the queue, so a second call returns only those posted since the
  // first.
  std::vector<win::MSG> PostedToHost() {
    std::vector<win::MSG> posted;
    win::MSG msg;
    while (win::PeekMessage(&msg, host_, velquor::kViewHandleChangedMessage, velquor::kViewHandleChangedMessage,
                            win::PM_REMOVE)) {
      posted.push_back(msg);
    }
    return posted;
  }

  common::testing::ServicesWithRepository services_;
  win::HWND host_ = 0;
  std::vector<TTestView*> made_;
};

// The same code twice gives two separate views. With no owner given, the application becomes the
// owner, and the parameters arrive unchanged. An unknown code and a null code both answer -1.
TEST_F(ViewBaseTest, InternalViewCenterMakesANewViewPerCallAndRefusesUnknownCodes) {
  TTestView* first = MakeView("djxh=10114403000012345678;funccode=M7300-01-04-01-00");
  TTestView* second = MakeView();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->Params(), "djxh=10114403000012345678;funccode=M7300-01-04-01-00");
  EXPECT_EQ(first->Owner(), static_cast<vcl::TComponent*>(vcl::Application));
  EXPECT_EQ(first->HostWindow(), velquor::Tfrm_ViewBase::kNoHostWindow);
  EXPECT_EQ(first->BorderStyle(), vcl::bsNone);
  EXPECT_EQ(InternalViewCenter(nullptr, "98-09-09-09", ""), -1);
  EXPECT_EQ(InternalViewCenter(nullptr, nullptr, nullptr), -1);
}

TEST_F(ViewBaseTest, EmbeddingReparentsFillsTheHostAndReportsTheNewWindowOnce) {
  TTestView* view = MakeView();
  ASSERT_NE(view, nullptr);
  win::HWND before = view->Handle();
  // Differs from the host's size on purpose: the view must end up at 800 by 600, not 300 by 200.
  // The local may be passed by address because SendMessage returns only after the message is
  // handled.
  velquor::ViewSize size{300, 200};
  win::SendMessage(before, velquor::kEmbedViewMessage, reinterpret_cast<win::WPARAM>(&size),
                   static_cast<win::LPARAM>(host_));

  win::HWND now = view->Handle();
  EXPECT_EQ(view->HostWindow(), host_);
  EXPECT_EQ(win::GetParent(now), host_);
  EXPECT_TRUE(win::IsWindowVisible(now));
  win::RECT rect;
  ASSERT_TRUE(win::GetWindowRect(now, &rect));
  EXPECT_EQ(rect.right - rect.left, 800);
  EXPECT_EQ(rect.bottom - rect.top, 600);
  // A top-level window moved under a foreign parent is made anew: its handle changes.
  EXPECT_NE(now, before);
  auto posted = PostedToHost();
  // The notice carries the new handle in lParam, since the one the host got from
  // InternalViewCenter is no longer valid.
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].wParam, 0u);
  EXPECT_EQ(static_cast<win::HWND>(posted[0].lParam), now);

  // The same host again: the window stays, nothing is posted.
  win::SendMessage(now, velquor::kEmbedViewMessage, 0, static_cast<win::LPARAM>(host_));
  EXPECT_EQ(view->Handle(), now);
  EXPECT_TRUE(PostedToHost().empty());
}

TEST_F(ViewBaseTest, WithoutAReadableHostTheViewKeepsTheGivenSize) {
  TTestView* view = MakeView();
  ASSERT_NE(view, nullptr);
  velquor::ViewSize size{321, 123};
  // The last argument is not a window of this test, so there is no host area to measure and the
  // size passed in wParam applies.
  win::SendMessage(view->Handle(), velquor::kEmbedViewMessage, reinterpret_cast<win::WPARAM>(&size), 0x7FFFFF);
  EXPECT_EQ(view->Width(), 321);
  EXPECT_EQ(view->Height(), 123);
  EXPECT_TRUE(PostedToHost().empty());
}

TEST_F(ViewBaseTest, CanCloseAnswersThroughLParam) {
  TTestView* view = MakeView();
  ASSERT_NE(view, nullptr);
  // Neither yes nor no, so the 1 below must have been written by the view.
  uint8_t answer = 7;
  win::SendMessage(view->Handle(), velquor::kCanCloseViewMessage, 0, reinterpret_cast<win::LPARAM>(&answer));
  EXPECT_EQ(answer, 1);
  view->unsaved = true;
  win::SendMessage(view->Handle(), velquor::kCanCloseViewMessage, 0, reinterpret_cast<win::LPARAM>(&answer));
  EXPECT_EQ(answer, 0);
}

TEST_F(ViewBaseTest, ClosingTellsTheHostWindowOnlyOnceEmbedded) {
  TTestView* loose = MakeView();
  TTestView* embedded = MakeView();
  ASSERT_NE(loose, nullptr);
  ASSERT_NE(embedded, nullptr);
  // Without a host window there is nobody to tell.
  loose->Close();
  EXPECT_TRUE(sentToHost.empty());

  win::SendMessage(embedded->Handle(), velquor::kEmbedViewMessage, 0, static_cast<win::LPARAM>(host_));
  EXPECT_EQ(embedded->Width(), 800);  // no size given: it still fills the host window
  EXPECT_EQ(embedded->Height(), 600);
  // Drops whatever the embedding itself sent, so that the count below covers the closing alone.
  sentToHost.clear();
  embedded->Close();
  ASSERT_EQ(sentToHost.size(), 1u);
  EXPECT_EQ(sentToHost[0].message, velquor::kViewClosedMessage);
  // The close action travels in wParam. A hidden view still exists after Close, so the fixture can
  // free it at the end.
  EXPECT_EQ(sentToHost[0].wParam, static_cast<win::WPARAM>(vcl::caHide));
  EXPECT_EQ(sentToHost[0].lParam, 0);
}

}  // namespace
