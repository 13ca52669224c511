#pragma once
// TFrmCjdwSbfSbQr ("提交申报确认"): the declarations a construction unit is about to send, with the count of
// ticked items and of declarations, before "立即提交".

#include <nlohmann/json.hpp>

#include "velquor/construction/cjdw_declaration_dlg.h"

namespace controls {
class TNuvSpeedButton;
}

namespace velquor {

class TFrmCjdwSbfSbQr : public TCjdwDeclarationDlg {
public:
  explicit TFrmCjdwSbfSbQr(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  vcl::TLabel* lblHint1 = nullptr;
  vcl::TLabel* lblMxCount = nullptr;
  vcl::TLabel* lblHint2 = nullptr;
  vcl::TLabel* lblSbjlCount = nullptr;
  vcl::TLabel* lblHint3 = nullptr;
  controls::TNuvSpeedButton* btnLjtj = nullptr;
  controls::TNuvSpeedButton* btnCancel = nullptr;

  void Fill(const nlohmann::json& declarations) override;
  void btnLjtjClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);
};

// True when the user chose "立即提交".
bool ShowCjdwSbfSbConfirm(const nlohmann::json& declarations);

}  // namespace velquor
