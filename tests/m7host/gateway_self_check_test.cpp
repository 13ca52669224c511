// The host program's self-check against the gateway simulator program, as scripts/run starts them: the
// simulator serves a scenario; an application folder of its own (the built one linked in, with its own
// regional file and plug-in settings) names the simulator's URL, its authority and the TLS method that
// sends posts through the child; the self-check then gets task "0232" answered, or fails without it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

#include "rtl/tests/command_line.h"
#include "rtl/tests/test_files.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

const fs::path kBin = M7_BIN_DIR;
constexpr char kDemoText[] = "该单位尚未在本地区办理社会保险登记，请先办理登记后再申报。";

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string ReadyValue(const std::string& text, const std::string& key) {
  std::smatch match;
  return std::regex_search(text, match, std::regex("(^|\n)" + key + "=([^\n]*)")) ? match[2].str() : "";
}

// m7gateway serving a scenario until the object goes (SIGTERM, then waited for).
class GatewayProgram {
public:
  GatewayProgram(const std::string& scenario, const std::string& readyFile) {
    const std::string program = (kBin / "m7gateway").string();
    const char* argv[] = {program.c_str(), "--scenario", scenario.c_str(), "--ready", readyFile.c_str(), nullptr};
    if (posix_spawn(&pid_, program.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = 0;
    for (int wait = 0; pid_ != 0 && wait < 600 && !fs::exists(readyFile); ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const std::string ready = ReadText(readyFile);
    url_ = ReadyValue(ready, "url");
    ca_ = ReadyValue(ready, "ca");
  }
  ~GatewayProgram() {
    if (pid_ == 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  const std::string& Url() const { return url_; }
  const std::string& Ca() const { return ca_; }

private:
  pid_t pid_ = 0;
  std::string url_;
  std::string ca_;
};

class GatewaySelfCheckTest : public ::testing::Test {
protected:
  // The built folder linked in, but for the files the run changes and the folders the host writes.
  GatewaySelfCheckTest() {
    const fs::path app = folder_.File("app");
    fs::create_directories(app);
    for (const auto& entry : fs::directory_iterator(kBin)) {
      const std::string name = entry.path().filename().string();
      if (name == "AppModules" || name == "carravel.ini" || name == "m7host" || name == "Log" || name == "Temp" ||
          name == "TEMP") {
        continue;
      }
      fs::create_symlink(entry.path(), app / name);
    }
    // A copy of the program, so that its own folder is this one.
    fs::copy_file(kBin / "m7host", app / "m7host");
    fs::copy(kBin / "AppModules", app / "AppModules", fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    // The regional library where the plug-ins look for it, as scripts/run links it.
    fs::create_directories(app / "AppModules/MIREX/Common/Base");
    fs::create_symlink(kBin / "libkelvane.so", app / "AppModules/MIREX/Common/Base/libkelvane.so");
    app_ = app.string();
  }

  // The settings scripts/run writes: the gateway's URL and the child's TLS method, the gateway's authority.
  void PointAt(const GatewayProgram& gateway) {
    std::ofstream(app_ + "/AppModules/MIREX/AppComs/Difference/Differ.json")
        << R"({"differs": [{"code": "base.host", "type": 0, "default": ")" << gateway.Url()
        << R"(", "areas": []}, {"code": "SSLMethod", "type": 0, "default": "smTLSv1", "areas": []}]})";
    std::string settings = ReadText(kBin / "carravel.ini");
    settings = std::regex_replace(settings, std::regex("RootCertFile=[^\r\n]*"), "RootCertFile=" + gateway.Ca());
    rtl::testing::WriteBytes(app_ + "/carravel.ini", settings);
    fs::permissions(app_ + "/carravel.ini", fs::perms::owner_read | fs::perms::owner_write);
  }

  rtl::testing::CommandResult SelfCheck() {
    return rtl::testing::RunCommand(rtl::testing::ShellQuote(app_ + "/m7host") + " --app-dir " +
                                    rtl::testing::ShellQuote(app_) + " --self-check");
  }

  rtl::testing::TempFolder folder_;
  std::string app_;
};

TEST_F(GatewaySelfCheckTest, Task0232IsAnsweredThroughTheChildWithTheScriptedText) {
  GatewayProgram gateway((kBin / "resources/scenarios/demo.json").string(), folder_.File("gateway.ready"));
  ASSERT_FALSE(gateway.Url().empty());
  PointAt(gateway);
  const rtl::testing::CommandResult run = SelfCheck();
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("m7host: task 0232 answered through the child by " + gateway.Url() + ": " +
                                    kDemoText));
  EXPECT_THAT(run.output, HasSubstr("m7host: self-check passed"));
}

TEST_F(GatewaySelfCheckTest, TheSelfCheckFailsWhenTheGatewayGivesNoText) {
  rtl::testing::WriteBytes(folder_.File("silent.json"),
                           R"({"gateway": {"tasks": {"dkdj/xtgl/cwxxzh": [{"answer": {"type": "SUCCESS"}}]}}})");
  GatewayProgram gateway(folder_.File("silent.json"), folder_.File("gateway.ready"));
  ASSERT_FALSE(gateway.Url().empty());
  PointAt(gateway);
  const rtl::testing::CommandResult run = SelfCheck();
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_THAT(run.output, HasSubstr("m7host: self-check failed: task 0232 (through the child) brought no text "
                                    "from the gateway at " + gateway.Url()));
}

}  // namespace
