#pragma once
// The frame the construction unit's confirmation and result dialogs share: the declarations' grid on
// pnlGrid, filled by Show, its column widths kept under the dialog's section.

#include <string>

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/CjdwDeclarationDlg_members.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

class TCjdwDeclarationDlg : public dialogs::Tfrm_CustomedDlg, public forms::CjdwDeclarationDlgMembers {
public:
  TCjdwDeclarationDlg(vcl::TComponent* owner, bool withResult, std::string widthsSection);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;

  virtual void Fill(const nlohmann::json& declarations);
  grid::TAdvStringGrid* Grid() const { return grid_; }

protected:
  void LoadLayout() override;

private:
  bool withResult_;
  std::string widthsSection_;
  grid::TAdvStringGrid* grid_ = nullptr;
};

}  // namespace velquor
