#pragma once
// The basic types of the Windows services stand-in. Handles are opaque integer ids, never pointers.

#include <cstdint>

namespace win {

using BOOL = int;
using UINT = uint32_t;
using DWORD = uint32_t;
using WORD = uint16_t;
using BYTE = uint8_t;
using LONG = int32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using LONG_PTR = intptr_t;
using ATOM = uint16_t;

// Guarded because C libraries such as glib define them as macros of the same values.
#ifndef FALSE
constexpr BOOL FALSE = 0;
#endif
#ifndef TRUE
constexpr BOOL TRUE = 1;
#endif

using HANDLE = uintptr_t;     // kernel objects: events, mutexes, mappings, pipes, processes, threads
using HWND = uintptr_t;       // windows
using HMODULE = uintptr_t;    // loaded libraries
using HINSTANCE = HMODULE;
using HKEY = uintptr_t;       // registry keys

constexpr HANDLE INVALID_HANDLE_VALUE = static_cast<HANDLE>(-1);
constexpr DWORD INFINITE = 0xFFFFFFFFu;

struct POINT {
  LONG x = 0;
  LONG y = 0;
};

struct RECT {
  LONG left = 0;
  LONG top = 0;
  LONG right = 0;
  LONG bottom = 0;
};

struct SIZE {
  LONG cx = 0;
  LONG cy = 0;
};

}  // namespace win
