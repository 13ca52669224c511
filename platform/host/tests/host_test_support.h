#pragma once
// Test support: a private application folder with the host's settings loaded over it, and running
// command-line tools (openssl, sqlite3, sqlcipher, m7prep) to check the host's files independently.

#include <sys/wait.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>

#include "host/host_config.h"
#include "rtl/private_file_builder.h"
#include "rtl/tests/await_file.h"
#include "rtl/tests/child_process.h"
#include "rtl/tests/command_line.h"
#include "rtl/tests/test_files.h"

namespace host::testing {

// An empty company file, as a company's creation leaves it before its schema (an empty file is an
// empty database); a connection never makes one itself.
inline std::string CreateEmptyDatabase(const std::string& path) {
  rtl::PrivateFileBuilder(path).Publish();
  return path;
}

inline std::string SettingsFile() { return std::string(M7_SOURCE_DIR) + "/resources/config/host.ini"; }

class HostFolder {
public:
  // The configured company's file exists (empty), as it does after that company's first login.
  HostFolder() : config_(LoadHostConfig(SettingsFile(), folder_.Path())) {
    CreateEmptyDatabase(config_.DatabaseFile(config_.djxh));
  }

  HostConfig& Config() { return config_; }
  std::string Path(const std::string& relative) const { return folder_.Path() + "/" + relative; }

private:
  rtl::testing::TempFolder folder_;
  HostConfig config_;
};

using rtl::testing::CommandResult;
using rtl::testing::RunCommand;
using rtl::testing::ShellQuote;

// Whether an SQLite shell asked for a count could not read the file: it failed and printed no number. How
// it words the failure is its version's, so the words are not looked at.
inline bool ShellReadNothing(const CommandResult& result) {
  return result.exitCode != 0 && !std::regex_search(result.output, std::regex("(^|\n)[0-9]+\n"));
}

// The command line that seals or opens a file of host/salted_cipher.h with the openssl command alone:
// action "seal" with arguments KEY PLAIN SEALED, or "open" with KEY SEALED; arguments quoted by the caller.
inline std::string OpensslSealedCommand(const std::string& action, const std::string& arguments) {
  return "sh " + ShellQuote(std::string(M7_SOURCE_DIR) + "/platform/host/tests/openssl_sealed.sh") + " " + action +
         " " + arguments;
}

// Another process writing the company file: the sqlcipher shell takes the writer's exclusive lock (no
// one may read), executes sql, holds the lock and commits. It holds the lock for a second, or, when
// release names a file, until that file exists (at most a minute). Returns once the lock is held.
inline std::unique_ptr<rtl::testing::ChildProcess> WriteFromAnotherProcess(const std::string& file,
                                                                           const std::string& key,
                                                                           const std::string& sql,
                                                                           const std::string& release = "") {
  std::string ready = file + ".locked";
  std::string hold = release.empty() ? "sleep 1"
                                     : "for i in $(seq 6000); do [ -e " + ShellQuote(release) +
                                           " ] && break; sleep 0.01; done";
  std::string script = "printf '%s\\n' " + ShellQuote("PRAGMA key = '" + key + "';") + " 'BEGIN EXCLUSIVE;' " +
                       ShellQuote(sql) + " " + ShellQuote(".shell touch " + ShellQuote(ready)) + "; " + hold +
                       "; echo 'COMMIT;'";
  std::string command = "(" + script + ") | sqlcipher -batch " + ShellQuote(file) + " >/dev/null";
  auto writer = std::make_unique<rtl::testing::ChildProcess>([command] { return std::system(command.c_str()) == 0; });
  rtl::testing::AwaitFile(ready);
  std::filesystem::remove(ready);
  return writer;
}

}  // namespace host::testing
