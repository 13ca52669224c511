#pragma once
// Windows as records: an opaque handle, a class, a procedure, styles, text, a rectangle, a parent and an
// owner, the thread that created it. Nothing is drawn. Every function accepts stale or wrong handles and
// answers with its failure value and ERROR_INVALID_WINDOW_HANDLE.
//
// Coordinates: a child's rectangle is relative to its parent's client area, a top-level window's to the
// screen. There is no non-client area, so the client rectangle is the whole window.

#include <string>
#include <vector>

#include "win/types.h"
#include "win/window_class.h"

namespace win {

using HMENU = uintptr_t;
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);

// Styles
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;

constexpr DWORD WS_EX_NOPARENTNOTIFY = 0x00000004;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000;
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;
constexpr DWORD WS_EX_LAYERED = 0x00080000;

// Special handles
constexpr HWND HWND_DESKTOP = 0;
constexpr HWND HWND_TOP = 0;
constexpr HWND HWND_BOTTOM = 1;
constexpr HWND HWND_TOPMOST = static_cast<HWND>(-1);
constexpr HWND HWND_NOTOPMOST = static_cast<HWND>(-2);
constexpr HWND HWND_MESSAGE = static_cast<HWND>(-3);   // parent of message-only windows

constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);
constexpr int kDefaultWindowWidth = 800;     // size given for CW_USEDEFAULT
constexpr int kDefaultWindowHeight = 600;

// Get/SetWindowLongPtr indexes
constexpr int GWLP_WNDPROC = -4;
constexpr int GWLP_HINSTANCE = -6;
constexpr int GWLP_HWNDPARENT = -8;
constexpr int GWLP_ID = -12;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWLP_USERDATA = -21;
constexpr int GWL_WNDPROC = GWLP_WNDPROC;
constexpr int GWL_ID = GWLP_ID;
constexpr int GWL_USERDATA = GWLP_USERDATA;

// GetWindow relations
constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;

// ShowWindow commands
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;
constexpr int SW_SHOWDEFAULT = 10;
constexpr int SW_FORCEMINIMIZE = 11;

// SetWindowPos flags
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
constexpr UINT SWP_NOOWNERZORDER = 0x0200;

// lParam of WM_NCCREATE and WM_CREATE.
struct CREATESTRUCT {
  void* lpCreateParams = nullptr;
  HINSTANCE hInstance = 0;
  HMENU hMenu = 0;
  HWND hwndParent = 0;
  int cy = 0;
  int cx = 0;
  int y = 0;
  int x = 0;
  DWORD style = 0;
  std::string lpszName;
  std::string lpszClass;
  DWORD dwExStyle = 0;
};

// lParam of WM_WINDOWPOSCHANGED. flags carries SWP_NOMOVE / SWP_NOSIZE when position / size did not change.
struct WINDOWPOS {
  HWND hwnd = 0;
  HWND hwndInsertAfter = 0;
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;
  UINT flags = 0;
};

// Creates a window of a registered class on the calling thread, which then owns it. With WS_CHILD, parent
// is the parent (required: ERROR_TLW_WITH_WSCHILD); otherwise a non-zero parent is the owner, and
// HWND_MESSAGE makes a message-only window. For a child, menu is its id. Sends WM_NCCREATE (FALSE fails),
// WM_CREATE (-1 fails and destroys), WM_SIZE and WM_MOVE, then shows the window if WS_VISIBLE is given.
HWND CreateWindowEx(DWORD exStyle, const std::string& className, const std::string& windowName, DWORD style,
                    int x, int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    void* param);
inline HWND CreateWindow(const std::string& className, const std::string& windowName, DWORD style, int x,
                         int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                         void* param) {
  return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu, instance, param);
}

// Destroys owned windows, then sends WM_DESTROY to the window and then down to its children, then
// WM_NCDESTROY to the children and last to the window, and forgets the handles, their posted messages and
// timers. Only the creating thread may destroy a window while it lives (ERROR_WINDOW_OF_OTHER_THREAD).
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);

// The parent of a child; the owner of a WS_POPUP window; else 0.
HWND GetParent(HWND hwnd);
// Moves hwnd under newParent (0: top level, HWND_MESSAGE: message-only); returns the previous parent.
// A parent that is hwnd itself or one of its descendants fails with ERROR_INVALID_PARAMETER.
HWND SetParent(HWND hwnd, HWND newParent);
BOOL IsChild(HWND parent, HWND hwnd);     // hwnd is a descendant of parent
HWND GetWindow(HWND hwnd, UINT relation); // siblings in z-order (top first), first child, owner
HWND GetDlgItem(HWND parent, int id);     // direct child by id; 0 and ERROR_CONTROL_ID_NOT_FOUND
int GetDlgCtrlID(HWND hwnd);
// Calls proc for every descendant, depth first in z-order, until it returns FALSE.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);
// Calls proc for every top-level window (not message-only ones) until it returns FALSE.
BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam);

// Searches the top-level windows (FindWindow) or the children of parent after childAfter (FindWindowEx;
// parent 0: top level, HWND_MESSAGE: message-only windows). An empty class name or title matches any;
// both compare without regard to case. 0 and ERROR_NOT_FOUND when nothing matches.
HWND FindWindow(const std::string& className, const std::string& windowName);
HWND FindWindowEx(HWND parent, HWND childAfter, const std::string& className, const std::string& windowName);

// Text goes through WM_SETTEXT / WM_GETTEXT, so window procedures may keep their own. Reading a window of
// another thread takes the stored text without a message.
BOOL SetWindowText(HWND hwnd, const std::string& text);
std::string GetWindowText(HWND hwnd);
// Copies at most maxCount - 1 bytes (never a broken UTF-8 sequence) and a terminating zero; returns the
// bytes copied.
int GetWindowText(HWND hwnd, char* buffer, int maxCount);
int GetWindowTextLength(HWND hwnd);
inline BOOL SetWindowTextA(HWND hwnd, const std::string& text) { return SetWindowText(hwnd, text); }
inline std::string GetWindowTextA(HWND hwnd) { return GetWindowText(hwnd); }
inline int GetWindowTextA(HWND hwnd, char* buffer, int maxCount) { return GetWindowText(hwnd, buffer, maxCount); }
std::string GetClassName(HWND hwnd);

// GWLP_* / GWL_* indexes, or a byte offset into the class's cbWndExtra bytes (ERROR_INVALID_INDEX when
// the value does not fit). Set returns the previous value; GWLP_WNDPROC thereby subclasses.
LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);
LONG GetWindowLong(HWND hwnd, int index);  // 32-bit values; extra bytes read 4 at a time
LONG SetWindowLong(HWND hwnd, int index, LONG value);

// Sends WM_WINDOWPOSCHANGING with the request (SWP_NOMOVE / SWP_NOSIZE added where nothing changes; the
// window may alter it), changes position, size, z-order and visibility as it then stands, and sends
// WM_WINDOWPOSCHANGED (DefWindowProc turns it into WM_MOVE / WM_SIZE).
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
// To the top of its siblings' z-order, as SetWindowPos with HWND_TOP that neither moves nor sizes.
BOOL BringWindowToTop(HWND hwnd);
BOOL GetWindowRect(HWND hwnd, RECT* rect);  // screen coordinates
BOOL GetClientRect(HWND hwnd, RECT* rect);  // {0, 0, width, height}
BOOL ClientToScreen(HWND hwnd, POINT* point);
BOOL ScreenToClient(HWND hwnd, POINT* point);

// Sets WS_VISIBLE (and WS_MINIMIZE / WS_MAXIMIZE by command), sending WM_SHOWWINDOW first when visibility
// changes; returns whether the window was visible before.
BOOL ShowWindow(HWND hwnd, int command);
BOOL IsWindowVisible(HWND hwnd);  // the window and all its ancestors have WS_VISIBLE
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
// Sets or clears WS_DISABLED, sending WM_ENABLE when it changes; returns whether it was disabled before.
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);

// Keyboard focus and the active window of the calling thread; the foreground window of the process.
// Changes send WM_KILLFOCUS / WM_SETFOCUS and WM_ACTIVATE (WA_INACTIVE to the old, WA_ACTIVE to the new).
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow();

// The creating thread of the window (0 for a stale handle); *processId receives this process.
DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId);

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// WM_CLOSE destroys the window; WM_SETTEXT / WM_GETTEXT / WM_GETTEXTLENGTH use the stored text (lParam is a
// char pointer); WM_NCCREATE and WM_QUERYENDSESSION answer TRUE; WM_WINDOWPOSCHANGED sends WM_MOVE and
// WM_SIZE; anything else 0.
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

namespace detail {
// Calls the window's current procedure on the calling thread (DefWindowProc when it has none).
LRESULT CallProcedureOf(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// hwnd is ancestor or lies below it.
bool IsSameOrDescendant(HWND ancestor, HWND hwnd);
// Top-level windows, message-only ones excluded, in z-order.
std::vector<HWND> TopLevelWindows();
// The thread is gone: its windows (and anything below them) vanish without messages.
void ForgetThreadWindows(DWORD threadId);
}  // namespace detail

}  // namespace win
