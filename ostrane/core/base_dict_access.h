#pragma once
// Ostrane's way to the rule dictionaries: the dictionary service, the social-insurance agencies
// ("sbjbjgGz") and the tax-office tree ("swjgGz").

#include "common/intf/base_dict_intf.h"
#include "rtl/com_ptr.h"

namespace ostrane {

// Failure text "创建BaseDict接口失败！".
rtl::ComPtr<common::IBaseDictService> GetBaseDict();
// The agencies; null when the service has none.
rtl::ComPtr<common::IBaseDictItems> GetAgencyDict();
// The tax-office tree; null when the service has none.
rtl::ComPtr<common::ISwjgTreeIntf> GetDictTreeSource();

}  // namespace ostrane
