#include "win/window_table.h"

#include <algorithm>

#include "win/message_queue.h"
#include "win/messages.h"
#include "win/timer.h"

namespace win::detail {

WindowTable& Windows() {
  static WindowTable* table = new WindowTable;  // never destroyed: threads may still exit after statics
  return *table;
}

WindowRecord* WindowTable::Find(HWND hwnd) {
  auto it = windows.find(hwnd);
  return it == windows.end() ? nullptr : &it->second;
}

std::vector<HWND>& WindowTable::Siblings(HWND parent) {
  if (parent == 0) return topLevel;
  if (parent == HWND_MESSAGE) return messageOnly;
  return windows.at(parent).children;
}

void WindowTable::Link(WindowRecord& window, HWND parent, bool atTop) {
  window.parent = parent;
  std::vector<HWND>& list = Siblings(parent);
  list.insert(atTop ? list.begin() : list.end(), window.handle);
}

void WindowTable::Unlink(WindowRecord& window) {
  std::vector<HWND>& list = Siblings(window.parent);
  list.erase(std::remove(list.begin(), list.end(), window.handle), list.end());
}

POINT WindowTable::ScreenOrigin(const WindowRecord& window) {
  POINT origin{window.rect.left, window.rect.top};
  for (HWND up = window.parent; IsRealParent(up);) {
    const WindowRecord& parent = windows.at(up);
    origin.x += parent.rect.left;
    origin.y += parent.rect.top;
    up = parent.parent;
  }
  return origin;
}

bool WindowTable::IsSameOrBelow(HWND ancestor, HWND hwnd) {
  for (WindowRecord* window = Find(hwnd); window; window = Find(window->parent)) {
    if (window->handle == ancestor) return true;
    if (!IsRealParent(window->parent)) break;
  }
  return false;
}

void WindowTable::RemoveSubtree(HWND hwnd, std::vector<RemovedWindow>& removed) {
  WindowRecord* window = Find(hwnd);
  if (!window) return;
  std::vector<HWND> children = window->children;
  for (HWND child : children) RemoveSubtree(child, removed);
  window = Find(hwnd);
  Unlink(*window);
  for (auto& [handle, other] : windows) {
    if (other.owner == hwnd) other.owner = 0;
  }
  if (foreground == hwnd) foreground = 0;
  removed.push_back({hwnd, window->classAtom});
  windows.erase(hwnd);
}

void ReleaseRemoved(const std::vector<RemovedWindow>& removed) {
  for (const RemovedWindow& window : removed) {
    ForgetWindowMessages(window.handle);
    KillWindowTimers(window.handle);
    ReleaseClass(window.classAtom);
  }
}

namespace {
WPARAM SizeKind(DWORD style) {
  if (style & WS_MINIMIZE) return SIZE_MINIMIZED;
  if (style & WS_MAXIMIZE) return SIZE_MAXIMIZED;
  return SIZE_RESTORED;
}

WORD Low16(LONG value) { return static_cast<WORD>(static_cast<int16_t>(value)); }
}  // namespace

void SendMoveAndSize(HWND hwnd, bool moved, bool sized) {
  struct Placement {
    RECT rect;
    DWORD style = 0;
  };
  Placement placement;
  if (!WithWindow(hwnd, false, [&](WindowRecord& window) {
        placement = {window.rect, window.style};
        return true;
      })) {
    return;
  }
  const RECT& r = placement.rect;
  if (sized) {
    LPARAM size = MAKELPARAM(Low16(r.right - r.left), Low16(r.bottom - r.top));
    SendMessage(hwnd, WM_SIZE, SizeKind(placement.style), size);
  }
  if (moved) SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(Low16(r.left), Low16(r.top)));
}

}  // namespace win::detail
