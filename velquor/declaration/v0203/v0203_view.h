#pragma once
// TFrmHdsb0203 (menu code 01-04-01-03): the lean variant of the assessed declaration. The items downloaded
// under kind 2 are listed by period (either way), ticked and declared through the submit-confirm dialog in
// mode 2 after the manager's own check; the ticked items export through the manager into a copy of the
// ".xls" summary template.

#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "common/grid_columns.h"
#include "forms/FrmHdsb0203_members.h"
#include "host/hdsb_mgr_intf.h"
#include "vcl/layout/layout_bindings.h"
#include "velquor/core/view_base.h"
#include "velquor/declaration/hdsbryxx/item_grid_view.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

class TInputCombobox;

inline constexpr char k0203MenuCode[] = "01-04-01-03";
inline constexpr int k0203Sbms = 2;
inline constexpr int k0203ColumnCount = 22;

const std::array<common::TGridTitle, k0203ColumnCount>& Hdsb0203ColumnTitles();

class TFrmHdsb0203 : public Tfrm_ViewBase,
                     public vcl::TLayoutBindings,
                     public forms::FrmHdsb0203Members,
                     public ItemGridView {
public:
  TFrmHdsb0203(vcl::TComponent* owner, const std::string& params);
  explicit TFrmHdsb0203(vcl::TComponent* owner) : TFrmHdsb0203(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender);
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void WndProc(vcl::TMessage& message) override;
  void btnDownloadClick(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void cbbSbjbjgChange(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void pnlHeadPaint(vcl::TObject* sender);
  // Submission and export (v0203_submit.cpp).
  void btnTjsbClick(vcl::TObject* sender);
  void btnExportYclxxClick(vcl::TObject* sender);

  const nlohmann::json& Results() const { return results_; }
  bool Ascending() const { return ascending_; }

private:
  void Download();
  void LoadFilterLists();
  void Reset();
  void Query();
  // The grid (v0203_grid.cpp).
  void CreateGrid();
  void SetUpCellEvents();
  void PrepareRows() override;
  void WriteRow(int row, host::IRcsbMx& item, HdsbRowNames& names) override;
  ItemGridTotals TotalsControls() override;
  void ClickCell(int row, int col) override;
  void ClickPersons(int row);

  rtl::ComPtr<host::IHdsbMgr> Manager() const;

  TInputCombobox* cbbZjtzlsh_ = nullptr;
  // The pen of the special payment's remark and the sort sign of the period header.
  vcl::TImageList* ilPen_ = nullptr;
  nlohmann::json results_ = nlohmann::json::array();
  bool ascending_ = true;
  bool showXzlx_ = false;
};

}  // namespace velquor
