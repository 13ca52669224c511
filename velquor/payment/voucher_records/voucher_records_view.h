#pragma once
// TFrmBankPayment (menu code 01-05-02-00): the bank-side payment vouchers the company issued, page by
// page, with their lines, online payment or a new print, a PDF download and voiding; a search fetches the
// payment records of a fee period first.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "forms/FrmBankPayment_members.h"
#include "velquor/core/page_view_base.h"
#include "win/types.h"

namespace grid {
class TAdvStringGrid;
}

namespace velquor {

inline constexpr char kVoucherRecordsMenuCode[] = "01-05-02-00";
// Posted or sent by the view to itself: sync the payment states and query again.
inline constexpr win::UINT kVoucherReload = 0x8307;

class TFrmBankPayment : public Tfrm_PageViewBase, public forms::FrmBankPaymentMembers {
public:
  TFrmBankPayment(vcl::TComponent* owner, const std::string& params);
  explicit TFrmBankPayment(vcl::TComponent* owner) : TFrmBankPayment(owner, "") {}
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void btnSearchClick(vcl::TObject* sender);
  void btnResetClick(vcl::TObject* sender);
  void lblExpandClick(vcl::TObject* sender);
  void pnlHeadPaint(vcl::TObject* sender);
  void WndProc(vcl::TMessage& message) override;
  bool GotoPage(int32_t page) override;
  // A click on a data cell: 7 lines, 8 pay or print again, 9 download, 10 void.
  void GridClickCell(int row, int col);

  grid::TAdvStringGrid* Grid() const { return grid_; }
  const nlohmann::json& Page() const { return page_; }
  const nlohmann::json& Condition() const { return condition_; }

private:
  // Loading (voucher_records_view.cpp).
  void Reload();
  void SyncPaymentStates();
  void Query();
  bool BuildCondition();
  // The grid (voucher_records_grid.cpp).
  void CreateGrid();
  void SetUpCellLook();
  void SaveColumnWidths();
  void FillGrid();
  void WriteRow(int row, const nlohmann::json& voucher);
  bool Payable(const nlohmann::json& voucher) const;
  bool Clickable(int row, int col) const;
  // The operations (voucher_records_actions.cpp).
  bool VoucherLines(const nlohmann::json& voucher, nlohmann::json& lines, const std::string& failurePrefix);
  void ShowLines(const nlohmann::json& voucher);
  void PayOrPrint(const nlohmann::json& voucher);
  void Download(const nlohmann::json& voucher);
  void Void(const nlohmann::json& voucher);

  grid::TAdvStringGrid* grid_ = nullptr;
  nlohmann::json condition_ = nlohmann::json::object();
  nlohmann::json page_ = nlohmann::json::array();
  bool onlineVoucher_ = false;
  bool stateSync_ = false;
};

}  // namespace velquor
