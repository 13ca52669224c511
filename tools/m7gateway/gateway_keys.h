#pragma once
// The gateway's keys as the plug-in's settings hold them: carravel.ini [Gateway] "Secret.<application
// id>" (the signing secret) and "AesKey.<application id>" (the AES key text, stored scrambled under the
// host's stored-text key, host.ini [Secrets] StoredTextKey). No value of these reaches a log.

#include <string>
#include <vector>

namespace m7gateway {

struct GatewayKeys {
  std::string appId;
  std::string secret;
  std::string aesKeyText;
};

// Every application id with a secret; raises rtl::Exception when its key is missing or does not decode
// (naming the application id only).
std::vector<GatewayKeys> ReadGatewayKeys(const std::string& carravelIni, const std::string& hostIni);

}  // namespace m7gateway
