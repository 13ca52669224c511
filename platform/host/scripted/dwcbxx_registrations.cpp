/*
 * Answers registration queries with filters and paging, and writes a list of registrations into a
 * workbook. Load gives script_ the member and keeps its registrations, which QueryDwcbxx reads
 * when no script covers it. ExportDwcbxx writes the rows the caller passes, not the kept ones, so
 * a query's result can be handed straight to it.
 */
#include <iterator>
#include <memory>
#include <string>

#include "host/scripted/scenario_member.h"
#include "host/scripted/scripted_registrations.h"
#include "office/workbook.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

// The registration's texts in the order the export writes them.
constexpr const char* kFields[] = {"xzlxDm", "zsxmDm", "zspmDm", "zszmDm",   "ksjfyf",   "tzjfyf",  "cbjfztMc",
                                   "dwtslbMc", "djzclxDm", "sshyDm", "dwsbbm", "sbjbjgDm", "zgswjgDm"};

bool FieldMatches(const nlohmann::json& registration, const char* field, const std::string& wanted) {
  // An empty wanted text switches the filter off.
  return wanted.empty() || rtl::JsonMemberText(registration, field) == wanted;
}

}  // namespace

const std::set<std::string>& ScriptedDwcbxx::DataMembers() {
  static const std::set<std::string> members = {"registrations"};
  return members;
}

void ScriptedDwcbxx::Load(const nlohmann::json& member, const std::string& memberPath) {
  script_.Load(member, memberPath, DataMembers());
  if (auto found = member.find("registrations"); found != member.end()) {
    RequireArrayOfObjects(*found, memberPath + ".registrations");
    registrations_ = *found;
  }
}

void ScriptedDwcbxx::QueryDwcbxx(const std::string& djxh, nlohmann::json& list, std::string& error, int32_t page,
                                 int32_t size, const std::string& swjgDm, const std::string& sbjbjgDm,
                                 const std::string& dwsbbm) {
  const nlohmann::json arguments = {djxh, page, size, swjgDm, sbjbjgDm, dwsbbm};
  error.clear();
  // Rows already in the list stay and new ones go behind them, so a caller can collect several
  // pages; one that wants a single page must pass an empty list.
  if (!list.is_array()) list = nlohmann::json::array();
  if (script_.Scripted("QueryDwcbxx")) {
    ScriptStep step = script_.Answer("QueryDwcbxx", arguments);
    if (!step.Succeeded()) error = step.error;
    // Rows are appended even when the step fails, so the error text tells failure and not the
    // list.
    for (const nlohmann::json& row : step.Out("list")) list.push_back(row);
    return;
  }
  script_.Record("QueryDwcbxx", arguments);
  // Pages count from 1; a page or size below 1 turns paging off and returns all matches.
  const bool paged = page >= 1 && size >= 1;
  // The cast comes before the product, so a large page and size do not overflow 32 bits. Page 3 of
  // size 20 starts at 40 and takes matches 40 to 59.
  const int64_t first = paged ? static_cast<int64_t>(page - 1) * size : 0;
  int64_t index = 0;
  for (const nlohmann::json& registration : registrations_) {
    if (!FieldMatches(registration, "zgswjgDm", swjgDm) || !FieldMatches(registration, "sbjbjgDm", sbjbjgDm) ||
        !FieldMatches(registration, "dwsbbm", dwsbbm)) {
      continue;
    }
    if (index >= first && (!paged || index < first + size)) list.push_back(registration);
    // The index counts matches, including those outside the page, and not the rows that the
    // filters skipped.
    ++index;
  }
}

bool ScriptedDwcbxx::ExportDwcbxx(const std::string& file, const nlohmann::json& list, std::string& error) {
  if (script_.Scripted("ExportDwcbxx")) {
    // The script gets the number of rows, not the rows themselves.
    ScriptStep step = script_.Answer("ExportDwcbxx", {file, list.size()});
    error = step.Succeeded() ? std::string() : step.error;
    return step.Succeeded();
  }
  script_.Record("ExportDwcbxx", {file, list.size()});
  std::unique_ptr<office::Workbook> book = office::OpenWorkbook(file, error);
  if (book == nullptr) return false;
  // The first sheet of the opened workbook is filled; a new one is added only when it has none.
  office::Sheet* sheet = book->SheetCount() > 0 ? book->GetSheet(0) : book->AddSheet("Sheet1");
  // Writing starts at row 1, so row 0 stays as the workbook has it. Columns follow the order of
  // kFields, and cells below the last row are not cleared.
  int row = 1;
  for (const nlohmann::json& registration : list) {
    for (size_t column = 0; column < std::size(kFields); ++column) {
      sheet->SetCellText(static_cast<int>(column), row, rtl::JsonMemberText(registration, kFields[column]));
    }
    ++row;
  }
  return book->SaveAs(file, error);
}

}  // namespace host
