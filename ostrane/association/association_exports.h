#pragma once
// showGlgxTjMgr: the host embeds the association registration manager of the current company in its
// window (host::EmbeddedViewProc in host/plugin_protocol.h).

#include <cstdint>

#include "host/plugin_protocol.h"

extern "C" M7_EXPORT void showGlgxTjMgr(intptr_t appHandle, intptr_t parent, intptr_t, intptr_t, intptr_t, intptr_t,
                                        intptr_t, intptr_t, intptr_t);
