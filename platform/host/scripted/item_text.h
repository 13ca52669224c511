#pragma once
// An item's text through one of its getters, for the scripted manager's own operations.

#include <string>

#include "host/rcsb_mx_intf.h"

namespace host {

inline std::string MxText(IRcsbMx& item, void (IRcsbMx::*getter)(std::string&)) {
  std::string text;
  (item.*getter)(text);
  return text;
}

}  // namespace host
