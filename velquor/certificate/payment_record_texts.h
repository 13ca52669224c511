#pragma once
// The payment records of the payment certificates: which records are the company's own, their order, the
// tax offices they name, and the texts that the grids, certificates and spreadsheets show for them.
// Records are JSON objects as the payment services return them.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace velquor {

// The records of the company's registrations ("dwsbbm" + "_" + "sbjbjgDm" among keys, exactly), those of
// first before those of second, each in its order.
nlohmann::json OwnPaymentRecords(const nlohmann::json& first, const nlohmann::json& second,
                                 const std::vector<std::string>& keys);
// Ascending by the text of "fkssqq" (ordinal).
void SortByFeeStart(nlohmann::json& records);
// Gives a record without "zsswjgMc" or "sbjbjgMc" (or "null", any case) the name from the code table.
void FillMissingOfficeNames(nlohmann::json& records);
// Each collecting tax office once, in order of first appearance: (name, code).
std::vector<std::pair<std::string, std::string>> CollectingOffices(const nlohmann::json& records);

// A member's text, "" for "null" in any case.
std::string TextOrEmpty(const nlohmann::json& record, const std::string& key);
// "yyyy年mm月至yyyy年mm月" from the characters of "fkssqq" and "fkssqz".
std::string CertificatePeriod(const nlohmann::json& record);
// "rtkrq" trimmed, its first 10 characters.
std::string EntryDate(const nlohmann::json& record);
// "sjtfe" in cents, 0 when it is no number.
int64_t PaidCents(const nlohmann::json& record);
// An amount in cents formatted "%.2n".
std::string GroupedCentsText(int64_t cents);
// The levy item (level 0), sub-item (1) or sub-sub-item (2) name of the record's codes.
std::string RecordLevyName(const nlohmann::json& record, int level);
// The insurance type of the record's agency and levy codes.
std::string RecordInsuranceType(const nlohmann::json& record);

}  // namespace velquor
