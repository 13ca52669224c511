#pragma once
// The export through which the host creates a view: the view class registered under the menu code's view
// id is made with the application as owner and the parameter text, and its window handed out.
//
//   extern "C" intptr_t InternalViewCenter(void* reserved, const char* menuCode, const char* params);
//
// -1 when no view class is registered under the code (or it makes no views). A view whose construction
// fails is logged and answers -1 too, as no exception may leave the export.

#include <cstdint>

#include "host/plugin_protocol.h"

extern "C" M7_EXPORT intptr_t InternalViewCenter(void* reserved, const char* menuCode, const char* params);
