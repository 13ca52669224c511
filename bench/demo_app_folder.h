#pragma once
// An application folder of the bench's own, set up as scripts/run sets up the built one for the demo:
// the built folder linked in (as the end-to-end tests link it), the scenario's regional options with the
// simulator's URL and the TLS method that sends every post through the child, the simulator's authority
// trusted. What a run writes there (the company databases, the logs) stays in it.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "demo_gateway.h"
#include "tests/m7host/gateway_app.h"

// Makes folder (not there yet) the application folder pointed at the gateway; its path.
inline std::string DemoAppFolder(const std::filesystem::path& folder, const DemoGateway& gateway) {
  m7test::LinkBuiltFolder(folder);
  const std::string app = folder.string();
  const std::string differPath = app + "/AppModules/MIREX/AppComs/Difference/Differ.json";
  nlohmann::json differ = nlohmann::json::parse(m7test::ReadText(differPath));
  nlohmann::json options =
      nlohmann::json::parse(gateway.ComposedScenario()).value("regionalOptions", nlohmann::json::object());
  options["base.host"] = gateway.Url();
  options["SSLMethod"] = "smTLSv1";
  nlohmann::json differs = nlohmann::json::array();
  for (const nlohmann::json& item : differ["differs"]) {
    if (!options.contains(item.value("code", ""))) differs.push_back(item);
  }
  for (const auto& [code, value] : options.items()) {
    differs.push_back({{"code", code}, {"type", 0}, {"default", value}, {"areas", nlohmann::json::array()}});
  }
  differ["differs"] = differs;
  rtl::testing::WriteBytes(differPath, differ.dump());
  m7test::TrustGatewayAuthority(app, gateway.CaFile());
  return app;
}
