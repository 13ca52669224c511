#pragma once
// Tfrm_CustomedDlg: the white dialog frame with a drop shadow, the parent of most dialogs. A dialog shown
// modally gives its shadow the main form as owner window, so that the shadow stays under the dialog.

#include "dialogs/dlg_base.h"
#include "forms/frm_CustomedDlg_members.h"
#include "vcl/controls/shape.h"

namespace controls {
class TFormShadow;
}

namespace dialogs {

class Tfrm_CustomedDlg : public Tfrm_DlgBase, public forms::frm_CustomedDlgMembers {
public:
  explicit Tfrm_CustomedDlg(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  vcl::TModalResult ShowModal() override;

  controls::TFormShadow* Shadow() const { return shadow_; }
  bool ShownModal() const { return FShownModal; }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;

protected:
  bool FShownModal = false;

private:
  controls::TFormShadow* shadow_ = nullptr;
};

}  // namespace dialogs
