#pragma once
// The gateway simulator program and an application folder pointed at it, as scripts/run sets them up:
// the simulator serves a scenario; the folder (the built one linked in, with its own regional file and
// plug-in settings) names the simulator's URL, its authority and the TLS method that sends posts through
// the child.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "rtl/json_parse.h"
#include "rtl/tests/await_file.h"
#include "rtl/tests/command_line.h"
#include "rtl/tests/test_files.h"

extern char** environ;

namespace m7test {

namespace fs = std::filesystem;

inline const fs::path kBin = M7_BIN_DIR;
// Polls and hints run on virtual time, for the host, the plug-ins and the simulator alike. Time moves when
// the test is idle: the test's thread waiting on the clock, every other thread blocked, no request being
// served or answered and no call to the child open (rtl::VirtualClock), so a round trip under load is
// never overtaken and a time-out costs no real time.

inline std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The lines of a text file, as the gateway's posts file names the paths it served.
inline std::vector<std::string> ReadLines(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline std::string ReadyValue(const std::string& text, const std::string& key) {
  std::smatch match;
  return std::regex_search(text, match, std::regex("(^|\n)" + key + "=([^\n]*)")) ? match[2].str() : "";
}

// A test's name made of the menu code it opens ("01-03-01-01" gives "View_01_03_01_01").
inline std::string ViewCodeTestName(std::string code) {
  for (char& c : code) c = c == '-' ? '_' : c;
  return "View_" + code;
}

// m7gateway serving a scenario until it is stopped or the object goes (SIGTERM, then waited for); given a
// posts file, the stopped gateway has written there the path of every post it served.
class GatewayProgram {
public:
  GatewayProgram(const std::string& scenario, const std::string& readyFile, const std::string& postsFile = "") {
    const std::string program = (kBin / "m7gateway").string();
    std::vector<const char*> argv = {program.c_str(), "--scenario", scenario.c_str(), "--ready", readyFile.c_str()};
    if (!postsFile.empty()) argv.insert(argv.end(), {"--posts", postsFile.c_str()});
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, program.c_str(), nullptr, nullptr, const_cast<char**>(argv.data()), environ) != 0) pid_ = 0;
    if (pid_ != 0) rtl::testing::AwaitFile(readyFile);
    const std::string ready = ReadText(readyFile);
    url_ = ReadyValue(ready, "url");
    ca_ = ReadyValue(ready, "ca");
  }
  ~GatewayProgram() { Stop(); }
  void Stop() {
    if (pid_ == 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
  }
  GatewayProgram(const GatewayProgram&) = delete;
  GatewayProgram& operator=(const GatewayProgram&) = delete;
  const std::string& Url() const { return url_; }
  const std::string& Ca() const { return ca_; }

private:
  pid_t pid_ = 0;
  std::string url_;
  std::string ca_;
};

// The built folder linked into app (not there yet), but for the files a run changes and the folders the
// host writes.
inline void LinkBuiltFolder(const fs::path& app) {
  fs::create_directories(app);
  for (const auto& entry : fs::directory_iterator(kBin)) {
    const std::string name = entry.path().filename().string();
    if (name == "AppModules" || name == "AppComs" || name == "carravel.ini" || name == "m7host" || name == "Log" ||
        name == "Temp" || name == "TEMP") {
      continue;
    }
    fs::create_symlink(entry.path(), app / name);
  }
  // A copy of the program, so that its own folder is this one.
  fs::copy_file(kBin / "m7host", app / "m7host");
  fs::copy(kBin / "AppModules", app / "AppModules", fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  // Company files, wage-check findings and temporary files that a run in the built folder left are no part
  // of an installation.
  fs::remove_all(app / "AppModules/MIREX/Data");
  fs::remove_all(app / "AppModules/MIREX/JfgzCheck");
  fs::remove_all(app / "AppModules/MIREX/TEMP");
  // The host's settings ("AppComs\User\M7.ini") are this run's: runs beside it write theirs.
  fs::copy(kBin / "AppComs", app / "AppComs", fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  // The regional library where the plug-ins look for it, as m7host links it for its run (a bare m7host
  // running in the built folder meanwhile has its link there, copied with the rest).
  fs::create_directories(app / "AppModules/MIREX/Common/Base");
  fs::remove(app / "AppModules/MIREX/Common/Base/libkelvane.so");
  fs::create_symlink(kBin / "libkelvane.so", app / "AppModules/MIREX/Common/Base/libkelvane.so");
}

// The plug-in's settings of the linked folder naming the gateway's authority.
inline void TrustGatewayAuthority(const std::string& app, const std::string& ca) {
  std::string settings = ReadText(kBin / "carravel.ini");
  settings = std::regex_replace(settings, std::regex("RootCertFile=[^\r\n]*"), "RootCertFile=" + ca);
  rtl::testing::WriteBytes(app + "/carravel.ini", settings);
  fs::permissions(app + "/carravel.ini", fs::perms::owner_read | fs::perms::owner_write);
}

// The application folder's regional options as scripts/run writes them: the installation's, overridden by
// the scenario's "regionalOptions" (scenario: the composed scenario's text), then the gateway's URL and the
// child's TLS method; the gateway's authority (the certificate file ca) trusted.
inline void PointAppAsRun(const std::string& app, const std::string& url, const std::string& ca,
                          const std::string& scenario) {
  const std::string path = app + "/AppModules/MIREX/AppComs/Difference/Differ.json";
  nlohmann::json differ = rtl::ParseJson(ReadText(path));
  nlohmann::json options = rtl::ParseJson(scenario).value("regionalOptions", nlohmann::json::object());
  options["base.host"] = url;
  options["SSLMethod"] = "smTLSv1";
  nlohmann::json differs = nlohmann::json::array();
  for (const nlohmann::json& item : differ["differs"]) {
    if (!options.contains(item.value("code", ""))) differs.push_back(item);
  }
  for (const auto& [code, value] : options.items()) {
    differs.push_back({{"code", code}, {"type", 0}, {"default", value}, {"areas", nlohmann::json::array()}});
  }
  differ["differs"] = differs;
  rtl::testing::WriteBytes(path, differ.dump());
  TrustGatewayAuthority(app, ca);
}

class GatewayAppTest : public ::testing::Test {
protected:
  GatewayAppTest() {
    const fs::path app = folder_.File("app");
    LinkBuiltFolder(app);
    app_ = app.string();
  }

  // The settings scripts/run writes: the gateway's URL and the child's TLS method, the gateway's authority.
  void PointAt(const GatewayProgram& gateway) { PointAt(gateway.Url(), gateway.Ca()); }
  // The same for a gateway at the URL whose authority's certificate is in the file ca.
  void PointAt(const std::string& url, const std::string& ca) {
    std::ofstream(app_ + "/AppModules/MIREX/AppComs/Difference/Differ.json")
        << R"({"differs": [{"code": "base.host", "type": 0, "default": ")" << url
        << R"(", "areas": []}, {"code": "SSLMethod", "type": 0, "default": "smTLSv1", "areas": []}]})";
    TrustGatewayAuthority(app_, ca);
  }

  // The regional options as scripts/run writes them, from the scenario file (PointAppAsRun).
  void PointAtAsRun(const GatewayProgram& gateway, const std::string& scenario) {
    PointAppAsRun(app_, gateway.Url(), gateway.Ca(), ReadText(scenario));
  }

  // The committed demo script of resources/scenarios, copied here with its pictures and the files it saves
  // written here; its path.
  std::string DemoScript(const std::string& name) {
    std::string script = ReadText(kBin / "resources/scenarios" / name);
    for (size_t at = script.find("render "); at != std::string::npos; at = script.find("render ", at + 1)) {
      script.insert(at + 7, folder_.Path() + "/");
    }
    // Files a dialog is answered with, unless they name an input of the project (a path of their own).
    for (const std::string verb : {"\nchoose ", "\nfile "}) {
      for (size_t at = script.find(verb); at != std::string::npos; at = script.find(verb, at + 1)) {
        const size_t name = at + verb.size();
        if (script.find('/', name) < script.find('\n', name)) continue;
        script.insert(name, folder_.Path() + "/");
      }
    }
    rtl::testing::WriteBytes(folder_.File(name), script);
    return folder_.File(name);
  }

  // m7host on the scenario opening the menu code's view and playing the demo script, when one is named.
  rtl::testing::CommandResult OpenDemo(const std::string& scenario, const std::string& code,
                                       const std::string& script) {
    std::string arguments = "--scenario " + rtl::testing::ShellQuote(scenario) + " --open " + code;
    if (!script.empty()) arguments += " --script " + rtl::testing::ShellQuote(DemoScript(script));
    return Host(arguments);
  }

  // Everything the runs wrote to the application's log folder.
  std::string Logs() const {
    std::string log;
    if (!fs::exists(app_ + "/Log")) return log;
    for (const auto& entry : fs::recursive_directory_iterator(app_ + "/Log")) {
      if (entry.is_regular_file()) log += ReadText(entry.path());
    }
    return log;
  }

  // m7host run in the folder with the given arguments.
  rtl::testing::CommandResult Host(const std::string& arguments) {
    return rtl::testing::RunCommand(rtl::testing::ShellQuote(app_ + "/m7host") + " --app-dir " +
                                    rtl::testing::ShellQuote(app_) + " " + arguments);
  }

  rtl::testing::TempFolder folder_;
  std::string app_;
};

}  // namespace m7test
