#pragma once
// TFrmZjxxDetail: one levy-notice record entered ("录入征集信息") or edited ("编辑征集信息"): agency, unit
// number, insurance type and payment type, the fee month, the payer count, the unit's and the
// individuals' bases, rates and amounts, the interest and the notice's dates. Only the agencies and
// insurance types of the service's mapping can be chosen; the mapping also says whether an individual
// part is paid. Checked in a fixed order, refused as a duplicate of a stored record of the same agency,
// unit, type and month, and stored through the levy-notice service.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/FrmZjxxDetail_members.h"
#include "velquor/levy_notice/levy_notice_mapping.h"

namespace controls {
class TNuvEdit;
}  // namespace controls

namespace velquor {

class TFrmZjxxDetail : public dialogs::Tfrm_CustomedDlg, public forms::FrmZjxxDetailMembers {
public:
  explicit TFrmZjxxDetail(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void cbbSbjbjgChange(vcl::TObject* sender);
  void cbbXzlxChange(vcl::TObject* sender);
  void btnOkClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);

  // New mode without a record, edit mode with the caller's record, which the dialog writes into.
  void Setup(const nlohmann::json& mapping, nlohmann::json* record);
  // Fills the boxes before the dialog is shown; false (with the reason told) when it may not be shown.
  bool Prepare();
  bool IndividualPartEnabled() const;

protected:
  void LoadLayout() override;

private:
  bool EditMode() const { return record_ != nullptr; }
  void FillAgencies();
  void FillPaymentTypes();
  void SetIndividualPart(bool enabled);
  void LoadRecord();
  bool BuildRecord();
  bool Refuse(const std::string& text, vcl::TWinControl* control);
  std::vector<controls::TNuvEdit*> NumberEdits() const;
  // The edit's text; "" while it shows its placeholder.
  std::string Entered(const controls::TNuvEdit& edit) const;
  void ShowNumber(controls::TNuvEdit& edit, const std::string& text);

  nlohmann::json mapping_ = nlohmann::json::array();
  LevyNoticeMapping table_{nlohmann::json::array()};
  nlohmann::json* record_ = nullptr;
  // The record a new-mode save builds.
  nlohmann::json newRecord_ = nlohmann::json::object();
};

// The dialogs as the entry view opens them; true when they closed with OK. The form is freed in every
// case. Edit writes into the record given.
bool ShowZjxxDetailNew(const nlohmann::json& mapping);
bool ShowZjxxDetailEdit(const nlohmann::json& mapping, nlohmann::json& record);

}  // namespace velquor
