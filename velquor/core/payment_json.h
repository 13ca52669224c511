#pragma once
// Reading the members of the payment JSON (arrears rows, groups, agreements, accounts) as the payment
// views read them: values are texts unless a type is given, amounts in exact fixed point.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "common/currency.h"

namespace velquor {

// True only for a Boolean true (or the texts "true"/"1" a service may write).
bool MemberFlag(const nlohmann::json& object, const std::string& key);
// An integer member or the text of one; fallback for anything else.
int32_t MemberInt(const nlohmann::json& object, const std::string& key, int32_t fallback);
// The amount of the member ("," ignored), 0 when it is no number.
common::Currency MemberAmount(const nlohmann::json& object, const std::string& key);
// The amount of a shown text such as "1,234.50"; 0 when it is no number.
common::Currency TextAmount(const std::string& text);
// The exact sum of two amounts.
common::Currency AddAmounts(common::Currency a, common::Currency b);

}  // namespace velquor
