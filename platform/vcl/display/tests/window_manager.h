#pragma once
// A window manager (openbox) on a test's X server, for the tests that run both on a bare server and on a
// desktop: started when asked, ready once it has announced itself on the root window
// (_NET_SUPPORTING_WM_CHECK), stopped with the object, and with the thread that made it when the test
// program dies, as the server is.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "vcl/display/tests/test_programs.h"

namespace vcl::display::testing {

// Where a window test runs: on the bare server, or on a desktop with its window manager.
enum class Desktop { kBare, kOpenbox };

inline std::string DesktopName(Desktop desktop) { return desktop == Desktop::kBare ? "Bare" : "Openbox"; }
inline void PrintTo(Desktop desktop, std::ostream* out) { *out << DesktopName(desktop); }

class WindowManager {
public:
  static std::string Program() { return ProgramOnPath("openbox"); }
  static bool Installed() { return !Program().empty(); }

  // Ready() false when it did not announce itself within the hang guard.
  explicit WindowManager(const std::string& display) {
    Display* x = XOpenDisplay(display.c_str());
    if (x == nullptr) return;
    const Window root = DefaultRootWindow(x);
    XSelectInput(x, root, PropertyChangeMask);
    const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
    const Atom workArea = XInternAtom(x, "_NET_WORKAREA", False);
    // What an earlier manager on the server left is no sign of this one.
    XDeleteProperty(x, root, check);
    XDeleteProperty(x, root, workArea);
    XSync(x, False);
    pid_ = Start(display);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kHangGuardSeconds);
    while (pid_ > 0 && !(HasProperty(x, root, check) && HasProperty(x, root, workArea))) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                              std::chrono::steady_clock::now());
      pollfd wait{ConnectionNumber(x), POLLIN, 0};
      if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) <= 0) break;
      while (XPending(x) > 0) {
        XEvent event;
        XNextEvent(x, &event);
      }
    }
    ready_ = pid_ > 0 && HasProperty(x, root, check) && HasProperty(x, root, workArea);
    XCloseDisplay(x);
  }

  ~WindowManager() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  bool Ready() const { return ready_; }

private:
  static constexpr int kHangGuardSeconds = 30;

  static bool HasProperty(Display* x, Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool has = XGetWindowProperty(x, window, property, 0, 1, False, AnyPropertyType, &type, &format, &count,
                                        &after, &data) == Success &&
                     type != None;
    if (data != nullptr) XFree(data);
    return has;
  }

  // Forks and execs openbox on the display, its output quiet; its pid, or -1.
  static pid_t Start(const std::string& display) {
    const std::string program = Program();
    std::vector<std::string> args = {"openbox", "--sm-disable"};
    std::vector<char*> argv = ArgumentPointers(args);
    std::vector<std::string> environment = EnvironmentOnDisplay(display);
    std::vector<char*> envp = ArgumentPointers(environment);
    const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
      if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent) _exit(127);
      if (quiet >= 0 && (dup2(quiet, 1) < 0 || dup2(quiet, 2) < 0)) _exit(127);
      execve(program.c_str(), argv.data(), envp.data());
      _exit(127);
    }
    if (quiet >= 0) close(quiet);
    return pid;
  }

  pid_t pid_ = -1;
  bool ready_ = false;
};

}  // namespace vcl::display::testing
