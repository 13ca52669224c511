/*
 * Mostly thin operations over helpers for dates, parameter texts, input checks, digests and files,
 * many handing their result back through an out parameter. Relative settings and cipher paths are
 * resolved against the configured application folder, and temporary files go to the configured
 * temporary folder. Failures surface in two ways: the file ciphers turn an rtl::Exception into
 * false, while the other operations let it reach the caller.
 */
#include "host/base_funcs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include "host/file_cipher.h"
#include "host/input_checks.h"
#include "host/param_pairs.h"
#include "host/stored_text.h"
#include "host/url_encoding.h"
#include "rtl/base64.h"
#include "rtl/date_time_parse.h"
#include "rtl/digest.h"
#include "rtl/exception.h"
#include "rtl/guid.h"
#include "rtl/hex.h"
#include "rtl/ini_file.h"
#include "rtl/private_file.h"
#include "rtl/strings.h"
#include "win/path.h"

namespace host {

double BaseFuncs::StrToDateValue(const std::string& text) { return rtl::StrToDate(text); }

double BaseFuncs::ParseDate(const std::string& text, void*, int32_t) { return rtl::StrToDateDef(text, 0); }

void BaseFuncs::SetParamValue(std::string& text, const std::string& name, const std::string& value) {
  text = WithParam(text, name, value);
}

void BaseFuncs::GetParamValue(const std::string& text, const std::string& name, std::string& value) {
  value = ParamOf(text, name);
}

int32_t BaseFuncs::CheckIdNumber(const std::string& number, std::string& message) {
  // An empty problem text means the number is valid, so message is overwritten on success too and
  // the code follows from it.
  message = IdNumberProblem(number);
  return message.empty() ? 0 : 1;
}

bool BaseFuncs::IsValidEmail(const std::string& text) { return IsEmailText(text); }

bool BaseFuncs::IsValidMobile(const std::string& text) { return IsMobileText(text); }

bool BaseFuncs::IsValidPostcode(const std::string& text) { return IsPostcodeText(text); }

void BaseFuncs::NewUniqueId(std::string& id) {
  id.clear();
  for (char c : rtl::Guid::Create().ToString()) {
    if (c != '{' && c != '}' && c != '-') id += c;
  }
}

void BaseFuncs::NewTempFileName(const std::string& extension, std::string& path) {
  // A separator in the extension would let the name point outside the temporary folder, so both
  // slash styles are refused.
  if (extension.find('/') != std::string::npos || extension.find('\\') != std::string::npos) {
    throw rtl::Exception("Not a file extension: " + extension);
  }
  const std::string folder = config_.TempFolder();
  rtl::CreatePrivateFolders(folder);
  // The name is joined straight onto the folder text, so TempFolder() has to end with a separator.
  std::string pattern = folder + "m7_XXXXXX" + extension;
  // mkstemps replaces the six X's in place and creates the file in the same step, so two callers
  // cannot get the same name. The suffix length tells it where the X's end: 5 for ".json".
  int file = ::mkstemps(pattern.data(), static_cast<int>(extension.size()));
  if (file < 0) {
    throw rtl::EFileError("Cannot create a temporary file in " + folder + ": " + std::strerror(errno));
  }
  ::close(file);
  path = pattern;
}

std::string BaseFuncs::SettingsPath(const std::string& file) const {
  // An empty name is refused here, so ReadSetting raises for it as well instead of returning its
  // default.
  if (file.empty()) throw rtl::EFileError("No settings file named");
  return win::ResolvePathFrom(file, config_.appFolder);
}

void BaseFuncs::ReadSetting(const std::string& file, const std::string& section, const std::string& key,
                            const std::string& defaultValue, std::string& value) {
  value = rtl::IniFile(SettingsPath(file)).ReadString(section, key, defaultValue);
}

void BaseFuncs::WriteSetting(const std::string& file, const std::string& section, const std::string& key,
                             const std::string& value) {
  std::string path = SettingsPath(file);
  // A first write may name a folder that does not exist yet, so it is made before the file is
  // written.
  rtl::CreatePrivateFolders(win::ExtractFileDir(path));
  rtl::IniFile(path).WriteString(section, key, value);
}

bool BaseFuncs::TextToBool(const std::string& text) {
  std::string trimmed = rtl::Trim(text);
  for (const char* yes : {"1", "true", "y", "yes"}) {
    if (rtl::SameText(trimmed, yes)) return true;
  }
  return false;
}

int32_t BaseFuncs::BoolToInt(bool value) { return value ? 1 : 0; }

void BaseFuncs::DecodeStoredText(const std::string& scrambled, std::string& text) {
  // The unscrambling is handed over as a callback, so decoded_ decides when it runs; the key comes
  // from the settings.
  text = decoded_.Of(scrambled, [this](const std::string& stored) {
    return UnscrambleStoredText(stored, config_.storedTextKey);
  });
}

bool BaseFuncs::RunFileCipher(FileCipher cipher, const std::string& source, const std::string& target,
                              const std::string& key) const {
  try {
    // Both directions share this path. An rtl::Exception becomes false and its message is dropped;
    // exceptions of other types still reach the caller.
    cipher(win::ResolvePathFrom(source, config_.appFolder), win::ResolvePathFrom(target, config_.appFolder), key);
    return true;
  } catch (const rtl::Exception&) {
    return false;
  }
}

bool BaseFuncs::DecryptFile(const std::string& source, const std::string& target, int32_t, const std::string& key) {
  return RunFileCipher(DecryptFileTo, source, target, key);
}

bool BaseFuncs::EncryptFile(const std::string& source, const std::string& target, int32_t, const std::string& key) {
  return RunFileCipher(EncryptFileTo, source, target, key);
}

void BaseFuncs::NewTempName(std::string& path) { NewTempFileName(".tmp", path); }

void BaseFuncs::DigestText(const std::string& text, std::string& digest) { digest = rtl::HexUpper(rtl::Sha256(text)); }

void BaseFuncs::SignText(const std::string& text, std::string& signature) {
  // The limit counts bytes, not characters: a common Chinese character takes 3 in UTF-8. A text of
  // exactly kMaxTextBytes passes.
  if (text.size() > kMaxTextBytes) {
    throw rtl::EConvertError("A signed text holds at most " + std::to_string(kMaxTextBytes) + " bytes.");
  }
  // HMAC can be computed with an empty key too, and anyone could repeat that signature, so a
  // missing key stops the call.
  if (config_.signingKey.empty()) throw rtl::Exception("The host has no signing key ([Secrets] SigningKey).");
  signature = rtl::HmacSha256(config_.signingKey, text);
}

void BaseFuncs::RequestPassword(const std::string& password, std::string& form) {
  // Encodes the digest's raw bytes, unlike DigestText, which writes them as hex.
  form = rtl::Base64Encode(rtl::Sha256(password));
}

void BaseFuncs::EncodeParamText(const std::string& text, std::string& encoded) { encoded = PercentEncode(text); }

void BaseFuncs::GetJsonValue(const nlohmann::json& object, const std::string& key, std::string& text) {
  // Cleared before the early returns, so a value left from an earlier call cannot pass for the
  // member's text.
  text.clear();
  if (!object.is_object()) return;
  auto member = object.find(key);
  if (member == object.end() || member->is_null()) return;
  // Strings come out without quotes, while dump writes the number 5 as 5 and an array as [1,2].
  // The replace handler substitutes invalid UTF-8 inside a dumped value, where the default would
  // throw.
  text = member->is_string() ? member->get<std::string>()
                             : member->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace host
