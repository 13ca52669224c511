#pragma once
// TfrmEditDwckzh ("新增单位存款账户" / "修改单位存款账户"): one deposit account entered or changed, with
// bank-kind, region and branch pickers that narrow one another, reported through the routines of the
// deposit-account view and checked in the list read back.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/FrmEditDwckzh_members.h"
#include "velquor/core/deposit_account_routines.h"

namespace velquor {

class TfrmEditDwckzh : public dialogs::Tfrm_CustomedDlg, public forms::FrmEditDwckzhMembers {
public:
  // The agreement function offered after a changed account number.
  static constexpr char kAgreementFunction[] = "M7300-01-13-01-00";

  explicit TfrmEditDwckzh(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // Before showing: the account (null for a new one) and the view's routines.
  void Start(const nlohmann::json* account, const DepositAccountRoutines& routines);
  const nlohmann::json& Edited() const { return edited_; }
  // The user went on to the agreement function: the view closes after the dialog.
  bool CloseViewAfter() const { return closeViewAfter_; }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void tmrInitTimer(vcl::TObject* sender);
  void btnOKClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);
  void edtYhhbCompleteSelect(vcl::TObject* sender, void* data);
  void edtXzqhCompleteSelect(vcl::TObject* sender, void* data);
  void edtYhyywdCompleteSelect(vcl::TObject* sender, void* data);
  void cbbSbjbjgChange(vcl::TObject* sender);
  void cbbDwsbbmChange(vcl::TObject* sender);
  void cbbZhxzChange(vcl::TObject* sender);

protected:
  void LoadLayout() override;

private:
  void PlaceAtScreenMiddle();
  // Opening (edit_dwckzh_dialog.cpp).
  void FillLists();
  void FillRegistrations();
  void ShowAccount();
  void FillRegions(const std::vector<const common::TXzqhInfo*>& regions);
  void FillBranches();
  void RefreshBranchPicker();
  // Saving (edit_dwckzh_save.cpp).
  std::string InputRefusal() const;
  void ReadControls();
  bool Report();
  void CheckAfterSave();
  void OfferAgreement();

  nlohmann::json initial_ = nlohmann::json::object();
  nlohmann::json edited_ = nlohmann::json::object();
  bool isNew_ = true;
  DepositAccountRoutines routines_;
  const common::TYhhbInfo* kind_ = nullptr;
  const common::TXzqhInfo* region_ = nullptr;
  const common::TBankInfo* branch_ = nullptr;
  std::string paddedArea_;
  bool closeViewAfter_ = false;
};

}  // namespace velquor
