#pragma once
// TfrmZyshxSbjg ("申报结果"): each submitted group's status and, when it failed, its reason.

#include "velquor/occupational_injury/zyshx_group_dlg.h"

namespace controls {
class TNuvSpeedButton;
}

namespace velquor {

class TfrmZyshxSbjg : public TZyshxGroupDlg {
public:
  explicit TfrmZyshxSbjg(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  controls::TNuvSpeedButton* btnOk = nullptr;

  void btnOkClick(vcl::TObject* sender);
};

// "确定" closes it; true then.
bool ShowZyshxSbjg(host::IPtqySbbcItemList* groups);

}  // namespace velquor
