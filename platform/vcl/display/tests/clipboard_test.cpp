// The fixture first: it includes Xlib in the way that keeps the UI library's names whole.
#include "vcl/display/tests/display_fixture.h"

#include <poll.h>

#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <thread>

#include "vcl/controls/edit.h"

namespace vcl::display::testing {
namespace {

// Another program that copied text: it owns CLIPBOARD on a connection and a thread of its own and
// answers requests for UTF8_STRING until it goes.
class OtherProgramsCopy {
public:
  OtherProgramsCopy(const std::string& displayName, std::string text) : text_(std::move(text)) {
    display_ = XOpenDisplay(displayName.c_str());
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display_, XInternAtom(display_, "CLIPBOARD", False), window_, CurrentTime);
    XSync(display_, False);
    thread_ = std::thread([this] { Serve(); });
  }
  ~OtherProgramsCopy() {
    stop_ = true;
    thread_.join();
    XCloseDisplay(display_);
  }

private:
  void Serve() {
    while (!stop_) {
      pollfd fd{ConnectionNumber(display_), POLLIN, 0};
      if (XPending(display_) == 0 && poll(&fd, 1, 20) <= 0) continue;
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type == SelectionRequest) Answer(event.xselectionrequest);
    }
  }

  void Answer(const XSelectionRequestEvent& request) {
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
  std::atomic<bool> stop_{false};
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

  // What a program that pastes gets from CLIPBOARD, asked through the person's connection.
  std::string PastedElsewhere() {
    Window requestor = XCreateSimpleWindow(person, DefaultRootWindow(person), 0, 0, 1, 1, 0, 0, 0);
    Atom property = XInternAtom(person, "PASTED", False);
    XConvertSelection(person, XInternAtom(person, "CLIPBOARD", False), XInternAtom(person, "UTF8_STRING", False),
                      property, requestor, CurrentTime);
    XFlush(person);
    XEvent notify;
    bool answered = PumpUntil([&] { return XCheckTypedWindowEvent(person, requestor, SelectionNotify, &notify); });
    std::string text;
    if (answered && notify.xselection.property != None) text = Property(requestor, property, true);
    XDestroyWindow(person, requestor);
    return text;
  }

  TForm* form = nullptr;
  TEdit* edit = nullptr;
};

TEST_F(ClipboardTest, TextCopiedInAnEditIsOfferedToOtherPrograms) {
  edit->SetText("单位编号 0012");
  Key(XK_a, {XK_Control_L});
  Key(XK_c, {XK_Control_L});
  Atom clipboard = XInternAtom(person, "CLIPBOARD", False);
  ASSERT_TRUE(PumpUntil([&] { return XGetSelectionOwner(person, clipboard) != None; }));
  EXPECT_EQ(PastedElsewhere(), "单位编号 0012");
}

TEST_F(ClipboardTest, TextCopiedInAnotherProgramIsPastedInAnEdit) {
  OtherProgramsCopy other(server->Name(), "粘贴的文字");
  Key(XK_v, {XK_Control_L});
  EXPECT_TRUE(PumpUntil([&] { return edit->Text() == "粘贴的文字"; })) << edit->Text();
}

}  // namespace
}  // namespace vcl::display::testing
