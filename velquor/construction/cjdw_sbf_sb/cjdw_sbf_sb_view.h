#pragma once
// TFrmCjdwSbfSb (menu code 01-15-01-00): a construction unit declares the fees assessed for its projects.
// The due items that the special-payer component fetches are listed with filters from their own values;
// the ticked items become one declaration per competent tax office, which are confirmed, sent, followed
// and reported; then the items are fetched again.

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/grid_columns.h"
#include "forms/FrmCjdwSbfSb_members.h"
#include "vcl/layout/layout_bindings.h"
#include "velquor/core/view_base.h"

namespace grid {
class TAdvStringGrid;
}
namespace vcl {
class TCustomComboBox;
}  // namespace vcl

namespace velquor {

class TInputCombobox;

inline constexpr char kCjdwSbfSbMenuCode[] = "01-15-01-00";
inline constexpr int kCjdwDueColumnCount = 18;

const std::array<common::TGridTitle, kCjdwDueColumnCount>& CjdwDueColumnTitles();

class TFrmCjdwSbfSb : public Tfrm_ViewBase, public vcl::TLayoutBindings, public forms::FrmCjdwSbfSbMembers {
public:
  TFrmCjdwSbfSb(vcl::TComponent* owner, const std::string& params);
  explicit TFrmCjdwSbfSb(vcl::TComponent* owner) : TFrmCjdwSbfSb(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender);
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void WndProc(vcl::TMessage& message) override;
  void btnDownloadClick(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void pnlHeadPaint(vcl::TObject* sender);
  // Declaring (cjdw_sbf_sb_declare.cpp).
  void btnTjsbClick(vcl::TObject* sender);

  grid::TAdvStringGrid* Grid() const { return grid_; }
  TInputCombobox* NoticeBox() const { return cbbZjtzlsh_; }
  const nlohmann::json& Items() const { return items_; }

private:
  void Download();
  std::array<vcl::TCustomComboBox*, 4> FilterBoxes() const;
  void ClearFilters();
  void FillFilters();
  void Query();
  void Declare();
  // The grid (cjdw_sbf_sb_grid.cpp).
  void CreateGrid();
  void ShowItems();
  void MergeGroups();
  void CheckBoxChanged(int row, bool checked);
  std::vector<size_t> TickedPositions() const;

  grid::TAdvStringGrid* grid_ = nullptr;
  TInputCombobox* cbbZjtzlsh_ = nullptr;
  nlohmann::json items_ = nlohmann::json::array();
};

}  // namespace velquor
