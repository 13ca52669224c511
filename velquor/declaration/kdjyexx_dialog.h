#pragma once
// TFrmKdjyexx ("可抵缴余额信息"): the company's deductible balances by agency, unit and levy item, read
// only, narrowed by three exact filters and exported to a copy of the generic export workbook.

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/FrmKdjyexx_members.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

class TFrmKdjyexx : public dialogs::Tfrm_CustomedDlg, public forms::FrmKdjyexxMembers {
public:
  explicit TFrmKdjyexx(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // The balances shown; the array is kept as given.
  void SetBalances(const nlohmann::json& balances) { balances_ = balances; }
  grid::TAdvStringGrid* Grid() const { return grid_; }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void cbbSbjbjgChange(vcl::TObject* sender);
  void cbbDwbhChange(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnExportClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;

private:
  void FillGrid();
  void Export(const std::string& target);

  grid::TAdvStringGrid* grid_ = nullptr;
  nlohmann::json balances_ = nlohmann::json::array();
  nlohmann::json shown_ = nlohmann::json::array();
};

// Shows the balances the declaration manager handed out, modally.
void ShowKdjyexx(const nlohmann::json& balances);

}  // namespace velquor
