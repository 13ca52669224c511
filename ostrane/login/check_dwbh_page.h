#pragma once
// TfrmCheckDwbh ("ostrane_check_dwbh"): the employer edition's proof for the password reset: a stored
// company and one of its unit numbers.

#include "common/intf/kjywr_intf.h"
#include "forms/frmCheckDwbh_members.h"
#include "ostrane/core/flow_page.h"

namespace ostrane {

class TfrmCheckDwbh : public TFlowPage, public forms::frmCheckDwbhMembers {
public:
  explicit TfrmCheckDwbh(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender);
  void cbbSelectCompanyChange(vcl::TObject* sender);
  void edtDwbhEnter(vcl::TObject* sender);
  void edtDwbhExit(vcl::TObject* sender);
  void edtDwbhKeyDown(vcl::TObject* sender, uint16_t& key, vcl::TShiftState shift);

protected:
  void Prepare() override;
  void Next() override;

private:
  // The chosen company, null while "请选择" is.
  const common::TKjywrEntity* Selected() const;

  common::TKjywrEntityList companies_;
};

}  // namespace ostrane
