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

  // Operations without a position number here sit in the order the host's callers know them, between
  // the numbered ones around them.
  // The date of a text in the host's date form ("2024-03-01"); raises rtl::EConvertError when it is none.
  // The declaration views call it TextToDate.
  virtual double StrToDateValue(const std::string& text) = 0;
  // As StrToDateValue, but 0 when the text is no date; reserved is null and flags 0.
  virtual double ParseDate(const std::string& text, void* reserved, int32_t flags) = 0;
  // Sets name=value in a ";"-separated parameter text, adding the pair when missing (the value escaped,
  // "=" as "&eq%", ";" as "&lim%").
  virtual void SetParamValue(std::string& text, const std::string& name, const std::string& value) = 0;
  // The unescaped value of the first entry of the name with a value; "" when none.
  virtual void GetParamValue(const std::string& text, const std::string& name, std::string& value) = 0;
  // 32 upper-case hex digits, new on every call. The declaration views call it NewUuid.
  virtual void NewUniqueId(std::string& id) = 0;                                                   // 12
  // A new empty file in the host's temporary folder, named with the extension (".json").
  virtual void NewTempFileName(const std::string& extension, std::string& path) = 0;          // 13
  // 0 when the identity-card number is valid (18 characters, a valid birth date, the check character of
  // its first 17 digits); else 1 and the message says why.
  virtual int32_t CheckIdNumber(const std::string& number, std::string& message) = 0;
  virtual bool IsValidEmail(const std::string& text) = 0;
  // 11 digits starting with "1".
  virtual bool IsValidMobile(const std::string& text) = 0;
  // The value in an INI-style file; the default when the file, section or key is absent. The declaration
  // views call them ReadIniString and WriteIniString.
  virtual void ReadSetting(const std::string& file, const std::string& section, const std::string& key,
                           const std::string& defaultValue, std::string& value) = 0;          // 56
  virtual void WriteSetting(const std::string& file, const std::string& section, const std::string& key,
                            const std::string& value) = 0;                                    // 57
  // 6 digits.
  virtual bool IsValidPostcode(const std::string& text) = 0;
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
  // as compact JSON; "" when the member is absent or null, or the value is no object. The declaration
  // views call it GetJsonText.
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
