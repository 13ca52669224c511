#pragma once
// TFrmNewSfxy ("新增单位三方协议" / "修改单位三方协议"): a tripartite agreement
// entered or changed and then verified with the bank, and the two routines the
// agreement views share: the list query and the verification.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/FrmNewSfxy_members.h"

namespace common {
struct TBankInfo;
struct TXzqhInfo;
}  // namespace common
namespace host {
struct IProgressView;
}

namespace velquor {

// Area "12" has no batch-debit choice: the head loses the radio buttons' row.
inline constexpr char kAreaWithoutBatchDebitChoice[] = "12";

// How the dialog ended.
enum class SfxyDialogState { kNothing = 0, kAdded = 1, kChanged = 2, kVerified = 3 };

class TFrmNewSfxy : public dialogs::Tfrm_CustomedDlg, public forms::FrmNewSfxyMembers {
public:
  explicit TFrmNewSfxy(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void btnSaveClick(vcl::TObject* sender);
  void btnCheckClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);
  void rbYxpkClick(vcl::TObject* sender);
  void edtXzqhCompleteSelect(vcl::TObject* sender, void* data);
  void edtKhyhCompleteSelect(vcl::TObject* sender, void* data);
  void cbbYhhbChange(vcl::TObject* sender);
  void edtJfzhKeyPress(vcl::TObject* sender, char32_t& key);

  // Add mode on the list, or edit mode on one agreement of it.
  void StartAdding(const nlohmann::json& list);
  void StartEditing(const nlohmann::json& list, const nlohmann::json& agreement);

  SfxyDialogState State() const { return state_; }
  const nlohmann::json& List() const { return list_; }
  const nlohmann::json& Agreement() const { return agreement_; }

  // The company's agreements; pkbz other than 0, 1, 3 and 5 are dropped.
  static bool QuerySfxyList(nlohmann::json& list, std::string& error, host::IProgressView* progress, int32_t step);
  // 0 verified, 1 refused, 255 the service failed; error says why.
  static int VerifySfxy(nlohmann::json& agreement, std::string& error, host::IProgressView* progress, int32_t step);

protected:
  void LoadLayout() override;

private:
  void FillTaxOffices();
  void FillRegions();
  void FillBankKinds();
  void FillFromAgreement();
  void ChooseRegion(const common::TXzqhInfo* region);
  // The validated entry as agreement members, or an empty object after a
  // warning.
  nlohmann::json ReadEntry();
  bool AddAgreement(const nlohmann::json& entry, std::string& error);
  bool ChangeAgreement(const nlohmann::json& entry, std::string& error);
  void LockAfterSaving();

  bool editing_ = false;
  nlohmann::json list_ = nlohmann::json::array();
  nlohmann::json agreement_ = nlohmann::json::object();
  const common::TXzqhInfo* region_ = nullptr;
  const common::TBankInfo* branch_ = nullptr;
  SfxyDialogState state_ = SfxyDialogState::kNothing;
  std::string areaCode_;
};

// True when a new agreement was saved (and maybe verified); the list then holds
// it last.
bool ShowNewSfxy(nlohmann::json& list);
// True when the agreement was changed or verified; it then holds the new
// values.
bool ShowEditSfxy(const nlohmann::json& list, nlohmann::json& agreement);
// The regional "sfxy_xgrdm", else the default.
std::string GetSfxyXgrDm(const std::string& defaultValue);
// "pkbz" read as a number is 1 or 3: the bank may debit.
bool AllowsBatchDebit(const nlohmann::json& agreement);

}  // namespace velquor
