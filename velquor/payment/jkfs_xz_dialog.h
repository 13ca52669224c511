#pragma once
// TFrmJkfsXz ("选择缴费方式"): the chosen arrears groups paid by tripartite-agreement debit or by issuing
// bank-side vouchers. The dialog's lists and entry are here; the flows behind 确定 in payment_flows.cpp.

#include <string>

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/FrmJkfsXz_members.h"
#include "velquor/core/records_function.h"

namespace controls {
class TNuvRadioButton;
}  // namespace controls

namespace report {
class TfrxComponent;
}

namespace velquor {

// Outcome codes of the dialog and its flows.
inline constexpr int kPayDeclined = -2;
inline constexpr int kPayFailed = -1;
inline constexpr int kPaySucceeded = 0;
inline constexpr int kPayTimedOut = 1;
// Payment channels handed back to the caller.
inline constexpr int kChannelAgreement = 1;
inline constexpr int kChannelUnionPay = 2;
inline constexpr int kChannelVoucher = 3;

class TFrmJkfsXz : public dialogs::Tfrm_CustomedDlg, public forms::FrmJkfsXzMembers {
public:
  explicit TFrmJkfsXz(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void rbSfxyClick(vcl::TObject* sender);
  void pnlSfxyClick(vcl::TObject* sender);
  void pnlYlzfClick(vcl::TObject* sender);
  void pnlYhdpzjkClick(vcl::TObject* sender);
  void cbbSfxyChange(vcl::TObject* sender);
  void cbbCkzhzhChange(vcl::TObject* sender);
  void lblGetSfxyClick(vcl::TObject* sender);
  void lblDefaultSfxyClick(vcl::TObject* sender);
  void lblInputYhzhClick(vcl::TObject* sender);
  void btnOkClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);

  // Handed in before showing; read back after.
  void SetPayment(nlohmann::json items, nlohmann::json sfxys, nlohmann::json ckzhs);
  const nlohmann::json& Items() const { return items_; }
  const nlohmann::json& Sfxys() const { return sfxys_; }
  const nlohmann::json& Ckzhs() const { return ckzhs_; }
  const nlohmann::json& SfxyChoices() const { return sfxyChoices_; }
  int Result() const { return result_; }
  int Channel() const { return channel_; }

  // The flows behind 确定 (payment_flows.cpp).
  int PaySingleGroup(const nlohmann::json& agreement);
  int PayPerGroup();
  int PayGroups();
  nlohmann::json SplitZynjGroups() const;
  int IssueVouchers();

  // Voucher printing (voucher_print.cpp): an empty file name shows the preview, else a PDF is written.
  bool PrintVouchers(const nlohmann::json& vouchers, const std::string& fileName, std::string& err);
  // The PDF file where the area needs one (a save dialog); true with fileName untouched for the preview.
  static bool SelectPdfFile(std::string& fileName);
  void SetReprint(bool reprint) { reprint_ = reprint; }

protected:
  void LoadLayout() override;

private:
  void InitJkfsPanels();
  void FillSfxyCombo();
  void SetSfxyUnavailable(const std::string& text);
  void FillCkzhCombo(int defaultIndex);
  void CheckRow(controls::TNuvRadioButton* radio);
  nlohmann::json ChosenDepositAccount() const;
  void AddToVoucher(nlohmann::json& vouchers, const nlohmann::json& row) const;
  void HandOutVouchers(const nlohmann::json& vouchers, const std::string& fileName);
  void PayVouchersOnline(const nlohmann::json& vouchers);
  bool SealPdf(const std::string& fileName, const std::string& swjgDm, const std::string& swjgMc, std::string& err);
  bool GetSealPicture(const std::string& sealOffice);
  void PutSeal(const std::string& area, report::TfrxComponent& component);
  // The annuity option: one PDF per voucher, annuity vouchers on their own template (voucher_annuity_pdf.cpp).
  bool PrintVouchersToPdf(const nlohmann::json& vouchers, const std::string& fileName, std::string& err);
  int PrintZynjVoucher(const nlohmann::json& voucher, const nlohmann::json& account, const std::string& fileName,
                       std::string& err, std::string& pdfFile);
  bool PrintJbwxVoucher(const nlohmann::json& voucher, const std::string& fileName, std::string& err,
                        std::string& pdfFile);
  void PutAnnuityHeader(report::TfrxComponent& component);

  nlohmann::json items_ = nlohmann::json::array();
  nlohmann::json sfxys_;  // null: the agreements could not be loaded
  nlohmann::json sfxyChoices_ = nlohmann::json::array();
  nlohmann::json ckzhs_;
  int channel_ = 0;
  int result_ = kPayDeclined;
  bool onlineVoucherPay_ = false;
  bool reprint_ = false;
  bool zynjMode_ = false;
  std::string sealPicture_;  // the tax office's seal for areas "62" and "32", as PNG bytes
  nlohmann::json zynjHeader_;  // while an annuity voucher is printed
};

// Runs the dialog on the groups; the result code, the channel used and the (possibly reloaded)
// agreements and (possibly grown) deposit accounts come back.
int ShowJkfsXz(nlohmann::json& items, nlohmann::json& sfxys, nlohmann::json& ckzhs, const std::string& zje,
               const std::string& znj, int& channel);

// Prints or exports vouchers without showing the dialog, as a re-print.
bool PrintYhdjkpz(const nlohmann::json& vouchers, const std::string& fileName, std::string& err);

// "%.2n" of the two shown totals added ("," ignored, 0 for no number).
std::string TotalOfShownAmounts(const std::string& zje, const std::string& znj);

}  // namespace velquor
