#pragma once
// TfrmXztfzh ("退费账户信息"): the second step of a new refund or offset application. The user chooses
// the refund account (refunds only), the reasons and the handler, may pick attachments, and submits
// every prepared application (refund_submission_sequence.h).

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dialogs/customed_dlg.h"
#include "forms/FrmXztfzh_members.h"
#include "velquor/refund/refund_handler_checks.h"
#include "velquor/refund/refund_submission_sequence.h"
#include "velquor/refund/refund_submission_step.h"

namespace velquor {

class TfrmXztfzh : public dialogs::Tfrm_CustomedDlg, public forms::FrmXztfzhMembers {
public:
  explicit TfrmXztfzh(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void SetRequest(RefundSubmissionRequest request) { request_ = std::move(request); }
  // The attachments picked for upload after saving (null for none).
  void SetAttachments(nlohmann::json attachments) { attachments_ = std::move(attachments); }
  bool Saved() const { return outcome_.saved; }
  const nlohmann::json& SavedIds() const { return outcome_.savedIds; }

  void FormShow(vcl::TObject* sender) override;
  void cbbYhhbChange(vcl::TObject* sender);
  void cbbYhzhChange(vcl::TObject* sender);
  void btnPrevClick(vcl::TObject* sender);
  void btnFbzlscClick(vcl::TObject* sender);
  void btnOKClick(vcl::TObject* sender);
  void pnl_tflyPaint(vcl::TObject* sender);

protected:
  void LoadLayout() override;

private:
  bool WithAccounts() const { return request_.accounts.is_array(); }
  void UseApplicationLayout();
  void FillBanks();
  void FillReasons();
  void PrefillHandler();
  RefundHandlerChoice Choice() const;

  RefundSubmissionRequest request_;
  nlohmann::json attachments_;
  bool attachmentButton_ = false;
  RefundSubmissionOutcome outcome_;
};

}  // namespace velquor
