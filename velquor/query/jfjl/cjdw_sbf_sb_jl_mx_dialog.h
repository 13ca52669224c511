#pragma once
// TFrmCjdwSbfSbJlMx ("申报明细"): the detail rows of one construction-project fee declaration record,
// handed over by the caller. Opened only through ShowCjdwSbfSbJlMx.

#include <string>

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/FrmCjdwSbfSbJlMx_members.h"

namespace grid {
class TAdvStringGrid;
}  // namespace grid

namespace velquor {

class TFrmCjdwSbfSbJlMx : public dialogs::Tfrm_CustomedDlg, public forms::FrmCjdwSbfSbJlMxMembers {
public:
  explicit TFrmCjdwSbfSbJlMx(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  grid::TAdvStringGrid& Grid() { return *grid_; }
  // Fills the grid with the rows; the tax office's name stands in every row.
  void Fill(const nlohmann::json& rows, const std::string& zgswjgDm);

  void FormCreate(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;

protected:
  void LoadLayout() override;

private:
  void InitGrid();
  void WriteRow(int row, const nlohmann::json& detail, const std::string& officeName);

  grid::TAdvStringGrid* grid_ = nullptr;
};

// Shows the rows (a JSON array; anything else shows none) modally.
void ShowCjdwSbfSbJlMx(const nlohmann::json& rows, const std::string& zgswjgDm);

}  // namespace velquor
