#pragma once
// The working rules of the newly insured employees' wage declaration: the query object, which rows can
// be ticked and taken, the rows a whole submission takes, the periods of an employee submitted together,
// the checks and questions before a submission and the texts after it.

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/currency.h"
#include "host/new_insured_wage_row.h"
#include "velquor/wage/large_wage_check.h"

namespace velquor::new_insured {

using host::NewInsuredWageRow;
using NewInsuredRows = std::vector<NewInsuredWageRow>;

inline constexpr int kFilterLimit = 150;  // characters
inline constexpr char kFilterTooLong[] = "职工信息长度不能超过150个字符。";

// Person-type codes of the query ("zbry"): "0" no public institution or non-establishment staff,
// "1" establishment staff, "2" retirees; from the drop-down's text.
std::string PersonTypeCode(bool publicInstitution, const std::string& chosen);

// {"xmzjhm": the filter (null when none), "zbry", "inited"}; false (and nothing made) when the filter is
// longer than kFilterLimit characters.
bool MakeQuery(const std::string& filter, const std::string& typeCode, bool inited, nlohmann::json& query);

// Whether the row gets a check box on the page.
bool Tickable(const NewInsuredWageRow& row);
// Whether a ticked row is taken into the selection.
bool Selectable(const NewInsuredWageRow& row);
// The rows "全量提交" and "导出所有记录" take.
NewInsuredRows WholeSubmission(const NewInsuredRows& rows);

// Person key + "_" + category -> the selected periods' segment numbers.
using SegmentMap = std::map<std::string, std::vector<int32_t>>;
// The ticked rows that are taken, with their segments.
NewInsuredRows SelectRows(const NewInsuredRows& ticked, SegmentMap& segments);
// Whether every person the manager knows with several periods has all of them selected.
bool SegmentsComplete(const SegmentMap& selected, const SegmentMap& known);

// The checks and questions before a submission (all: the whole list, else the selection); false stops.
bool ConfirmSubmission(const NewInsuredRows& rows, bool all, common::Currency threshold, const SubmitDialogs& dialogs);

// The text after a successful submission: the drop-down's item count and the area code decide.
std::string SubmittedText(int personTypeItems, const std::string& areaCode);

}  // namespace velquor::new_insured
