#pragma once
// Test support: what the HTTP object asks of the host beyond the communication object's needs (see
// net_comm_env.h), filed once for the program (the accessors keep what they found): the base functions,
// the company and the global variables holding the token "tok-1".

#include <string>

#include "carravel/core/tests/service_host.h"
#include "carravel/system/global_var.h"
#include "carravel/transport/gateway/tests/net_comm_env.h"
#include "common/intf/global_var_intf.h"
#include "common/tests/fake_kjywr_info.h"
#include "host/base_funcs.h"
#include "host/host_config.h"

namespace carravel::testing {

struct GatewayHost {
  GatewayHost() {
    auto& instances = NetCommEnv::Instance().host.library->instances;
    const host::HostConfig config =
        host::LoadHostConfig(std::string(M7_SOURCE_DIR) + "/resources/config/host.ini", std::string(M7_BIN_DIR));
    instances[{host::IBaseFuncs::IID, "Default"}] =
        rtl::ComPtr<rtl::IInterface>(static_cast<host::IBaseFuncs*>(rtl::MakeCom<host::BaseFuncs>(config).Get()));
    company->company.DJXH = "10114403000012345678";
    company->company.BSRXM = "王五";
    instances[{common::IKjywrInfo::IID, ""}] =
        rtl::ComPtr<rtl::IInterface>(static_cast<common::IKjywrInfo*>(company.Get()));
    globals->SetToken("tok-1");
    instances[{common::IGlobalVar::IID, ""}] = rtl::ComPtr<rtl::IInterface>(globals.Get());
  }
  static GatewayHost& Instance() {
    static GatewayHost* host = new GatewayHost();  // never freed, as the accessors' objects
    return *host;
  }

  rtl::ComPtr<common::testing::FakeKjywrInfo> company = rtl::MakeCom<common::testing::FakeKjywrInfo>();
  rtl::ComPtr<common::IGlobalVar> globals = CreateService<common::IGlobalVar>(kGlobalVarClass);
};

}  // namespace carravel::testing
