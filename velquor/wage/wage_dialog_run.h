#pragma once
// Shows a wage dialog modally and frees it. prepare sets the new dialog up before it shows; an exception of
// the dialog is logged under the routine's name and counts as a cancel.

#include <exception>
#include <functional>
#include <string>

#include "common/log.h"
#include "vcl/controls/form.h"

namespace velquor {

// answer reads the closed dialog's answer; cancelled is the answer of a dialog that failed.
template <class Dialog, class Answer>
Answer ShowWageDialog(const char* routine, Answer cancelled, const std::function<void(Dialog&)>& prepare,
                      const std::function<Answer(Dialog&, vcl::TModalResult)>& answer) {
  Dialog* dialog = nullptr;
  Answer answered = cancelled;
  try {
    dialog = vcl::Create<Dialog>(nullptr);
    if (prepare) prepare(*dialog);
    const vcl::TModalResult closed = dialog->ShowModal();
    answered = answer(*dialog, closed);
  } catch (const std::exception& e) {
    common::LogError(std::string("[") + routine + "]" + e.what());
    answered = cancelled;
  }
  if (dialog != nullptr) dialog->Free();
  return answered;
}

// True when the dialog closed with OK.
template <class Dialog>
bool RunWageDialog(const char* routine, const std::function<void(Dialog&)>& prepare = {}) {
  return ShowWageDialog<Dialog, bool>(routine, false, prepare,
                                      [](Dialog&, vcl::TModalResult closed) { return closed == vcl::mrOk; });
}

// The choice the dialog keeps in Result(); 0 when it failed.
template <class Dialog>
int AskWageDialog(const char* routine, const std::function<void(Dialog&)>& prepare = {}) {
  return ShowWageDialog<Dialog, int>(routine, 0, prepare,
                                     [](Dialog& dialog, vcl::TModalResult) { return dialog.Result(); });
}

}  // namespace velquor
