#pragma once
// TFrmCjdwSbfSbJg ("申报结果"): each declaration of a construction unit's run with its status and, when it
// failed, the reason.

#include <nlohmann/json.hpp>

#include "forms/FrmCjdwSbfSbJg_members.h"
#include "velquor/construction/cjdw_sbf_sb/cjdw_declaration_dlg.h"

namespace velquor {

class TFrmCjdwSbfSbJg : public TCjdwDeclarationDlg, public forms::FrmCjdwSbfSbJgMembers {
public:
  explicit TFrmCjdwSbfSbJg(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void btnOkClick(vcl::TObject* sender);
};

void ShowCjdwSbfSbResult(const nlohmann::json& declarations);

}  // namespace velquor
