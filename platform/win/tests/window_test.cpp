/*
 * Exercises the window layer: class registration, creation and destruction, handles, text, search,
 * stacking order, geometry, visibility, focus and thread ownership. Many tests build windows with
 * CreateTestWindow and a Handler, often one from Logger, and compare the recorded messages as an
 * exact sequence, which shows both what was sent and in what order. Others read state back through
 * getters, and failing calls are judged by their return value together with GetLastError. Window
 * classes outlast a single test, so a test that registers its own class unregisters it before it
 * ends.
 */
#include "win/window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "test_window.h"
#include "win/last_error.h"
#include "win/message_queue.h"
#include "win/messages.h"
#include "win/window_class.h"

namespace win {
namespace {

using ::testing::ElementsAre;
using testing::CreateTestWindow;
using testing::Handler;

// One logged message. The comparison covers the handle and both parameters too, so an expected
// entry pins more than the message number.
struct Seen {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Seen&) const = default;
};

// A handler that logs what it is sent, optionally only some messages.
Handler Logger(std::vector<Seen>& log, std::vector<UINT> only = {}) {
  // The log is held by reference and must outlive the handler; only is copied, since the parameter
  // is gone once Logger returns.
  return [&log, only](HWND h, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
    if (only.empty() || std::find(only.begin(), only.end(), m) != only.end()) log.push_back({h, m, w, l});
    return std::nullopt;
  };
}

TEST(WindowClassTest, RecordAddressInProcedureFieldRoundTrips) {
  struct ServiceRecord {
    int magic = 0x5EED;
  } record;
  // The procedure field serves here as a slot for the address of a plain record, so looking up the
  // class by name is a way to find the record.
  WNDCLASS wc;
  wc.lpfnWndProc = reinterpret_cast<WNDPROC>(&record);  // never called: no window of this class exists
  wc.cbClsExtra = 4;
  wc.cbWndExtra = 8;
  wc.hInstance = 0x1234;
  wc.lpszClassName = "HostServiceRecord";
  ATOM atom = RegisterClass(wc);
  // Atoms of registered names start at 0xC000; 0 would mean failure.
  ASSERT_GE(atom, 0xC000);

  WNDCLASS found;
  ASSERT_TRUE(GetClassInfoA(0x9999, "hostservicerecord", &found));  // other instance, other case
  EXPECT_EQ(reinterpret_cast<ServiceRecord*>(found.lpfnWndProc), &record);
  EXPECT_EQ(reinterpret_cast<ServiceRecord*>(found.lpfnWndProc)->magic, 0x5EED);
  EXPECT_EQ(found.cbClsExtra, 4);
  EXPECT_EQ(found.cbWndExtra, 8);
  // The lookup passed 0x9999, yet the instance reported is the one given at registration.
  EXPECT_EQ(found.hInstance, 0x1234u);
  EXPECT_EQ(found.lpszClassName, "HostServiceRecord");

  // A taken name is refused and the first registration stays in place, as the successful
  // unregister below shows.
  EXPECT_EQ(RegisterClass(wc), 0);
  EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
  // Instance 0 takes out a class registered under 0x1234, and the case of the name does not count
  // here either.
  EXPECT_TRUE(UnregisterClass("HOSTSERVICERECORD", 0));
  EXPECT_FALSE(GetClassInfo(0, "HostServiceRecord", &found));
  EXPECT_EQ(GetLastError(), ERROR_CLASS_DOES_NOT_EXIST);
  EXPECT_FALSE(UnregisterClass("HostServiceRecord", 0));
  EXPECT_EQ(GetLastError(), ERROR_CLASS_DOES_NOT_EXIST);
}

TEST(WindowClassTest, BadRegistrationsAndClassesInUse) {
  // Left at its defaults, so it has no class name.
  WNDCLASS unnamed;
  EXPECT_EQ(RegisterClass(unnamed), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // The missing output pointer decides the error, not the unknown class name.
  EXPECT_FALSE(GetClassInfo(0, "Anything", nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", 0, 0, 0, 1, 1, 0, 0, 0, nullptr), 0u);
  EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);

  WNDCLASS wc;
  wc.lpszClassName = "ClassInUse";  // no procedure: DefWindowProc answers
  ASSERT_NE(RegisterClass(wc), 0);
  HWND hwnd = CreateWindowEx(0, "classinuse", "", 0, 0, 0, 10, 10, 0, 0, 0, nullptr);
  ASSERT_NE(hwnd, 0u);
  EXPECT_EQ(GetClassName(hwnd), "ClassInUse");
  // A class must stay while a window of it exists; after DestroyWindow the same call succeeds.
  EXPECT_FALSE(UnregisterClass("ClassInUse", 0));
  EXPECT_EQ(GetLastError(), ERROR_CLASS_HAS_WINDOWS);
  EXPECT_TRUE(DestroyWindow(hwnd));
  EXPECT_TRUE(UnregisterClass("ClassInUse", 0));
}

TEST(WindowTest, CreationSendsItsMessagesInOrder) {
  std::vector<Seen> log;
  Handler handler = Logger(log);
  HWND hwnd = CreateTestWindow(&handler, 0, WS_VISIBLE, "Main", {30, 40, 230, 140});
  ASSERT_NE(hwnd, 0u);
  std::vector<UINT> messages;
  // WS_VISIBLE asks for the window to be shown at once, which brings the WM_SHOWWINDOW at the end.
  for (const Seen& seen : log) messages.push_back(seen.message);
  EXPECT_THAT(messages, ElementsAre(WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW));
  // The width is 230 - 30 = 200 and the height 140 - 40 = 100; MAKELPARAM puts the first in the
  // low word and the second in the high word.
  EXPECT_EQ(log[2].lParam, MAKELPARAM(200, 100));
  EXPECT_EQ(log[3].lParam, MAKELPARAM(30, 40));
  EXPECT_EQ(log[4].wParam, static_cast<WPARAM>(TRUE));
  EXPECT_TRUE(IsWindowVisible(hwnd));
  EXPECT_TRUE(DestroyWindow(hwnd));
}

TEST(WindowTest, CreateFailsWhenTheProcedureRefuses) {
  Handler refuseNc = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // WM_NCCREATE refuses with 0 but WM_CREATE with -1; a 0 from WM_CREATE lets creation go on.
    if (m == WM_NCCREATE) return FALSE;
    return std::nullopt;
  };
  std::vector<UINT> seen;
  Handler refuseCreate = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    seen.push_back(m);
    if (m == WM_CREATE) return -1;
    return std::nullopt;
  };
  EXPECT_EQ(CreateTestWindow(&refuseNc), 0u);
  EXPECT_EQ(CreateTestWindow(&refuseCreate), 0u);
  // By WM_CREATE the window already exists, so a refusal there still takes it down through both
  // destruction messages.
  EXPECT_THAT(seen, ElementsAre(WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY));
  // WS_CHILD needs a parent, and none is given here.
  EXPECT_EQ(CreateTestWindow(nullptr, 0, WS_CHILD), 0u);
  EXPECT_EQ(GetLastError(), ERROR_TLW_WITH_WSCHILD);
}

TEST(WindowTest, DestroyingAParentDestroysItsTreeInTheDocumentedOrder) {
  std::vector<Seen> log;
  // Logs the two destruction messages alone, so that creating the five windows leaves no entries.
  Handler handler = Logger(log, {WM_DESTROY, WM_NCDESTROY});
  HWND parent = CreateTestWindow(&handler);
  HWND child = CreateTestWindow(&handler, parent, WS_CHILD);
  HWND grandchild = CreateTestWindow(&handler, child, WS_CHILD);
  HWND sibling = CreateTestWindow(&handler, parent, WS_CHILD);
  HWND owned = CreateTestWindow(&handler, parent, WS_POPUP);  // owned, not a child
  ASSERT_TRUE(parent && child && grandchild && sibling && owned);
  // For a popup GetParent answers the owner; GW_OWNER asks for the owner outright.
  EXPECT_EQ(GetParent(owned), parent);
  EXPECT_EQ(GetWindow(owned, GW_OWNER), parent);
  // Left unread, so it is still in the queue when its window is destroyed.
  ASSERT_TRUE(PostMessage(grandchild, WM_USER, 1, 2));

  ASSERT_TRUE(DestroyWindow(parent));
  // Owned windows first; then WM_DESTROY top down, WM_NCDESTROY bottom up.
  EXPECT_THAT(log, ElementsAre(Seen{owned, WM_DESTROY, 0, 0}, Seen{owned, WM_NCDESTROY, 0, 0},
                               Seen{parent, WM_DESTROY, 0, 0}, Seen{child, WM_DESTROY, 0, 0},
                               Seen{grandchild, WM_DESTROY, 0, 0}, Seen{sibling, WM_DESTROY, 0, 0},
                               Seen{grandchild, WM_NCDESTROY, 0, 0}, Seen{child, WM_NCDESTROY, 0, 0},
                               Seen{sibling, WM_NCDESTROY, 0, 0}, Seen{parent, WM_NCDESTROY, 0, 0}));
  for (HWND hwnd : {parent, child, grandchild, sibling, owned}) EXPECT_FALSE(IsWindow(hwnd));
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, 0, WM_USER, WM_USER, PM_REMOVE));  // its posted message went with it
}

TEST(WindowTest, ChildrenDestroyingThemselvesDuringDestructionAreHandledOnce) {
  std::vector<Seen> log;
  Handler logger = Logger(log, {WM_DESTROY, WM_NCDESTROY});
  Handler selfDestroying = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
    if (m == WM_DESTROY) {
      EXPECT_TRUE(DestroyWindow(h));  // asking again while being destroyed is harmless
    }
    return logger(h, m, w, l);
  };
  HWND parent = CreateTestWindow(&logger);
  HWND child = CreateTestWindow(&selfDestroying, parent, WS_CHILD);
  // The nested DestroyWindow returns TRUE but sends nothing more, so each window has one
  // WM_DESTROY and one WM_NCDESTROY in the log.
  ASSERT_TRUE(DestroyWindow(parent));
  EXPECT_THAT(log, ElementsAre(Seen{parent, WM_DESTROY, 0, 0}, Seen{child, WM_DESTROY, 0, 0},
                               Seen{child, WM_NCDESTROY, 0, 0}, Seen{parent, WM_NCDESTROY, 0, 0}));
}

TEST(WindowTest, StaleAndMadeUpHandlesFailWithInvalidWindowHandle) {
  HWND stale = CreateTestWindow(nullptr);
  ASSERT_TRUE(DestroyWindow(stale));
  // A handle that was valid once, a made-up one and the value just below HWND_BROADCAST must fail
  // alike.
  for (HWND bad : {stale, HWND{0xDEAD}, HWND_BROADCAST - 1}) {
    SCOPED_TRACE(bad);
    RECT rect;
    POINT point;
    // Pairs a name for the failure output with a call that yields true when the function returns
    // its failure value.
    std::vector<std::pair<const char*, std::function<bool()>>> calls = {
        {"IsWindow", [&] { return IsWindow(bad) == FALSE; }},
        {"DestroyWindow", [&] { return DestroyWindow(bad) == FALSE; }},
        {"PostMessage", [&] { return PostMessage(bad, WM_USER, 0, 0) == FALSE; }},
        {"SendMessage", [&] { return SendMessage(bad, WM_USER, 0, 0) == 0; }},
        {"SetWindowText", [&] { return SetWindowText(bad, "x") == FALSE; }},
        {"GetWindowText", [&] { return GetWindowText(bad).empty(); }},
        {"GetWindowLongPtr", [&] { return GetWindowLongPtr(bad, GWLP_USERDATA) == 0; }},
        {"SetWindowLongPtr", [&] { return SetWindowLongPtr(bad, GWLP_USERDATA, 5) == 0; }},
        {"GetParent", [&] { return GetParent(bad) == 0; }},
        {"SetParent", [&] { return SetParent(bad, 0) == 0; }},
        {"GetWindowRect", [&] { return GetWindowRect(bad, &rect) == FALSE; }},
        {"GetClientRect", [&] { return GetClientRect(bad, &rect) == FALSE; }},
        {"ClientToScreen", [&] { return ClientToScreen(bad, &point) == FALSE; }},
        {"SetWindowPos", [&] { return SetWindowPos(bad, 0, 1, 1, 1, 1, 0) == FALSE; }},
        {"ShowWindow", [&] { return ShowWindow(bad, SW_SHOW) == FALSE; }},
        {"EnableWindow", [&] { return EnableWindow(bad, TRUE) == FALSE; }},
        {"IsWindowEnabled", [&] { return IsWindowEnabled(bad) == FALSE; }},
        {"GetWindowThreadProcessId", [&] { return GetWindowThreadProcessId(bad, nullptr) == 0; }},
        {"GetWindow", [&] { return GetWindow(bad, GW_CHILD) == 0; }},
        {"SetFocus", [&] { return SetFocus(bad) == 0; }},
        {"EnumChildWindows",
         [&] { return EnumChildWindows(bad, [](HWND, LPARAM) { return TRUE; }, 0) == FALSE; }},
    };
    for (auto& [name, call] : calls) {
      // Reset before each call, so that an error left by the one before cannot pass for this
      // one's.
      SetLastError(ERROR_SUCCESS);
      EXPECT_TRUE(call()) << name;
      // For IsWindow a bad handle is an ordinary no, so its error code is not checked.
      if (std::string(name) != "IsWindow") {
        EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE) << name;
      }
    }
  }
}

TEST(WindowTest, SubclassingThroughTheProcedureSlot) {
  std::vector<Seen> original;
  Handler handler = Logger(original, {WM_USER});
  HWND hwnd = CreateTestWindow(&handler);
  // Static because the subclass must convert to a plain WNDPROC, which a lambda with captures
  // cannot; statics need no capture.
  static WNDPROC previous = nullptr;
  static std::vector<UINT> intercepted;
  // A static keeps its contents if the test is repeated in one process.
  intercepted.clear();
  WNDPROC subclass = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    intercepted.push_back(m);
    if (m == WM_USER + 1) return 99;  // handled here only
    return CallWindowProc(previous, h, m, w, l);
  };
  // The swap returns the old procedure, which the subclass needs for what it passes on; it is
  // stored before the first message is sent.
  previous = reinterpret_cast<WNDPROC>(SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclass)));
  EXPECT_EQ(previous, &testing::HandlerProc);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtr(hwnd, GWLP_WNDPROC)), subclass);

  EXPECT_EQ(SendMessage(hwnd, WM_USER + 1, 0, 0), 99);
  SendMessage(hwnd, WM_USER, 7, 8);
  EXPECT_THAT(intercepted, ElementsAre(WM_USER + 1, WM_USER));
  // WM_USER came through the subclass to the handler with its parameters unchanged.
  EXPECT_THAT(original, ElementsAre(Seen{hwnd, WM_USER, 7, 8}));
  // Put back first, so that the destruction messages go straight to the old procedure.
  SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
  EXPECT_TRUE(DestroyWindow(hwnd));
}

TEST(WindowTest, WindowLongsAndExtraBytes) {
  HWND parent = CreateTestWindow(nullptr);
  // For a child window the menu argument carries the control id, here 42.
  HWND hwnd = CreateTestWindow(nullptr, parent, WS_CHILD | WS_TABSTOP, "", {0, 0, 5, 5}, 42);
  EXPECT_EQ(GetWindowLongPtr(hwnd, GWLP_ID), 42);
  EXPECT_EQ(GetDlgCtrlID(hwnd), 42);
  EXPECT_EQ(GetDlgItem(parent, 42), hwnd);
  EXPECT_EQ(GetDlgItem(parent, 43), 0u);
  EXPECT_EQ(GetLastError(), ERROR_CONTROL_ID_NOT_FOUND);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)), WS_CHILD | WS_TABSTOP);
  // The setter returns the former value: 0, since the window was made without extended styles.
  EXPECT_EQ(SetWindowLongPtr(hwnd, GWL_EXSTYLE, WS_EX_TOOLWINDOW), 0);
  EXPECT_EQ(GetWindowLongPtr(hwnd, GWL_EXSTYLE), static_cast<LONG_PTR>(WS_EX_TOOLWINDOW));
  EXPECT_EQ(GetWindowLongPtr(hwnd, GWLP_HWNDPARENT), static_cast<LONG_PTR>(parent));

  // The test class has 16 extra bytes: [0, 8) and [8, 16) hold pointers, offset 12 a 32-bit value.
  LONG_PTR big = static_cast<LONG_PTR>(0x1122334455667788LL);
  EXPECT_EQ(SetWindowLongPtr(hwnd, 8, big), 0);
  EXPECT_EQ(GetWindowLongPtr(hwnd, 8), big);
  EXPECT_EQ(GetWindowLong(hwnd, 8), 0x55667788);  // little-endian low half
  // Offset 12 is the upper half of the pointer stored at 8, so the old value returned is
  // 0x11223344.
  EXPECT_EQ(SetWindowLong(hwnd, 12, -5), 0x11223344);
  EXPECT_EQ(GetWindowLong(hwnd, 12), -5);
  // 0 can also be a stored value, so the error code is what tells a bad index from an empty slot.
  SetLastError(ERROR_SUCCESS);
  // 8 bytes from offset 9 would end at 17, past the 16 extra bytes; so would the 4 bytes at 13
  // below.
  EXPECT_EQ(GetWindowLongPtr(hwnd, 9), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
  EXPECT_EQ(SetWindowLong(hwnd, 13, 1), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
  // Negative indexes stand for built-in fields, and -100 is not one of them.
  EXPECT_EQ(GetWindowLongPtr(hwnd, -100), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
  DestroyWindow(parent);
}

TEST(WindowTest, TextGoesThroughMessagesAndIsCutOnCharacterBoundaries) {
  std::vector<Seen> log;
  Handler handler = Logger(log, {WM_SETTEXT, WM_GETTEXT});
  HWND hwnd = CreateTestWindow(&handler, 0, 0, "起始");
  EXPECT_EQ(GetWindowText(hwnd), "起始");
  ASSERT_TRUE(SetWindowTextA(hwnd, "社保费 A"));
  EXPECT_EQ(GetWindowTextA(hwnd), "社保费 A");
  EXPECT_EQ(GetWindowTextLength(hwnd), 11);  // three 3-byte characters, a space and a letter
  std::vector<UINT> messages;
  for (const Seen& seen : log) messages.push_back(seen.message);
  // Four calls, four entries: the title given at creation sends no WM_SETTEXT, and
  // GetWindowTextLength asks with WM_GETTEXT as well.
  EXPECT_THAT(messages, ElementsAre(WM_GETTEXT, WM_SETTEXT, WM_GETTEXT, WM_GETTEXT));

  char buffer[8];
  // The size includes the terminator, so 8 leaves 7 bytes for text and the cut falls back to 6,
  // after two whole characters.
  EXPECT_EQ(GetWindowText(hwnd, buffer, 8), 6);  // 7 bytes would split the third character
  EXPECT_STREQ(buffer, "社保");
  // Room for the terminator alone.
  EXPECT_EQ(GetWindowText(hwnd, buffer, 1), 0);
  EXPECT_STREQ(buffer, "");

  // Read from another thread: the stored text, without a message to this thread's window.
  size_t before = log.size();
  std::string fromOther;
  // This thread sits in join and handles no messages, so a read that sent WM_GETTEXT to it would
  // not return.
  std::thread([&] { fromOther = GetWindowText(hwnd); }).join();
  EXPECT_EQ(fromOther, "社保费 A");
  EXPECT_EQ(log.size(), before);
  DestroyWindow(hwnd);
}

TEST(WindowTest, FindWindowByClassAndTitle) {
  WNDCLASS wc;
  wc.lpszClassName = "FinderClass";
  ASSERT_NE(RegisterClass(wc), 0);
  HWND first = CreateWindowEx(0, "FinderClass", "Alpha", 0, 0, 0, 1, 1, 0, 0, 0, nullptr);
  HWND second = CreateWindowEx(0, "FinderClass", "Beta", 0, 0, 0, 1, 1, 0, 0, 0, nullptr);
  // HWND_MESSAGE as the parent makes a message-only window.
  HWND hidden = CreateWindowEx(0, "FinderClass", "Gamma", 0, 0, 0, 1, 1, HWND_MESSAGE, 0, 0, nullptr);
  HWND child = CreateWindowEx(0, "FinderClass", "Delta", WS_CHILD, 0, 0, 1, 1, first, 0, 0, nullptr);

  EXPECT_EQ(FindWindow("finderclass", "ALPHA"), first);
  EXPECT_EQ(FindWindow("", "beta"), second);
  EXPECT_EQ(FindWindow("FinderClass", ""), second);  // the most recent top-level window is on top
  // The search resumes behind second in the stacking order and so reaches the older window.
  EXPECT_EQ(FindWindowEx(0, second, "FinderClass", ""), first);
  EXPECT_EQ(FindWindow("FinderClass", "Gamma"), 0u);  // message-only windows are not top level
  EXPECT_EQ(GetLastError(), ERROR_NOT_FOUND);
  // Message-only windows are found by naming HWND_MESSAGE as the parent to search.
  EXPECT_EQ(FindWindowEx(HWND_MESSAGE, 0, "", "Gamma"), hidden);
  // Delta is a child of first, so a top-level search misses it while the search under first finds
  // it.
  EXPECT_EQ(FindWindow("", "Delta"), 0u);
  EXPECT_EQ(FindWindowEx(first, 0, "", "delta"), child);
  EXPECT_EQ(FindWindow("OtherClass", "Alpha"), 0u);
  // child is not listed because it goes with first; a window left over would make UnregisterClass
  // fail.
  for (HWND hwnd : {first, second, hidden}) DestroyWindow(hwnd);
  EXPECT_TRUE(UnregisterClass("FinderClass", 0));
}

TEST(WindowTest, BringWindowToTopRestacksWithoutMovingOrSizing) {
  std::vector<WPARAM> changingFlags;
  Handler recordChanging = [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (message == WM_WINDOWPOSCHANGING) changingFlags.push_back(reinterpret_cast<WINDOWPOS*>(lParam)->flags);
    return std::nullopt;
  };
  HWND a = CreateTestWindow(&recordChanging, 0, 0, "", {10, 20, 110, 70});
  HWND b = CreateTestWindow(nullptr, 0, 0, "", {30, 40, 90, 80});
  HWND child = CreateTestWindow(nullptr, b, WS_CHILD);
  HWND sibling = CreateTestWindow(nullptr, b, WS_CHILD);

  // b was created last and starts on top, so each of the three calls changes the order.
  for (HWND top : {a, b, a}) {
    EXPECT_TRUE(BringWindowToTop(top));
    // GW_HWNDFIRST gives the topmost window on b's level, wherever b itself stands.
    EXPECT_EQ(GetWindow(b, GW_HWNDFIRST), top);
  }
  ASSERT_FALSE(changingFlags.empty());
  // Of these three bits the first two must be set and SWP_NOZORDER must be absent, or the
  // restacking itself would be skipped.
  EXPECT_EQ(changingFlags.back() & (SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER), SWP_NOMOVE | SWP_NOSIZE);
  RECT r;
  GetWindowRect(a, &r);
  EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{10, 20, 110, 70}));

  // Children start in creation order, unlike top-level windows, where the newest is on top.
  EXPECT_EQ(GetWindow(b, GW_CHILD), child);
  EXPECT_TRUE(BringWindowToTop(sibling));  // a child goes to the top of its siblings
  EXPECT_EQ(GetWindow(b, GW_CHILD), sibling);

  for (HWND hwnd : {a, b}) DestroyWindow(hwnd);
  EXPECT_FALSE(BringWindowToTop(a));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST(WindowTest, HierarchyZOrderAndReparenting) {
  HWND parent = CreateTestWindow(nullptr);
  HWND a = CreateTestWindow(nullptr, parent, WS_CHILD);
  HWND b = CreateTestWindow(nullptr, parent, WS_CHILD);
  HWND c = CreateTestWindow(nullptr, parent, WS_CHILD);
  HWND aChild = CreateTestWindow(nullptr, a, WS_CHILD);

  EXPECT_EQ(GetWindow(parent, GW_CHILD), a);  // creation order
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(c, GW_HWNDPREV), b);
  EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), 0u);
  // The two flags make the four zeros count for nothing, so only the order changes, to c, a, b.
  EXPECT_TRUE(SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
  EXPECT_EQ(GetWindow(parent, GW_CHILD), c);
  // The second argument is the window to stand behind: c goes after b, which restores a, b, c.
  EXPECT_TRUE(SetWindowPos(c, b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
  EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), c);
  EXPECT_EQ(GetWindow(a, GW_HWNDLAST), c);

  std::vector<HWND> all;
  // The callback is a plain function, so the vector travels through the LPARAM; returning TRUE
  // keeps the enumeration going.
  EnumChildWindows(parent, [](HWND h, LPARAM out) {
    reinterpret_cast<std::vector<HWND>*>(out)->push_back(h);
    return TRUE;
  }, reinterpret_cast<LPARAM>(&all));
  // Depth first: aChild follows its parent a, ahead of a's siblings.
  EXPECT_THAT(all, ElementsAre(a, aChild, b, c));

  EXPECT_TRUE(IsChild(parent, aChild));
  EXPECT_FALSE(IsChild(b, aChild));
  // Accepting this would close a loop, a above aChild and aChild above a, and a walk up the tree
  // would not end.
  EXPECT_EQ(SetParent(a, aChild), 0u);  // under its own descendant
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // On success the former parent is returned.
  EXPECT_EQ(SetParent(aChild, b), a);
  EXPECT_EQ(GetParent(aChild), b);
  EXPECT_TRUE(IsChild(b, aChild));
  EXPECT_EQ(GetWindow(a, GW_CHILD), 0u);

  HWND loose = CreateTestWindow(nullptr);
  // Preset to an error so that the reset shows. A top-level window has no former parent, so 0
  // means success here, and only the error code tells it from failure.
  SetLastError(ERROR_INVALID_DATA);
  EXPECT_EQ(SetParent(loose, c), 0u);  // it was top level
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_EQ(GetParent(loose), c);
  // loose now hangs under c, so it goes with the whole tree.
  DestroyWindow(parent);
  EXPECT_FALSE(IsWindow(loose));
}

TEST(WindowTest, PlacementInParentAndScreenCoordinates) {
  std::vector<Seen> log;
  Handler handler = Logger(log, {WM_SIZE, WM_MOVE, WM_WINDOWPOSCHANGED});
  HWND parent = CreateTestWindow(nullptr, 0, 0, "", {100, 50, 500, 350});
  // Child positions count from the parent: (10, 20) inside a parent at (100, 50) is (110, 70) on
  // the screen, and a size of 50 by 25 puts the far corner at (160, 95).
  HWND child = CreateTestWindow(&handler, parent, WS_CHILD, "", {10, 20, 60, 45});
  RECT rect;
  ASSERT_TRUE(GetWindowRect(child, &rect));
  EXPECT_EQ(std::vector<LONG>({rect.left, rect.top, rect.right, rect.bottom}),
            std::vector<LONG>({110, 70, 160, 95}));
  ASSERT_TRUE(GetClientRect(child, &rect));
  EXPECT_EQ(std::vector<LONG>({rect.left, rect.top, rect.right, rect.bottom}), std::vector<LONG>({0, 0, 50, 25}));
  // From the child at (110, 70) the point becomes (115, 75) on the screen; less the parent's (100,
  // 50) it is (15, 25).
  POINT point{5, 5};
  ASSERT_TRUE(ClientToScreen(child, &point));
  EXPECT_EQ(point.x, 115);
  EXPECT_EQ(point.y, 75);
  ASSERT_TRUE(ScreenToClient(parent, &point));
  EXPECT_EQ(point.x, 15);
  EXPECT_EQ(point.y, 25);

  log.clear();
  ASSERT_TRUE(MoveWindow(child, -3, 7, 80, 30, TRUE));
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].message, WM_WINDOWPOSCHANGED);
  EXPECT_EQ(log[1], (Seen{child, WM_SIZE, SIZE_RESTORED, MAKELPARAM(80, 30)}));
  // As a 16-bit word -3 is 0xFFFD; GET_X_LPARAM brings the sign back.
  EXPECT_EQ(log[2], (Seen{child, WM_MOVE, 0, MAKELPARAM(0xFFFD, 7)}));
  EXPECT_EQ(GET_X_LPARAM(log[2].lParam), -3);

  log.clear();
  // SWP_NOMOVE makes the x and y of 0 count for nothing; the width goes from 80 to 90.
  ASSERT_TRUE(SetWindowPos(child, 0, 0, 0, 90, 30, SWP_NOMOVE | SWP_NOZORDER));
  ASSERT_EQ(log.size(), 2u);  // moved nothing: only WM_SIZE follows
  EXPECT_EQ(log[1], (Seen{child, WM_SIZE, SIZE_RESTORED, MAKELPARAM(90, 30)}));
  DestroyWindow(parent);
}

TEST(WindowTest, VisibilityEnabledStateAndClose) {
  std::vector<Seen> log;
  Handler handler = Logger(log, {WM_SHOWWINDOW, WM_ENABLE});
  HWND parent = CreateTestWindow(nullptr);
  HWND child = CreateTestWindow(&handler, parent, WS_CHILD | WS_VISIBLE);
  EXPECT_FALSE(IsWindowVisible(child));  // parent still hidden
  // ShowWindow returns whether the window was visible before, not whether the call worked.
  EXPECT_FALSE(ShowWindow(parent, SW_SHOW));
  EXPECT_TRUE(IsWindowVisible(child));
  EXPECT_TRUE(ShowWindow(child, SW_HIDE));
  EXPECT_FALSE(ShowWindow(child, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(child));
  // The double negation expects TRUE: the parent was visible when it was minimized.
  EXPECT_FALSE(ShowWindow(parent, SW_MINIMIZE) == FALSE);
  EXPECT_TRUE(IsIconic(parent));
  // Maximizing replaces the minimized state instead of adding to it.
  ShowWindow(parent, SW_MAXIMIZE);
  EXPECT_FALSE(IsIconic(parent));
  EXPECT_TRUE(IsZoomed(parent));

  // The result tells whether the window was disabled before the call: FALSE here, TRUE for the
  // next two.
  EXPECT_FALSE(EnableWindow(child, FALSE));
  EXPECT_FALSE(IsWindowEnabled(child));
  EXPECT_TRUE(EnableWindow(child, FALSE));  // unchanged: no message
  EXPECT_TRUE(EnableWindow(child, TRUE));
  EXPECT_TRUE(IsWindowEnabled(child));
  // The first entry dates from creation with WS_VISIBLE; the repeated hide and the repeated
  // disable changed nothing and left no entry.
  EXPECT_THAT(log, ElementsAre(Seen{child, WM_SHOWWINDOW, TRUE, 0}, Seen{child, WM_SHOWWINDOW, FALSE, 0},
                               Seen{child, WM_ENABLE, FALSE, 0}, Seen{child, WM_ENABLE, TRUE, 0}));

  SendMessage(parent, WM_CLOSE, 0, 0);  // DefWindowProc destroys
  EXPECT_FALSE(IsWindow(parent));
  EXPECT_FALSE(IsWindow(child));
}

TEST(WindowTest, FocusAndActivationNotifyBothSides) {
  std::vector<Seen> log;
  Handler handler = Logger(log, {WM_SETFOCUS, WM_KILLFOCUS, WM_ACTIVATE});
  HWND first = CreateTestWindow(&handler);
  HWND second = CreateTestWindow(&handler);
  // SetFocus returns the window that had the focus. The 0 relies on no earlier test leaving a
  // focused window behind.
  EXPECT_EQ(SetFocus(first), 0u);
  EXPECT_EQ(SetFocus(second), first);
  EXPECT_EQ(GetFocus(), second);
  EXPECT_TRUE(SetForegroundWindow(first));
  EXPECT_EQ(GetForegroundWindow(), first);
  EXPECT_EQ(GetActiveWindow(), first);
  // Each focus message names the other side in wParam: first loses the focus to second, which
  // gains it from first. Activating first sends no focus messages, so the focus stays with second.
  EXPECT_THAT(log, ElementsAre(Seen{first, WM_SETFOCUS, 0, 0}, Seen{first, WM_KILLFOCUS, second, 0},
                               Seen{second, WM_SETFOCUS, first, 0},
                               Seen{first, WM_ACTIVATE, WA_ACTIVE, 0}));
  // Destroying the focused window leaves the focus with none; it is not handed on to first.
  DestroyWindow(second);
  EXPECT_EQ(GetFocus(), 0u);
  DestroyWindow(first);
  EXPECT_EQ(GetForegroundWindow(), 0u);
}

TEST(WindowTest, OnlyTheCreatingThreadDestroysAndItsWindowsEndWithIt) {
  HWND mine = CreateTestWindow(nullptr);
  // Starts as TRUE, so that the check below cannot pass unless the call ran.
  BOOL destroyedElsewhere = TRUE;
  DWORD error = 0;
  HWND theirs = 0;
  DWORD theirThread = 0;
  // Joined at once, so the locals can be captured by reference and read afterwards without a lock.
  std::thread([&] {
    destroyedElsewhere = DestroyWindow(mine);
    // The last error belongs to the calling thread and must be fetched here, not after the join.
    error = GetLastError();
    // Left undestroyed on purpose: the end of the thread must take it away.
    theirs = CreateTestWindow(nullptr);
    theirThread = GetWindowThreadProcessId(theirs, nullptr);
  }).join();
  EXPECT_FALSE(destroyedElsewhere);
  EXPECT_EQ(error, ERROR_WINDOW_OF_OTHER_THREAD);
  EXPECT_TRUE(IsWindow(mine));
  EXPECT_NE(theirThread, 0u);
  EXPECT_NE(theirThread, GetWindowThreadProcessId(mine, nullptr));
  EXPECT_FALSE(IsWindow(theirs));  // its thread has ended
  EXPECT_TRUE(DestroyWindow(mine));
}

}  // namespace
}  // namespace win

namespace win {
namespace {

// The window hears of a change before it is made, and may alter it.
TEST(WindowTest, PositionChangingComesFirstAndMayAlterTheChange) {
  std::vector<WINDOWPOS> coming;
  std::vector<RECT> rectWhileComing;
  Handler handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (message != WM_WINDOWPOSCHANGING) return std::nullopt;
    auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
    // Copied before the width is altered below, so coming shows what was asked for, not what was
    // applied.
    coming.push_back(*pos);
    RECT now;
    GetWindowRect(hwnd, &now);
    rectWhileComing.push_back(now);
    if (pos->cx > 200) pos->cx = 200;  // a window that refuses to grow wider
    return 0;
  };
  HWND window = CreateTestWindow(&handler, 0, 0, "", {10, 10, 110, 60});
  // Emptied so that index 0 below is the first SetWindowPos, whatever creation sent.
  coming.clear();
  rectWhileComing.clear();
  // The position asked for is the one the window has, so SWP_NOMOVE is added before the handler
  // sees the flags; only the width and height shrink.
  ASSERT_TRUE(SetWindowPos(window, 0, 10, 10, 50, 50, SWP_NOZORDER));
  ASSERT_EQ(coming.size(), 1u);
  EXPECT_EQ(coming[0].cx, 50);
  EXPECT_EQ(coming[0].flags, UINT{SWP_NOZORDER | SWP_NOMOVE});  // the position stays
  EXPECT_EQ(rectWhileComing[0].right - rectWhileComing[0].left, 100);  // not yet changed

  // A real move, so no flag is added. The handler cuts the width of 500 to 200, while the move to
  // x = 30 goes through.
  ASSERT_TRUE(SetWindowPos(window, 0, 30, 40, 500, 50, SWP_NOZORDER));
  EXPECT_EQ(coming.back().flags, UINT{SWP_NOZORDER});
  RECT after;
  GetWindowRect(window, &after);
  EXPECT_EQ(after.left, 30);
  EXPECT_EQ(after.right - after.left, 200);
  DestroyWindow(window);
}

}  // namespace
}  // namespace win
