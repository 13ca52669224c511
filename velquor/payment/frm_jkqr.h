#pragma once
// TFrmJkqr ("确认缴费"): the last confirmation before money moves or vouchers are issued.

#include <string>

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"

namespace controls {
class TNuvSpeedButton;
}

namespace velquor {

class TFrmJkqr : public dialogs::Tfrm_CustomedDlg {
public:
  explicit TFrmJkqr(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  vcl::TLabel* lblZje = nullptr;
  vcl::TLabel* lblZnj = nullptr;
  vcl::TLabel* lblHj = nullptr;
  vcl::TLabel* lblJkfs = nullptr;
  vcl::TLabel* lblSfxyyhxx = nullptr;
  vcl::TLabel* lblJkpzHint = nullptr;
  controls::TNuvSpeedButton* btnOk = nullptr;
  controls::TNuvSpeedButton* btnCancel = nullptr;

  void btnOkClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);

  // Fills the totals, the channel and, for an agreement, its bank and masked account.
  void Fill(int kind, const std::string& zje, const std::string& znj, const nlohmann::json& sfxy);

protected:
  void LoadLayout() override;
};

// True when the user pressed 确认缴费. Kind: 1 agreement, 2 UnionPay, 3 bank-side voucher.
bool ShowJkqr(int kind, const std::string& zje, const std::string& znj, const nlohmann::json& sfxy);

}  // namespace velquor
