#pragma once
// TFrmCjdwSbfSbQr ("提交申报确认"): the declarations a construction unit is about to send, with the count of
// ticked items and of declarations, before "立即提交".

#include <nlohmann/json.hpp>

#include "forms/FrmCjdwSbfSbQr_members.h"
#include "velquor/construction/cjdw_sbf_sb/cjdw_declaration_dlg.h"

namespace velquor {

class TFrmCjdwSbfSbQr : public TCjdwDeclarationDlg, public forms::FrmCjdwSbfSbQrMembers {
public:
  explicit TFrmCjdwSbfSbQr(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void Fill(const nlohmann::json& declarations) override;
  void btnLjtjClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);
};

// True when the user chose "立即提交".
bool ShowCjdwSbfSbConfirm(const nlohmann::json& declarations);

}  // namespace velquor
