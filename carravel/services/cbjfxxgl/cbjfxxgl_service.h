/*
 * Declares the COM-style service object through which callers query insurance registrations and
 * submit associations and releases. Factories hand out the items and lists; a submission takes a
 * list that the caller filled from them and writes the outcome codes into it. A query takes its
 * list by reference, so a null one comes back as a new list. Each operation reports by its bool,
 * and the text of a failure goes to the one error object that GetErrorInfo returns.
 */
#pragma once
// TCbjfxxglImpl: the insurance-registration service. The factories and the status text are here
// (cbjfxxgl_service.cpp), the registration queries in cbjfxxgl_registrations.cpp and the association
// queries and submissions in cbjfxxgl_associations.cpp.

#include <string>

#include "common/business_object.h"
#include "common/intf/cbjfxxgl_intf.h"
#include "host/plugin_protocol.h"

namespace carravel {

class TCbjfxxglImpl : public common::BusinessObject<common::ICbjfxxglIntf, common::IBusinessObject> {
public:
  TCbjfxxglImpl();
  const common::BusinessPropertyTableBase& PublishedProperties() const override;

  rtl::ComPtr<common::IErrorInfo> GetErrorInfo() override { return error_; }
  rtl::ComPtr<common::IDwdjxxItem> NewDwdjxxItem() override;
  rtl::ComPtr<common::IDwdjxxItems> NewDwdjxxItems() override;
  rtl::ComPtr<common::IDwcbxxItem> NewDwcbxxItem() override;
  rtl::ComPtr<common::IDwcbxxItems> NewDwcbxxItems() override;
  // A null list is replaced even when the call fails, and a filled one is cleared and reused, so
  // other pointers to the same list stay good. A null progress gets a default object.
  bool synDwDjCbxxXz(const std::string& kjywrdjxh, rtl::ComPtr<common::IDwdjxxItems>& list,
                     host::IProgressView* progress) override;
  rtl::ComPtr<common::IGcxmdjxxItem> NewGcxmdjxxItem() override;
  rtl::ComPtr<common::IGcxmdjxxItems> NewGcxmdjxxItems() override;
  rtl::ComPtr<common::IGcxmcbxxItem> NewGcxmcbxxItem() override;
  rtl::ComPtr<common::IGcxmcbxxItems> NewGcxmcbxxItems() override;
  bool synGcxmgsbxcbdjxxCx(const std::string& djxh, rtl::ComPtr<common::IGcxmdjxxItems>& list,
                           host::IProgressView* progress) override;
  rtl::ComPtr<common::IPtqydjxxItems> NewPtqydjxxItems() override;
  bool synPtqyZyshbzCbdjxxCx(const std::string& djxh, rtl::ComPtr<common::IPtqydjxxItems>& list,
                             host::IProgressView* progress) override;
  rtl::ComPtr<common::IDwwgljcxxItems> NewDwwgljcxxItems() override;
  bool synYrdwwglcbxxCx(const std::string& djxh, rtl::ComPtr<common::IDwwgljcxxItems>& list,
                        host::IProgressView* progress) override;
  rtl::ComPtr<common::IDwgltjItem> NewDwgltjItem() override;
  rtl::ComPtr<common::IDwgltjItems> NewDwgltjItems() override;
  // A plain pointer, since the list is not replaced: its items get their outcomes by cbuuid and
  // are then reordered, failures first, so indexes taken before the call no longer hold.
  bool synYrdwcbjfxxgltj(const std::string& djxh, common::IDwgltjItems* list, host::IProgressView* progress) override;
  rtl::ComPtr<common::IDwjcgltjItem> NewDwjcgltjItem() override;
  rtl::ComPtr<common::IDwjcgltjItems> NewDwjcgltjItems() override;
  bool synYrdwcbjfxxgljctj(const std::string& djxh, common::IDwjcgltjItems* list,
                           host::IProgressView* progress) override;
  rtl::ComPtr<common::IGcxmwgljcxxItems> NewGcxmwgljcxxItems() override;
  rtl::ComPtr<common::IGcxmwgljcxxItem> NewGcxmwgljcxxItem() override;
  bool synGcxmgsbxwglcbxxCx(const std::string& djxh, rtl::ComPtr<common::IGcxmwgljcxxItems>& list,
                            host::IProgressView* progress) override;
  rtl::ComPtr<common::IGcxmgltjItem> NewGcxmgltjItem() override;
  rtl::ComPtr<common::IGcxmgltjItems> NewGcxmgltjItems() override;
  bool synGcxmgldjsqxxtj(const std::string& djxh, common::IGcxmgltjItems* list, host::IProgressView* progress) override;
  rtl::ComPtr<common::IGcxmjcgltjItem> NewGcxmjcgltjItem() override;
  rtl::ComPtr<common::IGcxmjcgltjItems> NewGcxmjcgltjItems() override;
  bool synGcxmjcglsqxxtj(const std::string& djxh, common::IGcxmjcgltjItems* list,
                         host::IProgressView* progress) override;
  // Matches the code exactly: "1" to "3" have texts, while " 1", "4" and the empty code give an
  // empty text.
  std::string GetDwcbjfztMc(const std::string& code) override;
  bool synDwDjCbxxXz2(const std::string& kjywrdjxh, rtl::ComPtr<common::IDwdjxxItems>& list,
                      host::IProgressView* progress) override;
  bool synGcxmgsbxdglcbxxCx(const std::string& dwbh, const std::string& xmhtbh,
                            rtl::ComPtr<common::IGcxmwgljcxxItems>& list, host::IProgressView* progress) override;

private:
  // Shared by the operations and not reset by a success, so its message means something only right
  // after a false return.
  rtl::ComPtr<common::IErrorInfo> error_;
};

extern const host::ServiceClassRef kCbjfxxglImplClass;

}  // namespace carravel
