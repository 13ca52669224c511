/*
 * Plays the employee declaration service from scripted steps. Each scripted operation hands its
 * name and inputs to script_ and gets a ScriptStep; the step's texts go into the caller's
 * references, its rows are appended to the caller's lists, and its success or number becomes the
 * return value. Lists passed in are reduced to JSON before the script is asked, so the arguments
 * show them as they stood before rows were appended. The New... operations bypass the script and
 * give a fresh object on each call.
 */
#include "host/scripted/scripted_fpsb.h"

#include <map>

#include "host/scripted/fpsb_records.h"
#include "host/scripted/scripted_error.h"

namespace host {

namespace {

// Collects the query as a JSON object. A setter that was not called leaves its key out, which
// differs from one called with an empty text; a repeated call replaces the earlier value.
class FpsbQuery : public rtl::InterfacedObject<IFpsbQuery> {
public:
  void SetXm(const std::string& name) override { condition_["xm"] = name; }
  void SetSfzjhm(const std::string& number) override { condition_["sfzjhm"] = number; }
  void SetSfzjlxDm(const std::string& type) override { condition_["sfzjlxDm"] = type; }
  void SetSbjbjgDm(const std::string& agency) override { condition_["sbjbjgDm"] = agency; }
  void SetDwbh(const std::string& unit) override { condition_["dwbh"] = unit; }
  void SetZsxmDm(const std::string& item) override { condition_["zsxmDm"] = item; }
  void SetSsqq(const std::string& month) override { condition_["ssqq"] = month; }
  void SetSsqz(const std::string& month) override { condition_["ssqz"] = month; }
  void SetSort(bool ascending) override { condition_["sort"] = ascending; }
  void GetCondition(nlohmann::json& condition) override { condition = condition_; }

private:
  nlohmann::json condition_ = nlohmann::json::object();
};

// A null list becomes JSON null and an empty one 0, so the two stay apart; three rows give 3.
nlohmann::json ListArgument(IFpsbList* list) {
  return list == nullptr ? nlohmann::json() : nlohmann::json(list->GetCount());
}

// The records themselves, in list order, where the order is what the caller decides.
nlohmann::json RowsArgument(IFpsbList* list) {
  if (list == nullptr) return nullptr;
  nlohmann::json rows = nlohmann::json::array();
  for (int32_t i = 0; i < list->GetCount(); ++i) {
    nlohmann::json row;
    // A null record leaves the row as JSON null, and it is still pushed, so entry i stands for
    // list position i.
    if (rtl::ComPtr<IFpsbRecord> record = list->GetRecord(i)) record->ToJson(row);
    rows.push_back(row);
  }
  return rows;
}

// The step's rows of that name appended to the list handed in.
void AppendRows(const ScriptStep& step, const char* name, IFpsbList* list) {
  if (list == nullptr) return;
  const nlohmann::json& rows = step.Out(name);
  if (!rows.is_array()) return;
  for (const auto& row : rows) {
    // FpsbRecord also serves as IFpsbZgmxItem (see NewFpsbItem), so the cast names the interface
    // passed to Add. The temporary pointer gives up its reference at the end of the statement.
    // Rows that are not objects are skipped.
    if (row.is_object()) list->Add(static_cast<IFpsbZgxxItem*>(rtl::MakeCom<FpsbRecord>(row).Get()));
  }
}

}  // namespace

void ScriptedFpsb::GetLastError(rtl::ComPtr<IHostError>& error) {
  error = rtl::MakeCom<ScriptedError>(script_.LastError());
}
void ScriptedFpsb::NewFpsbQuery(rtl::ComPtr<IFpsbQuery>& query) { query = rtl::MakeCom<FpsbQuery>(); }
void ScriptedFpsb::NewFpsbItem(rtl::ComPtr<IFpsbZgmxItem>& item) { item = rtl::MakeCom<FpsbRecord>(); }
void ScriptedFpsb::NewFpsbItems(rtl::ComPtr<IFpsbItems>& items) { items = rtl::MakeCom<FpsbRecordList>(); }
void ScriptedFpsb::NewFailureItems(rtl::ComPtr<IFpsbZgmxItems>& items) { items = rtl::MakeCom<FpsbRecordList>(); }
void ScriptedFpsb::NewZgxxItems(rtl::ComPtr<IFpsbZgxxItems>& items) { items = rtl::MakeCom<FpsbRecordList>(); }

bool ScriptedFpsb::ImportZgxx(const std::string& workbook, std::string& swjgDm, std::string& ssqq, std::string& ssqz,
                              IFpsbZgxxItems* employees, IProgressView* progress) {
  ScriptStep step = script_.Answer("ImportZgxx", {workbook, PointerArgument(progress)});
  OutText(step, "swjgDm", swjgDm);
  OutText(step, "ssqq", ssqq);
  OutText(step, "ssqz", ssqz);
  AppendRows(step, "employees", employees);
  return step.Succeeded();
}

bool ScriptedFpsb::QueryZgxx(const nlohmann::json& condition, std::string& value, std::string& error,
                             IFpsbZgxxItems* employees) {
  ScriptStep step = script_.Answer("QueryZgxx", {condition});
  OutText(step, "value", value);
  // Assigned on success too, so a text left from an earlier call does not survive.
  error = step.error;
  AppendRows(step, "employees", employees);
  return step.Succeeded();
}

bool ScriptedFpsb::QueryZgWsbxx(const std::string& swjgDm, const std::string& ssqq, const std::string& ssqz,
                                IFpsbZgxxItems* employees, IFpsbZgmxItems* found, IFpsbZgxxItems* notFound,
                                IProgressView* progress) {
  ScriptStep step =
      script_.Answer("QueryZgWsbxx", {swjgDm, ssqq, ssqz, ListArgument(employees), PointerArgument(progress)});
  AppendRows(step, "found", found);
  AppendRows(step, "notFound", notFound);
  return step.Succeeded();
}

int32_t ScriptedFpsb::SubmitFpsb(IFpsbItems* rows, IFpsbZgmxItems* failed, IProgressView* progress) {
  ScriptStep step = script_.Answer("SubmitFpsb", {RowsArgument(rows), PointerArgument(progress)});
  // Failed rows are appended whatever number the step returns.
  AppendRows(step, "failed", failed);
  return step.Number();
}

int32_t ScriptedFpsb::FetchFpsbResult(const std::string& yblsh, void* reserved) {
  return script_.AnswerNumber("FetchFpsbResult", {yblsh, PointerArgument(reserved)});
}

}  // namespace host
