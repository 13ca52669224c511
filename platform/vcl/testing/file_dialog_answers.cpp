#include "vcl/testing/file_dialog_answers.h"

#include "vcl/testing/driver_error.h"

namespace vcl::driver {

TFileDialogAnswers::TFileDialogAnswers()
    : previous_(SetFileDialogHook([this](TOpenDialog& dialog) { return Answer(dialog); })) {}

TFileDialogAnswers::~TFileDialogAnswers() { SetFileDialogHook(std::move(previous_)); }

bool TFileDialogAnswers::Answer(TOpenDialog& dialog) {
  FileDialogAsked asked{dialog.ClassType().ClassName(), dialog.Title(), dialog.Filter(), dialog.FileName(),
                        dialog.InitialDir(), std::nullopt};
  if (answers_.empty()) {
    if (previous_) return AnsweredBefore(dialog, std::move(asked));
    asked_.push_back(std::move(asked));
    // The dialog refused the answer it was given: a person would give up here.
    if (!dialog.Messages().empty()) return false;
    // A test with nobody to tell fails on a dialog it did not expect, rather than reading it as a cancel.
    if (!FileDialogNoticeHeard()) {
      throw EDriverError("no answer queued for the file dialog \"" + dialog.ShownTitle() + "\" (" +
                         asked_.back().className + ")");
    }
    throw EFileDialogUnavailable("没有为文件对话框“" + dialog.ShownTitle() + "”准备选择，已取消。");
  }
  std::optional<std::string> answer = std::move(answers_.front());
  answers_.pop_front();
  asked.answer = answer;
  asked_.push_back(std::move(asked));
  if (!answer) return false;
  dialog.SetFileName(*answer);
  dialog.Files().clear();
  return true;
}

bool TFileDialogAnswers::AnsweredBefore(TOpenDialog& dialog, FileDialogAsked asked) {
  // Recorded first: the chooser before may raise.
  asked_.push_back(std::move(asked));
  const size_t place = asked_.size() - 1;
  const bool chosen = previous_(dialog);
  if (chosen) asked_[place].answer = dialog.FileName();
  return chosen;
}

}  // namespace vcl::driver
