#pragma once
// TfrmViewDwckzh ("查看存款账户明细"): one deposit account, read-only; a text too wide for its label is
// shortened with "..." and shown whole as the label's hint.

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/FrmViewDwckzh_members.h"

namespace velquor {

class TfrmViewDwckzh : public dialogs::Tfrm_CustomedDlg, public forms::FrmViewDwckzhMembers {
public:
  static constexpr int kTextWidth = 216;

  explicit TfrmViewDwckzh(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void SetAccount(const nlohmann::json& account) { account_ = account; }
  void FormShow(vcl::TObject* sender) override;
  void btnOKClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;

private:
  void labelCaption(vcl::TLabel& label, const std::string& text);

  nlohmann::json account_ = nlohmann::json::object();
};

}  // namespace velquor
