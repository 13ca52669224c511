#pragma once
// TFrmSelectSbjbjgDwbh ("选择社保登记信息"): the company's social-insurance registration a new refund
// application concerns, the agency and unit number under it. SelectSbjbjgDwbh asks only when the payer
// kind has more than one registration.

#include <string>

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/FrmSelectSbjbjgDwbh_members.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

inline constexpr char kSbjbjgDwbhWidthSection[] = "TFrmSelectSbjbjgDwbh";

class TFrmSelectSbjbjgDwbh : public dialogs::Tfrm_CustomedDlg, public forms::FrmSelectSbjbjgDwbhMembers {
public:
  explicit TFrmSelectSbjbjgDwbh(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // The registrations shown; given before showing.
  void SetRegistrations(nlohmann::json registrations) { registrations_ = std::move(registrations); }
  grid::TAdvStringGrid* Grid() const { return grid_; }
  const std::string& ChosenSbjbjgDm() const { return sbjbjgDm_; }
  const std::string& ChosenDwbh() const { return dwbh_; }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void btnOkClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);
  // The row's registration kept and 确定 enabled.
  void PickRow(int row);

protected:
  void LoadLayout() override;

private:
  void FillGrid();

  grid::TAdvStringGrid* grid_ = nullptr;
  nlohmann::json registrations_ = nlohmann::json::array();
  std::string sbjbjgDm_;
  std::string dwbh_;
};

// The registration of the payer kind: taken at once when there is one, else chosen in the dialog (also
// over none, when only 取消 is possible). False when nothing was chosen.
bool SelectSbjbjgDwbh(const std::string& jfrlxDm, std::string& sbjbjgDm, std::string& dwbh);

}  // namespace velquor
