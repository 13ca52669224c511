#pragma once
// The text of the construction-declaration component's last failure.

#include <string>

#include "common/service_accessors.h"
#include "host/cjdw_sbf_sb_intf.h"

namespace velquor {

inline std::string CjdwComponentErrorOf(host::ICjdwSbfSbIntf& component) {
  std::string text;
  component.GetErrorText(text);
  return text;
}

// Of the component the service accessors hand out.
inline std::string CjdwComponentError() { return CjdwComponentErrorOf(*common::GetICjdwSbfSbIntf()); }

}  // namespace velquor
