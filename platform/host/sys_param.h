#pragma once
// The host's system parameters: fixed ones from the host's settings, shared values in memory, and
// kept values in the ini file SysParams.ini of the user settings folder.

#include <map>
#include <mutex>
#include <string>

#include "host/host_config.h"
#include "host/sys_param_intf.h"
#include "rtl/interfaced_object.h"

namespace host {

class SharedValues : public rtl::InterfacedObject<ISharedValues> {
public:
  int32_t GetInt(const std::string& name, int32_t defaultValue) override;
  bool GetBool(const std::string& name, bool defaultValue) override;
  void GetString(const std::string& name, std::string& value) override;
  void SetInt(const std::string& name, int32_t value) override;
  void SetBool(const std::string& name, bool value) override;
  void SetString(const std::string& name, const std::string& value) override;

private:
  std::mutex mutex_;
  std::map<std::string, std::string> values_;
};

class SysParamService : public rtl::InterfacedObject<ISysParamIntf> {
public:
  explicit SysParamService(HostConfig config);

  void GetParam(const std::string& name, std::string& value) override;
  void GetSharedValues(rtl::ComPtr<ISharedValues>& values) override;
  void GetValue(const std::string& key, std::string& value) override;
  void SetValue(const std::string& key, const std::string& value) override;
  void SetCompany(const std::string& djxh) override;

private:
  std::string KeptSection() const;

  mutable std::mutex mutex_;
  std::string company_;
  const HostConfig config_;
  std::string keptValuesFile_;
  rtl::ComPtr<SharedValues> shared_;
};

}  // namespace host
