#pragma once
// The notice list and the tax-service-centre channel, for the host's menu and status areas. Every
// argument is pointer-sized; no exception leaves a call.

#include <cstddef>
#include <cstdint>

#include "host/plugin_protocol.h"

// The most isCzscVisible writes into the caller's buffer, its closing NUL included.
inline constexpr size_t kCzscVisibleMaxBytes = 64;

// Shows the notice list modally over the host's application window; -1 always.
extern "C" M7_EXPORT intptr_t showMsgList(intptr_t appHandle, intptr_t, intptr_t);
// Opens the area's channel page ("czsc_url") in the system's browser, owned by the window; only an
// http or https address is opened.
extern "C" M7_EXPORT void showCzsc(intptr_t window, intptr_t, intptr_t);
// Writes "ChannelCanVisible" ("1" when the area has a channel page, else "0") as a parameter text into
// the buffer that argv[0] points to: at most kCzscVisibleMaxBytes bytes, cut if need be, NUL-terminated.
// Nothing is written when argc is below 1 or argv or argv[0] is null.
extern "C" M7_EXPORT void isCzscVisible(intptr_t, intptr_t argc, intptr_t argv);
