#pragma once
// TfrmCjdwcbjfxxgl_jg: the contractor association's result of one pass.

#include <string>
#include <vector>

#include "common/intf/cbjfxxgl_gcxmgl_intf.h"
#include "ostrane/association/contribution/cbjfgl_result_dlg.h"

namespace ostrane {

class TfrmCjdwcbjfxxgl_jg : public TCbjfglResultDlg {
public:
  explicit TfrmCjdwcbjfxxgl_jg(vcl::TComponent* owner) : TCbjfglResultDlg(owner) {}
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
};

// A project record as the page and the result show it: agency name, unit number (masked), project id and
// name, start and end dates.
std::vector<std::string> CjdwProjectTexts(common::IGcxmwgljcxxItem& record);

// One row per submitted item, its project found among the page's records by unit number, agency and project
// id together; true when the user chose "重新提交".
bool ShowCjdwResult(common::IGcxmgltjItems& submitted, common::IGcxmgltjItems& failed,
                    common::IGcxmwgljcxxItems& records);

}  // namespace ostrane
