#pragma once
// TfrmViewAdjustFiles ("查看审核材料"): the review materials of one association row, read only: one line
// per file with its kind, a kind without files as one empty line; a click on a file opens it.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dialogs/custom_dlg_new.h"
#include "forms/frmViewAdjustFiles_members.h"

namespace grid {
class TAdvStringGrid;
}

namespace ostrane {

// One line of the list.
struct TMaterialItem {
  std::string lxMc;  // the kind's label
  std::string path;  // the kind's folder; "" for a kind without files
  std::string file;
};

// The lines of the row: kinds 1, 2, 3, names in list order. rtl::Exception when the row's numbers cannot
// name a folder.
std::vector<TMaterialItem> MaterialItemsOfRow(const nlohmann::json& row);

class TfrmViewAdjustFiles : public dialogs::Tfrm_CustomDlgNew, public forms::frmViewAdjustFilesMembers {
public:
  explicit TfrmViewAdjustFiles(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender) override;
  void btnCloseClick(vcl::TObject* sender);

  nlohmann::json row;
  grid::TAdvStringGrid* Grid() const { return grid_; }

protected:
  void LoadLayout() override;

private:
  void InitGrid();
  void FillGrid();
  void FitFileColumn();
  void ClickCell(int row, int col);

  grid::TAdvStringGrid* grid_ = nullptr;
  std::vector<TMaterialItem> items_;
};

// Shows the list for the row; a row whose numbers cannot name a folder is refused with an information box.
void ViewAssociationMaterials(const nlohmann::json& row);

}  // namespace ostrane
