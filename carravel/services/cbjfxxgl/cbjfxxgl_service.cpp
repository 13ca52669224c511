/*
 * Connects the service class to the host and supplies what is not tied to one query. The class
 * name constant is used both for the host's class reference and for the property table, so the two
 * agree. The constructor creates the error object that the query methods pass on with each
 * operation. The factory methods let callers obtain blank items and lists through interfaces
 * alone, without knowing the concrete classes.
 */
#include "carravel/services/cbjfxxgl/cbjfxxgl_service.h"

#include "carravel/services/cbjfxxgl/cbjfxxgl_class_name.h"
#include "carravel/services/cbjfxxgl/cbjfxxgl_dw_items.h"
#include "carravel/services/cbjfxxgl/cbjfxxgl_dwgl_items.h"
#include "carravel/services/cbjfxxgl/cbjfxxgl_gcxm_items.h"
#include "carravel/services/cbjfxxgl/cbjfxxgl_gcxmgl_items.h"
#include "carravel/services/cbjfxxgl/cbjfxxgl_ptqy_items.h"
#include "common/error_info.h"

namespace carravel {

// Pairs the implementation with the interface it is offered under; a change of either type has to
// be made here too.
const host::ServiceClassRef kCbjfxxglImplClass =
    host::MakeServiceClass<TCbjfxxglImpl, common::ICbjfxxglIntf>(kCbjfxxglClassName);

// The queries dereference error_ without a check, so it has to exist from construction on.
TCbjfxxglImpl::TCbjfxxglImpl() : error_(common::NewErrorInfo()) {}

const common::BusinessPropertyTableBase& TCbjfxxglImpl::PublishedProperties() const {
  // Built on the first call and then shared by all instances; C++ guarantees that the
  // initialization runs once even with several threads. The base class's table is passed in as the
  // starting point.
  static const common::BusinessPropertyTable<TCbjfxxglImpl> table(kCbjfxxglClassName, TBusinessObject::Table());
  return table;
}

// Each factory call makes a new, independent object, and its child lists, where the class has any,
// are set up by its own constructor.
rtl::ComPtr<common::IDwdjxxItem> TCbjfxxglImpl::NewDwdjxxItem() { return rtl::MakeCom<TDwdjxxItem>(); }
rtl::ComPtr<common::IDwdjxxItems> TCbjfxxglImpl::NewDwdjxxItems() { return rtl::MakeCom<TDwdjxxItems>(); }
rtl::ComPtr<common::IDwcbxxItem> TCbjfxxglImpl::NewDwcbxxItem() { return rtl::MakeCom<TDwcbxxItem>(); }
rtl::ComPtr<common::IDwcbxxItems> TCbjfxxglImpl::NewDwcbxxItems() { return rtl::MakeCom<TDwcbxxItems>(); }
rtl::ComPtr<common::IGcxmdjxxItem> TCbjfxxglImpl::NewGcxmdjxxItem() { return rtl::MakeCom<TGcxmdjxxItem>(); }
rtl::ComPtr<common::IGcxmdjxxItems> TCbjfxxglImpl::NewGcxmdjxxItems() { return rtl::MakeCom<TGcxmdjxxItems>(); }
rtl::ComPtr<common::IGcxmcbxxItem> TCbjfxxglImpl::NewGcxmcbxxItem() { return rtl::MakeCom<TGcxmcbxxItem>(); }
rtl::ComPtr<common::IGcxmcbxxItems> TCbjfxxglImpl::NewGcxmcbxxItems() { return rtl::MakeCom<TGcxmcbxxItems>(); }
rtl::ComPtr<common::IPtqydjxxItems> TCbjfxxglImpl::NewPtqydjxxItems() { return rtl::MakeCom<TPtqydjxxItems>(); }
rtl::ComPtr<common::IDwwgljcxxItems> TCbjfxxglImpl::NewDwwgljcxxItems() { return rtl::MakeCom<TDwwgljcxxItems>(); }
rtl::ComPtr<common::IDwgltjItem> TCbjfxxglImpl::NewDwgltjItem() { return rtl::MakeCom<TDwgltjItem>(); }
rtl::ComPtr<common::IDwgltjItems> TCbjfxxglImpl::NewDwgltjItems() { return rtl::MakeCom<TDwgltjItems>(); }
rtl::ComPtr<common::IDwjcgltjItem> TCbjfxxglImpl::NewDwjcgltjItem() { return rtl::MakeCom<TDwjcgltjItem>(); }
rtl::ComPtr<common::IDwjcgltjItems> TCbjfxxglImpl::NewDwjcgltjItems() { return rtl::MakeCom<TDwjcgltjItems>(); }
rtl::ComPtr<common::IGcxmwgljcxxItems> TCbjfxxglImpl::NewGcxmwgljcxxItems() {
  return rtl::MakeCom<TGcxmwgljcxxItems>();
}
rtl::ComPtr<common::IGcxmwgljcxxItem> TCbjfxxglImpl::NewGcxmwgljcxxItem() { return rtl::MakeCom<TGcxmwgljcxxItem>(); }
rtl::ComPtr<common::IGcxmgltjItem> TCbjfxxglImpl::NewGcxmgltjItem() { return rtl::MakeCom<TGcxmgltjItem>(); }
rtl::ComPtr<common::IGcxmgltjItems> TCbjfxxglImpl::NewGcxmgltjItems() { return rtl::MakeCom<TGcxmgltjItems>(); }
rtl::ComPtr<common::IGcxmjcgltjItem> TCbjfxxglImpl::NewGcxmjcgltjItem() { return rtl::MakeCom<TGcxmjcgltjItem>(); }
rtl::ComPtr<common::IGcxmjcgltjItems> TCbjfxxglImpl::NewGcxmjcgltjItems() { return rtl::MakeCom<TGcxmjcgltjItems>(); }

// Matches the code exactly, so "2" gives "暂停缴费" while "02", an empty text or an unknown code gives
// an empty text. Callers have to treat empty as no known state.
std::string TCbjfxxglImpl::GetDwcbjfztMc(const std::string& code) {
  if (code == "1") return "参保缴费";
  if (code == "2") return "暂停缴费";
  if (code == "3") return "终止缴费";
  return "";
}

}  // namespace carravel
