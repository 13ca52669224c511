// The person at `scripts/run --window`: runs the command given (the program and its arguments) on an X
// server of its own, logs in by hand as the README says, waits for the main frame and closes it with the
// window manager's close, answering 是 (Enter) to the question; then prints the run's output and ends with
// its exit code. A step that does not come in time is said on the last line, and the run is ended.

#include <signal.h>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "vcl/display/tests/xvfb_server.h"
#include "window_host.h"

namespace {

constexpr int kLimit = 120;  // seconds for any step on a loaded machine
// The run builds first, and may wait for another build of the folder: the session starts after that.
constexpr int kBuildLimit = 1800;

// What the person did not get to, or empty when the main frame was closed as asked.
std::string WorkTheSession(m7test::HostProcess& run, const std::string& display) {
  if (!run.AwaitOutput("run: gateway simulator at ", kBuildLimit)) return "the run did not start its simulator";
  m7test::Person person(display);
  if (!person.Connected()) return "cannot connect to the X server " + display;
  if (!m7test::LogInByHand(person, kLimit)) return "the start-up's forms did not come for the login by hand";
  if (!run.AwaitOutput("m7host: working in the window", kLimit)) return "the main frame did not open";
  const Window frame = person.AwaitFrame(kLimit);
  if (frame == None) return "no main frame titled M7 on the screen";
  person.Close(frame);
  if (person.AwaitFocusedWindow(m7test::kLeaveTitle, kLimit) == None) return "closing the main frame asked nothing";
  person.Key(XK_Return);
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: window_person PROGRAM [ARGUMENTS...]\n";
    return 2;
  }
  std::optional<vcl::display::testing::XvfbServer> server;
  server.emplace();
  if (server->Name().empty()) {
    std::cout << "window_person: Xvfb did not start\n";
    return 1;
  }
  m7test::HostProcess run(std::vector<std::string>(argv + 1, argv + argc), server->Name());
  const std::string missed = WorkTheSession(run, server->Name());
  if (!missed.empty()) {
    // The run ends as after an interrupt, its host with the X server.
    if (run.Pid() > 0) kill(run.Pid(), SIGTERM);
    server.reset();
  }
  const int status = run.AwaitExit(kLimit);
  std::cout << run.Output() << std::flush;
  if (!missed.empty()) {
    std::cout << "window_person: " << missed << "\n";
    return 1;
  }
  return status;
}
