// The fixture first: it includes Xlib in the way that keeps the UI library's names whole.
#include "vcl/display/tests/display_fixture.h"

#include <X11/extensions/Xfixes.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <gtest/gtest.h>
#include <string>
#include <thread>

#include "vcl/controls/edit.h"

namespace vcl::display::testing {
namespace {

// Another program that copied text: it owns CLIPBOARD on a connection and a thread of its own and
// answers requests for UTF8_STRING until it goes (told through a pipe, as its connection's events wake it).
class OtherProgramsCopy {
public:
  // Everything Serve uses is set up before the thread starts, and from then on the display belongs
  // to that thread until the destructor joins it, so the two never use it at once.
  OtherProgramsCopy(const std::string& displayName, std::string text) : text_(std::move(text)) {
    display_ = XOpenDisplay(displayName.c_str());
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display_, XInternAtom(display_, "CLIPBOARD", False), window_, CurrentTime);
    // Waits until the server has handled the claim; keys sent on another connection could
    // otherwise overtake it.
    XSync(display_, False);
    if (pipe2(stop_, O_CLOEXEC) != 0) ADD_FAILURE() << "no pipe";
    thread_ = std::thread([this] { Serve(); });
  }
  // The byte wakes Serve's poll; only after the join may the pipe and the display that Serve uses
  // be closed.
  ~OtherProgramsCopy() {
    const char quit = 'q';
    while (write(stop_[1], &quit, 1) < 0 && errno == EINTR) {
    }
    thread_.join();
    close(stop_[0]);
    close(stop_[1]);
    XCloseDisplay(display_);
  }

private:
  void Serve() {
    for (;;) {
      // Emptied before polling: events already in Xlib's queue would not wake the poll.
      while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == SelectionRequest) Answer(event.xselectionrequest);
      }
      pollfd fds[2] = {{ConnectionNumber(display_), POLLIN, 0}, {stop_[0], POLLIN, 0}};
      if (poll(fds, 2, -1) < 0 && errno != EINTR) return;
      // The byte is left unread, as its arrival alone ends the thread.
      if (fds[1].revents != 0) return;
    }
  }

  void Answer(const XSelectionRequestEvent& request) {
    // The text goes out under the type asked for; TakeTransferred accepts it because Fetch asks
    // for UTF8_STRING.
    XChangeProperty(display_, request.requestor, request.property, request.target, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text_.data()), static_cast<int>(text_.size()));
    XEvent notify{};
    notify.xselection.type = SelectionNotify;
    notify.xselection.requestor = request.requestor;
    notify.xselection.selection = request.selection;
    notify.xselection.target = request.target;
    notify.xselection.property = request.property;
    notify.xselection.time = request.time;
    XSendEvent(display_, request.requestor, False, NoEventMask, &notify);
    XFlush(display_);
  }

  std::string text_;
  Display* display_ = nullptr;
  Window window_ = None;
  int stop_[2] = {-1, -1};
  std::thread thread_;
};

class ClipboardTest : public DisplayFixture {
protected:
  void Arrange() override {
    form = &MakeForm(60, 60, 300, 120, "剪贴板");
    edit = Place<TEdit>(*form, 20, 20, 240, 24);
    edit->SetTabStop(true);
    ShowAndAwait(*form);
  }

  TForm* form = nullptr;
  TEdit* edit = nullptr;
};

TEST_F(ClipboardTest, TextCopiedInAnEditIsOfferedToOtherPrograms) {
  edit->SetText("单位编号 0012");
  Atom clipboard = XInternAtom(person, "CLIPBOARD", False);
  // The server tells of the selection's new owner.
  XFixesSelectSelectionInput(listener, DefaultRootWindow(listener), clipboard, XFixesSetSelectionOwnerNotifyMask);
  Key(XK_a, {XK_Control_L});
  Key(XK_c, {XK_Control_L});
  ASSERT_TRUE(PumpUntil([&] { return XGetSelectionOwner(person, clipboard) != None; }));
  // PastedElsewhere keeps the message loop running while it waits, so the bridge can answer on
  // this same thread. In UTF-8 the text is 4 x 3 + 5 = 17 bytes.
  EXPECT_EQ(PastedElsewhere(), "单位编号 0012");
}

TEST_F(ClipboardTest, TextCopiedInAnotherProgramIsPastedInAnEdit) {
  // Serves from its own thread because Fetch blocks this one for up to 500 ms. The form gained the
  // focus in Arrange, before this owner existed, so the paste key has to bring the text.
  OtherProgramsCopy other(server->Name(), "粘贴的文字");
  Key(XK_v, {XK_Control_L});
  EXPECT_TRUE(PumpUntil([&] { return edit->Text() == "粘贴的文字"; })) << edit->Text();
}

}  // namespace
}  // namespace vcl::display::testing
