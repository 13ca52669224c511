#pragma once
// Tfrm_CustomEx: a module form with window buttons at the right end of its tool bar that ask the main
// frame to maximise ("max") or restore ("reset") the module area (WM_COPYDATA 1329). Closing while
// maximised restores the area first. The button panel is hidden unless a form shows it.

#include "dialogs/custom_form.h"
#include "forms/frm_CustomEx_members.h"
#include "vcl/controls/panel.h"
#include "vcl/controls/speed_button.h"

namespace dialogs {

enum class ModuleWindowMode : int { Restored = 1, Maximised = 2 };

class Tfrm_CustomEx : public Tfrm_Custom, public forms::frm_CustomExMembers {
public:
  explicit Tfrm_CustomEx(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void ApplySkin() override;

  void FormCreate(vcl::TObject* sender) override;
  virtual void FormResize(vcl::TObject* sender);
  void spToolPageMaxClick(vcl::TObject* sender);
  void spToolPageFormClick(vcl::TObject* sender);
  void spToolPageCloseClick(vcl::TObject* sender);

  int WindowMode() const { return windowMode_; }
  // 1 shows the maximise button, 2 the restore button; another value is only stored.
  void SetWindowMode(int mode);

private:
  int windowMode_ = 0;
};

}  // namespace dialogs
