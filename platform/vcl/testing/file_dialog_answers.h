#pragma once
// Answers that a test or a script queues for the file dialogs its actions will open, and a record of each
// dialog that was asked. While it exists it is the file chooser (open_dialog.h): each dialog executed
// takes the next answer, in the order queued: a path is chosen as a person would type it into the dialog,
// a cancel cancels. A dialog with no answer queued goes to the chooser installed before (a person at the
// window after a script's steps); without one it cannot be shown: the person is told so in Chinese and
// the dialog is cancelled (EFileDialogUnavailable). A dialog that refused its answer (a missing file that
// must exist) is cancelled unless another answer is queued. One instance at a time.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "vcl/controls/open_dialog.h"

namespace vcl::driver {

// What a dialog asked and how it was answered.
struct FileDialogAsked {
  std::string className;  // "TOpenPictureDialog", "TSaveDialog" ...
  std::string title;
  std::string filter;
  std::string fileName;    // the name the dialog offered
  std::string initialDir;
  std::optional<std::string> answer;  // the path given; none when cancelled
};

class TFileDialogAnswers {
public:
  TFileDialogAnswers();
  ~TFileDialogAnswers();
  TFileDialogAnswers(const TFileDialogAnswers&) = delete;
  TFileDialogAnswers& operator=(const TFileDialogAnswers&) = delete;

  void Choose(const std::string& path) { answers_.emplace_back(path); }
  void Cancel() { answers_.emplace_back(std::nullopt); }
  size_t Pending() const { return answers_.size(); }
  // Every time a dialog turned to the chooser, in order.
  const std::vector<FileDialogAsked>& Asked() const { return asked_; }

private:
  bool Answer(TOpenDialog& dialog);
  // Nothing queued: the chooser installed before answers.
  bool AnsweredBefore(TOpenDialog& dialog, FileDialogAsked asked);

  std::deque<std::optional<std::string>> answers_;
  std::vector<FileDialogAsked> asked_;
  TFileDialogHook previous_;
};

}  // namespace vcl::driver
