/*
 * Looks up a voucher in the list by exact dzsphm: the first match wins, and no match gives null.
 */
#include "carravel/services/sbfjn/sbfjn_records.h"

namespace carravel {

rtl::ComPtr<common::IJfpzyxxCxjgItem> TJfpzyxxCxjgItems::FindByDzsphm(const std::string& dzsphm) {
  for (int32_t i = 0; i < GetCount(); ++i) {
    rtl::ComPtr<common::IJfpzyxxCxjgItem> item = Typed(i);
    if (item != nullptr && item->Get_dzsphm() == dzsphm) return item;
  }
  return nullptr;
}

}  // namespace carravel
