/*
 * Reads and writes a few account texts in the settings file, in a section named after the current
 * company's GetDjxh value. The loading and saving functions go through ReadCompanyValue and
 * WriteCompanyValue, so switching the company switches the stored values too.
 */
#include "velquor/payment/manual_account.h"

#include "common/service_accessors.h"
#include "rtl/strings.h"
#include "velquor/core/area_values.h"

namespace velquor {

namespace {

std::string CompanySection() { return common::GetIKjywrInfo()->GetDjxh(); }

std::string ReadCompanyValue(const std::string& key) {
  std::string value;
  common::GetIBaseFuncs()->ReadSetting(AppSettingsFile(), CompanySection(), key, "", value);
  // Trimmed on reading as well, so a stored value of blanks counts as empty in LoadManualAccount.
  return rtl::Trim(value);
}

void WriteCompanyValue(const std::string& key, const std::string& value) {
  common::GetIBaseFuncs()->WriteSetting(AppSettingsFile(), CompanySection(), key, value);
}

}  // namespace

nlohmann::json LoadManualAccount() {
  const std::string zhmc = ReadCompanyValue("zhmc");
  const std::string yhzh = ReadCompanyValue("yhzh");
  const std::string yhhbmc = ReadCompanyValue("yhhbmc");
  if (zhmc.empty() || yhzh.empty() || yhhbmc.empty()) return nullptr;
  // The bank is stored under yhhbmc but returned as yhhbMc; the two spellings must not be mixed
  // up.
  return {{"zhmc", zhmc}, {"yhzh", yhzh}, {"yhhbMc", yhhbmc}, {"isManual", true}};
}

void SaveManualAccount(const std::string& zhmc, const std::string& yhzh, const std::string& yhhbmc) {
  WriteCompanyValue("zhmc", rtl::Trim(zhmc));
  WriteCompanyValue("yhzh", rtl::Trim(yhzh));
  WriteCompanyValue("yhhbmc", rtl::Trim(yhhbmc));
}

std::string LoadLastUseYhzh() { return ReadCompanyValue("lastUseYhzh"); }

void SaveLastUseYhzh(const std::string& yhzh) { WriteCompanyValue("lastUseYhzh", yhzh); }

}  // namespace velquor
