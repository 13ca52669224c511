// The actions of a longer run that walks through several views: views opened by menu code, the steps'
// lines and pictures, the host's boxes shown for a step to picture, the logout at its end.

#include <cstdio>
#include <exception>

#include "host_actions.h"
#include "person_box.h"
#include "rtl/exception.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/testing/driver_error.h"

namespace m7host {

void HostActions::OpenView(const std::string& code, const std::string& params) {
  if (!run_.open) throw rtl::Exception("open: this program opens no views from a script");
  if (!run_.open(code, params)) throw rtl::Exception("open: the view " + code + " did not open");
}

namespace {

// "NN-NAME.png": the step's place, two digits at least, and its name.
std::string StepPicture(const std::string& name, int32_t place) {
  char number[16];
  std::snprintf(number, sizeof number, "%02d", place);
  return std::string(number) + "-" + name + ".png";
}

}  // namespace

void HostActions::StepDone(const std::string& name, int32_t place, int32_t steps) {
  Render(StepPicture(name, place));
  if (run_.say) run_.say(StepTitle(name, place, steps) + ": passed");
}

void HostActions::StepOnClose(const std::string& name, int32_t place, int32_t steps) {
  if (modals_.empty()) throw vcl::driver::EDriverError("no modal form is open");
  closingPictures_[modals_.back()] = {StepPicture(name, place), StepTitle(name, place, steps)};
}

void HostActions::TakeClosingPicture(vcl::TCustomForm& form, const ClosingPicture& picture) {
  if (form.ModalResult() != vcl::mrNone) {
    vcl::RenderToPng(form, picture.path);
    if (!picture.stepTitle.empty() && run_.say) run_.say(picture.stepTitle + ": passed");
    return;
  }
  if (picture.stepTitle.empty()) return;
  const std::string why = "the form did not close by itself";
  if (!failureSaid_ && run_.say) run_.say(picture.stepTitle + ": failed: " + why);
  failureSaid_ = true;
  throw rtl::Exception("step-on-close: " + why);
}

void HostActions::ShowHostBoxes(bool shown) {
  application_.Services().ui->SetPerson(shown || personAnswers_ ? host::UIService::Person(AskPerson) : nullptr);
}

void HostActions::Logout() {
  if (!run_.logout) throw rtl::Exception("logout: this program has no sub-application to log out of");
  run_.logout();
}

void HostActions::RunNext() {
  const size_t index = next_++;
  try {
    RunScriptStep(steps_[index], *this);
  } catch (const std::exception& failure) {
    // A failure inside a modal form passes through the forms under it: said once, where it happened.
    const ScriptStep* marker = StepMarkerOf(steps_, index);
    if (marker != nullptr && !failureSaid_ && run_.say) {
      run_.say(StepTitle(marker->name, marker->number, marker->row) + ": failed: " + failure.what());
    }
    failureSaid_ = true;
    throw;
  }
}

}  // namespace m7host
