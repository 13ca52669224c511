#pragma once
// Window classes: a process-wide table of records by name (case-insensitive). The table keeps what it is
// given; lpfnWndProc in particular is copied and returned as is and only ever called when a window of the
// class receives a message, so a caller may keep any address there for others to look up.

#include <string>

#include "win/types.h"

namespace win {

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_OWNDC = 0x0020;
constexpr UINT CS_GLOBALCLASS = 0x4000;

struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  int cbClsExtra = 0;
  int cbWndExtra = 0;           // extra bytes per window, reached with Get/SetWindowLongPtr at index >= 0
  HINSTANCE hInstance = 0;
  HANDLE hIcon = 0;
  HANDLE hCursor = 0;
  HANDLE hbrBackground = 0;
  std::string lpszMenuName;
  std::string lpszClassName;
};
using WNDCLASSA = WNDCLASS;

// Registers the class; returns its atom, or 0 (ERROR_CLASS_ALREADY_EXISTS, ERROR_INVALID_PARAMETER).
// Class names are unique in the process, whatever the instance.
ATOM RegisterClass(const WNDCLASS& wc);
inline ATOM RegisterClassA(const WNDCLASS& wc) { return RegisterClass(wc); }

// Removes the class; FALSE with ERROR_CLASS_DOES_NOT_EXIST, or ERROR_CLASS_HAS_WINDOWS while windows of
// the class exist. The instance is not part of the key.
BOOL UnregisterClass(const std::string& className, HINSTANCE instance);
inline BOOL UnregisterClassA(const std::string& className, HINSTANCE instance) {
  return UnregisterClass(className, instance);
}

// Fills *wc with the registered record (the class name as registered); FALSE with
// ERROR_CLASS_DOES_NOT_EXIST when missing, ERROR_INVALID_PARAMETER when wc is null.
BOOL GetClassInfo(HINSTANCE instance, const std::string& className, WNDCLASS* wc);
inline BOOL GetClassInfoA(HINSTANCE instance, const std::string& className, WNDCLASS* wc) {
  return GetClassInfo(instance, className, wc);
}

namespace detail {
// For window creation: copies the class record and counts one more window of it; false when missing.
bool AcquireClass(const std::string& className, WNDCLASS& wc, ATOM& atom);
// A window of the class is gone.
void ReleaseClass(ATOM atom);
}  // namespace detail

}  // namespace win
