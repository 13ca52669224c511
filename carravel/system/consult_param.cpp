/*
 * Builds the consultation page's parameter in steps that the caller chains: ConsultParamJson makes
 * the text, ConsultKey supplies the key, and EncodeConsultParam encrypts, applies Base64 and
 * percent-encodes, in that order. Only the key is kept between calls, in a static guarded by a
 * mutex.
 */
#include "carravel/system/consult_param.h"

#include <mutex>

#include <nlohmann/json.hpp>

#include "carravel/core/module_path.h"
#include "carravel/system/aes_ecb.h"
#include "common/service_accessors.h"
#include "rtl/base64.h"
#include "rtl/exception.h"
#include "rtl/hex.h"
#include "rtl/ini_file.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

constexpr char kSettingsFile[] = "carravel.ini";
// A key text longer than this is still in its stored form.
constexpr size_t kPlainKeyLimit = 40;

bool IsAsciiAlnum(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string ConsultParamJson(const ConsultRequest& request, const std::string& areaCode, int64_t timestampMs) {
  // The zeros are appended before the cut so that a short area code still fills four characters:
  // "44" becomes "440000" and gives "4400", while "440300" gives "4403".
  const nlohmann::json object = {
      {"areaCode", rtl::Copy(areaCode + "0000", 1, 4)},
      {"channel", "54"},
      {"systemCode", request.employerEdition ? "22500100010000" : "22600100010000"},
      {"browserType", "1"},
      {"buttonCode", request.buttonCode},
      {"moduleCode", ""},
      {"screenshotProtocol", "1"},
      {"timestamp", std::to_string(timestampMs)},
      {"consultUserInfo",
       {{"yhlx", request.userName.empty() ? "" : "0"}, {"yhmc", request.userName}, {"yhdm", request.userCode}}},
      {"sceneInfo",
       {{"openMode", "1"},
        {"systemVersion", request.systemVersion},
        {"moduleName", request.moduleName},
        {"position", request.position}}},
  };
  return object.dump();
}

std::string PercentEncodeAlnum(const std::string& text) {
  std::string encoded;
  for (unsigned char c : text) {
    if (IsAsciiAlnum(c)) {
      encoded += static_cast<char>(c);
    } else {
      // Base64 text can hold "+", "/" and "=", which become "%2B", "%2F" and "%3D".
      encoded += '%' + rtl::HexUpper(std::string(1, static_cast<char>(c)));
    }
  }
  return encoded;
}

std::string EncodeConsultParam(const std::string& json, const std::string& key) {
  return PercentEncodeAlnum(rtl::Base64Encode(Aes128EcbEncrypt(json, key)));
}

std::string ConsultKey() {
  static std::mutex mutex;
  static std::string held;
  // Held until the return value has been copied, so no caller sees the key half decoded.
  std::lock_guard lock(mutex);
  // While held stays empty, each call asks the settings again, so a failure is not remembered.
  if (held.empty()) held = rtl::IniFile(GetModulePath() + kSettingsFile).ReadString("Keys", "ConsultKey", "");
  if (held.empty()) throw rtl::Exception("No consultation key in the plug-in's settings");
  // A text of exactly 40 characters still counts as plain. The decoded text replaces the stored
  // one, so a result within the limit is not decoded again.
  if (held.size() > kPlainKeyLimit) {
    std::string plain;
    common::GetIBaseFuncs()->DecodeStoredText(held, plain);
    held = plain;
  }
  return held;
}

}  // namespace carravel
