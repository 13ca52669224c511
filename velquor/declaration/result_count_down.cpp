/*
 * Shows the count-down as a modal dialog and hands back its modal result; the form class supplies
 * only its own layout loading and class record.
 */
#include "velquor/declaration/result_count_down.h"

#include <memory>

#include "vcl/controls/label.h"
#include "velquor/core/form_classes.h"

namespace velquor {

const vcl::TComponentClass& TFrmResultCountDown::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmResultCountDown>("TFrmResultCountDown", &controls::TFrmCountDown::StaticClass());
  return cls;
}

void TFrmResultCountDown::LoadLayout() { LoadVelquorLayout(*this); }

int ShowResultCountDown(const std::string& format, int seconds, const std::string& title) {
  std::unique_ptr<TFrmResultCountDown, vcl::Freer> dialog(vcl::Create<TFrmResultCountDown>(nullptr));
  dialog->StartCountDown(format, seconds);
  if (!title.empty()) dialog->lblSysTitle->SetCaption(title);
  // One tick is run by hand before the dialog shows, so a count that is already over sets the
  // result here and no window appears.
  dialog->tmrCountDownTimer(dialog->tmrCountDown);
  // No seconds at all: answered at once.
  if (dialog->ModalResult() != vcl::mrNone) return dialog->ModalResult();
  return dialog->ShowModal();
}

}  // namespace velquor
