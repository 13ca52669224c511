#pragma once
// Test support: a private application folder with the host's settings loaded over it, and running
// command-line tools (openssl, sqlite3, sqlcipher, m7prep) to check the host's files independently.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "host/host_config.h"
#include "rtl/tests/test_files.h"

namespace host::testing {

inline std::string SettingsFile() { return std::string(M7_SOURCE_DIR) + "/resources/config/host.ini"; }

class HostFolder {
public:
  HostFolder() : config_(LoadHostConfig(SettingsFile(), folder_.Path())) {}

  HostConfig& Config() { return config_; }
  std::string Path(const std::string& relative) const { return folder_.Path() + "/" + relative; }

private:
  rtl::testing::TempFolder folder_;
  HostConfig config_;
};

struct CommandResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Runs a shell command line; the caller quotes its arguments.
inline CommandResult RunCommand(const std::string& commandLine) {
  CommandResult result;
  FILE* pipe = ::popen((commandLine + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer;
  size_t read = 0;
  while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), read);
  int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// 'text' quoted for the shell.
inline std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The command line that seals or opens a file of host/salted_cipher.h with the openssl command alone:
// action "seal" with arguments KEY PLAIN SEALED, or "open" with KEY SEALED; arguments quoted by the caller.
inline std::string OpensslSealedCommand(const std::string& action, const std::string& arguments) {
  return "sh " + ShellQuote(std::string(M7_SOURCE_DIR) + "/platform/host/tests/openssl_sealed.sh") + " " + action +
         " " + arguments;
}

}  // namespace host::testing
