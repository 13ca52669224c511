#pragma once
// Test support: the global variables as far as requests read them, the token and the MAC address the
// test sets; the rest answers empty.

#include <cstdint>
#include <string>
#include <vector>

#include "common/intf/global_var_intf.h"
#include "rtl/interfaced_object.h"

namespace common::testing {

class FakeGlobalVar : public rtl::InterfacedObject<IGlobalVar> {
public:
  std::string GetToken() override { return token; }
  void SetToken(const std::string& value) override { token = value; }
  std::string GetIp() override { return ""; }
  std::string GetMac() override { return mac; }
  int32_t GetIntValue() override { return 0; }
  void SetIntValue(int32_t) override {}
  void AfterStartup() override {}
  rtl::ComPtr<IWideStringlist> NewWideStringList() override { return nullptr; }
  std::string BuildConsultParam(bool, const std::string&, const std::string&, const std::string&,
                                const std::string&, const std::string&, const std::string&) override {
    return "";
  }
  void OpenUrl(const std::string&, const std::vector<std::string>&) override {}
  std::string NewGuidText() override { return ""; }

  std::string token;
  std::string mac;
};

}  // namespace common::testing
