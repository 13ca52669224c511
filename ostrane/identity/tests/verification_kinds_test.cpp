// The kinds the identity check page offers for the area's "yzfs", in their fixed order.

#include "ostrane/identity/verification_kinds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostrane {
namespace {

std::vector<std::string> Items(const std::string& yzfs) {
  std::vector<std::string> items;
  for (const TVerificationKind& kind : VerificationKinds(yzfs)) items.push_back(kind.item + "=" + std::to_string(kind.value));
  return items;
}

TEST(VerificationKindsTest, BitsGiveTheKindsInTheOrderCaIaDeclarationHall) {
  using Items_ = std::vector<std::string>;
  const struct {
    std::string yzfs;
    Items_ items;
  } cases[] = {
      {"15", {"CA=2", "IA=8", "申报密码=1", "网厅密码=4"}},
      {"1", {"申报密码=1"}},
      {"6", {"CA=2", "网厅密码=4"}},
      // Not a number: the declaration password.
      {"", {"申报密码=1"}},
      {"abc", {"申报密码=1"}},
      // None of the four bits: the declaration password alone rather than an empty list.
      {"0", {"申报密码=1"}},
      {"16", {"申报密码=1"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Items(c.yzfs), c.items) << "yzfs " << c.yzfs;
}

TEST(VerificationKindsTest, EachKindHasItsPasswordLabel) {
  std::vector<std::string> labels;
  for (const TVerificationKind& kind : VerificationKinds("15")) labels.push_back(kind.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"CA密码：", "IA密码：", "申报密码：", "网厅密码："}));
}

}  // namespace
}  // namespace ostrane
