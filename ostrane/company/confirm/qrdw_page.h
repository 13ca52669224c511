#pragma once
// TfrmQrdw ("ostrane_qrdw", "确认单位"): the company's contribution registrations (employer,
// construction-project and platform-enterprise ones, as its payer kinds say) for the user to confirm the
// unit before the identity check, or to start the association of another unit ("关联登记").

#include <string>
#include <vector>

#include "common/intf/cbjfxxgl_intf.h"
#include "common/intf/kjywr_intf.h"
#include "forms/frmQrdw_members.h"
#include "ostrane/core/flow_page.h"
#include "rtl/com_ptr.h"

namespace ostrane {

class TfrmQrdw : public TFlowPage, public forms::frmQrdwMembers {
public:
  explicit TfrmQrdw(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender);
  void tmrInitTimer(vcl::TObject* sender);
  void btnRetryClick(vcl::TObject* sender);
  void btnGldjClick(vcl::TObject* sender);
  void DoPrev() override;
  bool LastLoadSucceeded() const { return loaded_; }
  // The text of a cell of the list.
  std::string CellText(size_t row, int column) const;

protected:
  void Prepare() override;
  void Next() override;

private:
  // One line of the list: a registration and its payer type ("3", "4" or "C").
  struct TRow {
    rtl::ComPtr<common::IDjxxItem> registration;
    std::string payerType;
  };

  void SetUpList();
  void LoadRegistrations();
  bool QueryRegistrations(common::ICbjfxxglIntf& service, host::IProgressView* progress);
  void ShowRows();

  std::string djxh_, nsrsbh_, name_;
  common::TKjywrEntity association_, registration_;
  rtl::ComPtr<common::IDwdjxxItems> employers_;
  rtl::ComPtr<common::IGcxmdjxxItems> projects_;
  rtl::ComPtr<common::IPtqydjxxItems> platforms_;
  std::vector<TRow> rows_;
  bool loading_ = false;
  bool loaded_ = false;
  bool busy_ = false;
};

}  // namespace ostrane
