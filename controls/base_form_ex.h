#pragma once
// TfrmBaseEx: a borderless pop-up form with a white title bar (dark bold title, small picture close
// button), a hidden operation panel and a drop shadow; its colours come from the skin settings at every
// show.

#include <cstdint>

#include "controls/brel_panel.h"
#include "controls/png_image_button.h"
#include "forms/frmBaseEx_members.h"
#include "vcl/controls/form.h"
#include "vcl/controls/label.h"
#include "vcl/layout/layout_bindings.h"
#include "vcl/controls/panel.h"

namespace controls {

class TFormShadow;

class TfrmBaseEx : public vcl::TForm, public vcl::TLayoutBindings, public forms::frmBaseExMembers {
public:
  explicit TfrmBaseEx(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // Applies the skin of "SysSkin.ini" when the host's skin scheme uses it.
  virtual void SetXPControls();
  TFormShadow* Shadow() const { return shadow_; }

protected:
public:
  // The handlers its layout names (bound by the glue generated from it).
  // Derived forms extend it: the layout names the handler once, for the whole line of forms.
  virtual void FormCreate(vcl::TObject* sender);
  void FormShow(vcl::TObject* sender);
  void FormHide(vcl::TObject*) {}
  void FormDestroy(vcl::TObject* sender);
  void FormActivate(vcl::TObject* sender);
  void imgSysMouseDown(vcl::TObject* sender, vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);
  void btnSysCloseClick(vcl::TObject* sender);

private:
  TFormShadow* shadow_ = nullptr;
};

}  // namespace controls
