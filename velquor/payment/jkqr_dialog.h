#pragma once
// TFrmJkqr ("确认缴费"): the last confirmation before money moves or vouchers are issued.

#include <string>

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/FrmJkqr_members.h"
#include "vcl/graphics/geometry.h"

namespace vcl {
class TPicture;
}  // namespace vcl

namespace velquor {

class TFrmJkqr : public dialogs::Tfrm_CustomedDlg, public forms::FrmJkqrMembers {
public:
  explicit TFrmJkqr(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void btnOkClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);
  // The rounded outline around the channel's icon and texts.
  void pnlBackgroundPaint(vcl::TObject* sender);

  // Fills the totals, the channel with its icon and, for an agreement, its bank and masked account.
  void Fill(int kind, const std::string& zje, const std::string& znj, const nlohmann::json& sfxy,
            const vcl::TPicture& picture);
  // Where pnlBackgroundPaint draws the outline.
  vcl::TRect ChannelOutline() const;

protected:
  void LoadLayout() override;
};

// True when the user pressed 确认缴费. Kind: 1 agreement, 2 UnionPay, 3 bank-side voucher; picture: the
// channel's icon.
bool ShowJkqr(int kind, const std::string& zje, const std::string& znj, const nlohmann::json& sfxy,
              const vcl::TPicture& picture);

}  // namespace velquor
