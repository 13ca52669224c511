#pragma once
// Whether a switch of the system configuration reads "Y" (case ignored; "N" when it is not set).

#include <string>

#include "common/service_accessors.h"
#include "rtl/strings.h"

namespace velquor {

inline bool SystemParameterOn(const std::string& name) {
  std::string value;
  common::GetISyspzxxIntf()->GetXtcs(name, "N", value);
  return rtl::SameText(value, "Y");
}

}  // namespace velquor
