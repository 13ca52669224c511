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
    // The dialog refused the answer it was given: a person would give up here.
    if (!dialog.Messages().empty()) {
      asked_.push_back(std::move(asked));
      return false;
    }
    throw EDriverError("no answer queued for the file dialog \"" + asked.title + "\" (" + asked.className + ")");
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

}  // namespace vcl::driver
