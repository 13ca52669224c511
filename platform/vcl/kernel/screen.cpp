/*
 * Answers size questions from the platform on each call and keeps the list of existing forms and
 * the active one. Forms are held as plain pointers that are not owned here, so a form must be
 * taken out with RemoveForm before it dies. A change of active form runs through SetActiveForm,
 * which tells the old form, then the new one, then OnActiveFormChange.
 */
#include "vcl/kernel/screen.h"

#include <algorithm>

#include "vcl/controls/form.h"
#include "win/system_info.h"

namespace vcl {

TScreen* const Screen = new TScreen(nullptr);

TScreen::TScreen(TComponent* owner) : TComponent(owner) {}

const TComponentClass& TScreen::StaticClass() {
  static const TComponentClass cls("TScreen", &TComponent::StaticClass(), nullptr);
  return cls;
}

int TScreen::Width() const { return win::GetSystemMetrics(win::SM_CXSCREEN); }
int TScreen::Height() const { return win::GetSystemMetrics(win::SM_CYSCREEN); }

TRect TScreen::WorkAreaRect() const {
  // The rectangle starts as the full screen, which stays the answer if the call leaves it
  // unwritten.
  win::RECT r{0, 0, Width(), Height()};
  win::SystemParametersInfo(win::SPI_GETWORKAREA, 0, &r, 0);
  return {r.left, r.top, r.right, r.bottom};
}

int TScreen::WorkAreaWidth() const {
  TRect r = WorkAreaRect();
  return r.Right - r.Left;
}

int TScreen::WorkAreaHeight() const {
  TRect r = WorkAreaRect();
  return r.Bottom - r.Top;
}

TCustomForm* TScreen::Forms(int index) const {
  if (index < 0 || index >= FormCount()) {
    throw rtl::EOutOfRange("Form index out of bounds (" + std::to_string(index) + ")");
  }
  return forms_[static_cast<size_t>(index)];
}

void TScreen::AddForm(TCustomForm* form) {
  if (std::find(forms_.begin(), forms_.end(), form) == forms_.end()) forms_.push_back(form);
}

void TScreen::RemoveForm(TCustomForm* form) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
  if (activeForm_ == form) {
    // The form is on its way out, so it is forgotten without a call to Deactivate.
    activeForm_ = nullptr;
    if (OnActiveFormChange) OnActiveFormChange(this);
  }
}

void TScreen::SetActiveForm(TCustomForm* form) {
  if (form == activeForm_) return;
  TCustomForm* old = activeForm_;
  // Stored before either form is told, so that their handlers already read the new active form and
  // a nested call for the same form returns at once.
  activeForm_ = form;
  if (old) old->Deactivate();
  if (form) form->Activate();
  if (OnActiveFormChange) OnActiveFormChange(this);
}

TWinControl* TScreen::ActiveControl() const { return activeForm_ ? activeForm_->ActiveControl() : nullptr; }

}  // namespace vcl
