#pragma once
// The gateway keys of the built folder: the plug-in's settings and the host's key for stored texts.

#include <string>

#include "carravel/transport/gateway/gateway_settings.h"
#include "host/stored_text.h"
#include "rtl/ini_file.h"

namespace carravel::testing {

inline constexpr char kSettings[] = M7_BIN_DIR "/carravel.ini";
inline constexpr char kHostSettings[] = M7_BIN_DIR "/resources/config/host.ini";

// The AES key text of an application, as the transport reads it from the settings.
inline std::string KeyText(const std::string& appId) {
  return host::UnscrambleStoredText(StoredAesKeyText(kSettings, appId),
                                    rtl::IniFile(kHostSettings).ReadString("Secrets", "StoredTextKey", ""));
}

}  // namespace carravel::testing
