/*
 * Plays the wage manager from an in-memory book of typed rows, the one source for three lists
 * split by row type. Loading the scenario fills only the book; LoadRows then sets the filter and
 * builds the lists that the totals and getters read. Saving updates book and list together, while
 * submitting and importing change the book and rebuild the lists. Operations that go through
 * Scripted give way to scenario steps. Amounts are integers in ten-thousandths.
 */
#include "host/scripted/scripted_new_insured_wages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <tuple>

#include "host/json_member.h"
#include "host/scripted/new_insured_workbook.h"
#include "host/scripted/person_keys.h"
#include "host/scripted/scenario_member.h"
#include "host/scripted/scripted_error.h"
#include "rtl/format.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"
#include "rtl/strings.h"

namespace host {

namespace {

using nlohmann::json;

// Marks a missing amount: -1 in ten-thousandths. It is negative so that no real wage equals it,
// and sums must leave it out.
constexpr int64_t kNoScaledAmount = -10000;

// Text that isn't a JSON object becomes an empty object, so the member lookups that follow use
// their defaults instead of throwing.
json ParsedObject(const std::string& text) {
  json value = rtl::ParseJsonOrDiscarded(text);
  return value.is_object() ? value : json::object();
}

bool SameWageRow(const NewInsuredWageRow& a, const NewInsuredWageRow& b) {
  return a.personKey == b.personKey && a.category == b.category && a.segment == b.segment;
}

// Rounds half up to cents and writes them without group separators: 12345678 gives 123457 cents
// and so "1234.57". Expects a sum that isn't negative, which Positive sees to.
std::string PlainSum(int64_t scaled) {
  const int64_t cents = (scaled + 50) / 100;
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(cents / 100),
                static_cast<long long>(cents % 100));
  return text;
}

int64_t Positive(int64_t amount) { return amount > 0 ? amount : 0; }

// A cell text of an import as an amount in ten-thousandths; no amount when it is none.
int64_t CellAmount(const std::string& text) {
  // Group commas go first because strtod stops at one: "1,234.5" becomes 1234.5, then 123450
  // cents, then 12345000.
  const std::string plain = rtl::StringReplace(rtl::Trim(text), ",", "", rtl::ReplaceAll);
  if (plain.empty()) return kNoScaledAmount;
  char* end = nullptr;
  const double value = std::strtod(plain.c_str(), &end);
  // The whole cell must be a number, so "12x" counts as no amount. The upper limit keeps value *
  // 10000 below the int64 maximum of about 9.22e18.
  if (end == plain.c_str() || *end != '\0' || !std::isfinite(value) || value < 0 || value > 9.2e14) {
    return kNoScaledAmount;
  }
  return static_cast<int64_t>(std::llround(value * 100)) * 100;
}

}  // namespace

// The lists aren't built here, and a member without "rows" leaves the book as it was.
void ScriptedNewInsuredWages::Load(const json& member, const std::string& memberPath) {
  RequireObject(member, memberPath);
  script_.Load(member, memberPath, {"rows"});
  if (auto rows = member.find("rows"); rows != member.end()) book_ = NewInsuredRowsOf(*rows, memberPath + ".rows");
}

// Both branches record the call once, since AnswerFlag records too, so callers must not record it
// again. True means the script has answered and answer holds its flag.
bool ScriptedNewInsuredWages::Scripted(const char* operation, json arguments, bool& answer) {
  if (!script_.Scripted(operation)) {
    script_.Record(operation, std::move(arguments));
    return false;
  }
  answer = script_.AnswerFlag(operation, std::move(arguments));
  return true;
}

bool ScriptedNewInsuredWages::Fail(std::string reason) {
  script_.SetLastError(std::move(reason));
  return false;
}

TypedNewInsuredRow* ScriptedNewInsuredWages::FindInBook(const NewInsuredWageRow& row) {
  auto found = std::find_if(book_.begin(), book_.end(),
                            [&](const TypedNewInsuredRow& kept) { return SameWageRow(kept.row, row); });
  return found != book_.end() ? &*found : nullptr;
}

NewInsuredWageRows& ScriptedNewInsuredWages::ListOf(const std::string& type) {
  if (type == "1") return established_;
  return type == "2" ? retired_ : plain_;
}

// Rebuilds the lists in book order under the last loaded filter, so an order set by
// PrepareTypeLists is lost here.
void ScriptedNewInsuredWages::Split() {
  established_.clear();
  plain_.clear();
  retired_.clear();
  for (const TypedNewInsuredRow& typed : book_) {
    const bool kept = filter_.empty() || typed.row.name.find(filter_) != std::string::npos ||
                      typed.row.idNumber.find(filter_) != std::string::npos;
    if (kept) ListOf(typed.type).push_back(typed.row);
  }
}

void ScriptedNewInsuredWages::NewRows(NewInsuredWageRows& rows) { rows.clear(); }

bool ScriptedNewInsuredWages::QueryTotals(const std::string& query, std::string& result, IProgressView* progress) {
  const json parsed = ParsedObject(query);
  const std::string type = rtl::JsonStringMember(parsed, "zbry");
  bool answer = true;
  // A scripted failure ends the call, but after a scripted success the totals are still computed
  // from the rows.
  if (Scripted("QueryTotals", json::array({type, PointerArgument(progress)}), answer) && !answer) return false;
  std::set<std::string> persons;
  int64_t total = 0, social = 0, medical = 0;
  // Covers the filtered list, not the whole book. A person counts once however many rows they
  // have: two rows of 10000 for one person give "1" and "2.00".
  for (const NewInsuredWageRow& row : ListOf(type)) {
    persons.insert(row.personKey);
    total += Positive(row.wage);
    social += Positive(row.socialWage);
    medical += Positive(row.medicalWage);
  }
  const std::string count = std::to_string(persons.size());
  result = json{{"Rs", count}, {"TotalJe", PlainSum(total)}, {"bzRs", count},
                {"TotalSBJe", PlainSum(social)}, {"TotalYBJe", PlainSum(medical)}}.dump();
  return true;
}

bool ScriptedNewInsuredWages::LoadRows(const std::string& query, IProgressView* progress) {
  const json parsed = ParsedObject(query);
  const std::string filter = rtl::JsonStringMember(parsed, "xmzjhm");
  const bool inited = parsed.value("inited", false);
  bool answer = true;
  // A scripted answer, even a success, returns before filter_ and the lists change.
  if (Scripted("LoadRows", json::array({!filter.empty(), inited, PointerArgument(progress)}), answer)) return answer;
  filter_ = filter;
  Split();
  return true;
}

bool ScriptedNewInsuredWages::SaveRow(const NewInsuredWageRow& row, const std::string&) {
  bool answer = true;
  if (Scripted("SaveRow", json::array({row.personKey, row.segment}), answer)) return answer;
  TypedNewInsuredRow* kept = FindInBook(row);
  if (kept == nullptr) return Fail("该记录不存在。");
  kept->row.wage = row.wage;
  kept->row.socialWage = row.socialWage;
  kept->row.medicalWage = row.medicalWage;
  // The listed copy is refreshed in place rather than by Split, which keeps the list's present
  // order.
  for (NewInsuredWageRow& listed : ListOf(kept->type)) {
    if (SameWageRow(listed, row)) listed = kept->row;
  }
  return true;
}

bool ScriptedNewInsuredWages::SubmitRows(const NewInsuredWageRows& rows, IProgressView* progress) {
  bool answer = true;
  if (Scripted("SubmitRows", json::array({PersonKeysOf(rows), PointerArgument(progress)}), answer)) return answer;
  if (rows.empty()) return Fail("没有需要提交的数据。");
  // Every row is looked up before one is taken out, so an unknown row refuses the submission with
  // nothing changed.
  for (const NewInsuredWageRow& row : rows) {
    if (FindInBook(row) == nullptr) return Fail("该记录不存在。");
  }
  for (const NewInsuredWageRow& row : rows) {
    // The book's row is submitted, not the caller's, so amounts that SaveRow hasn't stored
    // beforehand have no effect.
    submitted_.push_back(FindInBook(row)->row);
    std::erase_if(book_, [&](const TypedNewInsuredRow& kept) { return SameWageRow(kept.row, row); });
  }
  Split();
  return true;
}

bool ScriptedNewInsuredWages::ImportFile(const std::string& request, std::string& message, IProgressView* progress) {
  const json parsed = ParsedObject(request);
  const std::string type = rtl::JsonStringMember(parsed, "zbry");
  bool answer = true;
  if (Scripted("ImportFile", json::array({type, PointerArgument(progress)}), answer)) return answer;
  std::vector<NewInsuredImportLine> lines;
  std::string error;
  // The workbook is read before the book is touched, so a failed read changes nothing.
  if (!ReadNewInsuredWorkbook(rtl::JsonStringMember(parsed, "filename"), lines, error)) return Fail(error);
  int imported = 0;
  for (const NewInsuredImportLine& line : lines) {
    for (TypedNewInsuredRow& kept : book_) {
      if (kept.type != (type == "1" || type == "2" ? type : "0")) continue;
      if (kept.row.idNumber != line.idNumber || kept.row.monthFrom != line.monthFrom) continue;
      // Wages that aren't editable are passed over. A blank or unreadable cell of an editable wage
      // overwrites the kept amount with the missing mark.
      if (kept.row.wageEditable) kept.row.wage = CellAmount(line.wage);
      if (kept.row.socialEditable || kept.row.retireeSocialEditable) kept.row.socialWage = CellAmount(line.socialWage);
      if (kept.row.medicalEditable || kept.row.retireeMedicalEditable) kept.row.medicalWage = CellAmount(line.medicalWage);
      // A line counts once a row matches, even if none of its wages was editable. Three lines with
      // two matches report 3 and 2.
      ++imported;
      break;
    }
  }
  Split();
  message = rtl::Format("共 %d 条数据，成功导入 %d 条数据。", {static_cast<int>(lines.size()), imported});
  return true;
}

bool ScriptedNewInsuredWages::ExportRows(const std::string& request, const NewInsuredWageRows& rows,
                                         IProgressView* progress) {
  const json parsed = ParsedObject(request);
  bool answer = true;
  if (Scripted("ExportRows", json::array({rtl::JsonStringMember(parsed, "zbry"), PersonKeysOf(rows), PointerArgument(progress)}),
               answer)) {
    return answer;
  }
  const std::string file = rtl::JsonStringMember(parsed, "filename");
  if (file.empty()) return Fail("没有导出文件。");
  std::string error;
  return WriteNewInsuredWorkbook(file, rows, rtl::JsonStringMember(parsed, "zgxx"), error) || Fail(error);
}

void ScriptedNewInsuredWages::GetLastError(rtl::ComPtr<IHostError>& error) {
  error = rtl::MakeCom<ScriptedError>(script_.LastError());
}

void ScriptedNewInsuredWages::GetEstablishedRows(NewInsuredWageRows& rows) { rows = established_; }
void ScriptedNewInsuredWages::GetRows(NewInsuredWageRows& rows) { rows = plain_; }
void ScriptedNewInsuredWages::GetRetiredRows(NewInsuredWageRows& rows) { rows = retired_; }

void ScriptedNewInsuredWages::GetPersonSegments(NewInsuredSegments& segments) {
  script_.Record("GetPersonSegments", json::array());
  segments.clear();
  // Goes over the whole book, whatever the filter. Person "P1" in category 2 gets the key "P1_2",
  // with the segments in book order.
  for (const TypedNewInsuredRow& kept : book_) {
    segments[kept.row.personKey + "_" + std::to_string(kept.row.category)].push_back(kept.row.segment);
  }
}

// Rounds half up to whole cents, still in ten-thousandths: 12349 gives 12300 and 12350 gives
// 12400. A negative amount becomes the missing mark.
int64_t ScriptedNewInsuredWages::NormalizeAmount(int64_t amount) {
  if (amount < 0) return kNoScaledAmount;
  return (amount + 50) / 100 * 100;
}

std::string ScriptedNewInsuredWages::FormatAmount(int64_t amount) {
  return rtl::Format("%.2n", {static_cast<double>(NormalizeAmount(amount)) / 10000});
}

// Sorts the lists as they stand, so it belongs after LoadRows; a later Split undoes it.
void ScriptedNewInsuredWages::PrepareTypeLists(IProgressView* progress) {
  script_.Record("PrepareTypeLists", json::array({PointerArgument(progress)}));
  auto order = [](const NewInsuredWageRow& a, const NewInsuredWageRow& b) {
    return std::tie(a.personKey, a.category, a.segment) < std::tie(b.personKey, b.category, b.segment);
  };
  for (NewInsuredWageRows* list : {&established_, &plain_, &retired_}) std::stable_sort(list->begin(), list->end(), order);
}

}  // namespace host
