/*
 * Declares one object that answers two interfaces, the common functions and text signing, over a
 * single set of host settings. The settings are fixed at construction, and the only other state is
 * the store that DecodeStoredText goes through. No operation needs another to have run first.
 */
#pragma once
// The host's common functions over the host's settings (temporary folder, application folder for
// relative settings files, the stored-text key, the signing key).

#include "host/base_funcs_intf.h"
#include "host/decoded_texts.h"
#include "host/host_config.h"
#include "host/text_signing_intf.h"
#include "rtl/interfaced_object.h"

namespace host {

// SignText is no part of IBaseFuncs, so a caller needs ITextSigning to sign; the other overrides
// belong to IBaseFuncs.
class BaseFuncs : public rtl::InterfacedObject<IBaseFuncs, ITextSigning> {
public:
  // The settings are taken by value and moved in, so this object keeps its own HostConfig.
  explicit BaseFuncs(HostConfig config) : config_(std::move(config)) {}

  double StrToDateValue(const std::string& text) override;
  // Both reserved and flags are ignored.
  double ParseDate(const std::string& text, void* reserved, int32_t flags) override;
  void SetParamValue(std::string& text, const std::string& name, const std::string& value) override;
  void GetParamValue(const std::string& text, const std::string& name, std::string& value) override;
  void NewUniqueId(std::string& id) override;
  void NewTempFileName(const std::string& extension, std::string& path) override;
  // Here 0 means valid, the reverse of the bool checks, and message is overwritten either way.
  int32_t CheckIdNumber(const std::string& number, std::string& message) override;
  bool IsValidEmail(const std::string& text) override;
  bool IsValidMobile(const std::string& text) override;
  void ReadSetting(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& defaultValue, std::string& value) override;
  void WriteSetting(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& value) override;
  bool IsValidPostcode(const std::string& text) override;
  bool TextToBool(const std::string& text) override;
  int32_t BoolToInt(bool value) override;
  void DecodeStoredText(const std::string& scrambled, std::string& text) override;
  bool DecryptFile(const std::string& source, const std::string& target, int32_t flags,
                   const std::string& key) override;
  void RequestPassword(const std::string& password, std::string& form) override;
  void EncodeParamText(const std::string& text, std::string& encoded) override;
  void GetJsonValue(const nlohmann::json& object, const std::string& key, std::string& text) override;
  void NewTempName(std::string& path) override;
  bool EncryptFile(const std::string& source, const std::string& target, int32_t flags,
                   const std::string& key) override;
  void DigestText(const std::string& text, std::string& digest) override;

  void SignText(const std::string& text, std::string& signature) override;

private:
  // Resolves a settings file name against the application folder; an empty name raises
  // rtl::EFileError.
  std::string SettingsPath(const std::string& file) const;
  using FileCipher = void (*)(const std::string& source, const std::string& target, const std::string& key);
  // EncryptFile and DecryptFile pass their function in here, which is why both resolve paths and
  // report failure alike.
  bool RunFileCipher(FileCipher cipher, const std::string& source, const std::string& target,
                     const std::string& key) const;

  // Being const, the keys stay the same between calls; it also makes the object non-assignable.
  const HostConfig config_;
  // Used by DecodeStoredText alone, always with the one key in config_, so its texts never mix
  // keys.
  DecodedTexts decoded_;
};

}  // namespace host
