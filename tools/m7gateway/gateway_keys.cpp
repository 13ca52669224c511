/*
 * Joins two settings files into one list of keys: each secret's name in the first yields an
 * application id, that id leads to its scrambled AES text, and a key from the second unscrambles
 * it.
 */
#include "gateway_keys.h"

#include "host/stored_text.h"
#include "rtl/exception.h"
#include "rtl/ini_file.h"
#include "rtl/string_list.h"

namespace m7gateway {

namespace {

constexpr char kSection[] = "Gateway";
constexpr char kSecretPrefix[] = "Secret.";

}  // namespace

std::vector<GatewayKeys> ReadGatewayKeys(const std::string& carravelIni, const std::string& hostIni) {
  const rtl::IniFile settings(carravelIni);
  const std::string storedTextKey = rtl::IniFile(hostIni).ReadString("Secrets", "StoredTextKey", "");
  rtl::StringList names;
  settings.ReadSection(kSection, names);
  std::vector<GatewayKeys> keys;
  for (int i = 0; i < names.Count(); ++i) {
    const std::string& name = names[i];
    if (name.rfind(kSecretPrefix, 0) != 0) continue;
    GatewayKeys entry;
    // sizeof counts the closing null, so 8 - 1 = 7 characters are cut and "Secret.abc" leaves
    // "abc".
    entry.appId = name.substr(sizeof kSecretPrefix - 1);
    entry.secret = settings.ReadString(kSection, name, "");
    const std::string stored = settings.ReadString(kSection, "AesKey." + entry.appId, "");
    try {
      entry.aesKeyText = host::UnscrambleStoredText(stored, storedTextKey);
    } catch (const rtl::Exception&) {
      // One key that fails ends the whole read, so a caller never gets a partial list.
      throw rtl::Exception("The AES key of " + entry.appId + " is missing or does not decode");
    }
    keys.push_back(std::move(entry));
  }
  return keys;
}

}  // namespace m7gateway
