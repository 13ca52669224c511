/*
 * Makes GUID ids for new records and reports the current record's key, leaving the caller's text
 * untouched when no record is current.
 */
#include "carravel/system/bsryxx_list.h"

#include "rtl/guid.h"

namespace carravel {

void TBsryxxList::NewId(const std::string&, std::string& id) { id = rtl::Guid::Create().ToString(); }

void TBsryxxList::GetCurrentKey(std::string& text) {
  if (const common::TBsryxx* record = Current()) text = GetKey(*record);
}

}  // namespace carravel
