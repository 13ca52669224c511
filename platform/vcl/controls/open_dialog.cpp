/*
 * Runs a file dialog as an exchange with hooks that stand in for the window. Execute saves the
 * answer fields, and RunChooser then loops: the chooser answers, Selection completes the names,
 * Refusal checks them and Accept stores them. When nothing is chosen, the saved fields are put
 * back. The hooks are process-wide and kept behind one lock, while messages_ gathers what was
 * asked, refused or notified during a single Execute.
 */
#include "vcl/controls/open_dialog.h"

#include <memory>
#include <mutex>

#include "rtl/ascii_name.h"
#include "win/path.h"

namespace vcl {

namespace {

struct Hooks {
  std::mutex lock;
  TFileDialogHook chooser;
  TFileDialogQuestionHook question;
  TFileDialogNoticeHook notice;
};

// Created on first use, so a hook can be installed even while other static objects are being
// initialised.
Hooks& GlobalHooks() {
  static Hooks hooks;
  return hooks;
}

// After the swap the parameter holds the previous hook, which is what gets returned; callers can
// keep it to put it back later.
template <class Hook>
Hook Exchange(Hook Hooks::*member, Hook hook) {
  Hooks& hooks = GlobalHooks();
  std::lock_guard<std::mutex> guard(hooks.lock);
  std::swap(hooks.*member, hook);
  return hook;
}

// Returns a copy so that the hook is called with the lock released. A hook may then replace hooks
// or run another dialog without deadlock, and the copy stays usable if the installed one is
// replaced meanwhile.
template <class Hook>
Hook Current(Hook Hooks::*member) {
  Hooks& hooks = GlobalHooks();
  std::lock_guard<std::mutex> guard(hooks.lock);
  return hooks.*member;
}

constexpr char kNoChooser[] = "无法打开文件对话框：当前没有可用的文件选择窗口。";

// Removes one dot at most: ".xls" and "xls" both give "xls". DefaultExt and the extension of a
// chosen file both pass through here, so Accept compares them in the same form.
std::string WithoutLeadingDot(const std::string& extension) {
  return !extension.empty() && extension[0] == '.' ? extension.substr(1) : extension;
}

}  // namespace

TFileDialogHook SetFileDialogHook(TFileDialogHook hook) { return Exchange(&Hooks::chooser, std::move(hook)); }

TFileDialogQuestionHook SetFileDialogQuestionHook(TFileDialogQuestionHook hook) {
  return Exchange(&Hooks::question, std::move(hook));
}

TFileDialogNoticeHook SetFileDialogNoticeHook(TFileDialogNoticeHook hook) {
  return Exchange(&Hooks::notice, std::move(hook));
}

bool FileDialogNoticeHeard() { return static_cast<bool>(Current(&Hooks::notice)); }

TOpenDialog::TOpenDialog(TComponent* owner) : TComponent(owner) {}

const TComponentClass& TOpenDialog::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TOpenDialog>("TOpenDialog", &TComponent::StaticClass());
  return cls;
}

const TComponentClass& TSaveDialog::StaticClass() {
  static const TComponentClass cls = MakeComponentClass<TSaveDialog>("TSaveDialog", &TOpenDialog::StaticClass());
  return cls;
}

const TComponentClass& TFolderDialog::StaticClass() {
  static const TComponentClass cls =
      MakeComponentClass<TFolderDialog>("TFolderDialog", &TOpenDialog::StaticClass());
  return cls;
}

const rtl::PropertyTable<TOpenDialog>& TOpenDialog::StaticProperties() {
  static const rtl::PropertyTable<TOpenDialog> table = [] {
    using C = TOpenDialog;
    rtl::PropertyTable<C> t("TOpenDialog", TComponent::StaticProperties());
    // The Options names must stay in the order of TOpenOption, because the set is read and written
    // as raw bits.
    t.AddString("Filter", &C::Filter, &C::SetFilter)
        .AddInteger("FilterIndex", &C::FilterIndex, &C::SetFilterIndex)
        .AddString("DefaultExt", &C::DefaultExt, &C::SetDefaultExt)
        .AddString("FileName", &C::FileName, &C::SetFileName)
        .AddString("InitialDir", &C::InitialDir, &C::SetInitialDir)
        .AddString("Title", &C::Title, &C::SetTitle)
        .AddSet(
            "Options",
            {"ofReadOnly", "ofOverwritePrompt", "ofHideReadOnly", "ofNoChangeDir", "ofShowHelp", "ofNoValidate",
             "ofAllowMultiSelect", "ofExtensionDifferent", "ofPathMustExist", "ofFileMustExist", "ofCreatePrompt",
             "ofShareAware", "ofNoReadOnlyReturn", "ofNoTestFileCreate", "ofNetworkButton", "ofNoLongNames",
             "ofOldStyleDialog", "ofNoDereferenceLinks", "ofEnableIncludeNotify", "ofEnableSizing",
             "ofDontAddToRecent", "ofForceShowHidden"},
            [](const C& c) { return c.Options().Bits(); },
            [](C& c, uint32_t bits) { c.SetOptions(TOpenOptions::FromBits(bits)); });
    return t;
  }();
  return table;
}

TEventSlot TOpenDialog::FindEvent(std::string_view name) {
  TEventSlot slot = FindEventSlot(name, {{"OnShow", &OnShow}, {"OnClose", &OnClose}, {"OnCanClose", &OnCanClose}});
  // An empty slot means the name is not one of this class's events, so the base class is asked.
  return std::holds_alternative<std::monostate>(slot) ? TComponent::FindEvent(name) : slot;
}

void TOpenDialog::SetDefaultExt(const std::string& extension) { defaultExt_ = WithoutLeadingDot(extension); }

std::string TOpenDialog::ShownTitle() const {
  if (!title_.empty()) return title_;
  if (IsFolderDialog()) return "选择文件夹";
  return IsSaveDialog() ? "另存为" : "打开";
}

bool TOpenDialog::Execute() {
  messages_.clear();
  // Saved before OnShow runs, so a cancelled dialog also undoes what the handler did to these
  // fields.
  std::string savedName = fileName_;
  std::vector<std::string> savedFiles = files_;
  int savedFilterIndex = filterIndex_;
  // With ofAllowMultiSelect, Selection prefers files_ to fileName_, so names left from an earlier
  // run would hide a chooser's new FileName. FileName itself stays, as the file to offer.
  files_.clear();
  if (OnShow) OnShow(this);
  bool chosen = false;
  const TFileDialogHook chooser = Current(&Hooks::chooser);
  try {
    if (chooser) {
      chosen = RunChooser(chooser);
    } else {
      Notify(kNoChooser);
    }
  } catch (const EFileDialogUnavailable& unavailable) {
    Notify(unavailable.what());
  }
  if (!chosen) {
    fileName_ = savedName;
    files_ = savedFiles;
    filterIndex_ = savedFilterIndex;
  }
  // Called after the fields are restored, so the handler sees the values the caller will see,
  // whether or not a file was chosen.
  if (OnClose) OnClose(this);
  return chosen;
}

bool TOpenDialog::RunChooser(const TFileDialogHook& chooser) {
  std::vector<std::string> refused;
  for (;;) {
    if (!chooser(*this)) return false;
    std::vector<std::string> names = Selection();
    // A chooser that returns true but names no file counts as cancelled.
    if (names.empty()) return false;
    std::string refusal = Refusal(names);
    if (refusal.empty()) {
      Accept(names);
      return true;
    }
    messages_.push_back(refusal);
    // Ends the loop for a chooser that cannot give another answer. The repeated answer has been
    // checked again by then, so it is still accepted if, say, the question is now answered yes.
    // Only the latest refused answer is compared: a, b, a keeps going.
    if (names == refused) return false;
    refused = names;
  }
}

void TOpenDialog::Notify(const std::string& text) {
  // Recorded first, so Messages() has the text even when no notice hook is installed.
  messages_.push_back(text);
  if (TFileDialogNoticeHook hook = Current(&Hooks::notice)) hook(text);
}

std::vector<std::string> TOpenDialog::Selection() const {
  std::vector<std::string> names;
  // The list counts only with ofAllowMultiSelect and when the chooser filled it; otherwise the
  // single FileName is taken.
  if (options_.Contains(ofAllowMultiSelect) && !files_.empty()) {
    for (const std::string& name : files_) names.push_back(Completed(name));
  } else if (!fileName_.empty()) {
    names.push_back(Completed(fileName_));
  }
  return names;
}

std::string TOpenDialog::Completed(const std::string& name) const {
  std::string full = name;
  // A leading delimiter or a colon in second place marks a name that InitialDir must not be put
  // before. With InitialDir "C:\data" and DefaultExt "xls", "book" becomes "C:\data\book.xls",
  // while "D:\book.csv" stays as it is.
  bool relative = !full.empty() && !win::IsPathDelimiter(full[0]) && !(full.size() > 1 && full[1] == ':');
  if (relative && !initialDir_.empty()) full = win::IncludeTrailingPathDelimiter(initialDir_) + full;
  if (!defaultExt_.empty() && win::ExtractFileExt(full).empty()) full += "." + defaultExt_;
  return full;
}

std::string TOpenDialog::Refusal(const std::vector<std::string>& names) {
  // The first refused name ends the check, so no question is asked about the names after it.
  for (const std::string& name : names) {
    bool exists = win::FileExists(name);
    std::string folder = win::ExtractFileDir(name);
    // A name without a folder part has no folder to look for and passes this test.
    if (options_.Contains(ofPathMustExist) && !folder.empty() && !win::DirectoryExists(folder)) {
      return name + "\nPath does not exist.\nCheck the path and try again.";
    }
    if (!IsSaveDialog() && !exists && options_.Contains(ofFileMustExist)) {
      return name + "\nFile not found.\nCheck the file name and try again.";
    }
    // Reached for a missing file only without ofFileMustExist, which has already refused it above.
    if (!IsSaveDialog() && !exists && options_.Contains(ofCreatePrompt) &&
        !Ask(name + "\nThis file does not exist.\nDo you want to create it?")) {
      return "Not created: " + name;
    }
    if (IsSaveDialog() && exists && options_.Contains(ofOverwritePrompt) &&
        !Ask(name + " already exists.\nDo you want to replace it?")) {
      return "Not replaced: " + name;
    }
  }
  // The handler is asked last, once all names have passed. It still sees FileName as the chooser
  // set it, since Accept writes the completed names only afterwards.
  bool canClose = true;
  if (OnCanClose) OnCanClose(this, canClose);
  return canClose ? std::string() : "Refused by OnCanClose";
}

bool TOpenDialog::Ask(const std::string& question) {
  messages_.push_back(question);
  TFileDialogQuestionHook hook = Current(&Hooks::question);
  return !hook || hook(*this, question);
}

void TOpenDialog::Accept(const std::vector<std::string>& names) {
  files_ = names;
  // RunChooser has already turned away an empty list, so there is a first name.
  fileName_ = names.front();
  std::string extension = WithoutLeadingDot(win::ExtractFileExt(fileName_));
  // The option serves as a result here: with DefaultExt "xls", choosing "report.csv" sets it and
  // "report.xls" clears it. Without a DefaultExt it is cleared.
  if (!defaultExt_.empty() && !rtl::SameAsciiName(extension, defaultExt_)) {
    options_.Include(ofExtensionDifferent);
  } else {
    options_.Exclude(ofExtensionDifferent);
  }
}

bool SelectDirectory(const std::string& caption, const std::string& root, std::string& directory) {
  // Created without an owner, so this pointer alone releases the dialog, on every way out.
  std::unique_ptr<TFolderDialog, Freer> dialog(Create<TFolderDialog>(nullptr));
  dialog->SetTitle(caption);
  dialog->SetInitialDir(root);
  if (!dialog->Execute()) return false;
  // Written only on success; after a cancel the caller's directory keeps its value.
  directory = dialog->FileName();
  return true;
}

}  // namespace vcl
