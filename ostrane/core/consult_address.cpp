/*
 * Reads the consultation addresses and the Q&A key from three separate sources, each time they are
 * asked for.
 */
#include "ostrane/core/consult_address.h"

#include "common/host_window.h"
#include "common/intf/syspzxx_intf.h"
#include "common/differ_service.h"
#include "common/service_accessors.h"
#include "host/kelvane/differ_service_intf.h"
#include "rtl/ini_file.h"
#include "win/path.h"

namespace ostrane {

std::string ReadConsultationAddress() {
  rtl::ComPtr<kelvane::IDifferService> service;
  common::GetDifferService("", service);
  if (!service) return "";
  // Runs on the first call that gets a service, and has to come before GetOption below asks for
  // the option. A call without a service returns earlier, so it does not use up the one
  // declaration.
  static const bool declared = [&service] {
    rtl::ComPtr<kelvane::IDifferOptionCfg> group;
    service->GetOptionGroup("base", group);
    rtl::ComPtr<kelvane::IDifferOptionCfg> section;
    group->GetSection("基础配置,网络配置", section);
    section->DeclareTextOption("zxzxHost", "在线咨询Web地址", "");
    return true;
  }();
  (void)declared;
  rtl::ComPtr<kelvane::IDifferOption> option;
  service->GetOption("base.zxzxHost", option);
  std::string address;
  if (option) option->AsText(address);
  return address;
}

std::string ReadZnnfAddress() {
  std::string address;
  if (rtl::ComPtr<common::ISyspzxxIntf> config = common::GetISyspzxxIntf()) config->GetXtcs("ZNNF_URL", "", address);
  return address;
}

std::string ReadZnnfKey() {
  // The ini file is looked for in the module's own folder; a missing entry gives "".
  const rtl::IniFile settings(win::ExtractFilePath(common::GetModuleFileNameStr()) + "ostrane.ini");
  return settings.ReadString("Consult", "ZnnfKey", "");
}

}  // namespace ostrane
