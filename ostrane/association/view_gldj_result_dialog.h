#pragma once
// TfrmViewGldjResult ("查看关联登记明细"): a company's stored association applications that were
// submitted, failed or decided, one line per material file with the row's cells merged over its lines; a
// click on a file opens it.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dialogs/custom_dlg_new.h"
#include "forms/frmViewGldjResult_members.h"

namespace grid {
class TAdvStringGrid;
}

namespace ostrane {

// The lines of the stored rows: one per file of kinds 1, 2, 3, or one without a file for a row that
// has none. Members dwbh, id, sbjbjgmc, pplx, spzt, spyj, spztCode, path, file.
nlohmann::json ResultItemsOfRows(const std::vector<nlohmann::json>& rows);

class TfrmViewGldjResult : public dialogs::Tfrm_CustomDlgNew, public forms::frmViewGldjResultMembers {
public:
  explicit TfrmViewGldjResult(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender) override;
  void btnCloseClick(vcl::TObject* sender);

  std::string djxh;
  grid::TAdvStringGrid* Grid() const { return grid_; }
  const nlohmann::json& Items() const { return items_; }

protected:
  void LoadLayout() override;

private:
  void ReadItems();
  void InitGrid();
  void FillGrid();
  void FitFileColumn();
  void ClickCell(int row, int col);
  std::string ItemText(int row, const char* key) const;

  grid::TAdvStringGrid* grid_ = nullptr;
  nlohmann::json items_ = nlohmann::json::array();
};

// Shows the applications of the registration serial number.
void ViewAssociationResults(const std::string& djxh);

}  // namespace ostrane
