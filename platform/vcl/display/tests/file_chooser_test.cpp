// The fixture first: it includes Xlib in the way that keeps the UI library's names whole.
#include "vcl/display/tests/display_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rtl/tests/test_files.h"
#include "vcl/controls/open_dialog.h"
#include "vcl/display/file_chooser.h"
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

// The chooser on a server of the test's own: the person's keys reach it through XTest. A bare server has no
// window manager, so the test gives the chooser the focus, as a desktop's would.
class FileChooserTest : public DisplayFixture {
protected:
  void SetUp() override {
    if (win::FindProgramFile("zenity").empty()) GTEST_SKIP() << "zenity is not installed";
    // The bare server has no session bus for the chooser's settings.
    setenv("GSETTINGS_BACKEND", "memory", 1);
    DisplayFixture::SetUp();
  }

  // Executes the dialog; once the chooser's window is up and transient for ownerWindow (or a second has
  // passed), gives it the focus and plays keys.
  bool ExecuteWithKeys(TOpenDialog& dialog, Window ownerWindow, const TForm& owner, const std::function<void()>& keys) {
    XSelectInput(listener, DefaultRootWindow(listener), SubstructureNotifyMask);
    XSync(listener, False);
    Window chooser = None;
    bool played = false;
    const auto play = [&](bool waited) {
      if (chooser == None || played) return;
      transientFor = Property(chooser, "WM_TRANSIENT_FOR");
      if (transientFor != Long(ownerWindow) && !waited) return;
      ownerDisabled = !owner.Enabled();
      XSetInputFocus(person, chooser, RevertToParent, CurrentTime);
      keys();
      played = true;
    };
    EventWaker* waker = nullptr;
    PumpWindow watching(
        [&] {
          XEvent event;
          while (chooser == None && XCheckTypedEvent(listener, MapNotify, &event)) {
            const Window window = event.xmap.window;
            if (event.xmap.override_redirect || Property(window, "_NET_WM_NAME") != dialog.ShownTitle()) continue;
            chooser = window;
            XSelectInput(listener, chooser, PropertyChangeMask);
            XSync(listener, False);
          }
          while (XCheckTypedEvent(listener, PropertyNotify, &event)) {
          }
          play(false);
          waker->Rearm();
        },
        [&] { play(true); }, 1000);
    EventWaker heard(ConnectionNumber(listener), watching.Handle(), PumpWindow::WakeMessage());
    waker = &heard;
    const bool chosen = dialog.Execute();
    XSelectInput(listener, DefaultRootWindow(listener), NoEventMask);
    EXPECT_TRUE(played);
    EXPECT_EQ(transientFor, Long(ownerWindow)) << "the chooser is not transient for the client's window";
    return chosen;
  }

  std::string Long(Window window) const {
    const long id = static_cast<long>(window);
    return std::string(reinterpret_cast<const char*>(&id), sizeof id);
  }

  std::string transientFor;
  bool ownerDisabled = false;
};

TEST_F(FileChooserTest, TheNameTypedOrOfferedIsChosenAndEscapeCancels) {
  rtl::testing::TempFolder folder;
  TForm& owner = MakeForm(40, 40, 400, 300, "缴费记录查询");
  ShowAndAwait(owner);
  auto dialog = NewDialog<TSaveDialog>("导出缴费记录", "Excel文件(*.xls)|*.xls");
  dialog->SetInitialDir(folder.Path());
  dialog->SetDefaultExt("xls");

  struct Case {
    const char* what;
    std::function<void()> keys;
    bool chosen;
    std::string fileName;
  } cases[] = {
      {"a name typed over the offered one, the extension added",
       [&] {
         Key(XK_a, {XK_Control_L});
         TypeAscii("chosen");
         Key(XK_Return);
       },
       true, folder.File("chosen.xls")},
      {"the offered Chinese name taken with Enter", [&] { Key(XK_Return); }, true, folder.File("缴费记录.xls")},
      {"Escape cancels", [&] { Key(XK_Escape); }, false, "缴费记录.xls"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialog->SetFileName("缴费记录.xls");
    EXPECT_EQ(ExecuteWithKeys(*dialog, WindowOf(owner), owner, c.keys), c.chosen);
    EXPECT_EQ(dialog->FileName(), c.fileName);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(owner.Enabled());
  }
}

// A view embedded in the frame is the active form: the chooser belongs to the frame's window.
TEST_F(FileChooserTest, OverAnEmbeddedViewTheChooserBelongsToItsFramesWindow) {
  TForm& frame = MakeForm(40, 40, 500, 300, "主窗口");
  TForm* view = vcl::Create<TForm>(&frame);  // freed with the frame
  view->SetParent(&frame);
  view->SetBounds(0, 0, 300, 200);
  view->Show();
  ShowAndAwait(frame);
  Screen->SetActiveForm(view);
  auto dialog = NewDialog<TOpenDialog>("导入", "Excel文件(*.xlsx)|*.xlsx");
  EXPECT_FALSE(ExecuteWithKeys(*dialog, WindowOf(frame), frame, [&] { Key(XK_Escape); }));
  EXPECT_TRUE(ownerDisabled);
}

}  // namespace
}  // namespace vcl::display::testing
