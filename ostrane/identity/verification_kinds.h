#pragma once
// The kinds of the identity check page's password tab, from the area's option "yzfs", in the order CA,
// IA, 申报密码, 网厅密码. A value with none of the four bits (0, 16 ...) offers "申报密码" alone: the
// page needs one kind, and the declaration password is the one every area serves.

#include <string>
#include <vector>

namespace ostrane {

struct TVerificationKind {
  int value = 0;
  std::string item;   // the list text
  std::string label;  // the password label
};

std::vector<TVerificationKind> VerificationKinds(const std::string& yzfs);

}  // namespace ostrane
