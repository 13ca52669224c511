#pragma once
// The edit-control messages that text boxes answer, with the original's numbers.

#include "win/types.h"

namespace vcl {

constexpr win::UINT EM_GETSEL = 0x00B0;   // WParam, LParam: DWORD* start and end (may be null); Result: both
constexpr win::UINT EM_SETSEL = 0x00B1;   // WParam start (-1: no selection), LParam end (-1: the end)
constexpr win::UINT EM_GETMODIFY = 0x00B8;
constexpr win::UINT EM_SETMODIFY = 0x00B9;
constexpr win::UINT EM_REPLACESEL = 0x00C2;  // LParam: const char* (UTF-8)
constexpr win::UINT EM_LIMITTEXT = 0x00C5;   // WParam: characters, 0 for no limit
constexpr win::UINT EM_CANUNDO = 0x00C6;
constexpr win::UINT EM_UNDO = 0x00C7;
constexpr win::UINT EM_SETREADONLY = 0x00CF;

}  // namespace vcl
