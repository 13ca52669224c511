#pragma once
// The annual contribution wages, an outside component: declared annual-wage records and the state the
// start-up progress refreshes. Conventions in rcsb_mx_intf.h.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "host/host_error_intf.h"
#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace host {

// Declared annual-wage application records.
struct IJfgzSqjlList : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{BC0AA911-EF28-47DB-B2EF-C9DA4D2ECA3F}");

  virtual int32_t GetCount() = 0;
  // The record (a JSON object) of the year with that declaration kind and state; false when none.
  virtual bool Find(const std::string& kind, const std::string& state, nlohmann::json& record,
                    int32_t year) = 0;
};

struct IAnnualWageState : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{F7A7F179-2DC7-4ECF-8C11-54B7F54D87C1}");

  virtual void Refresh() = 0;
};

struct InjfgzIntf : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{37388DB0-517E-420E-9378-BD193DE1EA31}");

  // From "yyyy-mm-dd 00:00:00" to "yyyy-mm-dd 23:59:59".
  virtual bool QueryJfgzSqjl(const std::string& from, const std::string& to, int32_t reserved,
                             rtl::ComPtr<IJfgzSqjlList>& records) = 0;
  virtual void GetLastError(rtl::ComPtr<IHostError>& error) = 0;
  virtual void GetAnnualWageState(rtl::ComPtr<IAnnualWageState>& state) = 0;
};

}  // namespace host
