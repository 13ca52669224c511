#pragma once
// TFrmMultiDzsphm ("选择税票缴费"): several issued e-tax slips, each previewed and paid one at a time.

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/FrmMultiDzsphm_members.h"
#include "velquor/payment/online_voucher_pay.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

class TFrmMultiDzsphm : public dialogs::Tfrm_CustomedDlg, public forms::FrmMultiDzsphmMembers {
public:
  explicit TFrmMultiDzsphm(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void FormCloseQuery(vcl::TObject* sender, bool& canClose);
  void btnOkClick(vcl::TObject* sender);
  // A click on a row's "打印缴费" previews and pays that voucher.
  void GridClickCell(int row, int col);

  void SetVouchers(nlohmann::json vouchers, VoucherPrinter print);
  grid::TAdvStringGrid* Grid() const { return grid_; }

protected:
  void LoadLayout() override;

private:
  bool AnyUnpaid() const;

  grid::TAdvStringGrid* grid_ = nullptr;
  nlohmann::json vouchers_ = nlohmann::json::array();
  VoucherPrinter print_;
};

void ShowMultiDzsphm(const nlohmann::json& vouchers, const VoucherPrinter& print);

}  // namespace velquor
