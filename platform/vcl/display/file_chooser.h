#pragma once
// The desktop's standard file chooser for the open and save dialogs (open_dialog.h) while the display
// lives: GTK's file chooser, shown by zenity (Debian's package of it), modal over the client's active
// window and transient for it (transient_child_windows.h). The dialog's title, filters, offered name, default extension, initial folder,
// overwrite prompt and multiple selection become zenity's arguments; the chosen paths come back on its
// standard output (UTF-8), a cancel as its exit code 1.
//
// While the chooser runs, the client's forms are disabled (input to them goes nowhere) and its message
// loop runs on, so that its windows keep painting and its timers keep running. The chooser is a child
// process started from an argument vector (no shell), ended when the dialog's call ends, and with the
// client when the client dies. Without zenity, or when it cannot run, the dialog cannot be shown
// (EFileDialogUnavailable, told to the person in Chinese). It speaks Chinese, as the client does, wherever
// the machine has a UTF-8 locale to carry GTK's Chinese messages.

#include <string>
#include <vector>

#include "vcl/display/x_connection.h"
#include "vcl/controls/open_dialog.h"

namespace vcl::display {

class X11Display;

// zenity's arguments (without the program) for the dialog, transient for the window owner (none: 0).
// A name without a folder and a relative folder are taken from the current folder.
std::vector<std::string> FileChooserArguments(const TOpenDialog& dialog, XId owner);
// The paths zenity printed, one a line.
std::vector<std::string> ChosenPaths(const std::string& output);
// The locale the chooser runs in to speak Chinese: zh_CN.UTF-8 where the machine has it, else C.UTF-8 (its
// messages follow LANGUAGE); empty when it has neither.
std::string ChineseLocale();
// The chooser's environment: environment (this process's) on the client's display, in Chinese in locale
// (none: the language is left as it is).
std::vector<std::string> ChooserEnvironment(std::vector<std::string> environment, const std::string& displayName,
                                            const std::string& locale);

class FileChooser {
public:
  // Installs itself as the file dialogs' chooser; the one before comes back with its end.
  explicit FileChooser(X11Display& display);
  ~FileChooser();
  FileChooser(const FileChooser&) = delete;
  FileChooser& operator=(const FileChooser&) = delete;

private:
  bool Choose(TOpenDialog& dialog);
  XId OwnerWindow() const;

  X11Display& display_;
  TFileDialogHook previous_;
};

}  // namespace vcl::display
