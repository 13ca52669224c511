/*
 * Filters a fixed table of four kinds by the bits of the parsed option, so the result follows the
 * table's order and is never empty.
 */
#include "ostrane/identity/verification_kinds.h"

#include "common/yzfs.h"

namespace ostrane {

std::vector<TVerificationKind> VerificationKinds(const std::string& yzfs) {
  const TVerificationKind all[] = {
      {common::kYzfsCA, "CA", "CA密码："},
      {common::kYzfsIA, "IA", "IA密码："},
      {common::kYzfsPassword, "申报密码", "申报密码："},
      {common::kYzfsHall, "网厅密码", "网厅密码："},
  };
  const int bits = common::ParseYzfs(yzfs);
  std::vector<TVerificationKind> kinds;
  for (const TVerificationKind& kind : all) {
    if ((bits & kind.value) != 0) kinds.push_back(kind);
  }
  // Index 2 is the 申报密码 row; reordering the table would change this fallback.
  if (kinds.empty()) kinds.push_back(all[2]);
  return kinds;
}

}  // namespace ostrane
