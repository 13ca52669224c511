/*
 * Filters a fixed table by the area's option bits. The table's order, not the bits' values, sets
 * the picker's order: 9 gives IA (8) before the password (1), and 16 gives nothing.
 */
#include "velquor/security/security_kinds.h"

namespace velquor {

std::vector<TSecurityKind> AllowedSecurityKinds(int yzfs, bool companyLoggedIn) {
  const TSecurityKind all[] = {
      {kYzfsCA, "CA", "CA密码：", "请输入CA密码。"},
      {kYzfsIA, "IA", "IA密码", "请输入IA密码。"},
      companyLoggedIn ? TSecurityKind{kYzfsPassword, "申报密码", "申报密码：", "请输入申报密码。"}
                      : TSecurityKind{kYzfsPassword, "密码", "密码：", "请输入密码。"},
      {kYzfsHall, "网厅密码", "网厅密码：", "请输入网厅密码。"},
  };
  std::vector<TSecurityKind> kinds;
  for (const TSecurityKind& kind : all) {
    if ((yzfs & kind.bit) != 0) kinds.push_back(kind);
  }
  return kinds;
}

}  // namespace velquor
