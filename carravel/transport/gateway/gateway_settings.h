#pragma once
// The gateway's secrets as the plug-in's settings ("carravel.ini", section [Gateway]) hold them: the
// signing secret of each application id, its AES key text (stored scrambled, decoded by the host's base
// functions), the pass phrase of the host's file cipher and the file of trusted root certificates.
// None of these values may reach a log or an error text.

#include <string>

namespace carravel {

inline constexpr char kGatewaySection[] = "Gateway";

// "KHD_001" for the application code "M7" (any case), "KHD_002" for any other.
std::string GatewayAppId(const std::string& appCode);

// The values of the settings file; "" when a value is missing.
std::string SigningSecret(const std::string& settingsFile, const std::string& appId);
std::string StoredAesKeyText(const std::string& settingsFile, const std::string& appId);
std::string BasicPassPhrase(const std::string& settingsFile);
std::string RootCertFile(const std::string& settingsFile);

// The plug-in's own settings file beside it.
std::string CarravelSettingsFile();
// The AES key text of the application id: its stored form decoded by the host; raises when it is
// missing or does not decode.
std::string AesKeyText(const std::string& appId);

}  // namespace carravel
