#pragma once
// TfrmGlgxqr ("ostrane_glqr", "确认参保登记信息"): the company's insurance-registration associations
// (agency, unit number, tax office, payer type) as the tax authority holds them; once they are loaded and
// the user ticked "我已确认无误", the next button sends the confirmation and the flow goes on.

#include <string>

#include "common/intf/glqr_item_intf.h"
#include "forms/frmGlgxqr_members.h"
#include "ostrane/core/flow_page.h"
#include "rtl/com_ptr.h"

namespace grid {
class TAdvStringGrid;
}

namespace ostrane {

inline constexpr char kGlqrLayoutName[] = "TfrmGlgxqr";

class TfrmGlgxqr : public TFlowPage, public forms::frmGlgxqrMembers {
public:
  // Posted by FormShow: the associations are loaded once the page shows.
  static constexpr unsigned kLoadMessage = 0x8307;

  explicit TfrmGlgxqr(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  grid::TAdvStringGrid* Grid() const { return grid_; }
  bool Loaded() const { return loaded_; }

  void FormCreate(vcl::TObject* sender);
  void FormShow(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void btnRetryClick(vcl::TObject* sender);
  void chkConfirmClick(vcl::TObject* sender);
  void WndProc(vcl::TMessage& message) override;

protected:
  void Prepare() override;
  void Next() override;

private:
  bool InCaptchaRegistration();
  void LoadAssociations();
  void FillGrid();
  void UpdateConfirmation();

  std::string djxh_, nsrsbh_;
  rtl::ComPtr<common::IGlqrItems> items_;
  grid::TAdvStringGrid* grid_ = nullptr;
  bool loading_ = false;
  bool loaded_ = false;
};

}  // namespace ostrane
