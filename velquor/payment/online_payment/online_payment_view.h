#pragma once
// TFrmOnlinePayment ("在线缴费", menu code 01-05-01-00): the company's arrears, narrowed by query
// conditions, grouped into what must be paid together, picked with check boxes (or one group with a radio
// button where vouchers are paid online) and paid through the payment-method choice.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "forms/frmOnlinePayment_members.h"
#include "vcl/layout/layout_bindings.h"
#include "velquor/core/home_page_notice.h"
#include "velquor/core/view_base.h"
#include "win/types.h"

namespace grid {
class TAdvStringGrid;
}
namespace vcl {
class TLabel;
class TShape;
}  // namespace vcl
namespace controls {
class TBrelPanel;
class TjwQuillonDateEdit;
class TNuvComboBox;
class TNuvEdit;
class TNuvSpeedButton;
}  // namespace controls

namespace velquor {

class CodeNameCache;
struct ArrearsLine;

inline constexpr char kOnlinePaymentMenuCode[] = "01-05-01-00";
// Posted by the view to itself at the end of showing: the first load.
inline constexpr win::UINT kArrearsFirstLoad = 0x8307;
// The arrears grid's check-box column.
inline constexpr int kArrearsColCheck = 0;

class TFrmOnlinePayment : public Tfrm_ViewBase, public vcl::TLayoutBindings, public forms::frmOnlinePaymentMembers {
public:
  TFrmOnlinePayment(vcl::TComponent* owner, const std::string& params);
  explicit TFrmOnlinePayment(vcl::TComponent* owner) : TFrmOnlinePayment(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }


  void FormCreate(vcl::TObject* sender);
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void WndProc(vcl::TMessage& message) override;
  void btnRefreshClick(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void cbbDwbhChange(vcl::TObject* sender);
  void cbbSbjbjgChange(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void pnlHeadPaint(vcl::TObject* sender);
  void btnljjkClick(vcl::TObject* sender);

  grid::TAdvStringGrid* Grid() const { return grid_; }
  const nlohmann::json& Arrears() const { return arrears_; }
  bool RadioMode() const { return radioMode_; }
  // A check box (or radio button) turned by the user: the deferral check, then the selection and summary.
  void CheckRow(int row, bool state);
  void ClickRadio(int row);

private:
  // The grid benchmark fills the grid from rows of its own.
  friend struct ArrearsGridBench;
  // Loading (online_payment_load.cpp).
  void LoadQfxx();
  bool LoadAnnuityParams(std::string& message);
  bool SyncFeePeriodYears(std::string& message);
  bool BuildQueryCondition(nlohmann::json& condition, std::string& message);
  bool SyncDeclarationYears(const std::string& from, const std::string& to, std::string& message);
  void ResetConditions(bool reload);
  // 刷新, 查 询 and 重置 disabled until the returned guard goes.
  std::shared_ptr<void> LockQueryButtons();
  // The grid (arrears_grid.cpp).
  void CreateGrid();
  void SaveColumnWidths();
  void ClearGrid();
  // The row's merge text, also written into the row ("mergeText", with the annuity members it decides).
  std::string MergeText(const ArrearsLine& line, nlohmann::json& row);
  // The answer's rows moved into the grid's order; returns the index of the line each grid row shows.
  std::vector<size_t> OrderArrears(const std::vector<ArrearsLine>& lines);
  void FillGrid();
  void FillRow(int row, const ArrearsLine& line, CodeNameCache& names);
  void MergeGroups(const std::vector<ArrearsLine>& lines, const std::vector<size_t>& order);
  void UpdateSummary();
  bool ConfirmHj(int row, bool turningOn);
  int MergeEnd(int row) const;
  std::string AnnuityParam(const std::string& hsjg) const;
  // Paying (online_payment_pay.cpp).
  nlohmann::json CollectSelection() const;
  bool CheckJfqx(const nlohmann::json& groups);
  bool CheckSBYXQ(const nlohmann::json& groups);
  bool CheckOneSwjg(const nlohmann::json& groups);
  bool CheckOneYzpzxh(const nlohmann::json& groups);
  void ReloadAfterPaying(int channel);
  void DropOverdueReminder();
  void SendHomeNotice(win::UINT message);

  grid::TAdvStringGrid* grid_ = nullptr;
  nlohmann::json arrears_ = nlohmann::json::array();
  nlohmann::json condition_;  // null: everything
  nlohmann::json sfxys_;
  nlohmann::json ckzhs_;
  nlohmann::json annuityParams_ = nlohmann::json::object();  // tax office -> "Y"/"N"
  std::set<std::string> feeYears_;
  std::set<std::string> declarationYears_;
  std::string area_;
  int selectedRadioRow_ = -1;
  bool radioMode_ = false;
  bool mergePayment_ = true;
  bool conditionalQuery_ = true;
  bool annuityOption_ = false;
  bool hjEnabled_ = false;
  bool hjReminder_ = true;
};

}  // namespace velquor
