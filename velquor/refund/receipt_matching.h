#pragma once
// The receipt lines of a search matched with the company's declaration details: each line is marked
// valid when its payer kind's declaration component finds its detail (or, for a late-fee line, when its
// principal line is valid; the late fee then borrows the principal's base, kinds and the daily rate
// 0.0005), gets its applicable fee type, and otherwise the reason it cannot be refunded. The lines end
// sorted by receipt number and period.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace velquor {

inline constexpr char kReceiptWithoutDetail[] = "当前税票没有找到对应的申报明细信息，无法退费。具体请咨询税务大厅。";
inline constexpr char kReceiptWithoutFeeType[] = "当前税票未匹配到社保费适用类型，无法退费，请联系管理员。";

struct ReceiptMatchScope {
  std::string jfrlxDm;
  bool declaredListSwitch = false;
};

// The distinct receipt numbers in the order the matching met them (the search box's choices).
std::vector<std::string> MatchReceipts(nlohmann::json& lines, const ReceiptMatchScope& scope);

}  // namespace velquor
