#pragma once
// TfrmYrdwcbjfxxgl_jg: the employer association's result of one pass.

#include "common/intf/cbjfxxgl_dwgl_intf.h"
#include "ostrane/association/contribution/cbjfgl_result_dlg.h"

namespace ostrane {

class TfrmYrdwcbjfxxgl_jg : public TCbjfglResultDlg {
public:
  explicit TfrmYrdwcbjfxxgl_jg(vcl::TComponent* owner) : TCbjfglResultDlg(owner) {}
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
};

// One row per submitted item, its unit found among the page's records by the item's record id; true when
// the user chose "重新提交".
bool ShowYrdwResult(common::IDwgltjItems& submitted, common::IDwgltjItems& failed, common::IDwwgljcxxItems& records);

}  // namespace ostrane
