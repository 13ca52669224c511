#pragma once
// TfrmViewDwtfsq ("查看"): one stored refund or offset application, read only: its totals, refund account
// (masked), reasons and handler, and its detail lines in the grid of its kind, sortable by review result.
// Opened from the refund applications (menu codes 01-13-03-00 to -03).

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/FrmViewDwtfsq_members.h"

namespace grid {
class TAdvStringGrid;
}
namespace vcl {
class TPanel;
}  // namespace vcl

namespace velquor {

class TfrmViewDwtfsq : public dialogs::Tfrm_CustomedDlg, public forms::FrmViewDwtfsqMembers {
public:
  explicit TfrmViewDwtfsq(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void SetApplication(nlohmann::json row) { row_ = std::move(row); }
  grid::TAdvStringGrid* Grid() const { return grid_; }
  int32_t SortMode() const { return sortMode_; }

  void FormShow(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void btnOKClick(vcl::TObject* sender);
  // A click on the review column's header: the next sort mode, the grid filled again.
  void SortByReview();

protected:
  void LoadLayout() override;

private:
  void FillHeader();
  void CreateGrid(vcl::TPanel* panel);
  void FillGrid();

  nlohmann::json row_ = nlohmann::json::object();
  nlohmann::json details_ = nlohmann::json::array();
  int32_t kind_ = 0;
  int32_t sortMode_ = -1;
  grid::TAdvStringGrid* grid_ = nullptr;
};

// The dialog on the application row, shown modally and freed.
void ShowViewDwtfsq(const nlohmann::json& row);

}  // namespace velquor
