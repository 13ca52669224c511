#include "pellidor/lifecycle/regional_options.h"

#include "common/differ_service.h"

namespace pellidor {

void DeclareRegionalOptions(kelvane::IDifferService& service) {
  rtl::ComPtr<kelvane::IDifferOptionCfg> group;
  service.GetOptionGroup("base", group);
  if (group == nullptr) return;
  rtl::ComPtr<kelvane::IDifferOptionCfg> section;
  group->GetSection("基础配置, 功能菜单, 主窗口菜单", section);
  if (section != nullptr) section->DeclareListOption("menu", "菜单显示控制", kDefaultMenuOption);
  section.Reset();
  group->GetSection("基础配置, 网络配置", section);
  if (section != nullptr) section->DeclareTextOption("host", "衔接服务器地址", kDefaultHostOption);
}

void WithdrawRegionalOptions(kelvane::IDifferService& service) {
  rtl::ComPtr<kelvane::IDifferOptionCfg> group;
  service.GetOptionGroup("base", group);
  if (group == nullptr) return;
  group->WithdrawOption("menu");
  group->WithdrawOption("host");
}

namespace {

// Held by the plug-in: its end takes the declarations back from the library, which may stay loaded.
struct DeclaredOptions {
  rtl::ComPtr<kelvane::IDifferService> service;
  ~DeclaredOptions() {
    if (service != nullptr) WithdrawRegionalOptions(*service);
  }
};

}  // namespace

void DeclareRegionalOptionsUntilUnload() {
  rtl::ComPtr<kelvane::IDifferService> service;
  common::GetDifferService("", service);
  if (service == nullptr) return;
  DeclareRegionalOptions(*service);
  // Made after the library's binding, so that it goes before the binding lets the library go.
  static const DeclaredOptions declared{service};
}

}  // namespace pellidor
