/*
 * Fills an Options with defaults, then lets each flag's value overwrite the field that a table of
 * pointers gives for it, so a repeated flag keeps its last value.
 */
#include "command_line.h"

#include <map>

namespace m7gateway {

std::optional<Options> ParseCommandLine(int argc, char** argv, const std::string& appFolder, std::string& error) {
  Options options;
  options.settingsFile = appFolder + "/carravel.ini";
  options.hostSettingsFile = appFolder + "/resources/config/host.ini";
  const std::map<std::string, std::string*> values{{"--ready", &options.readyFile},
                                                   {"--scenario", &options.scenarioFile},
                                                   {"--settings", &options.settingsFile},
                                                   {"--host-settings", &options.hostSettingsFile},
                                                   {"--posts", &options.postsFile}};
  for (int i = 1; i < argc; ++i) {
    auto found = values.find(argv[i]);
    // A flag in last place has no value to take: with "--ready" alone, argc is 2 and i is 1, so i
    // + 1 equals argc and the run is refused.
    if (found == values.end() || i + 1 == argc) {
      error = std::string("unknown or incomplete argument: ") + argv[i];
      return std::nullopt;
    }
    *found->second = argv[++i];
  }
  if (options.readyFile.empty()) {
    error = "--ready FILE is required";
    return std::nullopt;
  }
  return options;
}

}  // namespace m7gateway
