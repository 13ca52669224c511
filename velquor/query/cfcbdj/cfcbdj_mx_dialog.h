#pragma once
// TFrmCfcbdjMx ("查看职工重复参保明细"): one employee's registrations in both units of a duplicate
// registration.

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/FrmCfcbdjMx_members.h"

namespace grid {
class TAdvStringGrid;
}  // namespace grid

namespace velquor {

class TFrmCfcbdjMx : public dialogs::Tfrm_CustomedDlg, public forms::FrmCfcbdjMxMembers {
public:
  explicit TFrmCfcbdjMx(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  grid::TAdvStringGrid& Grid() { return *grid_; }
  // Fills the grid with the registration rows ("mxlist"; anything but an array shows none).
  void Fill(const nlohmann::json& registrations);

  void FormCreate(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;

protected:
  void LoadLayout() override;

private:
  grid::TAdvStringGrid* grid_ = nullptr;
};

// The texts of the month columns: the first 7 characters of the trimmed text; an open end "长期".
std::string StartMonthText(const std::string& ksjfyf);
std::string StopMonthText(const std::string& tzjfyf);
// The wage as "%.2n" when it reads as a number, else "".
std::string WageText(const nlohmann::json& registration);

}  // namespace velquor
