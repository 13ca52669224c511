#pragma once
// TFrm_GcxmSbfSB (menu code 01-15-03-00, "工程项目社保费申报"): a company declares one construction
// project's fee on its own. The project's information, its added amounts and delays, and the payment rows
// of its calculation stand in three panels; the total cost and a new added amount may be entered as the
// project parameter P allows; the calculated fee is declared and followed through the special-payer
// component, and the project's earlier declarations are listed.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "forms/Frm_GcxmSbfSB_members.h"
#include "vcl/layout/layout_bindings.h"
#include "velquor/construction/gcxm_sbf_sb/gcxm_project.h"
#include "velquor/core/view_base.h"

namespace grid {
class TAdvStringGrid;
}
namespace vcl {
class TCustomComboBox;
}  // namespace vcl

namespace velquor {

inline constexpr char kGcxmSbfSbMenuCode[] = "01-15-03-00";

class TFrm_GcxmSbfSB : public Tfrm_ViewBase, public vcl::TLayoutBindings, public forms::Frm_GcxmSbfSBMembers {
public:
  TFrm_GcxmSbfSB(vcl::TComponent* owner, const std::string& params);
  explicit TFrm_GcxmSbfSB(vcl::TComponent* owner) : TFrm_GcxmSbfSB(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender);
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void tmrInitTimer(vcl::TObject* sender);
  void btnDownloadClick(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void cbbGcxmIdChange(vcl::TObject* sender);
  void cbbGcxmMcChange(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void pnlHeadPaint(vcl::TObject* sender);
  void pnlPjMainMouseUp(vcl::TObject* sender, vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);
  // Amounts (gcxm_amounts.cpp).
  void edtXmZjChange(vcl::TObject* sender);
  void edtXmZjExit(vcl::TObject* sender);
  void btnAddClick(vcl::TObject* sender);
  void btnCalcClick(vcl::TObject* sender);
  // Declaring and history (gcxm_declare.cpp).
  void btnTjsbClick(vcl::TObject* sender);
  void btnHistoryClick(vcl::TObject* sender);
  void GetDetailCellText(const std::string& field, const nlohmann::json& row, std::string& text);

  grid::TAdvStringGrid* AmountGrid() const { return gridPj_; }
  grid::TAdvStringGrid* PayGrid() const { return gridPay_; }
  // The project object held, or null.
  nlohmann::json* Project();
  int Mode() const { return mode_; }

private:
  void InitUI();
  void ClearUI();
  void ChooseProject(vcl::TCustomComboBox& changed, vcl::TCustomComboBox& other);
  void UpdateHistoryButton();
  std::string ChosenProjectId() const;
  bool IsAssessed(const std::string& id) const;
  void Query();
  // The panels (gcxm_panels.cpp).
  void InitGridPj();
  void InitGridPay();
  void ShowProject(bool withAddDecision);
  void ShowGcxmMain();
  void ShowGcxmGridPj(bool withAddDecision);
  void ShowGcxmGridPay();
  void RefreshPanelSizes();
  bool CanEditAmount(int row, int col);
  void AmountEditDone(int row, int col);
  nlohmann::json* AddedAmountOfRow(int row);
  // Calculation (gcxm_amounts.cpp).
  bool GetPayInfo();
  void TakeCost();

  grid::TAdvStringGrid* gridPj_ = nullptr;
  grid::TAdvStringGrid* gridPay_ = nullptr;
  nlohmann::json projects_ = nlohmann::json::array();
  nlohmann::json details_ = nlohmann::json::array();
  nlohmann::json delays_ = nlohmann::json::array();
  // Positions in the project's "jeList" of its added amounts, in row order after the delays.
  std::vector<size_t> addedAmounts_;
  nlohmann::json assessedIds_ = nlohmann::json::array();
  GcxmOpenEntries open_;
  int mode_ = 0;
  int amountRows_ = 0;
};

}  // namespace velquor
