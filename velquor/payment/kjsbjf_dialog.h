#pragma once
// TFrmKjsbjf ("单位社保费快捷申报缴费"): area 4403 declares this month's daily fees and pays them by
// agreement debit in one step. The undeclared items stand as cards (one chosen at a time); the verified
// agreements of the card's tax office fill the account list; the run submits, polls, fetches the arrears,
// pays the matching ones and reports.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/FrmKjsbjf_members.h"
#include "host/rcsb_mx_intf.h"
#include "rtl/com_ptr.h"
#include "win/types.h"

namespace velquor {

class TFrameYclxx;

inline constexpr win::UINT kQuickPayFirstLoad = 0x8307;

// What a run leaves for the home page and the result dialog.
struct QuickPayOutcome {
  nlohmann::json declarations = nlohmann::json::array();
  int successCount = 0;
  int processingCount = 0;
  bool arrearsLoaded = false;
  size_t arrearsCount = 0;
  int paidCount = 0;
};

class TFrmKjsbjf : public dialogs::Tfrm_CustomedDlg, public forms::FrmKjsbjfMembers {
public:
  explicit TFrmKjsbjf(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // The dialog owns the list from here on.
  void SetItems(rtl::ComPtr<host::IRcsbMxItems> items) { items_ = std::move(items); }
  const std::vector<TFrameYclxx*>& Cards() const { return cards_; }

  void FormShow(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void WndProc(vcl::TMessage& message) override;
  void lblGetSfxyClick(vcl::TObject* sender);
  void cbbSfxyChange(vcl::TObject* sender);
  void btnSbjfClick(vcl::TObject* sender);
  void pnl_BottomResize(vcl::TObject* sender);
  void OnCardSelect(bool selected, const std::string& office, const std::string& id);
  void FirstLoad();

protected:
  void LoadLayout() override;

private:
  void LoadAgreements();
  void BuildCards();
  void FreeCards();
  void ClearAgreementChoice();
  bool FillAgreementChoice(const std::string& office);
  void UpdateAgreementNumber();
  int ChosenAgreement() const;
  // quick_pay_run.cpp
  void DeclareAndPay(const std::vector<rtl::ComPtr<host::IRcsbMxItems>>& groups, const nlohmann::json& agreement);
  QuickPayOutcome RunSequence(const std::vector<rtl::ComPtr<host::IRcsbMxItems>>& groups,
                              const nlohmann::json& agreement, int& allCount);
  void Reload();

  rtl::ComPtr<host::IRcsbMxItems> items_;
  nlohmann::json agreements_;  // null until loaded
  nlohmann::json cardData_ = nlohmann::json::array();
  std::vector<TFrameYclxx*> cards_;
};

// Area 4403 only: this month's daily items of the company's own tax office, in the modal dialog when any.
void ShowQuickDeclareAndPay();

}  // namespace velquor
