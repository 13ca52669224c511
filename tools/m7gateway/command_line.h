#pragma once
// m7gateway --ready FILE [--scenario FILE] [--settings carravel.ini] [--host-settings host.ini] [--posts FILE]
// The settings default to those of the application folder the program lies in.

#include <optional>
#include <string>

namespace m7gateway {

struct Options {
  std::string readyFile;
  std::string scenarioFile;  // none: every task URL is unscripted (404)
  std::string settingsFile;
  std::string hostSettingsFile;
  std::string postsFile;  // written at the stop: the path of every post served, one a line, in order
};

// nullopt with error set for arguments that do not make a run.
std::optional<Options> ParseCommandLine(int argc, char** argv, const std::string& appFolder, std::string& error);

}  // namespace m7gateway
