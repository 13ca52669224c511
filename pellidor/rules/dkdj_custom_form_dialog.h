#pragma once
// Tfrm_DKDJCustomForm: the portal's module form base. Its skin gives the kit's check boxes, combo boxes,
// edits and labels the house font and the command buttons the hand cursor; a failure there leaves the
// form as it was.

#include "dialogs/custom_ex_form.h"

namespace pellidor {

class Tfrm_DKDJCustomForm : public dialogs::Tfrm_CustomEx {
public:
  explicit Tfrm_DKDJCustomForm(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void ApplySkin() override;

protected:
  void LoadLayout() override;
};

}  // namespace pellidor
