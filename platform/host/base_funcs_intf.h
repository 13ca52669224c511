#pragma once
// The host's set of common functions: identifiers, temporary files, settings files, conversions,
// stored texts and encrypted files. Conventions of the host's interfaces: operations in the order of
// their positions (unused positions have no placeholder), texts UTF-8 (8-bit texts too), out texts
// std::string&.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "rtl/interface.h"

namespace host {

struct IBaseFuncs : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{D5316A9B-D4F8-4416-9E58-8C82FBBF2141}");

  // 32 upper-case hex digits, new on every call.
  virtual void NewUniqueId(std::string& id) = 0;                                                   // 12
  // A new empty file in the host's temporary folder, named with the extension (".json").
  virtual void NewTempFileName(const std::string& extension, std::string& path) = 0;          // 13
  // The value in an INI-style file; the default when the file, section or key is absent.
  virtual void ReadSetting(const std::string& file, const std::string& section, const std::string& key,
                           const std::string& defaultValue, std::string& value) = 0;          // 56
  virtual void WriteSetting(const std::string& file, const std::string& section, const std::string& key,
                            const std::string& value) = 0;                                    // 57
  // "1", "true", "y", "yes" (ASCII case ignored, blanks around ignored) are true; any other text false.
  virtual bool TextToBool(const std::string& text) = 0;                                       // 78
  virtual int32_t BoolToInt(bool value) = 0;                                                  // 79
  // The plain text of a text stored scrambled under the host's key (stored_text.h); a text not in
  // that form raises rtl::EConvertError.
  virtual void DecodeStoredText(const std::string& scrambled, std::string& text) = 0;         // 86
  // Decrypts source into target with the key text (file_cipher.h); false when it cannot.
  virtual bool DecryptFile(const std::string& source, const std::string& target, int32_t flags,
                           const std::string& key) = 0;                                       // 90
  // The form of a password that a company-account request carries: base64 of the SHA-256 of its
  // UTF-8 bytes.
  virtual void RequestPassword(const std::string& password, std::string& form) = 0;           // 115
  // A parameter value for the tax-service-centre program: the UTF-8 bytes percent-encoded.
  virtual void EncodeParamText(const std::string& text, std::string& encoded) = 0;            // 122
  // The member's text: a string as it is, a number or Boolean as JSON writes it, an object or array
  // as compact JSON; "" when the member is absent or null, or the value is no object.
  virtual void GetJsonValue(const nlohmann::json& object, const std::string& key, std::string& text) = 0;  // 126

  // Operations whose positions among the host's are not known here; they follow the known ones.
  // A new empty file in the host's temporary folder (".tmp"), for a body on its way through the file cipher.
  virtual void NewTempName(std::string& path) = 0;
  // Encrypts source into target with the key text, in the form DecryptFile reads; false when it cannot.
  virtual bool EncryptFile(const std::string& source, const std::string& target, int32_t flags,
                           const std::string& key) = 0;
  // 64 upper-case hex digits: the SHA-256 of the text's UTF-8 bytes.
  virtual void DigestText(const std::string& text, std::string& digest) = 0;
};

}  // namespace host
