/*
 * Plays the retiree wage declaration in memory: a year is chosen, lines are staged by hand, in
 * bulk or from a workbook, then checked and submitted. Scriptable operations go through Asked
 * first, which records the call and lets a script refuse it before any data changes. Staged lines
 * are recognised by row id once Stage has given them one, and submission moves them from staged_
 * into store_ and declared_. Failures leave their text in lastError_, which stays until the next
 * failure overwrites it. PrepareDeclaration must succeed before lines can be saved, added or
 * imported.
 */
#include "host/scripted/scripted_retiree_wages.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "host/scripted/retiree_wage_workbook.h"
#include "host/scripted/scenario_member.h"
#include "host/scripted/scripted_error.h"
#include "host/scripted/wage_items.h"
#include "host/scripted/wage_texts.h"
#include "host/scripted/wage_workbook.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

// Person fields and line fields come from separate objects because one person may hold several
// lines; a declared row carries both, so Load passes it twice.
RetireeLine LineOf(const nlohmann::json& person, const nlohmann::json& line) {
  RetireeLine read;
  read.name = rtl::JsonMemberText(person, "name");
  read.idType = rtl::JsonMemberText(person, "idType");
  read.idNumber = rtl::JsonMemberText(person, "idNumber");
  read.agency = rtl::JsonMemberText(line, "agency");
  read.unitNumber = rtl::JsonMemberText(line, "unitNumber");
  read.personNumber = rtl::JsonMemberText(line, "personNumber");
  read.typeCode = rtl::JsonMemberText(line, "typeCode");
  auto wage = line.find("wage");
  // A wage of -1 means none was given. Only a JSON number counts: 3500 is kept, while the text
  // "3500" or a missing member becomes -1.
  read.wage = wage != line.end() && wage->is_number() ? wage->get<double>() : -1;
  return read;
}

nlohmann::json RowIds(const std::vector<RetireeLine>& lines) {
  nlohmann::json ids = nlohmann::json::array();
  for (const RetireeLine& line : lines) ids.push_back(line.rowId);
  return ids;
}

bool IsYearText(const std::string& year) {
  // The cast to unsigned char matters because isdigit is undefined for negative char values, which
  // the bytes of non-ASCII text can be.
  return year.size() == 4 && std::all_of(year.begin(), year.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

// Scripts and data are independent, so a scenario may give either alone. Each list is cleared only
// when its own member is present; otherwise what was loaded before stays.
void ScriptedRetireeWages::Load(const nlohmann::json& wageServices, const std::string& memberPath) {
  if (auto scripts = wageServices.find("IhntxzggzIntf"); scripts != wageServices.end()) {
    script_.Load(*scripts, memberPath + ".IhntxzggzIntf", {});
  }
  auto found = wageServices.find("retirees");
  if (found == wageServices.end()) return;
  const std::string path = memberPath + ".retirees";
  RequireObject(*found, path);
  if (auto persons = found->find("persons"); persons != found->end()) {
    RequireArrayOfObjects(*persons, path + ".persons");
    retirees_.clear();
    for (const auto& person : *persons) {
      auto lines = person.find("lines");
      // A person without lines leaves no trace in retirees_, so searches and imports treat that
      // person as unknown.
      if (lines == person.end()) continue;
      RequireArrayOfObjects(*lines, path + ".persons[].lines");
      for (const auto& line : *lines) retirees_.push_back(LineOf(person, line));
    }
  }
  if (auto declared = found->find("declared"); declared != found->end()) {
    RequireArrayOfObjects(*declared, path + ".declared");
    declared_.clear();
    for (const auto& declaration : *declared) {
      RetireeDeclaration kept{rtl::JsonMemberText(declaration, "yblsh"), {}};
      if (auto rows = declaration.find("rows"); rows != declaration.end()) {
        RequireArrayOfObjects(*rows, path + ".declared[].rows");
        for (const auto& row : *rows) kept.rows.push_back(LineOf(row, row));
      }
      declared_.push_back(std::move(kept));
    }
  }
}

// True tells the caller to carry on with its own work, whether there was no script or the script
// agreed. A scripted success therefore still changes the stored data; only a scripted failure
// stops the operation.
bool ScriptedRetireeWages::Asked(const char* operation, nlohmann::json arguments) {
  if (!script_.Scripted(operation)) {
    script_.Record(operation, std::move(arguments));
    return true;
  }
  if (script_.AnswerFlag(operation, std::move(arguments))) return true;
  // The script's error is copied because GetLastError reports lastError_, which also holds the
  // reasons given by Fail.
  lastError_ = script_.LastError();
  return false;
}

// Returns false so that callers can record the reason and leave in one statement.
bool ScriptedRetireeWages::Fail(std::string reason) {
  lastError_ = std::move(reason);
  return false;
}

void ScriptedRetireeWages::GetLastError(rtl::ComPtr<IHostError>& error) {
  error = rtl::MakeCom<ScriptedError>(lastError_);
}

void ScriptedRetireeWages::GetDeclareContext(rtl::ComPtr<IDeclareContext>& context) {
  context = rtl::MakeCom<WageDeclareContext>();
}

bool ScriptedRetireeWages::PrepareDeclaration(IDeclareContext* context, IProgressView*) {
  // The year stays empty when there is no context and is then refused by the format check below.
  std::string year;
  if (context != nullptr) context->GetEffectiveYear(year);
  if (!Asked("PrepareDeclaration", {year})) return false;
  if (!IsYearText(year)) return Fail("生效年度格式不正确");
  // Stored only after the check, so a refused year leaves the earlier one in force.
  // SubmitDeclaration builds its months from it.
  year_ = year;
  return true;
}

void ScriptedRetireeWages::NewQueryCondition(rtl::ComPtr<Ihntxzggz_qc>& condition) {
  condition = rtl::MakeCom<RetireeCondition>();
}

void ScriptedRetireeWages::NewBatchModifyParams(rtl::ComPtr<IWageBatchParams>& params) {
  params = rtl::MakeCom<WageBatchParams>();
}

void ScriptedRetireeWages::NewItems(rtl::ComPtr<Ihntxzggz_items>& items) { items = rtl::MakeCom<RetireeItemList>(); }

void ScriptedRetireeWages::NewPersonItems(rtl::ComPtr<Ihntxzggz_ry3list>& persons) {
  persons = rtl::MakeCom<RetireePersonList>();
}

// The two parts are joined without a separator, so one of them has to bring it.
void ScriptedRetireeWages::GetTemplatePath(std::string& file) { file = templateFolder_ + kRetireeWageTemplate; }

bool ScriptedRetireeWages::QueryStagedRows(rtl::ComPtr<Ihntxzggz_items>& rows, Ihntxzggz_qc* condition,
                                           IProgressView*) {
  const RetireeFilter filter = RetireeFilterOf(condition);
  // Set before the script is asked, so a refused query still leaves the caller an empty list
  // instead of the previous rows.
  rows = rtl::MakeCom<RetireeItemList>();
  if (!Asked("QueryStagedRows", {filter.pageNo, filter.pageSize})) return false;
  rows = rtl::MakeCom<RetireeItemList>(RetireePage(staged_, filter));
  return true;
}

int32_t ScriptedRetireeWages::CountStagedRows(Ihntxzggz_qc* condition) {
  RetireeFilter filter = RetireeFilterOf(condition);
  // Failure is reported as -1, which keeps it apart from a true count of 0.
  if (!Asked("CountStagedRows", {filter.agency})) return -1;
  // Paging is lifted so the count covers every match: with 45 matching rows and a page size of 20
  // the answer is 45, not 20.
  filter.pageNo = filter.pageSize = -1;
  return static_cast<int32_t>(RetireePage(staged_, filter).size());
}

void ScriptedRetireeWages::ClearStagedRows(IProgressView*) {
  // Recorded before clearing, so the journal shows how many rows were dropped.
  script_.Record("ClearStagedRows", {static_cast<int32_t>(staged_.size())});
  staged_.clear();
}

bool ScriptedRetireeWages::ParseWageAmount(const std::string& text, double& amount) {
  return ParseWageText(text, amount);
}

// Every way into staged_ passes through here, which keeps at most one entry per retiree line. Any
// old refusal reason is dropped, because a staged line counts as accepted.
void ScriptedRetireeWages::Stage(RetireeLine line) {
  line.errorReason.clear();
  auto kept = std::find_if(staged_.begin(), staged_.end(),
                           [&](const RetireeLine& staged) { return SameRetireeLine(staged, line); });
  if (kept != staged_.end()) {
    // The replacement takes over the old id, so rows a caller already holds still match. A line
    // staged as row 7 and imported again with a wage of 4000 stays row 7.
    line.rowId = kept->rowId;
    *kept = std::move(line);
    return;
  }
  // Ids only count up and are not reused after a deletion, so an outdated row cannot hit a newer
  // line.
  line.rowId = ++lastRowId_;
  staged_.push_back(std::move(line));
}

bool ScriptedRetireeWages::SaveRows(Ihntxzggz_items* rows, IProgressView*) {
  std::vector<RetireeLine> lines = RetireeLinesOf(rows);
  if (!Asked("SaveRows", {static_cast<int32_t>(lines.size())})) return false;
  // Staged lines carry no year of their own, so one must be chosen before they are taken in.
  if (year_.empty()) return Fail("请先选择生效年度");
  for (RetireeLine& line : lines) Stage(std::move(line));
  return true;
}

// Copies nothing but the wage, matched by row id; changes to a name or unit number in the given
// rows are ignored.
bool ScriptedRetireeWages::UpdateWages(const std::vector<RetireeLine>& lines) {
  for (const RetireeLine& line : lines) {
    auto kept = std::find_if(staged_.begin(), staged_.end(),
                             [&](const RetireeLine& staged) { return staged.rowId == line.rowId; });
    // Row id 0 stands for a line that was never staged and is refused like one deleted meanwhile.
    if (line.rowId == 0 || kept == staged_.end()) return Fail("该数据已不在待申报列表中");
    kept->wage = line.wage;
  }
  return true;
}

bool ScriptedRetireeWages::UpdateStagedRow(Ihntxzggz_item* row) {
  if (row == nullptr) return Fail("没有要保存的数据");
  // The single row is wrapped in a list so that it is read by the same conversion as a batch.
  rtl::ComPtr<Ihntxzggz_items> list = rtl::MakeCom<RetireeItemList>();
  list->Add(row);
  std::vector<RetireeLine> lines = RetireeLinesOf(list.Get());
  if (!Asked("UpdateStagedRow", {lines.front().rowId})) return false;
  return UpdateWages(lines);
}

bool ScriptedRetireeWages::SaveBatchModifiedRows(Ihntxzggz_items* rows, IProgressView*) {
  std::vector<RetireeLine> lines = RetireeLinesOf(rows);
  if (!Asked("SaveBatchModifiedRows", {RowIds(lines)})) return false;
  return UpdateWages(lines);
}

bool ScriptedRetireeWages::DeleteStagedRows(Ihntxzggz_items* rows, IProgressView*) {
  std::vector<RetireeLine> lines = RetireeLinesOf(rows);
  if (!Asked("DeleteStagedRows", {RowIds(lines)})) return false;
  for (const RetireeLine& line : lines) {
    // An id no longer staged erases nothing and is no error, so deleting the same rows twice
    // succeeds.
    std::erase_if(staged_, [&](const RetireeLine& staged) { return staged.rowId == line.rowId; });
  }
  return true;
}

void ScriptedRetireeWages::PreparePerson(Ihntxzggz_qc* condition) {
  script_.Record("PreparePerson", {RetireeFilterOf(condition).idType});
}

void ScriptedRetireeWages::QueryPersons(rtl::ComPtr<Ihntxzggz_ry3items>& result, Ihntxzggz_qc* condition,
                                        IProgressView*) {
  RetireeFilter filter = RetireeFilterOf(condition);
  // Recorded without asking a script, as this operation has no result with which to report a
  // failure.
  script_.Record("QueryPersons", {filter.pageNo, filter.pageSize});
  // The page counts persons; every line of a person on it comes along.
  std::vector<RetireeLine> matching;
  for (const RetireeLine& line : retirees_) {
    if (RetireeLineMatches(line, filter)) matching.push_back(line);
  }
  std::vector<RetireeLine> persons;
  for (const RetireeLine& line : matching) {
    // Keeps the first matching line of each person as their representative, in scenario order, so
    // that paging can count persons.
    if (std::none_of(persons.begin(), persons.end(), [&](const RetireeLine& p) { return SameRetiree(p, line); })) {
      persons.push_back(line);
    }
  }
  // The conditions were already applied to matching, so only the page numbers are carried over.
  RetireeFilter page{filter.pageNo, filter.pageSize, "", "", "", "", "", ""};
  persons = RetireePage(persons, page);
  std::vector<RetireeLine> lines;
  for (const RetireeLine& line : matching) {
    // Lines are taken from matching, not from retirees_: a person with three lines, two of which
    // fit the condition, returns two.
    if (std::any_of(persons.begin(), persons.end(), [&](const RetireeLine& p) { return SameRetiree(p, line); })) {
      lines.push_back(line);
      // The scenario's wage is withheld, so the person arrives without one and it has to be
      // entered.
      lines.back().wage = -1;
    }
  }
  result = rtl::MakeCom<RetireeSearch>(std::move(lines));
}

bool ScriptedRetireeWages::AddAllRetirees(IProgressView*) {
  if (!Asked("AddAllRetirees", {static_cast<int32_t>(retirees_.size())})) return false;
  if (year_.empty()) return Fail("请先选择生效年度");
  if (retirees_.empty()) return Fail("本单位没有退休职工");
  for (RetireeLine line : retirees_) {
    // Lines are staged without a wage, and one already staged is replaced too: a wage of 4000
    // entered earlier goes back to -1 under the same row id.
    line.wage = -1;
    Stage(std::move(line));
  }
  return true;
}

bool ScriptedRetireeWages::CheckBeforeSubmit(Ihntxzggz_items* rows, IProgressView*) {
  std::vector<RetireeLine> lines = RetireeLinesOf(rows);
  if (!Asked("CheckBeforeSubmit", {RowIds(lines)})) return false;
  // Tests only that something was selected; the wages are left to CheckSubmitRules. Fail runs only
  // for an empty selection.
  return !lines.empty() || Fail("请选择需要申报的数据");
}

bool ScriptedRetireeWages::CheckSubmitRules(Ihntxzggz_items* rows, rtl::ComPtr<Ihntxzggz_items>& errorRows,
                                            IProgressView*) {
  std::vector<RetireeLine> lines = RetireeLinesOf(rows);
  errorRows = rtl::MakeCom<RetireeItemList>();
  if (!Asked("CheckSubmitRules", {RowIds(lines)})) return false;
  std::vector<RetireeLine> refused;
  for (RetireeLine line : lines) {
    // Zero passes as a wage; only a negative one, such as the -1 set by AddAllRetirees, is
    // refused.
    if (line.wage >= 0) continue;
    line.errorReason = "缴费工资不能为空";
    refused.push_back(std::move(line));
  }
  if (refused.empty()) return true;
  // All refused lines are returned together with their reasons, so the user can correct them in
  // one go.
  errorRows = rtl::MakeCom<RetireeItemList>(refused);
  return Fail("存在缴费工资为空的数据");
}

bool ScriptedRetireeWages::SubmitDeclaration(Ihntxzggz_items* rows, IProgressView*) {
  std::vector<RetireeLine> lines = RetireeLinesOf(rows);
  if (!Asked("SubmitDeclaration", {RowIds(lines)})) return false;
  if (lines.empty()) return Fail("没有要申报的数据");
  std::vector<WageRow> persons;
  for (const RetireeLine& line : lines) {
    WageRow row;
    row.name = line.name;
    row.idType = line.idType;
    row.idNumber = line.idNumber;
    row.newWage = line.wage;
    // With the year 2024 each person starts at "2024-01", and the record below covers
    // "2024-01;2024-12".
    row.monthFrom = year_ + "-01";
    persons.push_back(std::move(row));
  }
  // The store hands out the yblsh, so the record must be added before the declaration can be kept
  // under the same key.
  const std::string yblsh = store_->AddRecord(kRetireeDeclareType, 0, persons);
  if (WageRecord* record = store_->FindRecord(yblsh)) record->periods = year_ + "-01;" + year_ + "-12";
  declared_.push_back({yblsh, lines});
  for (const RetireeLine& line : lines) {
    // Removed only after both records exist. Matching is by row id, so staged lines outside this
    // submission stay for a later one.
    std::erase_if(staged_, [&](const RetireeLine& staged) { return staged.rowId == line.rowId; });
  }
  return true;
}

bool ScriptedRetireeWages::FillImportTemplate(const std::string& file, IProgressView*) {
  if (!Asked("FillImportTemplate", {static_cast<int32_t>(retirees_.size())})) return false;
  std::string error;
  // Written with no lines, leaving them to be filled in; the recorded count of retirees does not
  // reach the file.
  return WriteRetireeWorkbook(file, {}, error) || Fail(error);
}

bool ScriptedRetireeWages::ExportRetirees(const std::string& file, IProgressView*) {
  if (!Asked("ExportRetirees", {static_cast<int32_t>(retirees_.size())})) return false;
  std::vector<RetireeLine> lines = retirees_;
  // Works on a copy, so the exported lines have no wage while retirees_ keeps its own.
  for (RetireeLine& line : lines) line.wage = -1;
  std::string error;
  return WriteRetireeWorkbook(file, lines, error) || Fail(error);
}

bool ScriptedRetireeWages::ExportRows(const std::string& file, Ihntxzggz_items* rows, IProgressView*) {
  std::vector<RetireeLine> lines = RetireeLinesOf(rows);
  if (!Asked("ExportRows", {RowIds(lines)})) return false;
  std::string error;
  return WriteRetireeWorkbook(file, lines, error) || Fail(error);
}

std::string ScriptedRetireeWages::ImportRefusal(const RetireeLine& line, const std::string& wageText,
                                                double& wage) const {
  // Membership is tested before the wage, so a line wrong in both ways is reported as an unknown
  // retiree and its wage text is never parsed.
  if (std::none_of(retirees_.begin(), retirees_.end(),
                   [&](const RetireeLine& retiree) { return SameRetireeLine(retiree, line); })) {
    return "该职工的参保信息不存在";
  }
  if (!ParseWageText(wageText, wage)) return "缴费工资格式不正确";
  return "";
}

bool ScriptedRetireeWages::ImportWageFile(const std::string& file, std::string& errorFile, int32_t& succeeded,
                                          int32_t& failed, IProgressView*) {
  errorFile.clear();
  // The outputs are reset first, so an early failure does not leave counts or a file name from a
  // previous import.
  succeeded = failed = 0;
  if (!Asked("ImportWageFile", nlohmann::json::array())) return false;
  if (year_.empty()) return Fail("请先选择生效年度");
  std::vector<RetireeImportLine> read;
  std::string error;
  if (!ReadRetireeWorkbook(file, read, error)) return Fail(error);
  std::vector<RetireeLine> refused;
  for (RetireeImportLine& line : read) {
    // Starts at -1 so that a line refused before its wage is parsed goes into the error file
    // without one.
    double wage = -1;
    line.line.errorReason = ImportRefusal(line.line, line.wageText, wage);
    line.line.wage = wage;
    if (!line.line.errorReason.empty()) {
      refused.push_back(line.line);
      continue;
    }
    // Good lines are staged even when others are refused. Of ten lines with two refused, eight are
    // staged, succeeded is 8, failed is 2 and the result is still true.
    Stage(line.line);
    ++succeeded;
  }
  failed = static_cast<int32_t>(refused.size());
  if (refused.empty()) return true;
  errorFile = FreeErrorFileName(file);
  // If the error file cannot be written its name is cleared, so callers are not pointed at it;
  // failed still tells them lines were refused.
  if (!WriteRetireeWorkbook(errorFile, refused, error)) errorFile.clear();
  return true;
}

std::vector<RetireeLine> ScriptedRetireeWages::Declared(const std::string& yblsh) const {
  std::vector<RetireeLine> lines;
  for (const RetireeDeclaration& declaration : declared_) {
    // An empty yblsh selects the rows of every declaration, in the order they were declared.
    if (yblsh.empty() || declaration.yblsh == yblsh) lines.insert(lines.end(), declaration.rows.begin(), declaration.rows.end());
  }
  return lines;
}

bool ScriptedRetireeWages::QueryDeclaredRows(rtl::ComPtr<Ihntxzggz_items>& rows, Ihntxzggz_qc* condition,
                                             IProgressView*) {
  const RetireeFilter filter = RetireeFilterOf(condition);
  rows = rtl::MakeCom<RetireeItemList>();
  if (!Asked("QueryDeclaredRows", {filter.yblsh, filter.pageNo, filter.pageSize})) return false;
  // Rows are first narrowed by yblsh, then filtered and paged, so page numbers count within the
  // chosen declaration.
  rows = rtl::MakeCom<RetireeItemList>(RetireePage(Declared(filter.yblsh), filter));
  return true;
}

int32_t ScriptedRetireeWages::CountDeclaredRows(Ihntxzggz_qc* condition) {
  RetireeFilter filter = RetireeFilterOf(condition);
  if (!Asked("CountDeclaredRows", {filter.yblsh})) return -1;
  // Lifts paging as in CountStagedRows, so the total fits the pages QueryDeclaredRows returns for
  // the same condition.
  filter.pageNo = filter.pageSize = -1;
  return static_cast<int32_t>(RetireePage(Declared(filter.yblsh), filter).size());
}

}  // namespace host
