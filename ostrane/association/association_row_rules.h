#pragma once
// The rules of one association row of the registration manager: the texts of its match type, submission
// and approval states, its group key, whether it needs review materials, its masked unit number and
// contact, and the links of its "操作" cell in a mode.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ostrane {

// The manager's modes: the add-company page, the company manager's "添加" and "重新提交", the export.
enum class TGldjMode { AddCompany = 0, Add = 1, Resubmit = 2, Embedded = 3 };

std::string MatchTypeText(const nlohmann::json& row);
std::string SubmitStateText(int tjzt);
// By the first character of spzt.
std::string ApprovalStateText(const std::string& spzt);

int RowTjzt(const nlohmann::json& row);
int RowDataState(const nlohmann::json& row);
std::string RowSpzt(const nlohmann::json& row);

// dwbh + "_1" when submitted or decided, else dwbh + "_" + tjzt.
std::string GroupKey(const nlohmann::json& row);
// All but complete matches that came from the query.
bool NeedsMaterials(const nlohmann::json& row);
bool IsSubmittedState(int tjzt);

// Characters 4 and 5 of a query row's number become "*"; typed numbers and mode 3 show it unmasked.
std::string ShownUnitNumber(const nlohmann::json& row, TGldjMode mode);
// Every character but the first becomes "*" (at most 100).
std::string MaskContactName(const std::string& name);
// The first three and the last four characters kept.
std::string MaskContactPhone(const std::string& phone);

// The "审核结果" cell and its colour.
std::string ReviewResultText(const nlohmann::json& row);
int ReviewResultColor(const nlohmann::json& row);
// The "审核意见" cell (and in mode 3 the hint of "状态").
std::string ReviewOpinionText(const nlohmann::json& row);

// The words of the "操作" cell.
std::vector<std::string> RowLinks(const nlohmann::json& row, TGldjMode mode);
// The words of that cell are one full-width blank apart.
inline constexpr char kLinkSeparator[] = "　";

// Whether a stored row is listed in the mode.
bool StoredRowShownInMode(const nlohmann::json& row, TGldjMode mode);

inline constexpr char kNoMaterialsNeeded[] = "信息完全匹配无需上传审核材料";

}  // namespace ostrane
