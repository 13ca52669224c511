// The fixture first: it includes Xlib in the way that keeps the UI library's names whole.
#include "vcl/display/tests/display_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rtl/tests/test_files.h"
#include "vcl/controls/edit.h"
#include "vcl/controls/open_dialog.h"
#include "vcl/display/file_chooser.h"
#include "vcl/display/transient_child_windows.h"
#include "vcl/kernel/screen.h"
#include "win/process.h"

namespace vcl::display::testing {
namespace {

template <class Dialog>
std::unique_ptr<Dialog, Freer> NewDialog(const std::string& title, const std::string& filter) {
  std::unique_ptr<Dialog, Freer> dialog(vcl::Create<Dialog>(nullptr));
  dialog->SetTitle(title);
  dialog->SetFilter(filter);
  return dialog;
}

TEST(FileChooserArguments, TheDialogsPropertiesBecomeZenitysArguments) {
  struct Case {
    const char* what;
    std::unique_ptr<TOpenDialog, Freer> dialog;
    XId owner;
    std::vector<std::string> expected;
  };
  std::vector<Case> cases;

  auto save = NewDialog<TSaveDialog>("导出缴费记录", "Excel文件(*.xls)|*.xls");
  save->SetFileName("缴费记录.xls");
  save->SetInitialDir("/tmp/导出");
  save->SetOptions({ofOverwritePrompt});
  cases.push_back({"save with title, overwrite prompt and owner", std::move(save), 0x1200007,
                   {"--file-selection", "--title=导出缴费记录", "--save", "--confirm-overwrite",
                    "--filename=/tmp/导出/缴费记录.xls", "--file-filter=Excel文件(*.xls) | *.xls", "--modal",
                    "--attach=18874375"}});

  auto pdf = NewDialog<TSaveDialog>("", "*.pdf|*.pdf");
  pdf->SetFileName("完税证明（344036241100000101）");
  pdf->SetDefaultExt("pdf");
  pdf->SetInitialDir("/srv/证明/");
  cases.push_back({"save without title: the system's title, the default extension added", std::move(pdf), 0,
                   {"--file-selection", "--title=另存为", "--save",
                    "--filename=/srv/证明/完税证明（344036241100000101）.pdf", "--file-filter=*.pdf | *.pdf", "--modal"}});

  auto several = NewDialog<TOpenDialog>("", "Excel文件(*.xlsx)|*.xlsx;*.xls|所有文件|*.*");
  several->SetInitialDir("/home/会计");
  several->SetOptions({ofAllowMultiSelect, ofFileMustExist});
  cases.push_back({"open several from a folder; every file is * here", std::move(several), 0,
                   {"--file-selection", "--title=打开", "--multiple", "--separator=\n", "--filename=/home/会计/",
                    "--file-filter=Excel文件(*.xlsx) | *.xlsx *.xls", "--file-filter=所有文件 | *", "--modal"}});

  auto named = NewDialog<TOpenDialog>("选择申请表", "关联登记申请表|*.docx;||*.doc");
  named->SetFileName("/data/申请表.docx");
  named->SetInitialDir("/other");
  cases.push_back({"a full name wins over the folder; empty masks and descriptions", std::move(named), 0,
                   {"--file-selection", "--title=选择申请表", "--filename=/data/申请表.docx",
                    "--file-filter=关联登记申请表 | *.docx", "--file-filter=*.doc | *.doc", "--modal"}});

  auto relative = NewDialog<TSaveDialog>("", "*.xlsx|*.xlsx");
  relative->SetFileName("职工参保信息表.xlsx");
  const std::string current = std::filesystem::current_path().string();
  cases.push_back({"a bare name in the current folder", std::move(relative), 0,
                   {"--file-selection", "--title=另存为", "--save", "--filename=" + current + "/职工参保信息表.xlsx",
                    "--file-filter=*.xlsx | *.xlsx", "--modal"}});

  auto folder = NewDialog<TFolderDialog>("请选择安装目录", "");
  folder->SetInitialDir("/opt/安装");
  cases.push_back({"a folder", std::move(folder), 0,
                   {"--file-selection", "--title=请选择安装目录", "--directory", "--filename=/opt/安装/", "--modal"}});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FileChooserArguments(*c.dialog, c.owner), c.expected);
  }
}

TEST(FileChooserArguments, ChosenPathsAreOneALine) {
  EXPECT_EQ(ChosenPaths("/tmp/缴费记录.xls\n"), std::vector<std::string>{"/tmp/缴费记录.xls"});
  EXPECT_EQ(ChosenPaths("/a b/1.xls\n/a b/2.xls\n"), (std::vector<std::string>{"/a b/1.xls", "/a b/2.xls"}));
  EXPECT_TRUE(ChosenPaths("").empty());
}

TEST(FileChooserArguments, TheChooserRunsOnTheClientsDisplayInChinese) {
  const std::vector<std::string> own = {"PATH=/usr/bin",   "DISPLAY=:0",      "LC_ALL=en_US.UTF-8", "LANGUAGE=en",
                                        "LANG=en_US.UTF-8", "NO_AT_BRIDGE=0", "OLD_DISPLAY=:3"};
  EXPECT_EQ(ChooserEnvironment(own, ":7", "zh_CN.UTF-8"),
            (std::vector<std::string>{"PATH=/usr/bin", "LANG=en_US.UTF-8", "OLD_DISPLAY=:3", "DISPLAY=:7",
                                      "NO_AT_BRIDGE=1", "LC_ALL=zh_CN.UTF-8", "LANGUAGE=zh_CN:zh"}));
  EXPECT_EQ(ChooserEnvironment(own, ":7", ""),
            (std::vector<std::string>{"PATH=/usr/bin", "LC_ALL=en_US.UTF-8", "LANGUAGE=en", "LANG=en_US.UTF-8",
                                      "OLD_DISPLAY=:3", "DISPLAY=:7", "NO_AT_BRIDGE=1"}))
      << "without a locale for it the language stays the client's";
}

TEST(FileChooserPlace, CentredOnTheOwnerAndKeptOnTheWorkArea) {
  const TRect area = Rect(0, 30, 1280, 1024);  // a panel above
  struct Case {
    const char* what;
    TRect owner;
    TSize size;
    TPoint expected;
  } cases[] = {
      {"centred", Bounds(200, 200, 600, 400), {400, 300}, {300, 250}},
      {"an odd difference leaves the spare pixel right and below", Bounds(200, 200, 601, 401), {400, 300},
       {300, 250}},
      {"larger than its owner", Bounds(500, 400, 200, 100), {600, 500}, {300, 200}},
      {"pushed off the right and bottom edges", Bounds(1000, 800, 280, 224), {600, 500}, {680, 524}},
      {"pushed off the left edge and the panel", Bounds(0, 30, 200, 100), {600, 500}, {0, 30}},
      {"larger than the area: its top-left corner stays on it", Bounds(100, 100, 400, 300), {1400, 1100}, {0, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CentredOver(c.owner, c.size, area), c.expected);
  }
}

// The chooser on a server of the test's own, bare and under openbox. The person's keys reach it through
// XTest, and only once it has the keyboard focus: the test gives it the focus only after a failure, so that
// the dialog still ends.
class FileChooserTest : public DesktopFixture {
protected:
  void SetUp() override {
    if (win::FindProgramFile("zenity").empty()) GTEST_SKIP() << "zenity is not installed";
    // The bare server has no session bus for the chooser's settings.
    setenv("GSETTINGS_BACKEND", "memory", 1);
    // The test program's own language, which the chooser must not keep.
    setenv("LC_ALL", "C", 1);
    setenv("LANGUAGE", "en", 1);
    DesktopFixture::SetUp();
  }

  // The owner: a form with an edit, centred on the screen, with the focus.
  TForm& ShowOwner(int width, int height, const std::string& caption) {
    TForm& owner = MakeForm((kScreenWidth - width) / 2, (kScreenHeight - height) / 2, width, height, caption);
    ownerEdit = Place<TEdit>(owner, 10, 10, 200, 24);
    ShowAndAwait(owner);
    return owner;
  }

  // What the person does once ready holds.
  struct Step {
    std::function<bool()> ready;
    std::function<void()> keys;
  };

  // Executes the dialog over owner, playing the steps in turn. A step not ready within the hang guard fails
  // the test, which gives the chooser's windows the focus itself from then on, so that the dialogs still end.
  bool ExecuteWithSteps(TOpenDialog& dialog, TForm& owner, const std::vector<Step>& steps) {
    title = dialog.ShownTitle();
    chooser = None;
    confirmationSeen = false;
    XSelectInput(listener, WindowOf(owner), FocusChangeMask);
    XSync(listener, False);
    size_t next = 0;
    int waitedMs = 0;
    const auto playReady = [&](bool tick) {
      if (next == steps.size()) return;
      waitedMs = tick ? waitedMs + kTickMs : waitedMs;
      if (stalled) GiveFocusToNewestTransient();
      if (!steps[next].ready()) {
        if (stalled || waitedMs < rtl::testing::kHangGuardMs) return;
        ADD_FAILURE() << "step " << next + 1 << " was never ready; the test gives the focus from now on";
        stalled = true;
        return;
      }
      if (next == 0) {
        ownerDisabled = !owner.Enabled();
        chooserBounds = ScreenBounds(chooser);
        transientFor = Property(chooser, "WM_TRANSIENT_FOR");
        chooserLocale = Property(chooser, "WM_LOCALE_NAME");
      }
      steps[next++].keys();
      waitedMs = 0;
    };
    PumpWindow watching([&] { playReady(false); }, [&] { playReady(true); }, kTickMs);
    const bool chosen = dialog.Execute();
    XSelectInput(listener, WindowOf(owner), NoEventMask);
    EXPECT_EQ(next, steps.size()) << "the chooser ended before the person was done";
    EXPECT_TRUE(ownerDisabled);
    EXPECT_EQ(transientFor, Long(WindowOf(owner))) << "the chooser is not transient for the client's window";
    return chosen;
  }

  // The chooser's dialog has the keyboard focus.
  bool ChooserFocused() {
    const Window focused = FocusedTopLevel();
    if (focused == None || Property(focused, "_NET_WM_NAME") != title) return false;
    chooser = focused;
    return true;
  }

  // Another window of the chooser's (its question whether to replace a file) has the keyboard focus.
  bool ConfirmationFocused(const TForm& owner) {
    const Window focused = FocusedTopLevel();
    confirmationSeen = confirmationSeen ||
                       (focused != None && chooser != None && focused != chooser && focused != WindowOf(owner));
    return confirmationSeen;
  }

  // The owner had the focus since ForgetOwnersFocus (the listener hears the owner's focus).
  bool OwnerWasFocused(const TForm& owner) {
    XEvent event;
    while (XCheckTypedWindowEvent(listener, WindowOf(owner), FocusIn, &event)) ownerFocused = true;
    return ownerFocused;
  }
  void ForgetOwnersFocus(const TForm& owner) {
    OwnerWasFocused(owner);
    ownerFocused = false;
  }

  // What a desktop would do, once the chooser was found without the focus: the focus goes to the newest
  // window on the screen that is transient for another (the chooser's, down to a manager's frame).
  void GiveFocusToNewestTransient() {
    Window newest = None;
    const std::function<void(Window, int)> look = [&](Window window, int depth) {
      Window top = None;
      Window parent = None;
      Window* children = nullptr;
      unsigned count = 0;
      if (!XQueryTree(person, window, &top, &parent, &children, &count)) return;
      for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        XGetWindowAttributes(person, children[i], &attributes);
        if (attributes.map_state != IsViewable) continue;
        if (!Property(children[i], "WM_TRANSIENT_FOR").empty()) newest = std::max(newest, children[i]);
        if (depth > 1) look(children[i], depth - 1);
      }
      if (children) XFree(children);
    };
    look(DefaultRootWindow(person), 2);
    if (newest != None && FocusedTopLevel() != newest) XSetInputFocus(person, newest, RevertToParent, CurrentTime);
  }

  // The top-level window that holds the focus or a window within it; None when none does.
  Window FocusedTopLevel() const {
    Window window = None;
    int revert = 0;
    XGetInputFocus(person, &window, &revert);
    const Window root = DefaultRootWindow(person);
    while (window != None && window != PointerRoot && window != root) {
      if (!Property(window, "WM_TRANSIENT_FOR").empty() || !Property(window, "WM_STATE").empty()) return window;
      Window top = None;
      Window parent = None;
      Window* children = nullptr;
      unsigned count = 0;
      if (!XQueryTree(person, window, &top, &parent, &children, &count)) return None;
      if (children) XFree(children);
      window = parent;
    }
    return None;
  }

  TRect ScreenBounds(Window window) const {
    XWindowAttributes attributes{};
    int x = 0;
    int y = 0;
    Window child = None;
    if (window == None || !XGetWindowAttributes(person, window, &attributes)) return {};
    XTranslateCoordinates(person, window, DefaultRootWindow(person), 0, 0, &x, &y, &child);
    return Bounds(x, y, attributes.width, attributes.height);
  }

  std::string Long(Window window) const {
    const long id = static_cast<long>(window);
    return std::string(reinterpret_cast<const char*>(&id), sizeof id);
  }

  // After the chooser: the owner's form takes the keys again.
  void ExpectOwnerTakesKeys(TForm& owner) {
    ownerEdit->Clear();
    EXPECT_TRUE(PumpUntil([&] { return HasFocus(owner); })) << "the focus did not come back to the owner";
    TypeAscii("z");
    EXPECT_TRUE(PumpUntil([&] { return ownerEdit->Text() == "z"; })) << "the owner's edit took no key";
  }

  static constexpr int kScreenWidth = 1280;  // the test server's screen
  static constexpr int kScreenHeight = 1024;
  static constexpr unsigned kTickMs = 20;
  std::string title;
  Window chooser = None;
  bool confirmationSeen = false;
  bool ownerFocused = false;
  bool stalled = false;  // a step was never ready: the test gives the focus
  TEdit* ownerEdit = nullptr;
  bool ownerDisabled = false;
  TRect chooserBounds;
  std::string transientFor;
  std::string chooserLocale;
};

TEST_P(FileChooserTest, TheChooserTakesTheKeysOverItsOwnerAndGivesThemBack) {
  rtl::testing::TempFolder folder;
  rtl::testing::TempFolder elsewhere;
  rtl::testing::WriteBytes(folder.File("缴费记录.xls"), "old");
  TForm& owner = ShowOwner(1240, 900, "缴费记录查询");
  const auto chooserKeys = [&](std::function<void()> keys) { return Step{[&] { return ChooserFocused(); }, keys}; };

  struct Case {
    const char* what;
    TOpenOptions options;
    std::vector<Step> steps;
    bool chosen;
    std::string fileName;
  };
  const Case cases[] = {
      {"a name typed over the offered one, the extension added",
       {},
       {chooserKeys([&] {
         Key(XK_a, {XK_Control_L});
         TypeAscii("chosen");
         Key(XK_Return);
       })},
       true,
       folder.File("chosen.xls")},
      {"a whole path typed",
       {},
       {chooserKeys([&] {
         Key(XK_a, {XK_Control_L});
         TypeAscii(elsewhere.File("typed.xls"));
         Key(XK_Return);
       })},
       true,
       elsewhere.File("typed.xls")},
      {"the offered Chinese name taken with Enter", {}, {chooserKeys([&] { Key(XK_Return); })}, true,
       folder.File("缴费记录.xls")},
      {"Escape cancels", {}, {chooserKeys([&] { Key(XK_Escape); })}, false, "缴费记录.xls"},
      {"the question whether to replace takes the keys, and the chooser again once it is answered",
       {ofOverwritePrompt},
       {chooserKeys([&] { Key(XK_Return); }), Step{[&] { return ConfirmationFocused(owner); }, [&] { Key(XK_Escape); }},
        chooserKeys([&] { Key(XK_Escape); })},
       false,
       "缴费记录.xls"},
      {"a press on the disabled owner leaves the keys with the chooser",
       {},
       {chooserKeys([&] {
          ForgetOwnersFocus(owner);
          Click(owner, 5, owner.ClientHeight() / 2);
        }),
        Step{[&] { return OwnerWasFocused(owner) && ChooserFocused(); }, [&] { Key(XK_Escape); }}},
       false,
       "缴费记录.xls"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto dialog = NewDialog<TSaveDialog>("导出缴费记录", "Excel文件(*.xls)|*.xls");
    dialog->SetInitialDir(folder.Path());
    dialog->SetDefaultExt("xls");
    dialog->SetOptions(c.options);
    dialog->SetFileName("缴费记录.xls");
    EXPECT_EQ(ExecuteWithSteps(*dialog, owner, c.steps), c.chosen);
    EXPECT_EQ(dialog->FileName(), c.fileName);
    EXPECT_TRUE(owner.Enabled());
    ExpectOwnerTakesKeys(owner);

    // Over the owner: centred on it where nobody else places it, as far as the screen lets it.
    const TRect ownerBounds = ScreenBounds(WindowOf(owner));
    const int ownerX = ownerBounds.Left + ownerBounds.Width() / 2;
    const int ownerY = ownerBounds.Top + ownerBounds.Height() / 2;
    EXPECT_TRUE(chooserBounds.Left <= ownerX && ownerX < chooserBounds.Right && chooserBounds.Top <= ownerY &&
                ownerY < chooserBounds.Bottom)
        << "the chooser lies at " << chooserBounds.Left << "," << chooserBounds.Top << " size "
        << chooserBounds.Width() << "x" << chooserBounds.Height();
    if (!UnderWindowManager() && chooserBounds.Width() <= kScreenWidth && chooserBounds.Height() <= kScreenHeight) {
      EXPECT_LE(std::abs(chooserBounds.Left + chooserBounds.Width() / 2 - ownerX), 1);
      EXPECT_LE(std::abs(chooserBounds.Top + chooserBounds.Height() / 2 - ownerY), 1);
    }
    // In the client's language: a UTF-8 locale carries the Chinese messages, whatever the client's own.
    EXPECT_THAT(chooserLocale, ::testing::AnyOf(::testing::Eq("zh_CN.UTF-8"), ::testing::Eq("C.UTF-8")));
  }
}

// A view embedded in the frame is the active form: the chooser belongs to the frame's window.
TEST_P(FileChooserTest, OverAnEmbeddedViewTheChooserBelongsToItsFramesWindow) {
  TForm& frame = ShowOwner(500, 300, "主窗口");
  TForm* view = vcl::Create<TForm>(&frame);  // freed with the frame
  view->SetParent(&frame);
  view->SetBounds(0, 50, 300, 200);
  view->Show();
  Screen->SetActiveForm(view);
  auto dialog = NewDialog<TOpenDialog>("导入", "Excel文件(*.xlsx)|*.xlsx");
  EXPECT_FALSE(ExecuteWithSteps(*dialog, frame, {Step{[&] { return ChooserFocused(); }, [&] { Key(XK_Escape); }}}));
}

DESKTOP_TEST_SUITE(FileChooserTest);

}  // namespace
}  // namespace vcl::display::testing
