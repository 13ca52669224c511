/*
 * Prepares a person's insurance rows for editing, in place. MergeRegistrable pairs each row with
 * its staged counterpart, settles its operation, fills in staged values or defaults, and gathers
 * agencies and must-register types over all rows. The operation has to be set before Prefill,
 * which reads it to choose the stop month.
 */
#include "velquor/employee/registrable_merge.h"

#include <algorithm>

#include "common/dictionary_tables.h"
#include "velquor/employee/cbxz_row.h"
#include "velquor/core/code_lists.h"
#include "velquor/core/record_text.h"
#include "velquor/employee/wage_text.h"

namespace velquor {

namespace {

constexpr int32_t kUnchanged = 0;

// The first staged row with the same agency and type wins; the pointer leads into stagedRows and
// is valid only while that stays unchanged.
const nlohmann::json* StagedRow(const nlohmann::json& stagedRows, const nlohmann::json& row) {
  if (!stagedRows.is_array()) return nullptr;
  for (const auto& staged : stagedRows) {
    if (RecordText(staged, "sbjbjgDm") == RecordText(row, "sbjbjgDm") &&
        RecordText(staged, "xzlxDm") == RecordText(row, "xzlxDm")) {
      return &staged;
    }
  }
  return nullptr;
}

// Expects digits without separators: "20240501" gives "2024-05", and a text under six characters
// gives "".
std::string FirstMonth(const nlohmann::json& row) {
  const std::string ksjfrq = RecordText(row, "ksjfrq");
  return ksjfrq.size() >= 6 ? ksjfrq.substr(0, 4) + "-" + ksjfrq.substr(4, 2) : std::string();
}

void TakeStaged(nlohmann::json& row, const nlohmann::json& staged) {
  row["checked"] = true;
  for (const char* key : {"cbsfDm", "bccbrq", "sccbrq", "ksjfyf", "tzjfyf"}) row[key] = RecordText(staged, key);
  // A staged wage may be a number or text, so both forms are accepted.
  row["jfgz"] = staged.contains("jfgz") && staged["jfgz"].is_number() ? staged["jfgz"].get<double>()
                                                                      : ReadWage(RecordText(staged, "jfgz"));
}

void Prefill(nlohmann::json& row, const std::string& thisMonth, const std::string& soleStatus) {
  row["bccbrq"] = "";
  row["sccbrq"] = "";
  row["jfgz"] = kWageNotGiven;
  row["ksjfyf"] = FirstMonth(row);
  row["tzjfyf"] = RecordInt(row, "czlx") == kCbxzStop ? thisMonth : std::string();
  if (HasRegistration(row)) {
    row["checked"] = true;
    row["cbsfDm"] = RecordText(row, "cbsf");
    return;
  }
  row["cbsfDm"] = "";
  const auto statuses = row.find("cbrytslbList");
  const bool listed = statuses != row.end() && statuses->is_array() && !statuses->empty();
  // The row's own status list goes before the table's sole status. A list of one preselects its
  // entry; a longer one leaves the code "" for a choice.
  if (!listed) row["cbsfDm"] = soleStatus;
  if (listed && statuses->size() == 1) row["cbsfDm"] = RecordText((*statuses)[0], "cbsf");
}

void Collect(const nlohmann::json& row, MergedTypes& merged) {
  const std::string agency = RecordText(row, "sbjbjgDm");
  const bool known = std::any_of(merged.agencies.begin(), merged.agencies.end(),
                                 [&](const nlohmann::json& entry) { return entry["sbjbjgDm"] == agency; });
  if (!known) merged.agencies.push_back({{"sbjbjgDm", agency}, {"sbjbjgMc", CodeName(common::GetDictSbjbjg, agency)}});
  const std::string type = RecordText(row, "xzlxDm");
  // Only an explicit "N" rules a type out here; a missing "sfkdj" still counts as registrable.
  if (RecordText(row, "bcbz") == "Y" && RecordText(row, "sfkdj") != "N" &&
      std::find(merged.mustRegister.begin(), merged.mustRegister.end(), type) == merged.mustRegister.end()) {
    merged.mustRegister.push_back(type);
  }
}

}  // namespace

bool HasRegistration(const nlohmann::json& row) {
  const std::string id = RecordText(row, "grjfxzId");
  return !id.empty() && id != "null";
}

bool KeepNewTypesOnly(nlohmann::json& rows) {
  if (!rows.is_array()) return false;
  nlohmann::json kept = nlohmann::json::array();
  for (const auto& row : rows) {
    if (!HasRegistration(row)) kept.push_back(row);
  }
  rows = std::move(kept);
  return !rows.empty();
}

MergedTypes MergeRegistrable(nlohmann::json& rows, const nlohmann::json& stagedRows, const std::string& thisMonth,
                             const std::string& soleStatus) {
  MergedTypes merged;
  if (!rows.is_array()) return merged;
  for (auto& row : rows) {
    if (!row.is_object()) continue;
    const nlohmann::json* staged = StagedRow(stagedRows, row);
    row["fixed"] = false;
    row["checked"] = false;
    // A type the person has but can no longer keep is forced to a ticked, fixed stop, whatever
    // operation was staged for it.
    if (HasRegistration(row) && RecordText(row, "sfkdj") == "N") {
      row["czlx"] = kCbxzStop;
      row["fixed"] = true;
      row["checked"] = true;
      merged.stoppedTypes += (merged.stoppedTypes.empty() ? "【" : "、【") +
                             CodeName(common::GetDictXzlx, RecordText(row, "xzlxDm")) + "】";
    } else {
      // Without a staged row, a registered type starts unchanged and an unregistered one starts as
      // new.
      row["czlx"] = staged != nullptr ? RecordInt(*staged, "czlx") : (HasRegistration(row) ? kUnchanged : kCbxzNew);
    }
    // This tests the staged operation, not the row's: a forced stop still takes staged dates and
    // wage, while a row staged as unchanged gets the defaults.
    if (staged != nullptr && RecordInt(*staged, "czlx") != kUnchanged) TakeStaged(row, *staged);
    else Prefill(row, thisMonth, soleStatus);
    Collect(row, merged);
  }
  return merged;
}

}  // namespace velquor
