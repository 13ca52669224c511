/*
 * Adds maximise, restore and close buttons to a module form and keeps their panel at the right end
 * of the toolbar. The clicks ask the main frame to resize the module area, while SetWindowMode
 * just records the mode and shows the fitting button.
 */
#include "dialogs/custom_ex_form.h"

#include "common/host_window.h"
#include "forms/frm_CustomEx_bind.h"
#include "host/view_protocol.h"

namespace dialogs {

namespace {
constexpr char kMaximiseArea[] = "max";
constexpr char kRestoreArea[] = "reset";
constexpr int kPanelTopOffset = 2;
}  // namespace

Tfrm_CustomEx::Tfrm_CustomEx(vcl::TComponent* owner) : Tfrm_Custom(owner) {
  forms::Bindfrm_CustomEx(*this);
}

const vcl::TComponentClass& Tfrm_CustomEx::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<Tfrm_CustomEx>("Tfrm_CustomEx", &Tfrm_Custom::StaticClass());
  return cls;
}

void Tfrm_CustomEx::FormCreate(vcl::TObject* sender) {
  Tfrm_Custom::FormCreate(sender);
  // Sets the starting buttons without sending the main frame a command.
  SetWindowMode(static_cast<int>(ModuleWindowMode::Restored));
}

void Tfrm_CustomEx::ApplySkin() {
  Tfrm_Custom::ApplySkin();
  // Copied after the base has applied its skin, so the panel takes the toolbar's new colour.
  if (pnlToolResize != nullptr && ModuleToolbar != nullptr) pnlToolResize->SetColor(ModuleToolbar->Color());
}

void Tfrm_CustomEx::FormResize(vcl::TObject*) {
  if (ModuleToolbar == nullptr || pnlToolResize == nullptr || !ModuleToolbar->Visible()) return;
  pnlToolResize->BringToFront();
  pnlToolResize->SetTop(kPanelTopOffset);
  // Right-aligned: a toolbar 800 wide and a panel 90 wide give a left edge of 710.
  pnlToolResize->SetLeft(ModuleToolbar->Width() - pnlToolResize->Width());
}

void Tfrm_CustomEx::SetWindowMode(int mode) {
  windowMode_ = mode;
  const bool restored = mode == static_cast<int>(ModuleWindowMode::Restored);
  const bool maximised = mode == static_cast<int>(ModuleWindowMode::Maximised);
  // Another mode is still recorded but leaves the buttons as they are.
  if (!restored && !maximised) return;
  spToolPageMax->SetVisible(!maximised);
  spToolPageForm->SetVisible(maximised);
}

void Tfrm_CustomEx::spToolPageMaxClick(vcl::TObject*) {
  common::SendCopyDataToMainFrame(host::kModuleAreaCommand, kMaximiseArea);
  SetWindowMode(static_cast<int>(ModuleWindowMode::Maximised));
}

void Tfrm_CustomEx::spToolPageFormClick(vcl::TObject*) {
  common::SendCopyDataToMainFrame(host::kModuleAreaCommand, kRestoreArea);
  SetWindowMode(static_cast<int>(ModuleWindowMode::Restored));
}

void Tfrm_CustomEx::spToolPageCloseClick(vcl::TObject*) {
  if (windowMode_ == static_cast<int>(ModuleWindowMode::Maximised)) {
    // The enlarged area belongs to the main frame, so it is given back before the form closes.
    common::SendCopyDataToMainFrame(host::kModuleAreaCommand, kRestoreArea);
  }
  Close();
}

}  // namespace dialogs
