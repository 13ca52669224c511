#pragma once
// The kinds of security verification an area allows: bits of its option "yzfs", offered in the order
// CA (2), IA (8), password (1), online-hall password (4). A value that is not a number counts as 1.

#include <string>
#include <vector>

#include "common/yzfs.h"

namespace velquor {

using common::kYzfsCA;
using common::kYzfsHall;
using common::kYzfsIA;
using common::kYzfsPassword;
using common::ParseYzfs;

struct TSecurityKind {
  int bit = 0;
  std::string item;          // the picker's text
  std::string label;         // the password label
  std::string emptyMessage;  // the warning for an empty password
};

// The kinds the bits allow, in their order. companyLoggedIn: bit 1 is the declaration password of the
// company itself, otherwise the operator's own password.
std::vector<TSecurityKind> AllowedSecurityKinds(int yzfs, bool companyLoggedIn);

}  // namespace velquor
