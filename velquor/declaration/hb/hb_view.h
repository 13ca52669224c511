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
#include "velquor/declaration/hdsbryxx/item_grid_view.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

inline constexpr char kHbMenuCode[] = "01-04-01-05";
inline constexpr int kHbSbms = 4;

class TFrmHdsbHB : public Tfrm_ViewBase,
                   public vcl::TLayoutBindings,
                   public forms::FrmHdsbHBMembers,
                   public ItemGridView {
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

  TInputCombobox* ZjtzlshBox() const { return cbbZjtzlsh_; }
  const nlohmann::json& Results() const { return results_; }

private:
  void Refresh();
  void ShowLevyNoticeCriterion();
  void Query();
  // The grid (hb_grid.cpp).
  void CreateGrid();
  void SetUpCellEvents();
  void WriteRow(int row, host::IRcsbMx& item, HdsbRowNames& names) override;
  ItemGridTotals TotalsControls() override;
  void ClickCell(int row, int col) override;
  // After a submission (hb_submit.cpp).
  void AfterSubmission();

  rtl::ComPtr<host::IHdsbMgr> Manager() const;

  TInputCombobox* cbbZjtzlsh_ = nullptr;
  DeclCriteriaControls criteria_;
  nlohmann::json results_ = nlohmann::json::array();
  bool showXzlx_ = false;
};

}  // namespace velquor
