#include "carravel/system/global_var.h"

#include <exception>

#include "carravel/system/consult_param.h"
#include "carravel/system/mac_address_source.h"
#include "carravel/system/wide_string_list.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "rtl/clock.h"
#include "rtl/guid.h"
#include "rtl/strings.h"
#include "rtl/unix_time.h"
#include "win/shell.h"
#include "win/window.h"

namespace carravel {

const host::ServiceClassRef kGlobalVarClass = host::MakeServiceClass<TGlobalVar, common::IGlobalVar>("TGlobalVar");

TGlobalVar::TGlobalVar() { InitHardwareInfo(); }

const common::BusinessPropertyTableBase& TGlobalVar::PublishedProperties() const {
  static const common::BusinessPropertyTable<TGlobalVar> table("TGlobalVar", TBusinessObject::Table());
  return table;
}

void TGlobalVar::InitHardwareInfo() {
  ip_.clear();
  try {
    const std::string addresses = MacAddressesOf('|');
    mac_ = addresses.substr(0, addresses.find('|'));
  } catch (const std::exception& e) {
    common::LogError("[TGlobalVar.InitHardwareInfo]异常：" + std::string(e.what()));
  }
}

rtl::ComPtr<common::IWideStringlist> TGlobalVar::NewWideStringList() { return rtl::MakeCom<TWideStringlist>(); }

std::string TGlobalVar::BuildConsultParam(bool employerEdition, const std::string& buttonCode,
                                          const std::string& userName, const std::string& userCode,
                                          const std::string& moduleName, const std::string& position,
                                          const std::string& systemVersion) {
  const std::string key = ConsultKey();
  std::string areaCode;
  common::GetIPlatformManager()->GetAreaCode(areaCode);
  const ConsultRequest request{employerEdition, buttonCode, userName, userCode, moduleName, position, systemVersion};
  // The true epoch time: the page reads the stamp as UTC.
  const int64_t timestamp = rtl::DateTimeToUnixMs(rtl::UtcNow());
  return EncodeConsultParam(ConsultParamJson(request, areaCode, timestamp), key);
}

std::string UrlWithQuery(const std::string& address, const std::vector<std::string>& parameters) {
  std::string query;
  for (const std::string& parameter : parameters) query += "&" + parameter;
  if (!query.empty()) query[0] = '?';
  return address + query;
}

void TGlobalVar::OpenUrl(const std::string& address, const std::vector<std::string>& parameters) {
  // Only web addresses: anything else would start a program or open a file.
  if (!rtl::StartsText("http://", address) && !rtl::StartsText("https://", address)) {
    common::LogError("[TGlobalVar.OpenUrl]不是网页地址，未打开");
    return;
  }
  win::ShellExecute(0, "open", UrlWithQuery(address, parameters), "", "", win::SW_SHOWNORMAL);
}

std::string TGlobalVar::NewGuidText() {
  std::string text;
  for (char c : rtl::Guid::Create().ToString()) {
    if (c != '{' && c != '}' && c != '-') text += c;
  }
  return text;
}

}  // namespace carravel
