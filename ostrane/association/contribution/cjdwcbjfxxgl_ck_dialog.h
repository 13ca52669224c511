/*
 * Opened through ShowCjdwDetail, which returns when the user closes the form.
 */
#pragma once
// TfrmCjdwcbjfxxgl_ck ("承建单位参保缴费信息关联_查看"): a construction-project record's details.

#include "common/intf/cbjfxxgl_gcxmgl_intf.h"
#include "ostrane/association/contribution/cbjfgl_detail_dlg.h"
#include "rtl/com_ptr.h"

namespace ostrane {

class TfrmCjdwcbjfxxgl_ck : public TCbjfglDetailDlg {
public:
  explicit TfrmCjdwcbjfxxgl_ck(vcl::TComponent* owner) : TCbjfglDetailDlg(owner) {}
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender) override;

  // Set before showing, as FormShow reads it; when it is null the edits are not filled.
  rtl::ComPtr<common::IGcxmwgljcxxItem> record;
};

void ShowCjdwDetail(common::IGcxmwgljcxxItem& record);

}  // namespace ostrane
