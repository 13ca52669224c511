#pragma once
// TFrmWszmDyfsxz ("票样打印方式选择"): whether a slip's certificates print each fee item on its own
// line or merged lines; "确定" stays disabled until a layout is picked.

#include "dialogs/customed_dlg.h"
#include "forms/FrmWszmDyfsxz_members.h"

namespace velquor {

inline constexpr int kSeparateLayout = 1;
inline constexpr int kMergedLayout = 2;

class TFrmWszmDyfsxz : public dialogs::Tfrm_CustomedDlg, public forms::FrmWszmDyfsxzMembers {
public:
  explicit TFrmWszmDyfsxz(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void rbClick(vcl::TObject* sender);
  void btnOkClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;
};

// 0 when the dialog was not closed with "确定", else kSeparateLayout or kMergedLayout.
int ChoosePrintLayout();

}  // namespace velquor
