#pragma once
// The parameter-control rules (参数控制规则) of "Dictionary\CskzGz.dat": named values that the gateway
// sets per installation, refreshed from the gateway when its version stamp changes.

#include <cstdint>
#include <string>

#include "host/progress_view_intf.h"
#include "rtl/interface.h"

namespace common {

struct ICskzGzService : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{909353E3-8EB1-4F4C-A3E2-3AB02DC1A4E9}");

  // Asks the gateway for rules newer than the ones held and stores them. False with errorText set when
  // the gateway cannot be asked or refuses; true also when the held rules are current. The progress
  // object (may be null) moves by about weight over the call.
  virtual bool UpdateCskzGz(const std::string& djxh, std::string& errorText, host::IProgressView* progress,
                            int32_t weight) = 0;  // 1
  // The rule's value (names matched with case), else defaultValue.
  virtual void GetCskzValue(const std::string& name, const std::string& defaultValue, std::string& value) = 0;  // 2
};

}  // namespace common
