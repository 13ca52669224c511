/*
 * Reads the switch through the regional-differences service and answers false when the service or
 * the option is not there.
 */
#include "ostrane/company/enter_link_option.h"

#include "common/differ_service.h"

namespace ostrane {

namespace {

void DeclareOnce(kelvane::IDifferService& service) {
  // The static initializer runs this once per process. A call that gets no service returns before
  // it, so the declaration is left to a later call.
  static const bool declared = [&service] {
    rtl::ComPtr<kelvane::IDifferOptionCfg> group;
    service.GetOptionGroup("base", group);
    rtl::ComPtr<kelvane::IDifferOptionCfg> section;
    group->GetSection("基础配置,初始化,流程控制", section);
    section->DeclareBoolOption("enterLink", "开启企业关联登记流程", false);
    return true;
  }();
  (void)declared;
}

}  // namespace

bool EnterLinkOn() {
  rtl::ComPtr<kelvane::IDifferService> service;
  common::GetDifferService("", service);
  if (!service) return false;
  DeclareOnce(*service);
  rtl::ComPtr<kelvane::IDifferOption> option;
  service->GetOption("base.enterLink", option);
  return option && option->AsBoolean();
}

}  // namespace ostrane
