#pragma once
// TfrmYzfWszmXx ("提示"): the certificates of a re-issue search's range that were voided and cannot be
// re-issued, one row each.

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/FrmYzfWszmXx_members.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

class TfrmYzfWszmXx : public dialogs::Tfrm_CustomedDlg, public forms::FrmYzfWszmXxMembers {
public:
  explicit TfrmYzfWszmXx(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void btnOkClick(vcl::TObject* sender);
  void Fill(const nlohmann::json& voided);
  grid::TAdvStringGrid* Grid() const { return grid_; }

protected:
  void LoadLayout() override;

private:
  grid::TAdvStringGrid* grid_ = nullptr;
};

// Shows the voided certificates modally.
void ShowVoidedCertificates(const nlohmann::json& voided);

}  // namespace velquor
