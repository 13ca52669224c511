#pragma once
// The host as m7host starts it, inside the test program: the plug-ins loaded by the host's loader from a
// linked application folder, the host scenario's company, stored companies, operator and settings
// applied, and the gateway simulator serving the gateway scenario in this process on a free port, so that
// a test reads every post back decoded. The communication object is switched to the host's area, as
// m7host does before it opens a view; posts go from the plug-in's own HTTP engine, TLS verified against
// the simulator's authority. While the host lives, time is virtual and the current folder is the
// application folder (the plug-ins look for the regional library there when the program's own folder,
// the build's, lacks it). One host a test program, made and destroyed on the main thread.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "client_scenario.h"
#include "common/service_accessors.h"
#include "gateway/gateway_protocol.h"
#include "gateway/gateway_scenario.h"
#include "gateway/gateway_server.h"
#include "gateway_app.h"
#include "gateway_keys.h"
#include "host/host_application.h"
#include "host/plugin_protocol.h"
#include "rtl/json_parse.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "scenario.h"
#include "scenario_layers.h"
#include "transport_area.h"

namespace m7test {

struct InProcessHostOptions {
  std::string hostScenario;     // the m7host scenario file
  std::string gatewayScenario;  // the simulator's scenario file
  std::vector<std::string> plugins;
  // Regional options beside "base.host" in the module's Differ.json: code and value for every area.
  std::vector<std::pair<std::string, std::string>> differs;
};

class InProcessHost {
public:
  explicit InProcessHost(const InProcessHostOptions& options)
      : hostScenario_(m7host::LoadScenario(options.hostScenario)),
        gatewayScenario_(m7scenario::ComposedScenarioText(options.gatewayScenario)) {
    const fs::path app = folder_.File("app");
    LinkBuiltFolder(app);
    app_ = app.string();
    const auto keys = m7gateway::ReadGatewayKeys((kBin / "carravel.ini").string(),
                                                 (kBin / "resources/config/host.ini").string());
    for (const auto& application : keys) {
      protocol_.AddApplication(application.appId, application.secret, application.aesKeyText);
    }
    RestartScenario();
    server_.Start();
    // The suites keep this host to the end of the program, so the server's own folder goes then.
    rtl::testing::RemoveWhenProgramEnds(fs::path(server_.CaFile()).parent_path().string());
    WriteDiffer(options.differs);
    TrustGatewayAuthority(app_, server_.CaFile());

    previousFolder_ = fs::current_path();
    fs::current_path(app_);
    host::HostApplicationOptions hostOptions;
    hostOptions.appDir = app_;
    hostOptions.plugins = options.plugins;
    hostOptions.adjustConfig = [this](host::HostConfig& config) { hostScenario_.ApplyCompany(config); };
    application_ = std::make_unique<host::HostApplication>(hostOptions);
    for (const auto& setting : hostScenario_.settings) WriteSetting(setting.section, setting.key, setting.value);
    m7host::SeedClientDatabase(*application_, rtl::ParseJson(hostScenario_.text));
    switched_ = m7host::SwitchTransportArea(*application_);
  }
  ~InProcessHost() {
    application_.reset();
    server_.Stop();  // waits for the client's kept-alive connections
    fs::current_path(previousFolder_);
  }
  InProcessHost(const InProcessHost&) = delete;
  InProcessHost& operator=(const InProcessHost&) = delete;

  host::HostApplication& Application() { return *application_; }
  gateway::GatewayProtocol& Gateway() { return protocol_; }
  // A value in the settings file of the running application.
  void WriteSetting(const std::string& section, const std::string& key, const std::string& value) {
    host::HostServices& services = application_->Services();
    std::string appCode, settingsFile;
    services.platform->GetAppCode(appCode);
    services.platform->GetSettingsFile(appCode, settingsFile);
    services.baseFuncs->WriteSetting(settingsFile, section, key, value);
  }
  // Whether the communication object took the host's area.
  bool Switched() const { return switched_; }
  // What the loader says of each plug-in.
  std::string PluginStatuses() {
    std::string text;
    for (const auto& status : application_->Runtime().Plugins().Statuses()) {
      text += (status.loaded ? "loaded " + status.path : "not loaded " + status.file + ": " + status.error) + "\n";
    }
    return text;
  }
  // The gateway scenario's steps again from their first.
  void RestartScenario() { gateway::LoadGatewayScenario(gatewayScenario_, protocol_); }
  // The paths of the posts the simulator has received from the n-th on.
  std::vector<std::string> PostedPaths(size_t from = 0) const {
    std::vector<std::string> paths;
    const std::vector<gateway::ReceivedPost> posts = protocol_.Posts();
    for (size_t i = from; i < posts.size(); ++i) paths.push_back(posts[i].path);
    return paths;
  }
  // This test's posts to the task URL from the n-th post on, bodies decoded.
  std::vector<gateway::ReceivedPost> PostsTo(const std::string& url, size_t from = 0) const {
    std::vector<gateway::ReceivedPost> found;
    const std::vector<gateway::ReceivedPost> posts = protocol_.Posts();
    for (size_t i = from; i < posts.size(); ++i) {
      if (posts[i].path == gateway::RoutePath(url)) found.push_back(posts[i]);
    }
    return found;
  }
  // Every line of the child's pipe logs ("Temp/Selvenk_[date].log" under the plug-in's folder).
  std::string PipeLogText() const {
    std::string text;
    const fs::path temp = fs::path(app_) / "Temp";
    if (!fs::exists(temp)) return text;
    for (const auto& entry : fs::directory_iterator(temp)) {
      if (entry.is_regular_file() && entry.path().filename().string().rfind("Selvenk_", 0) == 0) {
        text += ReadText(entry.path());
      }
    }
    return text;
  }
  // Every line the host's log folder holds.
  std::string LogText() const {
    std::string text;
    const fs::path logs = fs::path(app_) / "Log";
    if (!fs::exists(logs)) return text;
    for (const auto& entry : fs::recursive_directory_iterator(logs)) {
      if (entry.is_regular_file()) text += ReadText(entry.path());
    }
    return text;
  }

private:
  rtl::VirtualClock clock_;
  rtl::ScopedClock scopedClock_{clock_};
  rtl::VirtualClock::Participant mainThread_{clock_};

  // The gateway scenario's "areaGateways" ({"33": "area33/"}) give those areas the simulator under a path of
  // their own, as scripts/run does.
  void WriteDiffer(const std::vector<std::pair<std::string, std::string>>& differs) const {
    nlohmann::json entries = nlohmann::json::array();
    nlohmann::json hosts = nlohmann::json::array();
    const nlohmann::json areaGateways =
        rtl::ParseJson(gatewayScenario_).value("areaGateways", nlohmann::json::object());
    for (const auto& [area, path] : areaGateways.items()) {
      hosts.push_back({{"area", area}, {"value", server_.Url("/" + path.get<std::string>())}});
    }
    entries.push_back({{"code", "base.host"}, {"type", 0}, {"default", server_.Url("/")}, {"areas", hosts}});
    for (const auto& [code, value] : differs) {
      entries.push_back({{"code", code}, {"type", 0}, {"default", value}, {"areas", nlohmann::json::array()}});
    }
    rtl::testing::WriteBytes(app_ + "/AppModules/MIREX/AppComs/Difference/Differ.json",
                             nlohmann::json{{"differs", entries}}.dump());
  }

  rtl::testing::TempFolder folder_;
  std::string app_;
  fs::path previousFolder_;
  m7host::Scenario hostScenario_;
  std::string gatewayScenario_;
  gateway::GatewayServer server_;
  gateway::GatewayProtocol protocol_{server_.Routes()};
  std::unique_ptr<host::HostApplication> application_;
  bool switched_ = false;
};

// A suite sharing one host, started by the suite's SetUpTestSuite and gone after its last test (with the
// services this program's accessors hold).
class InProcessHostSuite : public ::testing::Test {
protected:
  static void StartHost(const InProcessHostOptions& options) { host_ = new InProcessHost(options); }
  static void TearDownTestSuite() {
    common::ReleaseServiceAccessors();
    delete host_;
    host_ = nullptr;
  }

  // Calls the start-up export with the parameter text; what it wrote back, or "(no export)".
  static std::string CallBootstrap(const std::string& parameters) {
    auto bootstrap = reinterpret_cast<host::BootstrapProc>(
        host_->Application().Runtime().Plugins().FindExport(host::kBootstrapProcExport));
    if (bootstrap == nullptr) return "(no export)";
    std::vector<char> buffer(300, '\0');
    parameters.copy(buffer.data(), std::min(parameters.size(), buffer.size() - 1));
    char* args[] = {buffer.data()};
    bootstrap(0, 1, args);
    return buffer.data();
  }
  // The texts of every message box the host's UI service was asked for.
  static std::vector<std::string> ShownTexts() {
    std::vector<std::string> texts;
    for (const host::MessageRecord& record : host_->Application().Services().ui->Journal()) texts.push_back(record.text);
    return texts;
  }

  static inline InProcessHost* host_ = nullptr;
};

// A suite whose host stays to the end of the program: the base views compiled into the program keep their
// service accessors, and so the host's objects, until then, as a plug-in keeps them until it unloads. Only
// the accessors are let go after the suite; its host's folders go when the program ends.
class LastingHostSuite : public InProcessHostSuite {
protected:
  static void TearDownTestSuite() { common::ReleaseServiceAccessors(); }
};

}  // namespace m7test
