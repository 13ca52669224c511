#pragma once
// TfrmBsryXxcj ("ostrane_BSRYXXCJ", "办事人员信息采集"): collects one tax-handling staff member with an
// SMS code to the member's mobile number, at the end of adding a company (flow "register") or from the
// identity check (flow "login", to which it returns and whose SMS tab it opens after saving).

#include <memory>
#include <string>

#include "forms/frmBsryXxcj_members.h"
#include "ostrane/core/flow_page.h"
#include "ostrane/staff/staff_entry.h"

namespace ostrane {

class TfrmBsryXxcj : public TFlowPage, public forms::frmBsryXxcjMembers {
public:
  explicit TfrmBsryXxcj(vcl::TComponent* owner);
  ~TfrmBsryXxcj() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender);
  void btnHQYZMClick(vcl::TObject* sender);
  void tmrCountdownTimer(vcl::TObject* sender);
  void edtPhoneChange(vcl::TObject* sender);
  void edtYZMChange(vcl::TObject* sender);
  void DoPrev() override;

protected:
  void Prepare() override;
  void Next() override;

private:
  bool InLoginFlow() const { return flowType_ == "login"; }
  // Stores the member: unchanged when listed with the same post, else changed or added. False when the
  // list could not be read or the save was refused (told).
  bool Save();
  void FinishFlow();

  std::unique_ptr<TStaffEntry> entry_;
  std::string djxh_, nsrsbh_, flowType_;
  bool saved_ = false;
};

}  // namespace ostrane
