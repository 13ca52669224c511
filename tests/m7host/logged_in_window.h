#pragma once
// m7host --window against the simulator on the main job's scenario, the start-up's login played by a
// script, up to the moment the main frame waits for the person.

#include <memory>
#include <string>

#include "gateway_app.h"
#include "rtl/tests/test_files.h"
#include "scenario_layers.h"
#include "window_host.h"

namespace m7test {

inline constexpr char kWindowLoginScript[] =
    "click chkWyzx\nclick btnOK\ntype edtPassword Demo1234\nclick btnLogin\ntype edtPassword 012345\n"
    "click btnNext\n";

class LoggedInWindowTest : public GatewayAppTest {
protected:
  // The host on the X display, logged in and working in the window; null once a step failed, the failure
  // recorded with the host's output.
  std::unique_ptr<HostProcess> StartLoggedIn(const std::string& display) {
    const std::string scenario = (kBin / "resources/scenarios/main_job.json").string();
    const std::string composed = folder_.File("main_job_composed.json");
    rtl::testing::WriteBytes(composed, m7scenario::ComposedScenarioText(scenario));
    gateway_ = std::make_unique<GatewayProgram>(scenario, folder_.File("gateway.ready"));
    if (gateway_->Url().empty()) {
      ADD_FAILURE() << "the simulator did not start";
      return nullptr;
    }
    PointAtAsRun(*gateway_, composed);
    const std::string script = folder_.File("login.txt");
    rtl::testing::WriteBytes(script, kWindowLoginScript);
    auto host = std::make_unique<HostProcess>(
        std::vector<std::string>{app_ + "/m7host", "--app-dir", app_, "--scenario", scenario, "--start-param",
                                 "nsrsbh=91440300MA5FXK7Q2B", "--bootstrap", "a=1", "--window", "--script", script},
        display);
    if (!host->AwaitOutput("m7host: working in the window", 180)) {
      ADD_FAILURE() << host->Output();
      return nullptr;
    }
    return host;
  }

private:
  std::unique_ptr<GatewayProgram> gateway_;
};

}  // namespace m7test
