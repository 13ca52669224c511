// The host program: starts the host runtime, loads the plug-ins from the application folder the way the
// host does, and reports what it loaded.
//
// The host's own services (UI, platform manager, ...) are filed through HostRuntimeOptions::
// installHostServices once they exist; until then the runtime starts without them.

#include <iostream>
#include <string>

#include "command_line.h"
#include "host/host_runtime.h"
#include "rtl/version.h"
#include "self_check.h"

namespace {

void PrintPlugins(const host::PluginLoader& plugins) {
  for (const auto& status : plugins.Statuses()) {
    if (status.loaded) {
      std::cout << "m7host: loaded " << status.path << "\n";
    } else {
      std::cout << "m7host: not loaded " << status.file << ": " << status.error << "\n";
    }
  }
}

// Views, scripts and scenarios come with the plug-ins and the host services; until then these options
// are accepted and said to be unavailable.
void ReportUnavailable(const m7host::CommandLine& line) {
  const std::pair<const char*, const std::string*> options[] = {{"--scenario", &line.scenario},
                                                                {"--open", &line.openMenuCode},
                                                                {"--render", &line.renderPng},
                                                                {"--script", &line.script}};
  for (const auto& [name, value] : options) {
    if (!value->empty()) std::cout << "m7host: " << name << " " << *value << ": not available yet\n";
  }
}

int Run(const m7host::CommandLine& line) {
  host::HostRuntimeOptions options;
  options.appDir = line.appDir;
  host::HostRuntime runtime(options);
  std::cout << "m7host: runtime " << rtl::Version() << " loaded from " << runtime.AppDir() << "\n";
  PrintPlugins(runtime.Plugins());
  ReportUnavailable(line);
  if (!line.selfCheck) return 0;

  auto failures = m7host::RunSelfCheck(runtime);
  for (const auto& failure : failures) std::cout << "m7host: self-check failed: " << failure << "\n";
  if (failures.empty()) std::cout << "m7host: self-check passed\n";
  return failures.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto line = m7host::ParseCommandLine(argc, argv, error);
  if (!line) {
    std::cerr << "m7host: " << error << "\n" << m7host::kUsage;
    return 2;
  }
  try {
    return Run(*line);
  } catch (const std::exception& failure) {
    std::cerr << "m7host: " << failure.what() << "\n";
    return 1;
  }
}
