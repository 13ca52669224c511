// Text as a scenario file as the gateway simulator reads it: its scripted tasks, steps and answers. A file
// at fault ends in the simulator's error naming the member; nothing else may escape.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "gateway/gateway_scenario.h"
#include "gateway/route_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    gateway::RouteTable routes;
    gateway::GatewayProtocol protocol(routes);
    gateway::LoadGatewayScenario(std::string(reinterpret_cast<const char*>(data), size), protocol);
  } catch (const std::runtime_error&) {
  }
  return 0;
}
