#pragma once
// TFrmSetDefaultSfxy ("默认缴费协议"): the company's default agreement among the offered ones, stored in
// the settings file (section "default_sfxy", key the registration number).

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/FrmSetDefaultSfxy_members.h"

namespace controls {
class TNuvRadioButton;
}  // namespace controls

namespace velquor {

class TFrmSetDefaultSfxy : public dialogs::Tfrm_CustomedDlg, public forms::FrmSetDefaultSfxyMembers {
public:
  explicit TFrmSetDefaultSfxy(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void btnOkClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);
  bool DoMouseWheel(vcl::TShiftState shift, int wheelDelta, int x, int y) override;

  void Fill(const nlohmann::json& sfxys, const std::string& currentUuid);
  const std::string& Choice() const { return choice_; }
  const std::vector<controls::TNuvRadioButton*>& Radios() const { return radios_; }

protected:
  void LoadLayout() override;

private:
  nlohmann::json sfxys_;
  std::vector<controls::TNuvRadioButton*> radios_;
  std::string choice_;
};

// On 确定 the choice is stored and newUuid set; on cancel newUuid is left as it is.
void ShowSetDefaultSfxy(const nlohmann::json& sfxys, const std::string& currentUuid, std::string& newUuid);

}  // namespace velquor
