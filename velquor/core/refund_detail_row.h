#pragma once
// The detail row of an employee-detail or offset application, made from one list entry or offset item
// by the key table of the application document.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace velquor {

// Where the row's values come from: the entry kinds 11 to 22 ("nType") or an offset item.
enum class RefundDetailSource { kDetail, kLateFee, kReceipt, kReceiptLateFee, kOffsetItem, kOther };

RefundDetailSource DetailSourceOfKind(int32_t nType);

// The row without its common tail (tfsqmxuuid, lrrq ... tdsfuuid), which the builder adds.
nlohmann::json RefundDetailRow(const nlohmann::json& entry, RefundDetailSource source);

// A member along a dotted path ("zszd.tzqjfjs") as text: texts as they are, numbers as JSON writes them,
// anything else "".
std::string RefundPathText(const nlohmann::json& entry, const std::string& path);
// The same with the text "null" read as empty.
std::string RefundPlainText(const nlohmann::json& entry, const std::string& path);

}  // namespace velquor
