#pragma once
// The employee lookup, an outside component: finds a company's employee by the agency code followed by the
// person number, for rows that carry only those two. Conventions: sys_param_intf.h.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace host {

struct IEmployeeLookup : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{0C7E7C51-2E52-4B8B-9E0C-6A9E1F3D4B21}");
  // The entry {"xm", "zjlx", "zjhm"} of the person (agency code immediately followed by person number);
  // false when there is none.
  virtual bool FindEmployee(const std::string& key, nlohmann::json& entry) = 0;
};

struct IEmployeeLookupService : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{F8110AD6-1847-4F27-8612-7754E5B0AAEE}");
  // The lookup of the company's employees; the caller keeps it.
  virtual void GetEmployeeLookup(const std::string& djxh, rtl::ComPtr<IEmployeeLookup>& lookup) = 0;
};

}  // namespace host
