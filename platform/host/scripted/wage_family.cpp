/*
 * Implements the calls that the wage components have in common, as one class template over their
 * interfaces. Most calls first pass through the script, which may fail them, or are just recorded;
 * the work is then done on the shared WageStore, which also keeps the last error. Declaration
 * records wait in state 1 until FetchDeclareResults gives their details a result and moves them to
 * their final state. Queries hand out filtered, paged copies, while changes go through the pointer
 * that FindRecord returns.
 */
#include "host/scripted/wage_family.h"

#include <algorithm>

#include "host/njfgz_annual_intf.h"
#include "host/njfgz_syfqe_intf.h"
#include "host/scripted/scenario_member.h"
#include "host/scripted/scripted_error.h"
#include "host/scripted/wage_items.h"
#include "host/scripted/wage_texts.h"
#include "host/scripted/wage_workbook.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"

namespace host {

namespace {

// A fixed list of records, searched by kind, state and year.
class JfgzSqjlList : public rtl::InterfacedObject<IJfgzSqjlList> {
public:
  // Anything but an array, such as a missing script value, becomes an empty list, so the loop in
  // Find needs no check of its own.
  explicit JfgzSqjlList(nlohmann::json records)
      : records_(records.is_array() ? std::move(records) : nlohmann::json::array()) {}

  int32_t GetCount() override { return static_cast<int32_t>(records_.size()); }
  // Gives the first record whose three members all match as text; the year is turned into text for
  // that. Entries that are not objects are skipped, and record is set to null when nothing
  // matches.
  bool Find(const std::string& kind, const std::string& state, nlohmann::json& record, int32_t year) override {
    for (const auto& candidate : records_) {
      if (candidate.is_object() && rtl::JsonMemberText(candidate, "sblx") == kind && rtl::JsonMemberText(candidate, "sbzt") == state &&
          rtl::JsonMemberText(candidate, "nd") == std::to_string(year)) {
        record = candidate;
        return true;
      }
    }
    record = nullptr;
    return false;
  }

private:
  nlohmann::json records_;
};

// Holds its component, whose script answers the refresh.
class AnnualWageState : public rtl::InterfacedObject<IAnnualWageState> {
public:
  AnnualWageState(rtl::ComPtr<rtl::IInterface> owner, ScriptedOperations& script)
      : owner_(std::move(owner)), script_(script) {}
  void Refresh() override { script_.Answer("AnnualWageState.Refresh", nlohmann::json::array()); }

private:
  // script_ is a reference into the component, so this counted reference has to live as long as
  // the state object does.
  rtl::ComPtr<rtl::IInterface> owner_;
  ScriptedOperations& script_;
};

// The year is read from the clock at each call, so it follows a replaced clock and a change of
// year.
class CurrentYearInfo : public rtl::InterfacedObject<IAdjustYearInfo> {
public:
  void GetYear(std::string& year) override { year = rtl::FormatDateTime("yyyy", rtl::Now()); }
};

// Fetches the results of every record in process of its family.
class ResultSyncTask : public rtl::InterfacedObject<IResultSyncTask> {
public:
  // The counted reference keeps the family alive for as long as the task exists.
  explicit ResultSyncTask(rtl::ComPtr<InjfgzIntf> family) : family_(std::move(family)) {}
  // Uses the family's public calls, so scripts and journal apply to the background run as well.
  // State 1 selects the records still in process. If the query fails, the list is empty and the
  // fetch runs with a count of 0.
  void RunOnce() override {
    rtl::ComPtr<Injfgz_qc> condition;
    family_->NewQueryCondition(condition);
    condition->SetStateFilter(1);
    rtl::ComPtr<Injfgz_jlItems> records;
    family_->QueryDeclareRecords(records, condition.Get(), nullptr);
    // The counts are required by the call but not used by the task.
    int32_t fetched = 0, second = 0;
    family_->FetchDeclareResults(records.Get(), fetched, second, nullptr);
  }

private:
  rtl::ComPtr<InjfgzIntf> family_;
};

struct CodeTextEntry {
  int32_t code;
  const char* text;
};

// The declaration kinds as the records are typed, and the record states.
constexpr CodeTextEntry kDeclareTypeTexts[] = {{0, "年度缴费工资申报"},   {1, "新参保职工缴费工资申报"},
                                               {2, "缴费工资调整申报"},   {3, "首月缴费工资申报"},
                                               {4, "退休人员缴费工资申报"}};
// States 4 to 6 are the ones that ApplyResults gives out; a record in state 1 still waits for its
// results.
constexpr CodeTextEntry kDeclareStateTexts[] = {
    {1, "处理中"}, {4, "全部申报成功"}, {5, "部分申报成功"}, {6, "全部申报失败"}};

// The array's length is deduced, so an entry added to a table is searched without a change here.
// An unknown code gives an empty text.
template <size_t N>
std::string CodeText(const CodeTextEntry (&table)[N], int32_t code) {
  for (const CodeTextEntry& entry : table) {
    if (entry.code == code) return entry.text;
  }
  return "";
}

// A detail's result as the details view reads it.
constexpr char kAccepted[] = "1";
constexpr char kRefused[] = "2";

// The state of a record's results: every detail accepted (4), some (5), none (6).
void ApplyResults(WageRecord& record) {
  // The outcome was fixed when the record was made; here it is spread over the details, and the
  // record's own state follows at the end.
  int32_t state = record.resultState;
  int32_t index = 0;
  for (WageDetail& detail : record.persons) {
    // A detail that already has a result keeps it and is not counted by index.
    if (!detail.result.empty()) continue;
    // A partly accepted declaration refuses its last person.
    bool accepted = state == 4 || (state == 5 && ++index < static_cast<int32_t>(record.persons.size()));
    detail.result = accepted ? kAccepted : kRefused;
    if (!accepted) detail.failReason = "缴费工资低于缴费基数下限";
  }
  for (WageDetail& detail : record.types) {
    // Type details are refused in state 6 alone, so a partly accepted record still has its open
    // types accepted.
    if (detail.result.empty()) detail.result = state == 6 ? kRefused : kAccepted;
  }
  // Leaving state 1 is what keeps a later FetchDeclareResults from applying results again.
  record.state = state;
}

// Compares the first ten characters of the time as text, which orders dates correctly when they
// are written year first with leading zeros. Both bounds are included because the time of day is
// cut off: 2026-01-31 23:59:59 still falls within a range ending 2026-01-31. An empty bound sets
// no limit.
bool InDateRange(const WageRecord& record, const WageFilter& filter) {
  std::string day = record.declareTime.substr(0, 10);
  return (filter.dateFrom.empty() || day >= filter.dateFrom) && (filter.dateTo.empty() || day <= filter.dateTo);
}

// Returns copies, so a change to one does not reach the store; use FindRecord for that.
std::vector<WageRecord> RecordsOf(std::vector<WageRecord>& records, const WageFilter& filter) {
  std::vector<WageRecord> matching;
  for (const WageRecord& record : records) {
    // An empty yblsh selects by state and date alone, and a negative state accepts every state.
    if (!filter.yblsh.empty() && record.yblsh != filter.yblsh) continue;
    if ((filter.state < 0 || record.state == filter.state) && InDateRange(record, filter)) matching.push_back(record);
  }
  // Paging comes last, so pages are cut from the matching records and not from the whole store.
  return PageSlice(std::move(matching), filter.pageNo, filter.pageSize);
}

// The detail rows the filter's name, id type, id number and result (1 accepted, 2 refused) select, of its
// page.
std::vector<WageDetail> DetailPage(const std::vector<WageDetail>& details, const WageFilter& filter) {
  // Takes over just the members meant for the row. The filter's state stands for a result here,
  // and its yblsh has already chosen the record, so passing the whole filter to RowMatches could
  // apply them to the row.
  WageFilter rows;
  rows.name = filter.name;
  rows.idNumber = filter.idNumber;
  rows.idType = filter.idType;
  // Any other state leaves the result open, and details without a result are then included.
  const std::string result = filter.state == 1 ? kAccepted : filter.state == 2 ? kRefused : "";
  std::vector<WageDetail> matching;
  for (const WageDetail& detail : details) {
    if (RowMatches(detail.row, rows) && (result.empty() || detail.result == result)) matching.push_back(detail);
  }
  return PageSlice(std::move(matching), filter.pageNo, filter.pageSize);
}

}  // namespace

// The gate in front of an operation. Without a script the call is recorded and allowed; with one,
// the scripted flag decides, and a failure's text is copied to the store, where GetLastError finds
// it. A caller that gets false must stop before it changes anything. The arguments are moved in
// both branches, but just one of them runs.
template <class I, class... More>
bool ScriptedWageFamily<I, More...>::Asked(const char* operation, nlohmann::json arguments) {
  if (!script_.Scripted(operation)) {
    script_.Record(operation, std::move(arguments));
    return true;
  }
  if (script_.AnswerFlag(operation, std::move(arguments))) return true;
  store_->SetLastError(script_.LastError());
  return false;
}

// Always returns false, so a caller can store the reason and leave in one statement, or write a
// condition followed by || Fail(...).
template <class I, class... More>
bool ScriptedWageFamily<I, More...>::Fail(std::string reason) {
  store_->SetLastError(std::move(reason));
  return false;
}

// Takes its whole answer from the script. The list is made before success is looked at, so the
// caller receives a list after a failure too, empty if the step gave no array.
template <class I, class... More>
bool ScriptedWageFamily<I, More...>::QueryJfgzSqjl(const std::string& from, const std::string& to, int32_t reserved,
                                          rtl::ComPtr<IJfgzSqjlList>& records) {
  ScriptStep step = script_.Answer("QueryJfgzSqjl", {from, to, reserved});
  records = rtl::MakeCom<JfgzSqjlList>(step.Out("records"));
  if (!step.Succeeded()) store_->SetLastError(script_.LastError());
  return step.Succeeded();
}

// Wraps the store's current error text. A successful call here does not clear that text, so it is
// meaningful directly after a failure.
template <class I, class... More>
void ScriptedWageFamily<I, More...>::GetLastError(rtl::ComPtr<IHostError>& error) {
  error = rtl::MakeCom<ScriptedError>(store_->LastError());
}

// The state object gets a counted reference to this component besides the script. The cast to I*
// settles which interface base leads to rtl::IInterface, as the class can have several.
template <class I, class... More>
void ScriptedWageFamily<I, More...>::GetAnnualWageState(rtl::ComPtr<IAnnualWageState>& state) {
  script_.Record("GetAnnualWageState", nlohmann::json::array());
  state = rtl::MakeCom<AnnualWageState>(rtl::ComPtr<rtl::IInterface>(static_cast<I*>(this)), script_);
}

template <class I, class... More>
void ScriptedWageFamily<I, More...>::GetAdjustYearInfo(rtl::ComPtr<IAdjustYearInfo>& info) {
  info = rtl::MakeCom<CurrentYearInfo>();
}

template <class I, class... More>
void ScriptedWageFamily<I, More...>::GetDeclareContext(rtl::ComPtr<IDeclareContext>& context) {
  context = rtl::MakeCom<WageDeclareContext>();
}

// A null context counts as an empty year. The year is not checked here but merely handed to the
// script or journal.
template <class I, class... More>
bool ScriptedWageFamily<I, More...>::PrepareDeclaration(IDeclareContext* context, IProgressView*) {
  std::string year;
  if (context != nullptr) context->GetEffectiveYear(year);
  return Asked("PrepareDeclaration", {year});
}

template <class I, class... More>
void ScriptedWageFamily<I, More...>::NewQueryCondition(rtl::ComPtr<Injfgz_qc>& condition) {
  condition = rtl::MakeCom<WageCondition>();
}

template <class I, class... More>
void ScriptedWageFamily<I, More...>::NewBatchModifyParams(rtl::ComPtr<IWageBatchParams>& params) {
  params = rtl::MakeCom<WageBatchParams>();
}

template <class I, class... More>
void ScriptedWageFamily<I, More...>::NewDeclareRecord(rtl::ComPtr<Injfgz_jlItem>& record) {
  record = rtl::MakeCom<WageRecordItem>(WageRecord());
}

template <class I, class... More>
void ScriptedWageFamily<I, More...>::GetImportTemplatePath(std::string& file) {
  script_.Record("GetImportTemplatePath", nlohmann::json::array());
  file = store_->ImportTemplate(kind_);
}

// Writes a row for each stored person; a writer's refusal, such as a name already taken, becomes
// the last error.
template <class I, class... More>
bool ScriptedWageFamily<I, More...>::FillImportTemplate(const std::string& file, IProgressView*) {
  if (!Asked("FillImportTemplate", {file})) return false;
  std::string error;
  if (!WriteWageWorkbook(file, store_->Persons(), error)) return Fail(error);
  return true;
}

// An empty kind_ has no staged lists, so there is nothing to clear. Otherwise the rows by person
// and those by type go together.
template <class I, class... More>
void ScriptedWageFamily<I, More...>::ClearStagedRows(IProgressView*) {
  script_.Record("ClearStagedRows", nlohmann::json::array());
  if (kind_.empty()) return;
  store_->Staged(kind_).clear();
  store_->StagedTypes(kind_).clear();
}

template <class I, class... More>
bool ScriptedWageFamily<I, More...>::ParseWageAmount(const std::string& text, double& amount) {
  script_.Record("ParseWageAmount", nlohmann::json::array({"<text>"}));  // the typed wage stays out of the journal
  return ParseWageText(text, amount);
}

template <class I, class... More>
bool ScriptedWageFamily<I, More...>::IsValidEffectiveMonth(const std::string& month) {
  script_.Record("IsValidEffectiveMonth", {month});
  return IsMonthText(month);
}

// The checks run from the script to the format, the person and the earliest month, and the first
// failure sets the reason. The format comes before the comparison because months are compared as
// text: with an earliest month of 2026-01, 2025-12 is refused and 2026-01 passes. An empty person
// id or an empty earliest month skips its check. The type code is passed to the script or journal
// and plays no further part.
template <class I, class... More>
bool ScriptedWageFamily<I, More...>::CheckPersonEffectiveMonth(const std::string& month, const std::string& personId,
                                                      const std::string& typeCode) {
  if (!Asked("CheckPersonEffectiveMonth", {month, personId, typeCode})) return false;
  if (!IsMonthText(month)) return Fail("生效年月格式不正确");
  if (!personId.empty() && store_->FindPerson(personId) == nullptr) return Fail("未找到该职工的参保信息");
  if (!store_->EarliestMonth().empty() && month < store_->EarliestMonth()) {
    return Fail("生效年月不能早于" + store_->EarliestMonth());
  }
  return true;
}

// Checks the format alone; unlike the check for a person, it does not compare with the store's
// earliest month.
template <class I, class... More>
bool ScriptedWageFamily<I, More...>::CheckUnitEffectiveMonth(const std::string& month, IProgressView*) {
  if (!Asked("CheckUnitEffectiveMonth", {month})) return false;
  return IsMonthText(month) || Fail("生效年月格式不正确");
}

template <class I, class... More>
void ScriptedWageFamily<I, More...>::PreparePerson(const std::string& personId) {
  script_.Record("PreparePerson", {personId});
}

// A refusal can come from the script or from the store's setting, each with its own reason.
template <class I, class... More>
bool ScriptedWageFamily<I, More...>::SupportsDeclareByPerson(IProgressView*) {
  if (!Asked("SupportsDeclareByPerson", nlohmann::json::array())) return false;
  return store_->DeclaresByPerson() || Fail("该单位不支持按人员申报");
}

template <class I, class... More>
bool ScriptedWageFamily<I, More...>::SupportsDeclareByType(IProgressView*) {
  if (!Asked("SupportsDeclareByType", nlohmann::json::array())) return false;
  return store_->DeclaresByType() || Fail("该单位不支持按险种申报");
}

// Reads the same setting as SupportsDeclareByType, but leaves the last error alone and is recorded
// without asking a script.
template <class I, class... More>
bool ScriptedWageFamily<I, More...>::ShowsTypeSwitch() {
  script_.Record("ShowsTypeSwitch", nlohmann::json::array());
  return store_->DeclaresByType();
}

template <class I, class... More>
bool ScriptedWageFamily<I, More...>::SyncDeclareRecords(const std::string& dateFrom, const std::string& dateTo,
                                               IProgressView*) {
  return Asked("SyncDeclareRecords", {dateFrom, dateTo});
}

template <class I, class... More>
bool ScriptedWageFamily<I, More...>::QueryDeclareRecords(rtl::ComPtr<Injfgz_jlItems>& records, Injfgz_qc* condition,
                                                IProgressView*) {
  auto list = rtl::MakeCom<WageRecordList>();
  // The list is handed out before the script is asked, so a failed query leaves the caller with an
  // empty list rather than an old one.
  records = list;
  WageFilter filter = FilterOf(condition);
  if (!Asked("QueryDeclareRecords", {filter.state, filter.dateFrom, filter.dateTo, filter.resultQuery})) return false;
  for (const WageRecord& record : RecordsOf(store_->Records(), filter)) {
    list->Add(rtl::MakeCom<WageRecordItem>(record).Get());
  }
  return true;
}

template <class I, class... More>
int32_t ScriptedWageFamily<I, More...>::CountDeclareRecords(Injfgz_qc* condition) {
  WageFilter filter = FilterOf(condition);
  script_.Record("CountDeclareRecords", {filter.state, filter.dateFrom, filter.dateTo});
  // Page values of -1 switch paging off, so the count covers every match while using the same
  // filter as the query.
  filter.pageNo = filter.pageSize = -1;
  return static_cast<int32_t>(RecordsOf(store_->Records(), filter).size());
}

// Counts in fetched the records that were found, and in secondCount those of them not fully
// accepted. Of three records, with one unknown, one ending in state 4 and one in state 5, fetched
// is 2 and secondCount 1, and the error text tells of the missing one. Both counts are cleared
// before the script is asked, so a scripted failure reports zeros.
template <class I, class... More>
void ScriptedWageFamily<I, More...>::FetchDeclareResults(Injfgz_jlItems* records, int32_t& fetched, int32_t& secondCount,
                                                IProgressView*) {
  fetched = secondCount = 0;
  // A null list counts as empty, which also keeps the loop from touching it.
  int32_t count = records != nullptr ? records->GetCount() : 0;
  if (!Asked("FetchDeclareResults", {count})) return;
  for (int32_t i = 0; i < count; ++i) {
    rtl::ComPtr<Injfgz_jlItem> item;
    records->GetItem(i, item);
    std::string yblsh;
    if (item) item->GetYblsh(yblsh);
    WageRecord* record = store_->FindRecord(yblsh);
    if (record == nullptr) continue;
    // Records already out of state 1 keep their results but are still counted, so fetching again
    // gives the same totals.
    if (record->state == 1) ApplyResults(*record);
    ++fetched;
    if (record->state != 4) ++secondCount;
  }
  if (fetched < count) store_->SetLastError("部分申报记录未找到");
}

// The task holds a counted reference to this family, so it can still run after the caller has
// released its own.
template <class I, class... More>
void ScriptedWageFamily<I, More...>::GetResultSyncTask(rtl::ComPtr<IResultSyncTask>& task) {
  script_.Record("GetResultSyncTask", nlohmann::json::array());
  task = rtl::MakeCom<ResultSyncTask>(rtl::ComPtr<InjfgzIntf>(this));
}

template <class I, class... More>
bool ScriptedWageFamily<I, More...>::SyncRecordDetails(const std::string& yblsh, IProgressView*) {
  if (!Asked("SyncRecordDetails", {yblsh})) return false;
  WageRecord* record = store_->FindRecord(yblsh);
  if (record == nullptr) return Fail("未找到申报记录");
  // Brings the stored count in line with the person details; the pointer leads into the store, so
  // later queries see it.
  record->employeeCount = static_cast<int32_t>(record->persons.size());
  return true;
}

template <class I, class... More>
bool ScriptedWageFamily<I, More...>::FetchRecordPeriods(const std::string& recordKey, std::string& text, IProgressView*) {
  // Cleared first, so that a failure does not leave an earlier record's periods in the caller's
  // text.
  text.clear();
  if (!Asked("FetchRecordPeriods", {recordKey})) return false;
  WageRecord* record = store_->FindRecord(recordKey);
  if (record == nullptr) return Fail("未找到申报记录");
  text = record->periods;
  return true;
}

template <class I, class... More>
void ScriptedWageFamily<I, More...>::FormatEffectivePeriods(const std::string& periodData, std::string& text) {
  script_.Record("FormatEffectivePeriods", {periodData});
  // Months as the tax side sends them, ";"-separated; shown with "、".
  text = rtl::StringReplace(periodData, ";", "、", rtl::ReplaceAll);
}

// An unknown yblsh gives an empty list and sets no error. The filter's state is read as a result
// by DetailPage, not as a record state.
template <class I, class... More>
void ScriptedWageFamily<I, More...>::QueryRecordPersonDetails(rtl::ComPtr<Injfgz_mxItems>& details, Injfgz_qc* condition,
                                                     IProgressView*) {
  WageFilter filter = FilterOf(condition);
  script_.Record("QueryRecordPersonDetails", {filter.yblsh, filter.pageNo, filter.pageSize});
  WageRecord* record = store_->FindRecord(filter.yblsh);
  details = rtl::MakeCom<WageDetailList>(record != nullptr ? DetailPage(record->persons, filter)
                                                            : std::vector<WageDetail>());
}

// Works like the person details, but on the record's rows by type.
template <class I, class... More>
void ScriptedWageFamily<I, More...>::QueryRecordTypeDetails(rtl::ComPtr<Injfgz_mxItems>& details, Injfgz_qc* condition,
                                                   IProgressView*) {
  WageFilter filter = FilterOf(condition);
  script_.Record("QueryRecordTypeDetails", {filter.yblsh, filter.pageNo, filter.pageSize});
  WageRecord* record = store_->FindRecord(filter.yblsh);
  details = rtl::MakeCom<WageDetailList>(record != nullptr ? DetailPage(record->types, filter)
                                                            : std::vector<WageDetail>());
}

// Runs the same selection as the list with paging off, so that the count and the pages agree; an
// unknown record counts as 0.
template <class I, class... More>
int32_t ScriptedWageFamily<I, More...>::CountRecordPersonDetails(Injfgz_qc* condition) {
  WageFilter filter = FilterOf(condition);
  script_.Record("CountRecordPersonDetails", {filter.yblsh});
  filter.pageNo = filter.pageSize = -1;
  WageRecord* record = store_->FindRecord(filter.yblsh);
  return record != nullptr ? static_cast<int32_t>(DetailPage(record->persons, filter).size()) : 0;
}

// Counts the rows by type in the same way, over all pages.
template <class I, class... More>
int32_t ScriptedWageFamily<I, More...>::CountRecordTypeDetails(Injfgz_qc* condition) {
  WageFilter filter = FilterOf(condition);
  script_.Record("CountRecordTypeDetails", {filter.yblsh});
  filter.pageNo = filter.pageSize = -1;
  WageRecord* record = store_->FindRecord(filter.yblsh);
  return record != nullptr ? static_cast<int32_t>(DetailPage(record->types, filter).size()) : 0;
}

// The total includes details still without a result, so it can exceed the sum of the other two.
// Five details with three accepted, one refused and one open give 5, 3 and 1. An unknown record
// leaves all three at 0.
template <class I, class... More>
void ScriptedWageFamily<I, More...>::CountRecordTypeDetailsByStatus(const std::string& yblsh, int32_t& total,
                                                           int32_t& firstCount, int32_t& secondCount) {
  script_.Record("CountRecordTypeDetailsByStatus", {yblsh});
  total = firstCount = secondCount = 0;
  WageRecord* record = store_->FindRecord(yblsh);
  if (record == nullptr) return;
  for (const WageDetail& detail : record->types) {
    ++total;
    if (detail.result == kAccepted) ++firstCount;
    if (!detail.result.empty() && detail.result != kAccepted) ++secondCount;
  }
}

template <class I, class... More>
void ScriptedWageFamily<I, More...>::DeclareTypeText(int32_t code, std::string& text) {
  text = CodeText(kDeclareTypeTexts, code);
}

template <class I, class... More>
void ScriptedWageFamily<I, More...>::DeclareStateText(int32_t code, std::string& text) {
  text = CodeText(kDeclareStateTexts, code);
}

// An empty code means that no result has come yet. Every code other than the accepted one reads as
// a failure, unknown ones included.
template <class I, class... More>
void ScriptedWageFamily<I, More...>::DetailResultText(const std::string& code, std::string& text) {
  text = code.empty() ? "处理中" : code == kAccepted ? "成功" : "失败";
}

// The member definitions stand in this source file, so other sources can link just the
// combinations instantiated here. A component built on a new set of interfaces needs its own line,
// with the same interfaces in the same order, or its calls stay unresolved at link time.
template class ScriptedWageFamily<InjfgzIntf>;
template class ScriptedWageFamily<Injfgz_rc_aryIntf>;
template class ScriptedWageFamily<Injfgz_rc_axzIntf, Injfgz_rc_axzRowsIntf, Injfgz_xzFilesIntf>;
template class ScriptedWageFamily<Injfgz_nd_aryIntf>;
template class ScriptedWageFamily<Injfgztz_nd_aryIntf>;
template class ScriptedWageFamily<Injfgz_nd_axzIntf, Injfgz_rc_axzRowsIntf, Injfgz_xzFilesIntf>;
template class ScriptedWageFamily<Injfgztz_nd_axzIntf, Injfgz_rc_axzRowsIntf, Injfgz_xzFilesIntf>;
template class ScriptedWageFamily<Injfgz_syfqe_aryIntf>;
template class ScriptedWageFamily<Injfgz_syfqe_axzIntf, Injfgz_rc_axzRowsIntf>;

}  // namespace host
