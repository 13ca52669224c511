#pragma once
// TfrmAqts: the security notice. "确定" is enabled exactly while "我已知晓" is ticked and closes the form
// with mrOk; the close button of the border closes it without acknowledging.

#include "forms/frmAqts_members.h"
#include "vcl/controls/form.h"
#include "vcl/layout/layout_bindings.h"

namespace ostrane {

class TfrmAqts : public vcl::TForm, public vcl::TLayoutBindings, public forms::frmAqtsMembers {
public:
  explicit TfrmAqts(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // Shows the notice modally, owned by the application; true when it closed with mrOk.
  static bool Acknowledged();

  void chkWyzxClick(vcl::TObject* sender);
  void btnOKClick(vcl::TObject* sender);
  void tmrInitTimer(vcl::TObject* sender);

protected:
  // From Ostrane's own class registry: the kit's classes are this plug-in's copies.
  void LoadLayout() override;
};

}  // namespace ostrane
