#pragma once
// Tfrm_SelectSbfFzchJc ("确定单位"): the unit's social-insurance registrations, one of which is ticked for
// the abnormal-household release; ticking one unticks the others.

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/frm_SelectSbfFzchJc_members.h"

namespace grid {
class TAdvStringGrid;
}  // namespace grid

namespace velquor {

class Tfrm_SelectSbfFzchJc : public dialogs::Tfrm_CustomedDlg, public forms::frm_SelectSbfFzchJcMembers {
public:
  explicit Tfrm_SelectSbfFzchJc(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void SetDataList(const nlohmann::json& registrations);
  void InitGrid();
  void InitGridData();
  void DoCheckBoxChange(int col, int row, bool checked);
  void btnConfirmClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);

  grid::TAdvStringGrid* Grid() const { return grid_; }
  // The ticked registration; null when none.
  const nlohmann::json& Chosen() const { return chosen_; }

protected:
  void LoadLayout() override;

private:
  grid::TAdvStringGrid* grid_ = nullptr;
  nlohmann::json list_ = nlohmann::json::array();
  nlohmann::json chosen_;
};

}  // namespace velquor
