/*
 * Keeps windows as records in one shared table and creates, destroys, searches, relates and reads
 * them. Functions take the table's lock, directly or through WithWindow, copy out what they need,
 * and send messages or run callbacks after the lock is dropped, because those calls may come back
 * into this code. Creation resolves size and parent, stores a record and then sends the creation
 * messages; destruction marks a subtree, sends messages down and then back up it, and erases
 * records from the leaves. A handle can go stale between two such steps, so it is looked up again
 * rather than kept as a record pointer.
 */
#include "win/window.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "rtl/ascii_name.h"
#include "win/last_error.h"
#include "win/message_queue.h"
#include "win/messages.h"
#include "win/thread_ids.h"
#include "win/window_handles.h"
#include "win/window_host.h"
#include "win/window_table.h"

namespace win {

using detail::IsRealParent;
using detail::RemovedWindow;
using detail::WindowRecord;
using detail::WindowTable;
using detail::WithWindow;

namespace {

struct Placement {
  int x, y, width, height;
};

// CW_USEDEFAULT gives the origin and a default size to top-level windows and zero to children.
Placement ResolvePlacement(int x, int y, int width, int height, bool child) {
  // A default x discards y too: (CW_USEDEFAULT, 50) becomes (0, 0).
  if (x == CW_USEDEFAULT) x = y = 0;
  // A default width likewise decides the height, whatever height was passed.
  if (width == CW_USEDEFAULT) {
    width = child ? 0 : kDefaultWindowWidth;
    height = child ? 0 : kDefaultWindowHeight;
  }
  // Negative sizes become 0, so the rectangle built from them has no right edge left of its left
  // edge and no bottom above its top.
  return {x, y, std::max(width, 0), std::max(height, 0)};
}

// Where a new window goes: its container (see WindowRecord::parent) and owner. 0 with the error set when the
// parent handle is unusable.
bool ResolveParent(WindowTable& table, HWND parent, DWORD style, HWND& container, HWND& owner) {
  // At most one of the two outputs ends up non-zero; both stay 0 for a top-level window without an
  // owner.
  container = owner = 0;
  if (parent == HWND_MESSAGE) {
    container = HWND_MESSAGE;
    return true;
  }
  if (parent == 0) {
    if (!(style & WS_CHILD)) return true;
    SetLastError(ERROR_TLW_WITH_WSCHILD);
    return false;
  }
  WindowRecord* parentWindow = table.Find(parent);
  if (!parentWindow) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  if (style & WS_CHILD) {
    container = parent;
    return true;
  }
  // The owner of a top-level window is always a top-level window.
  while (IsRealParent(parentWindow->parent)) parentWindow = table.Find(parentWindow->parent);
  // If a button inside a panel inside a frame is passed as parent, the walk ends at the frame,
  // which becomes the owner. DestroyWindow relies on this when it looks for owned windows of the
  // destroyed handle alone.
  owner = parentWindow->handle;
  return true;
}

// Stores the record under one hold of the lock, so the parent that ResolveParent found cannot
// vanish before the new window is linked to it. Returns 0 with the error set by ResolveParent, in
// which case nothing was inserted.
HWND InsertRecord(const WNDCLASS& wc, ATOM atom, DWORD exStyle, const std::string& title, DWORD style,
                  const Placement& place, HWND parent, HMENU menu, HINSTANCE instance) {
  WindowTable& table = detail::Windows();
  std::lock_guard lock(table.mutex);
  HWND container = 0;
  HWND owner = 0;
  if (!ResolveParent(table, parent, style, container, owner)) return 0;
  WindowRecord record;
  record.handle = detail::NewWindowHandle();  // never reused, so a stale one stays invalid
  record.classAtom = atom;
  record.className = wc.lpszClassName;
  record.proc = wc.lpfnWndProc;
  record.instance = instance;
  record.style = style & ~WS_VISIBLE;  // shown once created
  record.exStyle = exStyle;
  record.text = title;
  // The rectangle holds edges, not sizes: x 10 with width 100 gives left 10 and right 110.
  record.rect = {place.x, place.y, place.x + place.width, place.y + place.height};
  record.owner = owner;
  // The menu argument doubles as the child id that GetDlgItem compares; for other windows the id
  // is 0.
  record.id = (style & WS_CHILD) ? static_cast<LONG_PTR>(menu) : 0;
  record.extra.assign(static_cast<size_t>(wc.cbWndExtra), 0);
  record.threadId = GetCurrentThreadId();
  // Read the handle before the record is moved into the table.
  HWND handle = record.handle;
  WindowRecord& stored = table.windows.emplace(handle, std::move(record)).first->second;
  // New children go below their siblings (creation order is z-order), new top-level windows on top.
  table.Link(stored, container, !IsRealParent(container));
  return handle;
}

// Drops a window and what lies below it without sending WM_DESTROY or WM_NCDESTROY. The removed
// entries are gathered under the lock and released after it, so ReleaseRemoved runs with the table
// unlocked.
void RemoveQuietly(HWND hwnd) {
  std::vector<RemovedWindow> removed;
  {
    WindowTable& table = detail::Windows();
    std::lock_guard lock(table.mutex);
    table.RemoveSubtree(hwnd, removed);
  }
  detail::ReleaseRemoved(removed);
}

// Returns a copy, because handlers run during the walk may change the real list. A stale handle
// gives an empty list, which ends the recursion of the callers.
std::vector<HWND> ChildrenOf(HWND hwnd) {
  return WithWindow(hwnd, std::vector<HWND>{}, [](WindowRecord& window) { return window.children; });
}

// The children are read after the parent has handled WM_DESTROY, so children that its handler
// added or removed are taken into account.
void SendDestroyDownwards(HWND hwnd) {
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  for (HWND child : ChildrenOf(hwnd)) SendDestroyDownwards(child);
}

// Works from the leaves up: a window gets WM_NCDESTROY when its children are already gone, and its
// own record must outlive that message because the procedure is looked up in it.
void FinishDestroyUpwards(HWND hwnd) {
  for (HWND child : ChildrenOf(hwnd)) FinishDestroyUpwards(child);
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);
  RemoveQuietly(hwnd);
}

// Needs the table lock held by the caller. The whole subtree is marked up front, so a handler that
// calls DestroyWindow on a child during the destruction gets TRUE and starts no second round of
// messages.
void MarkDestroying(WindowTable& table, HWND hwnd) {
  WindowRecord* window = table.Find(hwnd);
  if (!window) return;
  window->destroying = true;
  for (HWND child : window->children) MarkDestroying(table, child);
}

// Reads (and with newValue, replaces) a window value of the given width; returns the previous value.
LONG_PTR ExchangeWindowLong(HWND hwnd, int index, size_t width, const LONG_PTR* newValue) {
  return WithWindow(hwnd, LONG_PTR{0}, [&](WindowRecord& window) -> LONG_PTR {
    // Serves fields of different integer types: the old value is widened to LONG_PTR, and the new
    // one is narrowed to the field's own type.
    auto exchange = [&](auto& field) {
      LONG_PTR old = static_cast<LONG_PTR>(field);
      if (newValue) field = static_cast<std::remove_reference_t<decltype(field)>>(*newValue);
      return old;
    };
    switch (index) {
      case GWLP_WNDPROC: {
        LONG_PTR old = reinterpret_cast<LONG_PTR>(window.proc);
        if (newValue) window.proc = reinterpret_cast<WNDPROC>(*newValue);
        return old;
      }
      case GWLP_HINSTANCE: return exchange(window.instance);
      case GWLP_HWNDPARENT: {
        LONG_PTR old = static_cast<LONG_PTR>(IsRealParent(window.parent) ? window.parent : window.owner);
        if (newValue) window.owner = static_cast<HWND>(*newValue);
        return old;
      }
      case GWLP_ID: return exchange(window.id);
      // The cast to LONG makes a style with the top bit set negative, as in the 32-bit calls:
      // WS_POPUP alone reads as -2147483648 and not as 2147483648.
      case GWL_STYLE: return static_cast<LONG>(exchange(window.style));
      case GWL_EXSTYLE: return static_cast<LONG>(exchange(window.exStyle));
      case GWLP_USERDATA: return exchange(window.userData);
      default: break;
    }
    // Other indexes are byte offsets, and the whole value must fit. With 8 extra bytes, offset 4
    // takes a 4-byte value (4 + 4 = 8) but not an 8-byte one (4 + 8 = 12). The test for a negative
    // index comes first because the cast to size_t would turn it into a huge number.
    if (index < 0 || static_cast<size_t>(index) + width > window.extra.size()) {
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    }
    // The offset need not be a multiple of the value's size, so the bytes are copied with memcpy
    // instead of being read through a cast pointer.
    uint8_t* bytes = window.extra.data() + index;
    if (width == sizeof(LONG)) {
      LONG old = 0;
      std::memcpy(&old, bytes, width);
      // Narrowed to a LONG first, so that the four bytes copied are the low half of the value
      // whatever the byte order.
      LONG value = newValue ? static_cast<LONG>(*newValue) : 0;
      if (newValue) std::memcpy(bytes, &value, width);
      return old;
    }
    LONG_PTR old = 0;
    std::memcpy(&old, bytes, width);
    if (newValue) std::memcpy(bytes, newValue, width);
    return old;
  });
}

// Compares the stored title and sends no WM_GETTEXT, so it can run under the table lock; text that
// a procedure keeps for itself is not seen.
bool MatchesSearch(const WindowRecord& window, const std::string& className, const std::string& title) {
  return (className.empty() || rtl::SameAsciiName(window.className, className)) &&
         (title.empty() || rtl::SameAsciiName(window.text, title));
}

// Needs the table lock held by the caller. Parents come before their children: if A has children B
// and C, and B has child D, the result for A is B, D, C, without A itself.
void CollectDescendants(WindowTable& table, HWND hwnd, std::vector<HWND>& out) {
  WindowRecord* window = table.Find(hwnd);
  if (!window) return;
  for (HWND child : window->children) {
    out.push_back(child);
    CollectDescendants(table, child, out);
  }
}

// Runs on a copied list with the table unlocked, so the callback may create or destroy windows. A
// window destroyed by an earlier callback is still passed on, as a stale handle. Stopping early
// counts as success.
BOOL CallEach(const std::vector<HWND>& windows, WNDENUMPROC proc, LPARAM lParam) {
  for (HWND hwnd : windows) {
    if (!proc(hwnd, lParam)) break;
  }
  return TRUE;
}

}  // namespace

// The record has to be in the table before the first message, since SendMessage finds the
// procedure by handle. Handlers run in the middle of creation and may destroy the window, so the
// handle is checked again at the end.
HWND CreateWindowEx(DWORD exStyle, const std::string& className, const std::string& windowName, DWORD style,
                    int x, int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    void* param) {
  WNDCLASS wc;
  ATOM atom = 0;
  if (!detail::AcquireClass(className, wc, atom)) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return 0;
  }
  Placement place = ResolvePlacement(x, y, width, height, (style & WS_CHILD) != 0);
  HWND hwnd = InsertRecord(wc, atom, exStyle, windowName, style, place, parent, menu, instance);
  if (!hwnd) {
    // No record exists yet to carry the class, so it is released here; the later failures remove
    // the record instead.
    detail::ReleaseClass(atom);
    return 0;
  }
  detail::EnsureQueue();
  // Carries the style as requested, WS_VISIBLE included, although the record lacks that bit so
  // far, and the size and position after defaults were resolved. It lives on this stack frame, so
  // a procedure must not keep the pointer after creation.
  CREATESTRUCT cs{param, instance, menu, parent, place.height, place.width, place.y, place.x,
                  style, windowName, wc.lpszClassName, exStyle};
  // A refusal here removes the record without destruction messages, whereas a failing WM_CREATE
  // below goes through DestroyWindow and its full sequence.
  if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    RemoveQuietly(hwnd);
    return 0;
  }
  if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return 0;
  }
  detail::SendMoveAndSize(hwnd, true, true);
  if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
  // A handler of the size, move or show messages may have destroyed the window, and then the
  // caller gets 0.
  return IsWindow(hwnd) ? hwnd : 0;
}

// Checks and marking happen under one hold of the lock, so two nested calls cannot both start
// destroying the same window. The messages follow with the lock released.
BOOL DestroyWindow(HWND hwnd) {
  std::vector<HWND> owned;
  {
    WindowTable& table = detail::Windows();
    std::lock_guard lock(table.mutex);
    WindowRecord* window = table.Find(hwnd);
    if (!window) return FailWithError(ERROR_INVALID_WINDOW_HANDLE);
    if (window->threadId != GetCurrentThreadId()) return FailWithError(ERROR_WINDOW_OF_OTHER_THREAD);
    if (window->destroying) return TRUE;  // a handler of the destruction asked again
    MarkDestroying(table, hwnd);
    // Owned windows are not in the children lists, so the whole table is scanned for them. They
    // are gathered first and destroyed later, because destroying one changes the table being
    // walked.
    for (auto& [handle, other] : table.windows) {
      if (other.owner == hwnd && !other.destroying) owned.push_back(handle);
    }
  }
  for (HWND ownedWindow : owned) DestroyWindow(ownedWindow);
  SendDestroyDownwards(hwnd);
  FinishDestroyUpwards(hwnd);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) {
  {
    WindowTable& table = detail::Windows();
    std::lock_guard lock(table.mutex);
    if (table.Find(hwnd)) return TRUE;
  }
  const pid_t owner = detail::WindowHandleOwner(hwnd);
  // A handle issued by this process but absent from the table is stale, so there is nobody else to
  // ask.
  if (owner == 0 || owner == getpid()) return FALSE;
  return detail::QueryRemoteWindow(owner, hwnd).exists ? TRUE : FALSE;
}

HWND GetParent(HWND hwnd) {
  return WithWindow(hwnd, HWND{0}, [](WindowRecord& window) -> HWND {
    if (IsRealParent(window.parent)) return window.parent;
    return (window.style & WS_POPUP) ? window.owner : 0;
  });
}

HWND SetParent(HWND hwnd, HWND newParent) {
  WindowTable& table = detail::Windows();
  std::lock_guard lock(table.mutex);
  WindowRecord* window = table.Find(hwnd);
  if (!window || (IsRealParent(newParent) && !table.Find(newParent))) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // Linking a window below itself would close a loop in the tree, and walks such as the one in
  // MarkDestroying would not end.
  if (IsRealParent(newParent) && table.IsSameOrBelow(hwnd, newParent)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Saved before the relink, since the window's place in the tree changes in the next two steps.
  HWND old = window->parent;
  table.Unlink(*window);
  // Placed on top of its new siblings, unlike a newly created child, which goes below them.
  table.Link(*window, newParent, true);
  if (!IsRealParent(old)) {
    SetLastError(ERROR_SUCCESS);  // 0 here means "was top level", not failure
    return 0;
  }
  return old;
}

BOOL IsChild(HWND parent, HWND hwnd) {
  WindowTable& table = detail::Windows();
  std::lock_guard lock(table.mutex);
  return parent != hwnd && table.Find(parent) && table.IsSameOrBelow(parent, hwnd) ? TRUE : FALSE;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  WindowTable& table = detail::Windows();
  return WithWindow(hwnd, HWND{0}, [&](WindowRecord& window) -> HWND {
    if (relation == GW_CHILD) return window.children.empty() ? 0 : window.children.front();
    if (relation == GW_OWNER) return window.owner;
    // The list contains the window itself, so front and back exist. With siblings A, B, C, the
    // next of C and the previous of A are 0. This depends on Link and Unlink keeping the lists in
    // step with each record's parent, and on WithWindow holding the lock during the callback.
    const std::vector<HWND>& siblings = table.Siblings(window.parent);
    auto self = std::find(siblings.begin(), siblings.end(), hwnd);
    switch (relation) {
      case GW_HWNDFIRST: return siblings.front();
      case GW_HWNDLAST: return siblings.back();
      case GW_HWNDNEXT: return self + 1 == siblings.end() ? 0 : *(self + 1);
      case GW_HWNDPREV: return self == siblings.begin() ? 0 : *(self - 1);
      default: SetLastError(ERROR_INVALID_PARAMETER); return 0;
    }
  });
}

HWND GetDlgItem(HWND parent, int id) {
  WindowTable& table = detail::Windows();
  return WithWindow(parent, HWND{0}, [&](WindowRecord& window) -> HWND {
    for (HWND child : window.children) {
      // If siblings share an id, the first in z-order wins. A child handle without a record would
      // make at() throw, so records must be unlinked when they are erased.
      if (table.windows.at(child).id == id) return child;
    }
    SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
    return 0;
  });
}

int GetDlgCtrlID(HWND hwnd) { return static_cast<int>(GetWindowLongPtr(hwnd, GWLP_ID)); }

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  // Without a parent it passes on top-level windows alone, not their descendants.
  if (parent == 0) return EnumWindows(proc, lParam);
  if (!proc) return FailWithError(ERROR_INVALID_PARAMETER);
  std::vector<HWND> descendants;
  {
    WindowTable& table = detail::Windows();
    std::lock_guard lock(table.mutex);
    if (!table.Find(parent)) return FailWithError(ERROR_INVALID_WINDOW_HANDLE);
    CollectDescendants(table, parent, descendants);
  }
  return CallEach(descendants, proc, lParam);
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  if (!proc) return FailWithError(ERROR_INVALID_PARAMETER);
  return CallEach(detail::TopLevelWindows(), proc, lParam);
}

HWND FindWindow(const std::string& className, const std::string& windowName) {
  return FindWindowEx(0, 0, className, windowName);
}

HWND FindWindowEx(HWND parent, HWND childAfter, const std::string& className, const std::string& windowName) {
  WindowTable& table = detail::Windows();
  std::lock_guard lock(table.mutex);
  if (IsRealParent(parent) && !table.Find(parent)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // Top-level and message-only windows have lists of their own, so one search loop serves them as
  // well as real parents.
  const std::vector<HWND>& candidates = table.Siblings(parent);
  auto from = candidates.begin();
  if (childAfter) {
    // The search starts behind childAfter: for A, B, C and childAfter B it looks at C. A
    // childAfter that is not in the list leaves nothing to search, and the call ends in
    // ERROR_NOT_FOUND.
    from = std::find(candidates.begin(), candidates.end(), childAfter);
    if (from != candidates.end()) ++from;
  }
  for (auto it = from; it != candidates.end(); ++it) {
    if (MatchesSearch(table.windows.at(*it), className, windowName)) return *it;
  }
  SetLastError(ERROR_NOT_FOUND);
  return 0;
}

BOOL SetWindowText(HWND hwnd, const std::string& text) {
  if (!IsWindow(hwnd)) return FailWithError(ERROR_INVALID_WINDOW_HANDLE);
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())) ? TRUE : FALSE;
}

std::string GetWindowText(HWND hwnd) {
  DWORD owner = GetWindowThreadProcessId(hwnd, nullptr);
  // The thread id is also 0 for a window of another process, so its text reads as empty here.
  if (owner == 0) return {};
  if (owner != GetCurrentThreadId()) {
    return WithWindow(hwnd, std::string{}, [](WindowRecord& window) { return window.text; });
  }
  LRESULT length = SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0);
  if (length <= 0) return {};
  // WM_GETTEXT is given the buffer size including the terminating zero: a length of 5 needs 6
  // bytes.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  LRESULT copied = SendMessage(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  // The procedure may report a count that does not match its earlier length, so the count is held
  // between 0 and that length; this also cuts off the terminating zero.
  text.resize(static_cast<size_t>(std::clamp<LRESULT>(copied, 0, length)));
  return text;
}

int GetWindowText(HWND hwnd, char* buffer, int maxCount) {
  if (!buffer || maxCount <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string text = GetWindowText(hwnd);
  // The count excludes the terminating zero, so a buffer of 1 has room for no text.
  size_t copied = detail::CopyTextPrefix(text, buffer, static_cast<size_t>(maxCount));
  return static_cast<int>(copied);
}

// Fetches the text and measures it, so the result agrees with what GetWindowText returns even if a
// procedure answers WM_GETTEXTLENGTH with a larger number.
int GetWindowTextLength(HWND hwnd) { return static_cast<int>(GetWindowText(hwnd).size()); }

std::string GetClassName(HWND hwnd) {
  return WithWindow(hwnd, std::string{}, [](WindowRecord& window) { return window.className; });
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) { return ExchangeWindowLong(hwnd, index, sizeof(LONG_PTR), nullptr); }

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
  return ExchangeWindowLong(hwnd, index, sizeof(LONG_PTR), &value);
}

LONG GetWindowLong(HWND hwnd, int index) {
  return static_cast<LONG>(ExchangeWindowLong(hwnd, index, sizeof(LONG), nullptr));
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
  // Widened with its sign, so -1 stays -1 when the target field is wider than a LONG.
  LONG_PTR wide = value;
  return static_cast<LONG>(ExchangeWindowLong(hwnd, index, sizeof(LONG), &wide));
}

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId) {
  // A non-zero thread proves that the window is in this process's table, so other processes are
  // asked only when this lookup fails and the caller wants a process id.
  DWORD thread = WithWindow(hwnd, DWORD{0}, [](WindowRecord& window) { return window.threadId; });
  if (thread && processId) *processId = GetCurrentProcessId();
  if (thread || !processId) return thread;
  // Another process's window: its process, and no thread of this one.
  const pid_t owner = detail::WindowHandleOwner(hwnd);
  // If no process claims the window, *processId keeps its former value.
  if (owner != 0 && owner != getpid() && detail::QueryRemoteWindow(owner, hwnd).exists) {
    *processId = static_cast<DWORD>(owner);
  }
  return 0;
}

namespace detail {

// The procedure is looked up anew for each message, so a subclass set through GWLP_WNDPROC applies
// from the next one. The pointer is copied out and called after the lookup has ended, which lets
// the procedure use the window functions itself. A stale handle yields 0.
LRESULT CallProcedureOf(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC proc = nullptr;
  if (!WithWindow(hwnd, false, [&](WindowRecord& window) {
        proc = window.proc;
        return true;
      })) {
    return 0;
  }
  return proc ? proc(hwnd, message, wParam, lParam) : DefWindowProc(hwnd, message, wParam, lParam);
}

bool IsSameOrDescendant(HWND ancestor, HWND hwnd) {
  WindowTable& table = Windows();
  std::lock_guard lock(table.mutex);
  return table.IsSameOrBelow(ancestor, hwnd);
}

std::vector<HWND> TopLevelWindows() {
  WindowTable& table = Windows();
  std::lock_guard lock(table.mutex);
  return table.topLevel;
}

void ForgetThreadWindows(DWORD threadId) {
  std::vector<RemovedWindow> removed;
  {
    WindowTable& table = Windows();
    std::lock_guard lock(table.mutex);
    // Searches from the start each round, because RemoveSubtree can erase several entries and
    // leave the iterator invalid. Each round removes at least the window found, so the loop ends.
    // Windows of other threads go too if they lie below one of this thread's.
    for (;;) {
      auto it = std::find_if(table.windows.begin(), table.windows.end(),
                             [&](const auto& entry) { return entry.second.threadId == threadId; });
      if (it == table.windows.end()) break;
      table.RemoveSubtree(it->first, removed);
    }
  }
  ReleaseRemoved(removed);
}

}  // namespace detail

}  // namespace win
