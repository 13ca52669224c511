#pragma once
// TFrmCjdwSbfSbJg ("申报结果"): each declaration of a construction unit's run with its status and, when it
// failed, the reason.

#include <nlohmann/json.hpp>

#include "velquor/construction/cjdw_declaration_dlg.h"

namespace controls {
class TNuvSpeedButton;
}

namespace velquor {

class TFrmCjdwSbfSbJg : public TCjdwDeclarationDlg {
public:
  explicit TFrmCjdwSbfSbJg(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  vcl::TLabel* lblHint = nullptr;
  controls::TNuvSpeedButton* btnOk = nullptr;

  void btnOkClick(vcl::TObject* sender);
};

void ShowCjdwSbfSbResult(const nlohmann::json& declarations);

}  // namespace velquor
