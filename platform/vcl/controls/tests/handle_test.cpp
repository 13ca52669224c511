/*
 * Exercises the link between controls and their windows through the win calls as well as the
 * controls' own methods. Asking a control for its handle creates the window, and from then on
 * messages, size and text pass between the two in both directions. HostedView supplies a form with
 * a client-aligned child, so that the parent chain and realignment can be observed. The later
 * tests follow a window to its end: freed with its control, or replaced when the form is embedded
 * or its window recreated.
 */
#include <gtest/gtest.h>

#include <memory>

#include "vcl/controls/form.h"
#include "win/message_queue.h"
#include "win/messages.h"
#include "win/window.h"
#include "win/window_class.h"

namespace vcl {
namespace {

using FormPtr = std::unique_ptr<TForm, Freer>;

class HostedView : public TForm {
public:
  explicit HostedView(TComponent* owner) : TForm(owner) {
    panel = new TWinControl(this);
    panel->SetParent(this);
    // Client alignment ties the panel's size to the form's, which the width checks after
    // SetWindowPos rely on.
    panel->SetAlign(alClient);
  }
  static const TComponentClass& StaticClass() {
    // This name becomes the window class name that GetClassName and FindWindow are asked about
    // below.
    static const TComponentClass cls = MakeComponentClass<HostedView>("THostedView", &TForm::StaticClass());
    return cls;
  }
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  TWinControl* panel;
};

TEST(HandleTest, AMessageSentToTheHandleReachesTheHandlerOfItsNumber) {
  FormPtr form(vcl::Create<HostedView>(nullptr));
  TWinControl* panel = static_cast<HostedView*>(form.get())->panel;
  // The handler is registered before the window exists, so it must be kept by the control. It
  // writes through LParam, which carries the address of a local that is still alive because
  // SendMessage returns after the handler has run.
  panel->SetMessageHandler(0x8305, [](TMessage& m) {
    *reinterpret_cast<uint8_t*>(m.LParam) = 1;
    m.Result = 7;
  });
  uint8_t answer = 0;
  // Asking for the child's handle also brings the form's window into being: HandleAllocated is
  // checked before the form's own Handle is ever called.
  win::HWND hwnd = panel->Handle();
  EXPECT_EQ(win::SendMessage(hwnd, 0x8305, 0, reinterpret_cast<win::LPARAM>(&answer)), 7);
  EXPECT_EQ(answer, 1);
  // The window hierarchy follows the controls; the class is named after the control's class.
  EXPECT_TRUE(form->HandleAllocated());
  EXPECT_EQ(win::GetParent(hwnd), form->Handle());
  EXPECT_EQ(win::GetClassName(form->Handle()), "THostedView");
  EXPECT_EQ(win::FindWindow("THostedView", ""), form->Handle());
}

TEST(HandleTest, WindowPositionAndTextReachTheControl) {
  FormPtr form(vcl::Create<HostedView>(nullptr));
  TWinControl* panel = static_cast<HostedView*>(form.get())->panel;
  win::HWND hwnd = form->Handle();
  // SWP_NOMOVE makes the two zeros after the order argument count for nothing, so this is a pure
  // resize from the window's side.
  ASSERT_TRUE(win::SetWindowPos(hwnd, 0, 0, 0, 657, 540, win::SWP_NOZORDER | win::SWP_NOMOVE));
  EXPECT_EQ(form->Width(), 657);
  EXPECT_EQ(form->Height(), 540);
  EXPECT_EQ(panel->Width(), 657);  // realigned
  win::RECT r;
  ASSERT_TRUE(win::GetWindowRect(panel->Handle(), &r));
  EXPECT_EQ(r.right - r.left, 657);

  form->SetBounds(0, 0, 300, 200);
  ASSERT_TRUE(win::GetClientRect(hwnd, &r));
  EXPECT_EQ(r.right, 300);
  EXPECT_EQ(r.bottom, 200);

  win::SetWindowText(hwnd, "标题");
  EXPECT_EQ(form->Caption(), "标题");
  form->SetCaption("other");
  EXPECT_EQ(win::GetWindowText(hwnd), "other");
}

TEST(HandleTest, FreeingTheControlDestroysItsWindows) {
  FormPtr form(vcl::Create<HostedView>(nullptr));
  // Both handles are copied out first, since the controls cannot be asked once the form is gone.
  win::HWND formWindow = form->Handle();
  win::HWND panelWindow = static_cast<HostedView*>(form.get())->panel->Handle();
  form.reset();
  EXPECT_FALSE(win::IsWindow(formWindow));
  EXPECT_FALSE(win::IsWindow(panelWindow));
}

TEST(HandleTest, ParentWindowEmbedsTheFormInAForeignWindow) {
  win::WNDCLASS wc;
  wc.lpfnWndProc = &win::DefWindowProc;
  wc.lpszClassName = "HandleTestHost";
  win::RegisterClass(wc);
  win::HWND host = win::CreateWindowEx(0, "HandleTestHost", "", win::WS_OVERLAPPED, 50, 60, 800, 600, 0, 0, 0,
                                       nullptr);
  ASSERT_NE(host, 0u);
  FormPtr form(vcl::Create<HostedView>(nullptr));
  form->SetBorderStyle(bsNone);
  // Creates the top-level window now, so that SetParentWindow has an existing one to replace.
  win::HWND first = form->Handle();
  form->SetParentWindow(host);
  win::HWND embedded = form->Handle();
  EXPECT_NE(embedded, first);  // a top-level window cannot simply become a child
  EXPECT_FALSE(win::IsWindow(first));
  EXPECT_EQ(win::GetParent(embedded), host);
  EXPECT_TRUE(win::GetWindowLongPtr(embedded, win::GWL_STYLE) & win::WS_CHILD);
  // The form sits at the host's corner, so its client origin is the host's position, (50, 60).
  TPoint origin = form->ClientOrigin();
  EXPECT_EQ(origin.X, 50);
  EXPECT_EQ(origin.Y, 60);

  // Moving to another host keeps the window.
  win::HWND host2 = win::CreateWindowEx(0, "HandleTestHost", "", win::WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 0, nullptr);
  form->SetParentWindow(host2);
  EXPECT_EQ(form->Handle(), embedded);
  EXPECT_EQ(win::GetParent(embedded), host2);
  // The form is freed while its current parent window still exists; the hosts belong to the test
  // and are destroyed by hand.
  form.reset();
  win::DestroyWindow(host);
  win::DestroyWindow(host2);
}

TEST(HandleTest, RecreatedWindowStillRoutesMessages) {
  FormPtr form(vcl::Create<TForm>(nullptr));
  int seen = 0;
  form->SetMessageHandler(win::WM_USER + 5, [&](TMessage&) { ++seen; });
  win::HWND before = form->Handle();
  // The handler was set before this call and is not set again, so a count of 1 shows that handlers
  // outlive the window they were first used with.
  form->RecreateWnd();
  win::HWND after = form->Handle();
  EXPECT_NE(before, after);
  EXPECT_FALSE(win::IsWindow(before));
  win::SendMessage(after, win::WM_USER + 5, 0, 0);
  EXPECT_EQ(seen, 1);
}

}  // namespace
}  // namespace vcl
