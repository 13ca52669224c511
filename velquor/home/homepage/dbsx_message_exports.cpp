// The home page's reminder pop-up as the plug-in exports it.

#include <cstdint>
#include <exception>
#include <string>

#include "common/log.h"
#include "host/plugin_protocol.h"
#include "velquor/home/homepage/dbsx_message_dialog.h"

extern "C" M7_EXPORT void ShowBsxxmessages(intptr_t, intptr_t, intptr_t) {
  try {
    velquor::ShowBsxxmessages();
  } catch (const std::exception& e) {
    common::LogError("[ShowBsxxmessages]" + std::string(e.what()));
  }
}
