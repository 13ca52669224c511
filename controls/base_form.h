#pragma once
// TfrmBase: a borderless pop-up form with its own title bar (a stretched picture with a white title and a
// close picture), a hidden operation panel and a drop shadow. Its colours come from the skin settings at
// every show.

#include <cstdint>

#include "forms/frmBase_members.h"
#include "vcl/controls/form.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "vcl/layout/layout_bindings.h"
#include "vcl/controls/panel.h"

namespace controls {

class TFormShadow;

class TfrmBase : public vcl::TForm, public vcl::TLayoutBindings, public forms::frmBaseMembers {
public:
  explicit TfrmBase(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // Applies the skin of "SysSkin.ini" when the host's skin scheme uses it.
  virtual void SetXPControls();
  TFormShadow* Shadow() const { return shadow_; }

protected:
  // Draws the form's own pictures (the close cross) once it is created.
  virtual void DrawPictures();
  virtual uint32_t CloseGlyphColor() const { return 0xFFFFFF; }

public:
  // The handlers its layout names (bound by the glue generated from it).
  void FormCreate(vcl::TObject* sender);
  void FormShow(vcl::TObject* sender);
  void FormHide(vcl::TObject*) {}
  void FormDestroy(vcl::TObject* sender);
  void FormActivate(vcl::TObject* sender);
  void imgSysMouseDown(vcl::TObject* sender, vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);
  void imgSysCloseClick(vcl::TObject* sender);
  void imgSysCloseMouseMove(vcl::TObject* sender, vcl::TShiftState shift, int x, int y);
  void imgSysMouseMove(vcl::TObject* sender, vcl::TShiftState shift, int x, int y);

private:
  TFormShadow* shadow_ = nullptr;
};

}  // namespace controls
