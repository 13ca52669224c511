// The gateway simulator as a program, for the demo: serves the scenario's tasks on a free loopback port
// until SIGTERM or SIGINT, after writing the ready file.

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <vector>

#include "command_line.h"
#include "gateway/gateway_protocol.h"
#include "gateway/gateway_scenario.h"
#include "gateway/gateway_server.h"
#include "gateway_keys.h"
#include "ready_file.h"
#include "runtime_package.h"
#include "scenario_layers.h"
#include "tax_authority_files.h"

namespace {

// Paths only: the bodies carry the company's data.
void WritePostPaths(const std::string& file, const std::vector<gateway::ReceivedPost>& posts) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (const gateway::ReceivedPost& post : posts) out << post.path << '\n';
}

int Serve(const m7gateway::Options& options, const std::string& appFolder) {
  // Blocked before the server's threads start, so that only sigwait takes them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  gateway::GatewayServer server;
  gateway::GatewayProtocol protocol(server.Routes());
  for (const auto& keys : m7gateway::ReadGatewayKeys(options.settingsFile, options.hostSettingsFile)) {
    protocol.AddApplication(keys.appId, keys.secret, keys.aesKeyText);
  }
  m7gateway::ScriptTaxAuthorityFiles(protocol, appFolder + "/resources/scenarios");
  if (!options.scenarioFile.empty()) gateway::LoadGatewayScenario(m7scenario::ComposedScenarioText(options.scenarioFile), protocol);
  m7gateway::AddRunTimePackageRoute(server.Routes(), appFolder);
  server.Start();
  m7gateway::WriteReadyFile(options.readyFile, {server.Url("/"), server.CaFile()});
  std::fprintf(stderr, "m7gateway: serving %s (pid %d)\n", server.Url("/").c_str(), static_cast<int>(getpid()));

  int signal = 0;
  sigwait(&stopSignals, &signal);
  server.Stop();
  std::filesystem::remove(options.readyFile);
  const std::vector<gateway::ReceivedPost> posts = protocol.Posts();
  if (!options.postsFile.empty()) WritePostPaths(options.postsFile, posts);
  std::fprintf(stderr, "m7gateway: stopped, %zu posts served\n", posts.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // "--compose-scenario FILE" prints the scenario with its layers laid, for scripts that read its options.
  if (argc == 3 && std::string(argv[1]) == "--compose-scenario") {
    try {
      std::printf("%s\n", m7scenario::ComposedScenarioText(argv[2]).c_str());
      return 0;
    } catch (const std::exception& failure) {
      std::fprintf(stderr, "m7gateway: %s\n", failure.what());
      return 1;
    }
  }
  std::string error;
  const std::string appFolder = std::filesystem::canonical("/proc/self/exe").parent_path().string();
  auto options = m7gateway::ParseCommandLine(argc, argv, appFolder, error);
  if (!options) {
    std::fprintf(stderr, "m7gateway: %s\n", error.c_str());
    return 2;
  }
  try {
    return Serve(*options, appFolder);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "m7gateway: %s\n", failure.what());
    return 1;
  }
}
