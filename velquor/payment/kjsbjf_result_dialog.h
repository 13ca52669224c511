#pragma once
// TFrmKjsbjfResult ("快捷申报缴费结果"): one row per declaration of a quick declare-and-pay run with its
// declaration and payment states and the reason of a failure.

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/FrmKjsbjfResult_members.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

class TFrmKjsbjfResult : public dialogs::Tfrm_CustomedDlg, public forms::FrmKjsbjfResultMembers {
public:
  explicit TFrmKjsbjfResult(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void btnGotoSbjlClick(vcl::TObject* sender);
  void btnJxsbjfClick(vcl::TObject* sender);

  void Fill(const nlohmann::json& declarations, bool showContinue);
  grid::TAdvStringGrid* Grid() const { return grid_; }

protected:
  void LoadLayout() override;

private:
  void CentreButtons();

  grid::TAdvStringGrid* grid_ = nullptr;
};

// OK for "查看申报缴费记录", Retry for "继续申报缴费"; the close button gives Retry while "继续申报缴费"
// shows, else Cancel.
int ShowQuickDeclareResult(const nlohmann::json& declarations, bool showContinue);

}  // namespace velquor
