#pragma once
// Tfrm_CorrectAccount ("更正退费账户"): moves a submitted refund application to another of the company's
// registered refund accounts. The three boxes (name, bank kind, account) always show the same account;
// the correction goes to the tax authority and the corrected account comes back for the local store.

#include <string>

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/frm_CorrectAccount_members.h"

namespace vcl {
class TTimer;
}

namespace velquor {

class Tfrm_CorrectAccount : public dialogs::Tfrm_CustomedDlg, public forms::frm_CorrectAccountMembers {
public:
  explicit Tfrm_CorrectAccount(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // A copy of the management view's row, given before showing.
  void SetApplication(nlohmann::json application) { application_ = std::move(application); }
  // The corrected application; null unless a correction succeeded.
  const nlohmann::json& Result() const { return result_; }
  vcl::TTimer* InitTimer() const { return tmrInit_; }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void tmrInitTimer(vcl::TObject* sender);
  void btnSubClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);
  void cbbZhmcChange(vcl::TObject* sender);
  void cbbTfyhChange(vcl::TObject* sender);
  void cbbYhzhChange(vcl::TObject* sender);

protected:
  void LoadLayout() override;

private:
  void LoadAccounts();
  void FillBoxes();
  void ChooseIndex(int index);
  void SaveAccount(const nlohmann::json& branch, const nlohmann::json& account);

  nlohmann::json application_ = nlohmann::json::object();
  nlohmann::json accounts_ = nlohmann::json::array();
  nlohmann::json result_;
  vcl::TTimer* tmrInit_ = nullptr;
};

// True when the dialog closed with OK; account is then the corrected application (null unless saved).
bool ShowCorrectAccount(const nlohmann::json& row, nlohmann::json& account);

}  // namespace velquor
