#pragma once
// The global-variable service: the login token, the MAC address taken at creation, and the shared
// utilities of IGlobalVar.

#include <cstdint>
#include <string>
#include <vector>

#include "common/business_object.h"
#include "common/intf/global_var_intf.h"
#include "host/plugin_protocol.h"

namespace carravel {

class TGlobalVar : public common::BusinessObject<common::IGlobalVar, common::IBusinessObject> {
public:
  TGlobalVar();

  const common::BusinessPropertyTableBase& PublishedProperties() const override;

  std::string GetToken() override { return token_; }
  void SetToken(const std::string& token) override { token_ = token; }
  std::string GetIp() override { return ip_; }
  std::string GetMac() override { return mac_; }
  int32_t GetIntValue() override { return intValue_; }
  void SetIntValue(int32_t value) override { intValue_ = value; }
  void AfterStartup() override {}
  rtl::ComPtr<common::IWideStringlist> NewWideStringList() override;
  std::string BuildConsultParam(bool employerEdition, const std::string& buttonCode, const std::string& userName,
                                const std::string& userCode, const std::string& moduleName,
                                const std::string& position, const std::string& systemVersion) override;
  void OpenUrl(const std::string& address, const std::vector<std::string>& parameters) override;
  std::string NewGuidText() override;

private:
  void InitHardwareInfo();

  std::string token_;
  std::string ip_;
  std::string mac_;
  int32_t intValue_ = 0;
};

// address + "?" + the parameters joined by "&"; the address alone without parameters.
std::string UrlWithQuery(const std::string& address, const std::vector<std::string>& parameters);

extern const host::ServiceClassRef kGlobalVarClass;

}  // namespace carravel
