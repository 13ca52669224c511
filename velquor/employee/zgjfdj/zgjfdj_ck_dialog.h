#pragma once
// TFrmZgjfdjCk ("查看"): a staged addition or change shown read-only, the employee's base information
// above and the insurance rows below.

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/FrmZgjfdjCk_members.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

class TFrmZgjfdjCk : public dialogs::Tfrm_CustomedDlg, public forms::FrmZgjfdjCkMembers {
public:
  explicit TFrmZgjfdjCk(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // Fills both grids from the staged record.
  void Fill(const nlohmann::json& record);
  grid::TAdvStringGrid* BaseGrid() const { return baseGrid_; }
  grid::TAdvStringGrid* RowsGrid() const { return rowsGrid_; }

  void FormCreate(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void FormResize(vcl::TObject* sender);
  void btnCloseClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;

private:
  void InitBaseGrid();
  void InitRowsGrid();
  void FillBase(const nlohmann::json& record);
  void FillRows(const nlohmann::json& record);

  grid::TAdvStringGrid* baseGrid_ = nullptr;
  grid::TAdvStringGrid* rowsGrid_ = nullptr;
  int hiddenStopWidth_ = 0;
};

// Fills the dialog under the wait hint and shows it; the registration list view calls it
// ExecZgjfdjCkView.
void ShowZgjfdjCk(const nlohmann::json& record);

}  // namespace velquor
