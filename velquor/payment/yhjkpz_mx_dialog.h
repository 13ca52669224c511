/*
 * Declares the modal dialog for voucher lines; callers need only ShowYhjkpzMx, which creates,
 * fills, shows and frees it.
 */
#pragma once
// TFrmYhjkpzMx ("查看银行端缴费凭证明细"): the lines of one bank-side voucher.

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/FrmYhjkpzMx_members.h"

namespace grid {
// A forward declaration is enough, as the header only handles a pointer to the grid.
class TAdvStringGrid;
}

namespace velquor {

class TFrmYhjkpzMx : public dialogs::Tfrm_CustomedDlg, public forms::FrmYhjkpzMxMembers {
public:
  explicit TFrmYhjkpzMx(vcl::TComponent* owner);
  ~TFrmYhjkpzMx() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormResize(vcl::TObject* sender);
  void btnCloseClick(vcl::TObject* sender);
  // Needs the grid from FormCreate; a second call replaces the earlier rows.
  void Fill(const nlohmann::json& lines);

  grid::TAdvStringGrid* Grid() const { return grid_; }

protected:
  void LoadLayout() override;

private:
  // Null until FormCreate has run, which is why the destructor tests it.
  grid::TAdvStringGrid* grid_ = nullptr;
};

// Shows the voucher's lines modally.
void ShowYhjkpzMx(const nlohmann::json& lines);

}  // namespace velquor
