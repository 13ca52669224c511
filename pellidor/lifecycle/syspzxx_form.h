#pragma once
// TfrmSyspzxx: the dialog shown when the system configuration cannot be loaded. "确定" closes it with
// mrOk; "网络设置" opens the host's network settings behind which the dialog steps back.

#include "controls/base_form_ex.h"
#include "forms/frmSyspzxx_members.h"

namespace pellidor {

class TfrmSyspzxx : public controls::TfrmBaseEx, public forms::frmSyspzxxMembers {
public:
  explicit TfrmSyspzxx(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void btnOKClick(vcl::TObject* sender);
  void lblNetInfoClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;
  // No parent window and the tool-window style: it stays off the task bar.
  void CreateParams(vcl::TCreateParams& params) override;
};

// Shows the dialog modally with no owner and frees it.
void ShowSystemConfigFailure();

}  // namespace pellidor
