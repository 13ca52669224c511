#include "vcl/display/file_chooser.h"

#include <algorithm>
#include <clocale>
#include <memory>

#include "rtl/exception.h"
#include "vcl/controls/form.h"
#include "vcl/display/chooser_process.h"
#include "vcl/display/event_waker.h"
#include "vcl/display/pump_window.h"
#include "vcl/display/transient_child_windows.h"
#include "vcl/display/x11_display.h"
#include "vcl/display/xlib.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/screen.h"
#include "win/path.h"
#include "win/process.h"

namespace vcl::display {

namespace {

constexpr char kChooserProgram[] = "zenity";
constexpr int kCancelled = 1;  // zenity's exit code for Cancel, Escape and the window's close
constexpr unsigned kIdleTickMs = 1000;

std::string FilterArgument(const FileFilter& filter) {
  std::string patterns;
  for (const std::string& mask : filter.masks) {
    if (mask.empty()) continue;
    // "*.*" is every file on the original platform; GTK's "*.*" wants a dot.
    patterns += (patterns.empty() ? "" : " ") + (mask == "*.*" ? std::string("*") : mask);
  }
  if (patterns.empty()) return {};
  const std::string name = filter.description.empty() ? patterns : filter.description;
  return "--file-filter=" + name + " | " + patterns;
}

// The offered file, or the folder to start in followed by a delimiter.
std::string StartingPath(const TOpenDialog& dialog) {
  const std::string offered = dialog.OfferedPath();
  if (!offered.empty()) return win::ExpandFileName(offered);
  const std::string folder = dialog.InitialDir().empty() ? std::string(".") : dialog.InitialDir();
  return win::IncludeTrailingPathDelimiter(win::ExpandFileName(folder));
}

// The client's forms take no input while the chooser is up; they are enabled again on every way out.
class DisabledForms {
public:
  DisabledForms() {
    for (int i = 0; i < Screen->FormCount(); ++i) {
      TCustomForm* form = Screen->Forms(i);
      if (form->Parent() == nullptr && form->Visible() && form->Enabled()) forms_.push_back(form);
    }
    for (TCustomForm* form : forms_) form->SetEnabled(false);
  }
  ~DisabledForms() {
    // A form may have been freed meanwhile (a timer's work).
    for (int i = 0; i < Screen->FormCount(); ++i) {
      TCustomForm* form = Screen->Forms(i);
      if (std::find(forms_.begin(), forms_.end(), form) != forms_.end()) form->SetEnabled(true);
    }
  }
  DisabledForms(const DisabledForms&) = delete;
  DisabledForms& operator=(const DisabledForms&) = delete;

private:
  std::vector<TCustomForm*> forms_;
};

// Handles the client's messages until the chooser closes its output (or the application ends), making
// the chooser's windows transient for their owner meanwhile; the chooser's exit code, or kCancelled when
// the application ended first.
int RunWhileHandlingMessages(ChooserProcess& chooser, TransientChildWindows* transient) {
  bool closed = false;
  std::vector<std::unique_ptr<EventWaker>> wakers;
  PumpWindow waiting(
      [&] {
        closed = chooser.ReadOutput();
        if (transient != nullptr) transient->ReadEvents();
        for (auto& waker : wakers) waker->Rearm();
      },
      [] {}, kIdleTickMs);
  wakers.push_back(std::make_unique<EventWaker>(chooser.OutputFd(), waiting.Handle(), PumpWindow::WakeMessage()));
  if (transient != nullptr) {
    wakers.push_back(std::make_unique<EventWaker>(transient->Fd(), waiting.Handle(), PumpWindow::WakeMessage()));
  }
  while (!closed) {
    if (Application->Terminated()) return kCancelled;
    Application->HandleMessage();
  }
  return chooser.Wait();
}

// The chooser kept over the owner's window; without a second connection to the server it is still shown,
// only not kept above the client.
std::unique_ptr<TransientChildWindows> KeptOverOwner(const std::string& displayName, XId owner) {
  if (owner == 0) return nullptr;
  try {
    return std::make_unique<TransientChildWindows>(displayName, owner);
  } catch (const rtl::Exception&) {
    return nullptr;
  }
}

}  // namespace

std::vector<std::string> FileChooserArguments(const TOpenDialog& dialog, XId owner) {
  std::vector<std::string> args = {"--file-selection", "--title=" + dialog.ShownTitle()};
  if (dialog.IsFolderDialog()) {
    args.push_back("--directory");
  } else if (dialog.IsSaveDialog()) {
    args.push_back("--save");
    if (dialog.Options().Contains(ofOverwritePrompt)) args.push_back("--confirm-overwrite");
  } else if (dialog.Options().Contains(ofAllowMultiSelect)) {
    args.push_back("--multiple");
    args.push_back("--separator=\n");
  }
  args.push_back("--filename=" + StartingPath(dialog));
  for (const FileFilter& filter : dialog.Filters()) {
    if (std::string argument = FilterArgument(filter); !argument.empty()) args.push_back(std::move(argument));
  }
  args.push_back("--modal");
  // Some versions ignore it for the file selection: its windows are made transient by hand as well.
  if (owner != 0) args.push_back("--attach=" + std::to_string(owner));
  return args;
}

std::string ChineseLocale() {
  for (const char* name : {"zh_CN.UTF-8", "C.UTF-8"}) {
    if (locale_t locale = newlocale(LC_ALL_MASK, name, nullptr)) {
      freelocale(locale);
      return name;
    }
  }
  return {};
}

std::vector<std::string> ChooserEnvironment(std::vector<std::string> environment, const std::string& displayName,
                                            const std::string& locale) {
  std::vector<std::string> replaced = {"DISPLAY=", "NO_AT_BRIDGE="};
  if (!locale.empty()) replaced.insert(replaced.end(), {"LC_ALL=", "LANGUAGE="});
  std::erase_if(environment, [&](const std::string& entry) {
    return std::any_of(replaced.begin(), replaced.end(),
                       [&](const std::string& name) { return entry.starts_with(name); });
  });
  environment.push_back("DISPLAY=" + displayName);
  environment.push_back("NO_AT_BRIDGE=1");  // no accessibility bus to complain about on a bare display
  if (!locale.empty()) {
    environment.push_back("LC_ALL=" + locale);
    environment.push_back("LANGUAGE=zh_CN:zh");
  }
  return environment;
}

std::vector<std::string> ChosenPaths(const std::string& output) {
  std::vector<std::string> paths;
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    if (end > start) paths.push_back(output.substr(start, end - start));
    start = end + 1;
  }
  return paths;
}

FileChooser::FileChooser(X11Display& display)
    : display_(display), previous_(SetFileDialogHook([this](TOpenDialog& dialog) { return Choose(dialog); })) {}

FileChooser::~FileChooser() { SetFileDialogHook(std::move(previous_)); }

bool FileChooser::Choose(TOpenDialog& dialog) {
  const std::string program = win::FindProgramFile(kChooserProgram);
  if (program.empty()) {
    throw EFileDialogUnavailable("无法打开文件选择窗口：没有找到桌面的文件选择程序 zenity，请安装 zenity 软件包。");
  }
  const XId owner = OwnerWindow();
  std::vector<std::string> args = FileChooserArguments(dialog, owner);
  args.insert(args.begin(), kChooserProgram);
  const std::string displayName = XDisplayString(display_.Connection());
  int exitCode = kCancelled;
  std::string output;
  {
    DisabledForms disabled;
    std::unique_ptr<TransientChildWindows> transient = KeptOverOwner(displayName, owner);
    ChooserProcess chooser(program, std::move(args),
                           ChooserEnvironment(win::GetEnvironmentStrings(), displayName, ChineseLocale()));
    if (transient) transient->Follow(chooser.Pid());
    exitCode = RunWhileHandlingMessages(chooser, transient.get());
    output = chooser.Output();
  }
  // The focus goes back to the window the chooser was over.
  if (owner != 0) {
    XSetInputFocus(display_.Connection(), owner, RevertToParent, CurrentTime);
    XFlush(display_.Connection());
  }
  if (exitCode == kCancelled) return false;
  const std::vector<std::string> paths = ChosenPaths(output);
  if (exitCode != 0 || paths.empty()) throw EFileDialogUnavailable("文件选择窗口异常结束，未能选择文件。");
  dialog.SetFileName(paths.front());
  dialog.Files() = dialog.Options().Contains(ofAllowMultiSelect) ? paths : std::vector<std::string>{};
  return true;
}

// The window of the client's active form (a view's is the frame's), else of its main form.
XId FileChooser::OwnerWindow() const {
  for (TCustomForm* form : {Screen->ActiveForm(), Application->MainForm()}) {
    if (form == nullptr) continue;
    if (const XId window = display_.ShowingWindowOf(*form)) return window;
  }
  return 0;
}

}  // namespace vcl::display
