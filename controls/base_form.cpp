/*
 * Runs a borderless form from the handlers of its layout. Creation draws the close cross and
 * builds the shadow, each show applies the skin again and then turns the shadow on, and
 * destruction frees the shadow. FormShow uses shadow_ unchecked, so FormCreate has to run before
 * it.
 */
#include "controls/base_form.h"

#include <exception>

#include "controls/apply_skin.h"
#include "controls/base_form_window.h"
#include "controls/form_glyphs.h"
#include "controls/form_shadow.h"
#include "controls/form_skin.h"
#include "forms/frmBase_bind.h"

namespace controls {

TfrmBase::TfrmBase(vcl::TComponent* owner) : vcl::TForm(owner) {
  forms::BindfrmBase(*this);
}

const vcl::TComponentClass& TfrmBase::StaticClass() {
  static const vcl::TComponentClass cls = vcl::MakeComponentClass<TfrmBase>("TfrmBase", &vcl::TForm::StaticClass());
  return cls;
}

void TfrmBase::SetXPControls() {
  if (!SkinFileInUse("TfrmBase.SetXPControls")) return;
  ApplySkinFormColors(*this);
  try {
    imgSys->SetStretch(true);
    LoadSkinPicture(imgSys->Picture(), "gclFormTitleBarBackImg");
    ApplySkin(*this);
  } catch (const std::exception&) {
    // A bad skin never stops the form from showing.
  }
  // Sits after the try block, so the title gets its colour even when the picture or the controls
  // failed to take the skin.
  ApplySkinTitleColor(*lblSysTitle);
}

void TfrmBase::DrawPictures() {
  vcl::TPngImage cross;
  DrawCloseGlyph(cross, imgSysClose->Width(), CloseGlyphColor());
  imgSysClose->Picture().SetGraphic(&cross);
}

void TfrmBase::FormCreate(vcl::TObject*) {
  DrawPictures();
  shadow_ = vcl::Create<TFormShadow>(this);
  shadow_->SetForm(this);
}

void TfrmBase::FormShow(vcl::TObject*) {
  SetXPControls();
  shadow_->SetShadowVisible(true);
}

void TfrmBase::FormDestroy(vcl::TObject*) {
  if (shadow_) shadow_->Free();
  // Cleared so that Shadow() answers null afterwards and a second call frees nothing.
  shadow_ = nullptr;
}

void TfrmBase::FormActivate(vcl::TObject*) { ForceForegroundWindow(Handle()); }

void TfrmBase::imgSysMouseDown(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) { DragFormByTitle(*this); }

void TfrmBase::imgSysCloseClick(vcl::TObject*) {
  Close();
  SetModalResult(vcl::mrCancel);
}

// The close picture turns opaque under the pointer and stays so until imgSysMouseMove makes it
// transparent again.
void TfrmBase::imgSysCloseMouseMove(vcl::TObject*, vcl::TShiftState, int, int) { imgSysClose->SetTransparent(false); }

void TfrmBase::imgSysMouseMove(vcl::TObject*, vcl::TShiftState, int, int) { imgSysClose->SetTransparent(true); }

}  // namespace controls
