#pragma once
// Test support for services run end to end: the host's base functions and the plug-in's folder filed as
// the real HTTP object needs them, and the real communication object over a real HTTP object that trusts
// a gateway simulator, with the shipped task table (stored as the build ships it).

#include <string>

#include "carravel/system/tests/kjywr_fixture.h"
#include "carravel/transport/gateway/net_comm_obj.h"
#include "carravel/transport/gateway/tests/net_comm_env.h"
#include "carravel/transport/http/id_http_obj.h"
#include "gateway/gateway_server.h"
#include "host/base_funcs.h"
#include "host/host_config.h"

namespace carravel::testing {

// Before any accessor looks for them.
inline void FileHostBaseFunctions() {
  auto& env = NetCommEnv::Instance();
  const host::HostConfig config =
      host::LoadHostConfig(std::string(M7_SOURCE_DIR) + "/resources/config/host.ini", std::string(M7_BIN_DIR));
  env.host.library->instances[{host::IBaseFuncs::IID, "Default"}] =
      rtl::ComPtr<rtl::IInterface>(static_cast<host::IBaseFuncs*>(rtl::MakeCom<host::BaseFuncs>(config).Get()));
  env.platform->folders = {{"M7", std::string(M7_BIN_DIR) + "/AppModules/MIREX/"}};
}

// The regional base host the server's URL, and the communication object the accessors find a real one,
// its copies of bodies kept in copiesFolder.
inline void ServeRealNetComm(ServiceHost& host, const gateway::GatewayServer& server, const std::string& copiesFolder) {
  auto& env = NetCommEnv::Instance();
  env.Reset();
  env.SetBaseHost(server.Url("/"));
  auto http = rtl::MakeCom<TIdHttpObj>();
  http->SetRootCertFile(server.CaFile());
  http->SetVerifyPeer(true);
  http->SetTempFolder(copiesFolder + "/");
  auto comm = rtl::MakeCom<TNetCommObj>(rtl::ComPtr<common::IHttpClient>(http.Get()), nullptr);
  host.library->instances[{common::INetCommIntf::IID, ""}] =
      rtl::ComPtr<rtl::IInterface>(static_cast<common::INetCommIntf*>(comm.Get()));
}

}  // namespace carravel::testing
