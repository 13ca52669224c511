/*
 * Serves the employee list in two steps: a condition and a kind give keys, and a quoted list of
 * keys gives the display rows. Both steps apply the same kind test, so a key asked under another
 * kind may give no row. Group names come from SetGroupNames, while an import from a workbook
 * rewrites the group fields that later queries filter by and rows show. The records, names and
 * journal are shared under mutex_.
 */
#include "host/employee_service.h"

#include "host/text_contains.h"
#include "office/workbook.h"

namespace host {

namespace {

// The commas around the id keep group 7 from matching inside ",17,"; an idPath such as ",1,7,12,"
// puts the employee in groups 1, 7 and 12 alike. -1 asks for every group.
bool EmployeeInGroup(const nlohmann::json& employee, int32_t fzid) {
  if (fzid == -1) return true;
  return ContainsText(employee.value("idPath", ""), "," + std::to_string(fzid) + ",");
}

// The document type must be equal, while name, number and unit are searched as parts of the text.
// An empty type or unit sets no condition, and a missing "fzid" means every group.
bool EmployeeMatches(const nlohmann::json& employee, const nlohmann::json& condition) {
  const std::string zjlx = condition.value("zjlx", "");
  const std::string dwbh = condition.value("dwbh", "");
  return ContainsText(employee.value("xm", ""), condition.value("xm", "")) &&
         (zjlx.empty() || employee.value("zjlxDm", "") == zjlx) &&
         ContainsText(employee.value("zjhm", ""), condition.value("zjhm", "")) &&
         EmployeeInGroup(employee, condition.value("fzid", -1)) &&
         (dwbh.empty() || ContainsText(employee.value("dwbhs", ""), dwbh));
}

// 'a','b''c' -> a, b'c
std::vector<std::string> QuotedKeys(const std::string& text) {
  std::vector<std::string> keys;
  std::string key;
  bool inside = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!inside) {
      if (c == '\'') inside = true;
      continue;
    }
    if (c != '\'') {
      key += c;
    } else if (i + 1 < text.size() && text[i + 1] == '\'') {
      // A doubled quote stands for one quote in the key; the extra step past the second keeps it
      // from being read as the closing one.
      key += c;
      ++i;
    } else {
      keys.push_back(key);
      key.clear();
      inside = false;
    }
  }
  return keys;
}

// Kind 0 lists the employees who stopped paying: those whose record holds "stoppedXzList". The other kinds
// list the rest: an employee who stopped every type and pays none is in the stopped list only.
constexpr int32_t kStoppedKind = 0;

bool HasTypes(const nlohmann::json& employee, const char* member) {
  const auto types = employee.find(member);
  return types != employee.end() && types->is_array() && !types->empty();
}

// An employee with both stopped and current types is in both lists, and one with neither is in the
// list of the other kinds.
bool OfKind(const nlohmann::json& employee, int32_t kind) {
  const bool stopped = HasTypes(employee, "stoppedXzList");
  if (kind == kStoppedKind) return stopped;
  return !stopped || HasTypes(employee, "xzList");
}

}  // namespace

void EmployeeService::Prepare() {
  std::lock_guard lock(mutex_);
  Asked("Prepare");
}

void EmployeeService::SetJournal(std::shared_ptr<CallJournal> journal) {
  std::lock_guard lock(mutex_);
  journal_ = std::move(journal);
}

// Takes no lock: the calling queries hold mutex_ already and call it last, so that the entry
// includes their answer.
void EmployeeService::Journal(const char* operation, nlohmann::json arguments) {
  if (journal_) journal_->Record({"IEmployeeService", operation, std::move(arguments)});
}

void EmployeeService::QueryEmployeeKeys(const nlohmann::json& condition, int32_t kind, nlohmann::json& keys) {
  std::lock_guard lock(mutex_);
  Asked("QueryEmployeeKeys");
  keys = nlohmann::json::array();
  for (const auto& employee : employees_) {
    if (OfKind(employee, kind) && EmployeeMatches(employee, condition)) keys.push_back(SerialOf(employee));
  }
  Journal("QueryEmployeeKeys", {condition, kind, keys});
}

// Rows follow the order of the keys asked, a repeated key giving a repeated row. Unknown keys and
// employees not of the kind are left out, so there can be fewer rows than keys.
void EmployeeService::GetEmployeeRows(const std::string& keys, int32_t kind, nlohmann::json& rows) {
  std::lock_guard lock(mutex_);
  Asked("GetEmployeeRows");
  if (KeepsAsked()) rowRequests_.push_back(keys);
  rows = nlohmann::json::array();
  for (const std::string& key : QuotedKeys(keys)) {
    const nlohmann::json* employee = FindByYgdjxh(key);
    if (!employee || !OfKind(*employee, kind)) continue;
    const char* types = kind == kStoppedKind ? "stoppedXzList" : "xzList";
    const int32_t fzid = employee->value("fzid", -1);
    rows.push_back({{"xm", employee->value("xm", "")},
                    {"xb", employee->value("xb", "")},
                    {"zjlx", employee->value("zjlxDm", "")},
                    {"zjhm", employee->value("zjhm", "")},
                    {"fullname", groupNames_.value(std::to_string(fzid), "")},
                    {"dwbhs", employee->value("dwbhs", "")},
                    {"xzList", employee->value(types, nlohmann::json::array())},
                    {"ygdjxh", key},
                    {"fzid", fzid}});
  }
  Journal("GetEmployeeRows", {keys, kind, rows});
}

void EmployeeService::RefreshGroupNames(const std::string&, std::string& value) {
  std::lock_guard lock(mutex_);
  Asked("RefreshGroupNames");
  value = "1";
}

void EmployeeService::SetGroupNames(const nlohmann::json& names) {
  std::lock_guard lock(mutex_);
  // GetEmployeeRows calls value() on the names, which throws on anything but an object, hence the
  // empty object for other input.
  groupNames_ = names.is_object() ? names : nlohmann::json::object();
}

std::vector<std::string> EmployeeService::RowRequests() const {
  std::lock_guard lock(mutex_);
  return rowRequests_;
}

// Sets the group of each employee the first sheet names by name and document number. total counts
// every row from row 1 on, imported only those where both the employee and the group path were
// found.
bool EmployeeService::ImportGroupAssignments(const std::string&, const std::string& file, std::string& message,
                                             IProgressView* progress, int32_t& total, int32_t& imported) {
  total = imported = 0;
  std::string error;
  // The file is read before the lock is taken, so other calls do not wait for it; a file that
  // fails to open is not recorded as asked.
  auto book = office::OpenWorkbook(file, error);
  if (!book || book->SheetCount() == 0) {
    message = book ? "文件中没有工作表" : error;
    return false;
  }
  office::Sheet& sheet = *book->GetSheet(0);
  std::lock_guard lock(mutex_);
  Asked("ImportGroupAssignments");
  for (int row = 1; row <= sheet.LastUsedRow(); ++row) {
    ++total;
    std::string path;
    // The group levels are joined without the empty ones: "A", "", "C" looks up "A-C".
    for (int column = 3; column <= 5; ++column) {
      const std::string name = sheet.CellText(column, row);
      if (!name.empty()) path += (path.empty() ? "" : "-") + name;
    }
    nlohmann::json* employee = nullptr;
    // The search does not stop at a match, so of several records with the same name and number the
    // last is taken.
    for (auto& candidate : employees_) {
      if (candidate.value("xm", "") == sheet.CellText(0, row) && candidate.value("zjhm", "") == sheet.CellText(2, row)) {
        employee = &candidate;
      }
    }
    const auto group = groupPaths_.find(path);
    if (!employee || group == groupPaths_.end()) continue;
    (*employee)["fzid"] = group->value("id", -1);
    (*employee)["idPath"] = group->value("idPath", "");
    ++imported;
  }
  if (progress) progress->SetPosition(100);
  message.clear();
  return true;
}

}  // namespace host
