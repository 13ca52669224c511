#pragma once
// The levy-notice record as the entry view and its dialog read and write it: the processing state, the
// numbers typed into the dialog's edits and how they are shown again, the duplicate question and its
// refusal, the submission groups and the summary told after a submission.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace velquor {

inline constexpr int kZjxxUnprocessed = 0;
inline constexpr int kZjxxFailed = 2;

// "zt" as a number (also from its text); -1 when it is none.
int ZjxxState(const nlohmann::json& record);
// 0 "未处理", 1 "处理成功", 2 "处理失败", anything else "".
std::string ZjxxStateText(const nlohmann::json& record);

// The payer count typed: digits only and at most 10 of them, within 32 bits; 0 otherwise.
int32_t ZjxxPayerCount(const std::string& text);
// An amount or rate typed: a plain decimal of at most 12 characters; 0 for empty text, no number, a
// sign, or anything longer.
double ZjxxEnteredNumber(const std::string& text);
// A stored number shown in an edit again: up to 15 significant digits, no trailing zeros; "0" for a
// member that is no finite number.
std::string ZjxxNumberText(const nlohmann::json& record, const char* key);
// A stored rate in the grid: "%.6f"; 0.000000 for no finite number.
std::string ZjxxRateText(const nlohmann::json& record, const char* key);

// The question whether a record of the same agency, unit, insurance type and month exists; the id of
// the record being edited leaves that record out.
nlohmann::json ZjxxDuplicateQuery(const std::string& agency, const std::string& unit, const std::string& type,
                                  const std::string& period, const nlohmann::json* editedRecord);
// The five-line refusal of a duplicate (agency and type by their names).
std::string ZjxxDuplicateText(const std::string& agencyName, const std::string& unit, const std::string& typeName,
                              const std::string& period);

// The records in groups of one agency (letter case ignored) and one unit number (exactly), in the order
// the groups were first met: [{"sbjbjgDm", "dwbh", "list"}].
nlohmann::json ZjxxSubmissionGroups(const std::vector<nlohmann::json>& records);
// "本次共录入n条，成功a条，失败n-a条，详见列表。"
std::string ZjxxSubmissionSummary(int count, int accepted);

}  // namespace velquor
