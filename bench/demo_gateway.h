#pragma once
// The demo's gateway simulator in the bench's own process, scripted as m7gateway scripts it from the
// built folder: the application ids' keys of its settings, the tax authority's files and a scenario laid
// from its layers. The posts it served stay in memory, decoded (their bodies hold the demo's personal
// data, so they are never written anywhere).

#include <map>
#include <string>
#include <vector>

#include "gateway/gateway_coding.h"
#include "gateway/gateway_protocol.h"
#include "gateway/gateway_scenario.h"
#include "gateway/gateway_server.h"
#include "gateway_keys.h"
#include "runtime_package.h"
#include "scenario_layers.h"
#include "tax_authority_files.h"

class DemoGateway {
public:
  explicit DemoGateway(const std::string& scenarioFile)
      : scenario_(m7scenario::ComposedScenarioText(scenarioFile)) {
    for (const auto& keys : m7gateway::ReadGatewayKeys(Built("carravel.ini"), Built("resources/config/host.ini"))) {
      protocol_.AddApplication(keys.appId, keys.secret, keys.aesKeyText);
      aesKeys_[keys.appId] = gateway::AesKeyFromBase64(keys.aesKeyText);
    }
    ScriptFromStart();
    m7gateway::AddRunTimePackageRoute(server_.Routes(), M7_BIN_DIR);
    server_.Start();
  }

  // Every task's steps again from the first, as when the simulator started.
  void ScriptFromStart() {
    m7gateway::ScriptTaxAuthorityFiles(protocol_, Built("resources/scenarios"));
    gateway::LoadGatewayScenario(scenario_, protocol_);
  }

  std::string Url(const std::string& path = "/") const { return server_.Url(path); }
  const std::string& CaFile() const { return server_.CaFile(); }
  // The scenario with its layers laid, as the host reads its regional options.
  const std::string& ComposedScenario() const { return scenario_; }
  // Every post served so far, in order.
  std::vector<gateway::ReceivedPost> Posts() const { return protocol_.Posts(); }
  // The AES key of an application id; nullptr for one the gateway does not know.
  const gateway::AesKey128* AesKeyOf(const std::string& appId) const {
    auto found = aesKeys_.find(appId);
    return found == aesKeys_.end() ? nullptr : &found->second;
  }

private:
  static std::string Built(const std::string& file) { return std::string(M7_BIN_DIR) + "/" + file; }

  std::string scenario_;
  std::map<std::string, gateway::AesKey128> aesKeys_;
  gateway::GatewayServer server_;
  gateway::GatewayProtocol protocol_{server_.Routes()};
};
