#pragma once
// m7host on an X server of the test's own: the program with its output read as it comes, and the person at
// the server (another X client) who finds its windows by title, clicks, resizes and looks at them.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Before X11's headers, whose macros (KeyPress) clash with the controls' names.
#include "host/main_frame.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>

#include "rtl/tests/real_time.h"
#include "vcl/display/tests/xtest_keys.h"

extern char** environ;

namespace m7test {

// The title of the question the host asks before the window manager's close of the main frame ends the
// session.
inline constexpr char kLeaveTitle[] = "退出";
// The height of the host's wait hint, the only pop-up of that height: how a person tells it from a list.
inline constexpr int kWaitHintHeight = 60;

// The hang guard of a wait for the program or the display: ten times a step on a loaded machine.
inline constexpr int kStepSeconds = 60;

// m7host with its standard output and error read by the test, line by line as they come.
class HostProcess {
  using Clock = std::chrono::steady_clock;

public:
  HostProcess(const std::vector<std::string>& args, const std::string& display) {
    int out[2];
    if (pipe(out) != 0) return;
    fcntl(out[0], F_SETFD, FD_CLOEXEC);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    std::vector<std::string> environment = {"DISPLAY=" + display};
    for (char** variable = environ; *variable != nullptr; ++variable) {
      if (std::strncmp(*variable, "DISPLAY=", 8) != 0) environment.emplace_back(*variable);
    }
    std::vector<char*> envp;
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::vector<std::string> argv = args;
    std::vector<char*> argp;
    for (std::string& arg : argv) argp.push_back(arg.data());
    argp.push_back(nullptr);
    if (posix_spawn(&pid_, argp[0], &actions, nullptr, argp.data(), envp.data()) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    fd_ = out[0];
  }
  ~HostProcess() {
    if (pid_ != 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) close(fd_);
  }
  HostProcess(const HostProcess&) = delete;
  HostProcess& operator=(const HostProcess&) = delete;

  // Reads the output until it holds text; false when the program ends or seconds pass first.
  bool AwaitOutput(const std::string& text, int seconds) {
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    while (output_.find(text) == std::string::npos) {
      if (!ReadUntil(deadline)) return false;
    }
    return true;
  }
  // The exit code once the program has ended within the seconds; -1 when it has not.
  int AwaitExit(int seconds) {
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    while (ReadUntil(deadline)) {
    }
    if (Clock::now() >= deadline || pid_ == 0) return -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  const std::string& Output() const { return output_; }
  pid_t Pid() const { return pid_; }

private:
  // One read of what came; false at the end of the output or the deadline.
  bool ReadUntil(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd wait{fd_, POLLIN, 0};
    if (left <= 0 || poll(&wait, 1, static_cast<int>(left)) <= 0) return false;
    char buffer[4096];
    const ssize_t got = read(fd_, buffer, sizeof buffer);
    if (got <= 0) return false;
    output_.append(buffer, static_cast<size_t>(got));
    return true;
  }

  pid_t pid_ = 0;
  int fd_ = -1;
  std::string output_;
};

// The person at the X server: finds windows by title, clicks, looks at pictures.
class Person {
  using Clock = std::chrono::steady_clock;

public:
  explicit Person(const std::string& display) : x_(XOpenDisplay(display.c_str())) {}
  ~Person() {
    if (x_ != nullptr) XCloseDisplay(x_);
  }
  Person(const Person&) = delete;
  Person& operator=(const Person&) = delete;
  bool Connected() const { return x_ != nullptr; }

  // The mapped top-level window with that title; None when there is none.
  Window Find(const std::string& title) const {
    return FindMapped([&](Window window) { return Title(window) == title; });
  }

  void Click(Window window, int x, int y) {
    int rootX = 0;
    int rootY = 0;
    Window child = None;
    XTranslateCoordinates(x_, window, DefaultRootWindow(x_), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(x_, DefaultScreen(x_), rootX, rootY, CurrentTime);
    XTestFakeButtonEvent(x_, Button1, True, CurrentTime);
    XTestFakeButtonEvent(x_, Button1, False, CurrentTime);
    XFlush(x_);
    AwaitButtonUp();
  }

  // Waits for a mapped top-level window with that title, looking again as windows are mapped or retitled;
  // None when seconds pass first.
  Window AwaitWindow(const std::string& title, int seconds) {
    return AwaitMapped([&](Window window) { return Title(window) == title; }, seconds);
  }

  // The main frame's window: its title names the client, and the view in front after it.
  Window FindFrame() const { return FindMapped([&](Window window) { return IsFrameTitle(Title(window)); }); }
  Window AwaitFrame(int seconds) {
    return AwaitMapped([&](Window window) { return IsFrameTitle(Title(window)); }, seconds);
  }
  static bool IsFrameTitle(const std::string& title) {
    return title == host::kClientName || title.starts_with(std::string(host::kClientName) + " - ");
  }

  // Waits for a mapped top-level window with that title, none of those seen, to have the input focus: the
  // next of the boxes that come one after another under one title; None when seconds pass first.
  Window AwaitFocusedNewWindow(const std::string& title, const std::set<Window>& seen, int seconds) {
    const Window window =
        AwaitMapped([&](Window candidate) { return Title(candidate) == title && !seen.contains(candidate); }, seconds);
    return window != None && AwaitFocus(window, seconds) ? window : None;
  }

  // Waits until the place of the window shows a pop-up of the program's (a drop-down list, a menu: a window
  // the window manager leaves alone) above everything else; the pop-up, or None when seconds pass first. A
  // click sent before would reach the window below.
  Window AwaitPopupAt(Window window, int x, int y, int seconds) {
    int rootX = 0;
    int rootY = 0;
    Window child = None;
    XTranslateCoordinates(x_, window, DefaultRootWindow(x_), x, y, &rootX, &rootY, &child);
    XSelectInput(x_, DefaultRootWindow(x_), SubstructureNotifyMask);
    Window popup = None;
    AwaitEvents([&] {
      XWindowAttributes top{};
      popup = TopmostAt(rootX, rootY, top);
      if (popup != None && !top.override_redirect) popup = None;
      return popup != None;
    }, seconds);
    return popup;
  }

  // Whether the window (in a window manager's frame or not) lies above every other at its middle: what the
  // person sees there is it.
  bool OnTop(Window window) const {
    const auto [width, height] = Size(window);
    int rootX = 0;
    int rootY = 0;
    Window child = None;
    XTranslateCoordinates(x_, window, DefaultRootWindow(x_), width / 2, height / 2, &rootX, &rootY, &child);
    XWindowAttributes top{};
    const Window topmost = TopmostAt(rootX, rootY, top);
    return topmost != None && topmost == TopLevelOf(window);
  }

  // Waits until the program has given the window that size (a wizard's next page); false when seconds pass
  // first.
  bool AwaitSize(Window window, std::pair<int, int> size, int seconds) {
    XSelectInput(x_, window, StructureNotifyMask);
    return AwaitEvents([&] { return Size(window) == size; }, seconds);
  }

  // Another program's resize of the window (no window manager stands between them on the test's server).
  void Resize(Window window, unsigned width, unsigned height) {
    XResizeWindow(x_, window, width, height);
    XFlush(x_);
  }

  // Waits until the server has given the window that size since AwaitWindow found it; false when seconds
  // pass first.
  bool AwaitConfigured(Window window, std::pair<int, int> size, int seconds) {
    return AwaitEvents([&] { return configured_.contains({window, size}); }, seconds);
  }

  // The window's width and height.
  std::pair<int, int> Size(Window window) const {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(x_, window, &attributes)) return {0, 0};
    return {attributes.width, attributes.height};
  }

  // The pixel's colour as 0xRRGGBB.
  unsigned long Pixel(Window window, int x, int y) const {
    XImage* image = XGetImage(x_, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return 0;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
  }

  // The pixels of the window's area, row by row, as 0xRRGGBB; empty when the area is not on the screen.
  std::vector<unsigned long> Picture(Window window, int left, int top, int width, int height) const {
    std::vector<unsigned long> pixels;
    XImage* image = XGetImage(x_, window, left, top, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (image == nullptr) return pixels;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
    }
    XDestroyImage(image);
    return pixels;
  }

  // The colours of the window's area (every fourth pixel), at most limit of them.
  std::set<unsigned long> Colours(Window window, int left, int top, int width, int height, size_t limit) const {
    std::set<unsigned long> colours;
    XImage* image = XGetImage(x_, window, left, top, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (image == nullptr) return colours;
    for (int y = 0; y < height && colours.size() < limit; y += 4) {
      for (int x = 0; x < width && colours.size() < limit; x += 4) colours.insert(XGetPixel(image, x, y) & 0xFFFFFF);
    }
    XDestroyImage(image);
    return colours;
  }

  // A key pressed and released (XK_Return, XK_Escape), to the window with the input focus.
  void Key(KeySym key) { vcl::display::testing::PressKey(x_, key); }

  // The key pressed with a modifier held round it (XK_Control_L with XK_a).
  void Chord(KeySym modifier, KeySym key) { vcl::display::testing::PressKey(x_, key, {modifier}); }

  // Printable ASCII typed key by key, Shift held for the characters the key gives shifted.
  void Type(const std::string& text) { vcl::display::testing::TypeAscii(x_, text); }

  // Text typed key by key, each character by its Unicode keysym (Chinese as an input method commits it).
  void TypeUnicode(const std::u32string& text) {
    constexpr KeySym kUnicode = 0x01000000;
    for (char32_t c : text) Key(c < 0x80 ? static_cast<KeySym>(c) : kUnicode + c);
  }

  // Waits until the window has the input focus; false when seconds pass first.
  bool AwaitFocus(Window window, int seconds) {
    XSelectInput(x_, window, FocusChangeMask);
    return AwaitEvents([&] {
      Window focused = None;
      int revert = 0;
      XGetInputFocus(x_, &focused, &revert);
      return focused == window;
    }, seconds);
  }

  // Waits for a mapped top-level window with that title to have the input focus, so that keys go to it;
  // None when seconds pass first.
  Window AwaitFocusedWindow(const std::string& title, int seconds) {
    const Window window = AwaitWindow(title, seconds);
    return window != None && AwaitFocus(window, seconds) ? window : None;
  }

  // Gives the window the input focus, as a desktop's window manager does for a program's new window.
  void Focus(Window window) {
    XSetInputFocus(x_, window, RevertToParent, CurrentTime);
    XFlush(x_);
  }

  // Waits for a mapped top-level window whose _NET_WM_NAME is the title (a GTK program's UTF-8 title);
  // None when seconds pass first.
  Window AwaitNetTitled(const std::string& title, int seconds) {
    return AwaitMapped([&](Window window) { return NetTitle(window) == title; }, seconds);
  }

  // From now on hears the host's wait hints (pop-ups kWaitHintHeight high) come and go.
  void HearWaitHints() {
    XSelectInput(x_, DefaultRootWindow(x_), SubstructureNotifyMask);
    XSync(x_, False);
    TakeEvents();  // hints that came and went before are no part of what follows
    waitHints_.clear();
    waitHintsGone_ = 0;
  }
  // Waits until a wait hint heard has come and every one has gone; false when seconds pass first.
  bool AwaitWaitHintsGone(int seconds) {
    return AwaitEvents([&] { return waitHintsGone_ > 0 && waitHints_.empty(); }, seconds);
  }

  // Waits until no mapped top-level window has that title; false when seconds pass first.
  bool AwaitNoWindow(const std::string& title, int seconds) {
    XSelectInput(x_, DefaultRootWindow(x_), SubstructureNotifyMask);
    return AwaitEvents([&] { return Find(title) == None; }, seconds);
  }

  // The window's title as the window manager reads it first: _NET_WM_NAME, UTF-8.
  std::string NetTitle(Window window) const {
    const Atom property = XInternAtom(x_, "_NET_WM_NAME", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* value = nullptr;
    if (XGetWindowProperty(x_, window, property, 0, 1024, False, XInternAtom(x_, "UTF8_STRING", False), &type,
                           &format, &count, &after, &value) != Success || value == nullptr) {
      return {};
    }
    std::string title(reinterpret_cast<char*>(value), count);
    XFree(value);
    return title;
  }

  // Takes CLIPBOARD from whoever holds it, leaving it empty: what is pasted next is what a program copies
  // afterwards.
  void EmptyClipboard() {
    XSetSelectionOwner(x_, XInternAtom(x_, "CLIPBOARD", False), None, CurrentTime);
    XFlush(x_);
  }
  // Waits until another program pasting gets text from CLIPBOARD (UTF-8), asking again and again (the owner
  // takes it only once it has had the keys); the text, or empty when seconds pass first.
  std::string AwaitPasted(int seconds) {
    std::string text;
    constexpr int kPastePollMs = 10;
    rtl::testing::WaitUntilReal([&] { return !(text = Pasted(seconds)).empty(); }, seconds * 1000, kPastePollMs);
    return text;
  }

  // The window manager's close, as its close button sends it.
  void Close(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x_, window, False, NoEventMask, &event);
    XFlush(x_);
  }

private:
  // A window manager may hold the pointer at a press until it lets the press on to the program (openbox does
  // at every click on a window, and a loaded machine keeps it waiting): the person's next key or move waits
  // until the server has taken the release, as a finger is lifted before going on. Keys would overtake the
  // click, and a move would carry the release off the place of the press. The server tells no other client
  // when: looked at again and again.
  void AwaitButtonUp() {
    rtl::testing::WaitUntilReal([&] {
      Window root = None;
      Window child = None;
      int rootX = 0, rootY = 0, x = 0, y = 0;
      unsigned buttons = 0;
      XQueryPointer(x_, DefaultRootWindow(x_), &root, &child, &rootX, &rootY, &x, &y, &buttons);
      return (buttons & Button1Mask) == 0;
    }, kStepSeconds * 1000);
  }

  // What a paste gets from CLIPBOARD now, asked with a window of the person's, to which the owner's answer
  // comes; empty when there is no owner or no answer came within the seconds.
  std::string Pasted(int seconds) {
    const Window requestor = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, 1, 1, 0, 0, 0);
    const Atom property = XInternAtom(x_, "PASTED", False);
    XConvertSelection(x_, XInternAtom(x_, "CLIPBOARD", False), XInternAtom(x_, "UTF8_STRING", False), property,
                      requestor, CurrentTime);
    XFlush(x_);
    const bool answered = AwaitEvents([&] { return pasted_.contains(requestor); }, seconds);
    std::string text;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* value = nullptr;
    if (answered && pasted_[requestor] != None &&
        XGetWindowProperty(x_, requestor, property, 0, 1 << 16, True, AnyPropertyType, &type, &format, &count,
                           &after, &value) == Success && value != nullptr) {
      text.assign(reinterpret_cast<char*>(value), count);
      XFree(value);
    }
    pasted_.erase(requestor);
    XDestroyWindow(x_, requestor);
    XFlush(x_);
    return text;
  }

  // Takes the events heard until done holds; false when seconds pass first.
  bool AwaitEvents(const std::function<bool()>& done, int seconds) {
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    for (;;) {
      TakeEvents();
      if (done()) return true;
      if (XEventsQueued(x_, QueuedAlready) > 0) continue;  // done() read them on its way
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      pollfd wait{ConnectionNumber(x_), POLLIN, 0};
      if (left <= 0 || poll(&wait, 1, static_cast<int>(left)) <= 0) return false;
    }
  }

  // Takes the events heard, keeping the sizes given to windows, the wait hints that came and went and the
  // answers to the person's pastes (the property holding the text, None when there was none).
  void TakeEvents() {
    while (XPending(x_) > 0) {
      XEvent event;
      XNextEvent(x_, &event);
      if (event.type == ConfigureNotify) {
        configured_.insert({event.xconfigure.window, {event.xconfigure.width, event.xconfigure.height}});
      }
      if (event.type == CreateNotify && event.xcreatewindow.override_redirect &&
          event.xcreatewindow.height == kWaitHintHeight) {
        waitHints_.insert(event.xcreatewindow.window);
      }
      if (event.type == DestroyNotify && waitHints_.erase(event.xdestroywindow.window) > 0) ++waitHintsGone_;
      if (event.type == SelectionNotify) pasted_[event.xselection.requestor] = event.xselection.property;
    }
  }

  // The topmost mapped top-level window (a window manager's frame among them) at the place of the screen,
  // with its attributes; None when there is none. Windows that go meanwhile are passed by.
  Window TopmostAt(int rootX, int rootY, XWindowAttributes& attributes) const {
    XSync(x_, False);
    const XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = None;
    if (XQueryTree(x_, DefaultRootWindow(x_), &root, &parent, &children, &count)) {
      for (unsigned i = count; i-- > 0 && found == None;) {  // bottom to top: looked at from the top
        XWindowAttributes at{};
        if (!XGetWindowAttributes(x_, children[i], &at) || at.map_state != IsViewable) continue;
        if (rootX >= at.x && rootX < at.x + at.width && rootY >= at.y && rootY < at.y + at.height) {
          found = children[i];
          attributes = at;
        }
      }
    }
    if (children != nullptr) XFree(children);
    XSync(x_, False);
    XSetErrorHandler(previous);
    return found;
  }

  // The root's child that holds the window: the window manager's frame round it, or the window itself.
  Window TopLevelOf(Window window) const {
    for (;;) {
      Window root = None;
      Window parent = None;
      Window* children = nullptr;
      unsigned count = 0;
      if (!XQueryTree(x_, window, &root, &parent, &children, &count)) return None;
      if (children != nullptr) XFree(children);
      if (parent == root || parent == None) return window;
      window = parent;
    }
  }

  // Waits for a mapped top-level window that matches, looking again as windows are mapped; None when
  // seconds pass first. A window's new title (the frame's, naming the view in front) wakes the wait too.
  Window AwaitMapped(const std::function<bool(Window)>& matches, int seconds) {
    XSelectInput(x_, DefaultRootWindow(x_), SubstructureNotifyMask);
    Window found = None;
    AwaitEvents([&] {
      HearTitles();
      return (found = FindMapped(matches)) != None;
    }, seconds);
    return found;
  }

  // From now on hears the property changes (WM_NAME, _NET_WM_NAME) of the mapped top-level windows, those in
  // a window manager's frame among them, keeping what else is heard of each.
  void HearTitles() const {
    FindMapped([&](Window window) {
      XWindowAttributes attributes{};
      if (XGetWindowAttributes(x_, window, &attributes) && (attributes.your_event_mask & PropertyChangeMask) == 0) {
        XSelectInput(x_, window, attributes.your_event_mask | PropertyChangeMask);
      }
      return false;
    });
  }

  // The first mapped top-level window that matches; None when there is none. A window may go between the
  // listing and the look at it (a chooser's or the host's passing windows): its error is no failure.
  Window FindMapped(const std::function<bool(Window)>& matches) const {
    XSync(x_, False);
    const XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const Window found = FirstMapped(matches);
    XSync(x_, False);
    XSetErrorHandler(previous);
    return found;
  }

  // A window manager puts each program's window into a frame of its own: the windows inside a frame
  // are looked at too.
  Window FirstMapped(const std::function<bool(Window)>& matches, Window under = None, int depth = 0) const {
    constexpr int kFrameDepth = 2;
    Window root = DefaultRootWindow(x_);
    if (under == None) under = root;
    Window parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = None;
    if (!XQueryTree(x_, under, &root, &parent, &children, &count)) return None;
    for (unsigned i = 0; i < count && found == None; ++i) {
      XWindowAttributes attributes{};
      if (!XGetWindowAttributes(x_, children[i], &attributes) || attributes.map_state != IsViewable) continue;
      if (matches(children[i])) {
        found = children[i];
      } else if (depth < kFrameDepth) {
        found = FirstMapped(matches, children[i], depth + 1);
      }
    }
    if (children != nullptr) XFree(children);
    return found;
  }

  std::string Title(Window window) const {
    XTextProperty name{};
    if (!XGetWMName(x_, window, &name) || name.value == nullptr) return {};
    std::string title(reinterpret_cast<char*>(name.value), name.nitems);
    XFree(name.value);
    return title;
  }

  Display* x_;
  std::set<std::pair<Window, std::pair<int, int>>> configured_;
  std::set<Window> waitHints_;
  int waitHintsGone_ = 0;
  std::map<Window, Atom> pasted_;
};

// Start-up's login of the main job's company by hand, as the README tells a person: the security notice
// ticked (我已知晓 has the focus as it opens) and 确定, the operator's password Demo1234, the company's
// declaration password 012345; false when a form did not come within the seconds.
inline bool LogInByHand(Person& person, int seconds) {
  const Window notice = person.AwaitFocusedWindow("安全提示", seconds);
  if (notice == None) return false;
  person.Key(XK_space);
  person.Click(notice, 430, 375);  // 确定
  if (person.AwaitFocusedWindow("登录", seconds) == None) return false;
  person.Type("Demo1234");
  person.Key(XK_Return);
  // The company's login runs in the registration container, whose window is "注册".
  const Window identity = person.AwaitFocusedWindow("注册", seconds);
  if (identity == None) return false;
  person.Click(identity, 319, 245);  // 申报密码
  person.Type("012345");
  person.Key(XK_Return);
  return true;
}

}  // namespace m7test
