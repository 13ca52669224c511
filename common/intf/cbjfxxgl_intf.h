#pragma once
// The insurance-registration service: which registrations a company holds as an employing unit, a
// construction project or a platform enterprise, and the association of contribution registrations the
// tax authority holds for it. Every gateway operation answers True on success and leaves the failure's
// text in the error object's message, which no later call clears. A var list is cleared, or made when
// null, and handed back filled; progress may be null.
//
// Other callers name GetErrorInfo "GetLastError" and the status text GetDwcbjfztMc "GetCbjfztName" or
// "CbjfztText"; some accept only "00000" from synDwDjCbxxXz, and one passes synGcxmgsbxdglcbxxCx's
// numbers in the other order. The names, codes and order here are the service's own.

#include <string>

#include "common/intf/cbjfxxgl_dw_intf.h"
#include "common/intf/cbjfxxgl_dwgl_intf.h"
#include "common/intf/cbjfxxgl_gcxm_intf.h"
#include "common/intf/cbjfxxgl_gcxmgl_intf.h"
#include "common/intf/cbjfxxgl_ptqy_intf.h"
#include "host/progress_view_intf.h"

namespace common {

struct ICbjfxxglIntf : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{E598C63F-4295-43D9-A5B7-10F78DF65F68}");

  virtual rtl::ComPtr<IErrorInfo> GetErrorInfo() = 0;  // 1
  virtual rtl::ComPtr<IDwdjxxItem> NewDwdjxxItem() = 0;    // 2
  virtual rtl::ComPtr<IDwdjxxItems> NewDwdjxxItems() = 0;  // 3
  virtual rtl::ComPtr<IDwcbxxItem> NewDwcbxxItem() = 0;    // 4
  virtual rtl::ComPtr<IDwcbxxItems> NewDwcbxxItems() = 0;  // 5
  // Registrations, insurance registrations ("Y" only) and insurance types (task "0001").
  virtual bool synDwDjCbxxXz(const std::string& kjywrdjxh, rtl::ComPtr<IDwdjxxItems>& list,
                             host::IProgressView* progress) = 0;  // 6
  virtual rtl::ComPtr<IGcxmdjxxItem> NewGcxmdjxxItem() = 0;    // 7
  virtual rtl::ComPtr<IGcxmdjxxItems> NewGcxmdjxxItems() = 0;  // 8
  virtual rtl::ComPtr<IGcxmcbxxItem> NewGcxmcbxxItem() = 0;    // 9
  virtual rtl::ComPtr<IGcxmcbxxItems> NewGcxmcbxxItems() = 0;  // 10
  // Work-injury registrations of construction projects (task "0169").
  virtual bool synGcxmgsbxcbdjxxCx(const std::string& djxh, rtl::ComPtr<IGcxmdjxxItems>& list,
                                   host::IProgressView* progress) = 0;  // 11
  virtual rtl::ComPtr<IPtqydjxxItems> NewPtqydjxxItems() = 0;  // 12
  // Occupational-injury registrations of a platform enterprise (task "0203").
  virtual bool synPtqyZyshbzCbdjxxCx(const std::string& djxh, rtl::ComPtr<IPtqydjxxItems>& list,
                                     host::IProgressView* progress) = 0;  // 13
  virtual rtl::ComPtr<IDwwgljcxxItems> NewDwwgljcxxItems() = 0;  // 14
  // Unit records not yet associated (task "0242").
  virtual bool synYrdwwglcbxxCx(const std::string& djxh, rtl::ComPtr<IDwwgljcxxItems>& list,
                                host::IProgressView* progress) = 0;  // 15
  virtual rtl::ComPtr<IDwgltjItem> NewDwgltjItem() = 0;    // 16
  virtual rtl::ComPtr<IDwgltjItems> NewDwgltjItems() = 0;  // 17
  // Associates the records; outcomes are written into the items, failures first (task "0243").
  virtual bool synYrdwcbjfxxgltj(const std::string& djxh, IDwgltjItems* list, host::IProgressView* progress) = 0;  // 18
  virtual rtl::ComPtr<IDwjcgltjItem> NewDwjcgltjItem() = 0;    // 19
  virtual rtl::ComPtr<IDwjcgltjItems> NewDwjcgltjItems() = 0;  // 20
  // Releases the associations; outcomes as above (task "0244").
  virtual bool synYrdwcbjfxxgljctj(const std::string& djxh, IDwjcgltjItems* list,
                                   host::IProgressView* progress) = 0;  // 21
  virtual rtl::ComPtr<IGcxmwgljcxxItems> NewGcxmwgljcxxItems() = 0;  // 22
  virtual rtl::ComPtr<IGcxmwgljcxxItem> NewGcxmwgljcxxItem() = 0;    // 23
  // Project records not yet associated (task "0245").
  virtual bool synGcxmgsbxwglcbxxCx(const std::string& djxh, rtl::ComPtr<IGcxmwgljcxxItems>& list,
                                    host::IProgressView* progress) = 0;  // 24
  virtual rtl::ComPtr<IGcxmgltjItem> NewGcxmgltjItem() = 0;    // 25
  virtual rtl::ComPtr<IGcxmgltjItems> NewGcxmgltjItems() = 0;  // 26
  // Associates projects (task "0246").
  virtual bool synGcxmgldjsqxxtj(const std::string& djxh, IGcxmgltjItems* list, host::IProgressView* progress) = 0;  // 27
  virtual rtl::ComPtr<IGcxmjcgltjItem> NewGcxmjcgltjItem() = 0;    // 28
  virtual rtl::ComPtr<IGcxmjcgltjItems> NewGcxmjcgltjItems() = 0;  // 29
  // Releases project associations (task "0247").
  virtual bool synGcxmjcglsqxxtj(const std::string& djxh, IGcxmjcgltjItems* list, host::IProgressView* progress) = 0;  // 30
  // "1" 参保缴费, "2" 暂停缴费, "3" 终止缴费, anything else "".
  virtual std::string GetDwcbjfztMc(const std::string& code) = 0;  // 31
  // The tree of synDwDjCbxxXz built from flat rows, names from the rule files (task "0254").
  virtual bool synDwDjCbxxXz2(const std::string& kjywrdjxh, rtl::ComPtr<IDwdjxxItems>& list,
                              host::IProgressView* progress) = 0;  // 32
  // Records waiting for association by unit and contract number (task "0292").
  virtual bool synGcxmgsbxdglcbxxCx(const std::string& dwbh, const std::string& xmhtbh,
                                    rtl::ComPtr<IGcxmwgljcxxItems>& list, host::IProgressView* progress) = 0;  // 33
};

}  // namespace common
