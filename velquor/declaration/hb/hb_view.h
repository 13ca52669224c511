#pragma once
// TFrmHdsbHB (menu code 01-04-01-05): the plainer variant of the confirm-and-declare view. The items
// downloaded under kind 4 are shown as the manager orders them, without offsets, and declared through
// the submit-confirm dialog in mode 4 after the manager's own check; a notice of the system
// configuration may come first.

#include <string>

#include <nlohmann/json.hpp>

#include "forms/FrmHdsbHB_members.h"
#include "host/hdsb_mgr_intf.h"
#include "vcl/layout/layout_bindings.h"
#include "velquor/core/view_base.h"
#include "velquor/declaration/decl_criteria.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

inline constexpr char kHbMenuCode[] = "01-04-01-05";
inline constexpr int kHbSbms = 4;

class TFrmHdsbHB : public Tfrm_ViewBase, public vcl::TLayoutBindings, public forms::FrmHdsbHBMembers {
public:
  TFrmHdsbHB(vcl::TComponent* owner, const std::string& params);
  explicit TFrmHdsbHB(vcl::TComponent* owner) : TFrmHdsbHB(owner, "") {}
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
  // Submission and its results (hb_submit.cpp).
  void btnTjsbClick(vcl::TObject* sender);
  void btnExportYclxxClick(vcl::TObject* sender);

  grid::TAdvStringGrid* Grid() const { return grid_; }
  TInputCombobox* ZjtzlshBox() const { return cbbZjtzlsh_; }
  host::IRcsbMxItems* Items() const { return items_.Get(); }
  const nlohmann::json& Results() const { return results_; }

private:
  void Refresh();
  void ShowLevyNoticeCriterion();
  void Query();
  // The grid (hb_grid.cpp).
  void CreateGrid();
  void ClearGrid();
  void FillGrid();
  void SetUpCellEvents();
  void GridClickCell(int row, int col);
  void CheckBoxChanged(int row, bool checked);
  void ClickPersons(int row);
  void ClickRemark(int row);
  rtl::ComPtr<host::IRcsbMx> ItemOfRow(int row) const;
  // After a submission (hb_submit.cpp).
  void AfterSubmission();

  rtl::ComPtr<host::IHdsbMgr> Manager() const;

  grid::TAdvStringGrid* grid_ = nullptr;
  TInputCombobox* cbbZjtzlsh_ = nullptr;
  DeclCriteriaControls criteria_;
  rtl::ComPtr<host::IRcsbMxItems> items_;
  nlohmann::json results_ = nlohmann::json::array();
  bool showXzlx_ = false;
  bool inClick_ = false;
};

}  // namespace velquor
