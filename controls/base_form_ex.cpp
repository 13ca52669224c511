/*
 * Runs a borderless form whose close control is a picture button with its own normal and
 * pointer-over images. FormCreate prepares those images and the shadow; FormShow, which needs that
 * shadow, applies the skin first and then makes the shadow visible. FormDestroy frees it.
 */
#include "controls/base_form_ex.h"

#include <exception>

#include "controls/apply_skin.h"
#include "controls/base_form_window.h"
#include "controls/form_glyphs.h"
#include "controls/form_shadow.h"
#include "controls/form_skin.h"
#include "forms/frmBaseEx_bind.h"

namespace controls {

TfrmBaseEx::TfrmBaseEx(vcl::TComponent* owner) : vcl::TForm(owner) {
  forms::BindfrmBaseEx(*this);
}

const vcl::TComponentClass& TfrmBaseEx::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmBaseEx>("TfrmBaseEx", &vcl::TForm::StaticClass());
  return cls;
}

void TfrmBaseEx::SetXPControls() {
  // The same error text as TfrmBase: both forms report under that name.
  if (!SkinFileInUse("TfrmBase.SetXPControls")) return;
  ApplySkinFormColors(*this);
  try {
    ApplySkin(*this);
  } catch (const std::exception&) {
    // A bad skin never stops the form from showing.
  }
  // Still runs when ApplySkin throws a std::exception, since the catch above swallows it.
  ApplySkinTitleColor(*lblSysTitle);
}

void TfrmBaseEx::FormCreate(vcl::TObject*) {
  vcl::TPngImage cross;
  DrawCloseGlyph(cross, btnSysClose->Width(), 0x999999);
  btnSysClose->SetPngImg(cross);
  // The same image object is redrawn for the pointer-over state: 0x999999 is the resting grey,
  // 0x333333 the darker one.
  DrawCloseGlyph(cross, btnSysClose->Width(), 0x333333);
  btnSysClose->SetPngOver(cross);
  shadow_ = vcl::Create<TFormShadow>(this);
  shadow_->SetForm(this);
}

void TfrmBaseEx::FormShow(vcl::TObject*) {
  SetXPControls();
  shadow_->SetShadowVisible(true);
}

void TfrmBaseEx::FormDestroy(vcl::TObject*) {
  // The check covers a form destroyed before FormCreate built the shadow.
  if (shadow_) shadow_->Free();
  shadow_ = nullptr;
}

void TfrmBaseEx::FormActivate(vcl::TObject*) { ForceForegroundWindow(Handle()); }

void TfrmBaseEx::imgSysMouseDown(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
  DragFormByTitle(*this);
}

void TfrmBaseEx::btnSysCloseClick(vcl::TObject*) { Close(); }

}  // namespace controls
