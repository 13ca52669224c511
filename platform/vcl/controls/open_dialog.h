#pragma once
// TOpenDialog and TSaveDialog: file dialogs without a screen. Execute hands the dialog to the file
// chooser that the host, a test or the window mode installs (SetFileDialogHook), which answers as a
// person would: it sets FileName (or Files) and perhaps FilterIndex, and returns false to cancel. A
// dialog that cannot be shown (no chooser at all, or one that raises EFileDialogUnavailable) is told to
// the person through the notice hook in Chinese, and Execute returns false, as if the person cancelled.
//
// The answer is then checked as the original dialog checks it: a relative name is taken from
// InitialDir, DefaultExt is added to a name without extension, a missing file (ofFileMustExist) or
// folder (ofPathMustExist) is refused, and replacing an existing file (ofOverwritePrompt, save dialogs)
// or creating a missing one (ofCreatePrompt, open dialogs) is asked through the question hook. A
// refused answer sends the dialog back to the chooser; a chooser that repeats a refused answer cancels.
// Every refusal and question is recorded in Messages(); without a question hook questions are answered
// yes.

#include <functional>
#include <string>
#include <vector>

#include "rtl/exception.h"
#include "vcl/kernel/component.h"
#include "vcl/kernel/enum_set.h"
#include "vcl/controls/file_filter.h"

namespace vcl {

enum TOpenOption : uint8_t {
  ofReadOnly,
  ofOverwritePrompt,
  ofHideReadOnly,
  ofNoChangeDir,
  ofShowHelp,
  ofNoValidate,
  ofAllowMultiSelect,
  ofExtensionDifferent,
  ofPathMustExist,
  ofFileMustExist,
  ofCreatePrompt,
  ofShareAware,
  ofNoReadOnlyReturn,
  ofNoTestFileCreate,
  ofNetworkButton,
  ofNoLongNames,
  ofOldStyleDialog,
  ofNoDereferenceLinks,
  ofEnableIncludeNotify,
  ofEnableSizing,
  ofDontAddToRecent,
  ofForceShowHidden,
};
using TOpenOptions = EnumSet<TOpenOption>;

class TOpenDialog;

using TFileDialogHook = std::function<bool(TOpenDialog& dialog)>;
// Answers a yes/no question of the dialog (replace the existing file?); true is yes.
using TFileDialogQuestionHook = std::function<bool(TOpenDialog& dialog, const std::string& question)>;

// Shows the person why a dialog could not be shown (the host's message box).
using TFileDialogNoticeHook = std::function<void(const std::string& text)>;

// Process-wide; each returns the hook it replaces. An empty function removes the hook.
TFileDialogHook SetFileDialogHook(TFileDialogHook hook);
TFileDialogQuestionHook SetFileDialogQuestionHook(TFileDialogQuestionHook hook);
TFileDialogNoticeHook SetFileDialogNoticeHook(TFileDialogNoticeHook hook);
// Whether someone hears a dialog's notice: a person at a host, as against a test with nobody to tell.
bool FileDialogNoticeHeard();

// Raised by a chooser that cannot show the dialog; its text is for the person, in Chinese.
class EFileDialogUnavailable : public rtl::Exception {
public:
  using rtl::Exception::Exception;
};

class TOpenDialog : public TComponent {
public:
  explicit TOpenDialog(TComponent* owner);
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TOpenDialog>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }
  TEventSlot FindEvent(std::string_view name) override;

  const std::string& Filter() const { return filter_; }
  void SetFilter(const std::string& filter) { filter_ = filter; }
  std::vector<FileFilter> Filters() const { return ParseFileFilter(filter_); }
  // 1-based, as on the original platform.
  int FilterIndex() const { return filterIndex_; }
  void SetFilterIndex(int index) { filterIndex_ = index; }
  // Without the dot: "xls".
  const std::string& DefaultExt() const { return defaultExt_; }
  void SetDefaultExt(const std::string& extension);
  const std::string& FileName() const { return fileName_; }
  void SetFileName(const std::string& fileName) { fileName_ = fileName; }
  // The names chosen with ofAllowMultiSelect (a chooser fills it); after Execute it holds every chosen
  // name, also a single one.
  std::vector<std::string>& Files() { return files_; }
  const std::vector<std::string>& Files() const { return files_; }
  const std::string& InitialDir() const { return initialDir_; }
  void SetInitialDir(const std::string& folder) { initialDir_ = folder; }
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title) { title_ = title; }
  // The title a chooser shows: Title, else the system's "打开", "另存为" or "选择文件夹".
  std::string ShownTitle() const;
  // The file a chooser offers: FileName taken from InitialDir and given DefaultExt, as an answer would
  // be; "" without a FileName.
  std::string OfferedPath() const { return fileName_.empty() ? std::string() : Completed(fileName_); }
  TOpenOptions Options() const { return options_; }
  void SetOptions(TOpenOptions options) { options_ = options; }

  // True when a file was chosen; on false FileName, Files and FilterIndex are as before.
  bool Execute();
  virtual bool IsSaveDialog() const { return false; }
  virtual bool IsFolderDialog() const { return false; }
  // The refusals and questions of the last Execute, in order.
  const std::vector<std::string>& Messages() const { return messages_; }

  TNotifyEvent OnShow;
  TNotifyEvent OnClose;
  // Setting canClose to false refuses the answer, as a refusal of the dialog itself does.
  TCloseQueryEvent OnCanClose;

private:
  std::vector<std::string> Selection() const;
  std::string Completed(const std::string& name) const;
  // Empty when the names may be taken; otherwise the reason they are refused.
  std::string Refusal(const std::vector<std::string>& names);
  bool Ask(const std::string& question);
  bool RunChooser(const TFileDialogHook& chooser);
  void Notify(const std::string& text);
  void Accept(const std::vector<std::string>& names);

  std::string filter_;
  int filterIndex_ = 1;
  std::string defaultExt_;
  std::string fileName_;
  std::vector<std::string> files_;
  std::string initialDir_;
  std::string title_;
  TOpenOptions options_{ofHideReadOnly, ofEnableSizing};
  std::vector<std::string> messages_;
};

class TSaveDialog : public TOpenDialog {
public:
  using TOpenDialog::TOpenDialog;
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  bool IsSaveDialog() const override { return true; }
};

// A dialog whose answer is a folder, in FileName.
class TFolderDialog : public TOpenDialog {
public:
  using TOpenDialog::TOpenDialog;
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  bool IsFolderDialog() const override { return true; }
};

// The original's SelectDirectory: the folder chosen, starting in root, in directory; false when
// cancelled or when no folder dialog can be shown (the person is told).
bool SelectDirectory(const std::string& caption, const std::string& root, std::string& directory);

}  // namespace vcl
