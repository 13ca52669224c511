// The registration choice in mode 0 as the plug-in exports it.

#include <cstdint>
#include <exception>
#include <string>

#include "common/log.h"
#include "host/plugin_protocol.h"
#include "velquor/home/swjg_switch/swjg_switch_dialog.h"

extern "C" M7_EXPORT int32_t ShowSwjgSwitch(intptr_t, intptr_t, intptr_t) {
  try {
    return velquor::SelectRegistration(0);
  } catch (const std::exception& e) {
    common::LogError("[ShowSwjgSwitch]" + std::string(e.what()));
    return -1;
  }
}
