// The main job end to end against the wire alone, and the host program's start to the operator's login.
// 1. m7host plays the main job (resources/scenarios/main_job.txt, as scripts/run does) on its virtual
//    clock, so that the script's waits and the views' count-downs take no real time, against the gateway
//    simulator running in this process; every post goes through the host's child over TLS. Then the posts
//    the simulator served go again to the same simulator from libcurl alone, its tasks scripted from the
//    start again so that it answers them as in the run. The system's own cost is the run less the wire.
// 2. m7host from its start to the operator-login form on the screen (its picture taken), on the real
//    clock, each run in an application folder of its own.
// Every figure is a median of a few runs. What the runs write, personal data included, stays in a private
// temporary folder removed at the end.

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "demo_gateway.h"
#include "demo_script.h"
#include "ratio_target.h"
#include "rtl/tests/test_files.h"
#include "tests/m7host/gateway_app.h"
#include "timed_process.h"
#include "wire_posts.h"

namespace {

constexpr int kMainJobRuns = 3;
constexpr int kWireRuns = 5;
constexpr int kStartRuns = 5;
const std::string kScenarios = std::string(M7_BIN_DIR) + "/resources/scenarios";
const std::string kMainJobScript = kScenarios + "/main_job.txt";
// To the operator's login: the security notice acknowledged, the login form pictured when it shows.
constexpr char kToLoginScript[] = "click chkWyzx\nclick btnOK\nstep operator-login\n";
constexpr char kLoginShown[] = "m7host: step 1/1 operator-login: passed";

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// m7host in a folder of its own, which gets the pictures, with its application folder inside, set up as
// scripts/run sets up the built one (as the end-to-end tests do); it starts as the main job starts: the
// demo company the start parameter names, start-up's notice and logins.
ProcessRun RunHost(const std::filesystem::path& folder, const DemoGateway& gateway, const std::string& script,
                   bool virtualClock) {
  const std::string app = (folder / "app").string();
  m7test::LinkBuiltFolder(app);
  m7test::PointAppAsRun(app, gateway.Url(), gateway.CaFile(), gateway.ComposedScenario());
  std::vector<std::string> arguments = {"--app-dir",     app,         "--scenario", kScenarios + "/main_job.json",
                                        "--start-param", "nsrsbh=91440300MA5FXK7Q2B", "--bootstrap", "a=1",
                                        "--script",      script};
  if (virtualClock) arguments.push_back("--virtual-clock");
  return RunProcess(folder.string(), app + "/m7host", arguments);
}

// The script's number of steps, as m7host counts them for its step lines.
int StepsOf(const std::string& script) {
  const std::vector<m7host::ScriptStep> steps = m7host::LoadScript(script);
  const m7host::ScriptStep* marker = m7host::StepMarkerOf(steps, 0);
  return marker != nullptr ? marker->row : 0;
}

bool EveryStepPassed(const ProcessRun& run, int steps) {
  return run.exitCode == 0 && run.CountLines("m7host: step ") == steps && run.CountLines(": passed") == steps &&
         run.CountLines(": failed: ") == 0;
}

// The last lines of the run, as scripts/run shows a failed main job.
void ShowFailure(const char* what, const ProcessRun& run) {
  std::fprintf(stderr, "%s failed (exit code %d):\n%s", what, run.exitCode, run.LastLines(40).c_str());
}

// Wall and CPU seconds of repeated runs.
struct Times {
  std::vector<double> wall, cpu;
  void Add(double wallSeconds, double cpuSeconds) {
    wall.push_back(wallSeconds);
    cpu.push_back(cpuSeconds);
  }
  double Wall() const { return Median(wall); }
  double Cpu() const { return Median(cpu); }
};

// The main job played kMainJobRuns times, each in a folder of its own with the gateway's tasks scripted
// from the start; the posts of the first run go into posts. False when a run failed or posted otherwise.
bool PlayMainJob(const rtl::testing::TempFolder& folder, DemoGateway& gateway, Times& times,
                 std::vector<WirePost>& posts) {
  const int steps = StepsOf(kMainJobScript);
  for (int i = 0; i < kMainJobRuns; ++i) {
    gateway.ScriptFromStart();
    const size_t from = gateway.Posts().size();
    const ProcessRun run = RunHost(folder.Path() + "/main_job" + std::to_string(i), gateway, kMainJobScript, true);
    if (!EveryStepPassed(run, steps)) {
      ShowFailure("main job", run);
      return false;
    }
    std::vector<WirePost> posted = WirePostsOf(gateway, from);
    if (i == 0) posts = posted;
    if (posted.size() != posts.size()) {
      std::fprintf(stderr, "main job: a run posted %zu times, the first %zu\n", posted.size(), posts.size());
      return false;
    }
    times.Add(run.wallSeconds, run.cpuSeconds);
  }
  std::printf("main job on the virtual clock: %d steps passed, %zu posts through the child; wall %.2f s, CPU %.2f s "
              "(m7host with its child; median of %d)\n",
              steps, posts.size(), times.Wall(), times.Cpu(), kMainJobRuns);
  return true;
}

// The run's posts from libcurl alone, kWireRuns times, the gateway's tasks scripted from the start each time.
Times PostAlone(DemoGateway& gateway, const std::vector<WirePost>& posts) {
  Times times;
  int sameStatus = static_cast<int>(posts.size());
  for (int i = 0; i < kWireRuns; ++i) {
    gateway.ScriptFromStart();
    const WireTimes wire = PostWithCurl(gateway, posts);
    times.Add(wire.wallSeconds, wire.cpuSeconds);
    sameStatus = std::min(sameStatus, wire.sameStatus);
  }
  const auto sameLength = std::count_if(posts.begin(), posts.end(), [](const WirePost& post) { return post.sameLength; });
  std::printf("the same %zu posts by libcurl alone (%d answered with the run's status, %td bodies of the sent length): "
              "wall %.3f s, CPU %.3f s (median of %d)\n",
              posts.size(), sameStatus, sameLength, times.Wall(), times.Cpu(), kWireRuns);
  return times;
}

// The main job's runs and the same posts by libcurl alone; false when a run failed.
bool MeasureMainJob(const rtl::testing::TempFolder& folder, DemoGateway& gateway) {
  Times run;
  std::vector<WirePost> posts;
  if (!PlayMainJob(folder, gateway, run, posts)) return false;
  const Times wire = PostAlone(gateway, posts);
  std::printf("main job: the system's own cost (the run less the wire): wall %.2f s, CPU %.2f s\n",
              run.Wall() - wire.Wall(), run.Cpu() - wire.Cpu());
  ReportRatio("main job / libcurl alone", "wall time", run.Wall() / wire.Wall(), kNoTarget);
  ReportRatio("main job / libcurl alone", "CPU time", run.Cpu() / wire.Cpu(), kNoTarget);
  return true;
}

// m7host's start to the operator-login form; false when a run did not get there.
bool MeasureStart(const rtl::testing::TempFolder& folder, DemoGateway& gateway) {
  const std::string script = folder.File("to_login.txt");
  rtl::testing::WriteBytes(script, kToLoginScript);
  std::vector<double> seconds;
  for (int i = 0; i < kStartRuns; ++i) {
    gateway.ScriptFromStart();
    const ProcessRun run = RunHost(folder.Path() + "/start" + std::to_string(i), gateway, script, false);
    const double shown = run.SecondsTo(kLoginShown);
    if (shown < 0) {
      ShowFailure("start to the login form", run);
      return false;
    }
    seconds.push_back(shown);
  }
  std::printf("m7host start to the operator-login form: %.2f s (median of %d, %.2f to %.2f s)\n", Median(seconds),
              kStartRuns, *std::min_element(seconds.begin(), seconds.end()),
              *std::max_element(seconds.begin(), seconds.end()));
  return true;
}

}  // namespace

// Arguments scripts/bench gives every benchmark are not this program's: they are left alone.
int main() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  rtl::testing::TempFolder folder;
  DemoGateway gateway(kScenarios + "/main_job.json");
  const bool measured = MeasureMainJob(folder, gateway) && MeasureStart(folder, gateway);
  return measured ? RatioExitCode() : 1;
}
