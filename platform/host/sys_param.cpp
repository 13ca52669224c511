#include "host/sys_param.h"

#include <filesystem>

#include "rtl/ini_file.h"
#include "rtl/private_file.h"
#include "rtl/number_text.h"

namespace host {

namespace {

constexpr const char* kKeptSection = "Values";

}  // namespace

int32_t SharedValues::GetInt(const std::string& name, int32_t defaultValue) {
  std::lock_guard lock(mutex_);
  auto found = values_.find(name);
  return found == values_.end() ? defaultValue : rtl::StrToIntDef(found->second, defaultValue);
}

bool SharedValues::GetBool(const std::string& name, bool defaultValue) {
  return GetInt(name, defaultValue ? 1 : 0) != 0;
}

void SharedValues::GetString(const std::string& name, std::string& value) {
  std::lock_guard lock(mutex_);
  auto found = values_.find(name);
  value = found == values_.end() ? std::string() : found->second;
}

void SharedValues::SetInt(const std::string& name, int32_t value) { SetString(name, std::to_string(value)); }
void SharedValues::SetBool(const std::string& name, bool value) { SetString(name, value ? "1" : "0"); }

void SharedValues::SetString(const std::string& name, const std::string& value) {
  std::lock_guard lock(mutex_);
  values_[name] = value;
}

SysParamService::SysParamService(HostConfig config)
    : config_(std::move(config)),
      keptValuesFile_(config_.userSettingsFolder + "SysParams.ini"),
      shared_(rtl::MakeCom<SharedValues>()) {}

void SysParamService::GetParam(const std::string& name, std::string& value) {
  auto found = config_.sysParams.find(name);
  value = found == config_.sysParams.end() ? std::string() : found->second;
}

void SysParamService::GetSharedValues(rtl::ComPtr<ISharedValues>& values) { values = shared_; }

void SysParamService::GetValue(const std::string& key, std::string& value) {
  value = rtl::IniFile(keptValuesFile_).ReadString(KeptSection(), key, "");
}

void SysParamService::SetValue(const std::string& key, const std::string& value) {
  rtl::IniFile kept(keptValuesFile_);
  if (value.empty()) {
    if (std::filesystem::exists(keptValuesFile_)) kept.DeleteKey(KeptSection(), key);
    return;
  }
  rtl::CreatePrivateFolders(config_.userSettingsFolder);  // the kept values are the company's
  kept.WriteString(KeptSection(), key, value);
}

void SysParamService::SetCompany(const std::string& djxh) {
  std::lock_guard lock(mutex_);
  company_ = djxh;
}

// A company's values are kept in a section of their own, so that one company never reads another's.
std::string SysParamService::KeptSection() const {
  std::lock_guard lock(mutex_);
  return company_.empty() ? std::string(kKeptSection) : std::string(kKeptSection) + "." + company_;
}

}  // namespace host
