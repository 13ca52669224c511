/*
 * Gets the address of the printing page from a replaceable source function or, when none is set,
 * from the regional option, which is declared before it is first read.
 */
#include "velquor/certificate/web_print_address.h"

#include "common/differ_service.h"
#include "host/kelvane/differ_service_intf.h"
#include "rtl/strings.h"

namespace velquor {

namespace {

constexpr char kOptionKey[] = "Velquor.wszmdyWebUrl";

std::function<std::string()>& Source() {
  static std::function<std::string()> source;
  return source;
}

std::string ReadRegionalOption() {
  rtl::ComPtr<kelvane::IDifferService> service;
  common::GetDifferService("", service);
  if (!service) return "";
  // The initialiser runs once, on the first call that has a service; calls that returned above
  // leave the declaration to a later one.
  static const bool declared = [&service] {
    rtl::ComPtr<kelvane::IDifferOptionCfg> group;
    service->GetOptionGroup("Velquor", group);
    rtl::ComPtr<kelvane::IDifferOptionCfg> section;
    group->GetSection("客户端,业务视图,Web服务器地址", section);
    section->DeclareTextOption("wszmdyWebUrl", "完税证明打印Url", "");
    return true;
  }();
  (void)declared;
  rtl::ComPtr<kelvane::IDifferOption> option;
  service->GetOption(kOptionKey, option);
  std::string address;
  if (option) option->AsText(address);
  return address;
}

}  // namespace

// The source is asked again on each call, and its answer is trimmed like the option's.
std::string ReadWebPrintAddress() { return rtl::Trim(Source() ? Source()() : ReadRegionalOption()); }

void SetWebPrintAddressSource(std::function<std::string()> source) { Source() = std::move(source); }

}  // namespace velquor
