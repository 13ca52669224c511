#pragma once
// Tfrm_Dwgzzesbjg ("申报结果"): the result rows of one unit-total-wage submission, with the counts of the
// whole submission in the hint line (rows still in process count only in the total).

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/frm_Dwgzzesbjg_members.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

class Tfrm_Dwgzzesbjg : public dialogs::Tfrm_CustomedDlg, public forms::frm_DwgzzesbjgMembers {
public:
  explicit Tfrm_Dwgzzesbjg(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void SetResults(const nlohmann::json& results);
  void btnOkClick(vcl::TObject* sender);
  grid::TAdvStringGrid& Grid() { return *grid_; }

protected:
  void LoadLayout() override;

private:
  grid::TAdvStringGrid* grid_ = nullptr;
};

bool ShowDwgzzesbjg(const nlohmann::json& results);

// "温馨提示：共%d条数据，其中%d条申报成功，%d条申报失败。" over rows with "sbjg" 2 (success) and 3 (failure).
std::string TotalWageResultHint(const nlohmann::json& rows);

}  // namespace velquor
