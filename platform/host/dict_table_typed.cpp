/*
 * Answers the typed views from the same generic rows, each view comparing the members it names.
 * Match and CheckItem compare through Fits, where a blank member in a row is a wildcard; the views
 * built on FindRow need equal codes. Where several rows match, file order decides which one
 * answers.
 */
#include <algorithm>

#include "host/dict_table.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

// The wildcard works one way: a row with a blank "kind" fits any text, but a row with "kind" A
// does not fit an empty text.
bool Fits(const nlohmann::json& row, const char* member, const std::string& text) {
  std::string wanted = rtl::JsonMemberText(row, member);
  return wanted.empty() || wanted == text;
}

}  // namespace

// The first fitting row wins, not the closest one, so a row with blank members hides more specific
// rows placed after it.
const nlohmann::json* DictTable::Match(std::initializer_list<std::pair<const char*, std::string>> members) const {
  for (const auto& row : rows_) {
    if (std::all_of(members.begin(), members.end(),
                    [&row](const auto& member) { return Fits(row, member.first, member.second); })) {
      return &row;
    }
  }
  return nullptr;
}

void DictTable::GetZsxmName(const std::string& zsxmDm, const std::string& zspmDm, const std::string& zszmDm,
                            int32_t level, std::string& name) {
  name.clear();
  // The code of the level asked and the code one level up ("" for a levy item).
  std::string code = level == 0 ? zsxmDm : level == 1 ? zspmDm : level == 2 ? zszmDm : std::string();
  // With codes A, B and C, level 1 looks for B under A, level 2 for C under B, and level 0 for A
  // with no parent. Comparing the parent keeps apart equal codes that stand under different
  // parents.
  std::string parent = level == 1 ? zsxmDm : level == 2 ? zspmDm : std::string();
  // A level outside 0 to 2 also leaves the code empty and ends here with an empty name.
  if (code.empty()) return;
  for (const auto& row : rows_) {
    if (rtl::JsonMemberText(row, "dm") == code && rtl::JsonMemberText(row, "sjdm") == parent) {
      name = rtl::JsonMemberText(row, "mc");
      return;
    }
  }
}

bool DictTable::FindXzlx(const std::string& sbjbjgDm, const std::string& zsxmDm, const std::string& zspmDm,
                         const std::string& zszmDm, const std::string& kind, const std::string& sylxKind,
                         std::string& xzlxDm, std::string& sylxDm) {
  const nlohmann::json* row = Match({{"sbjbjgDm", sbjbjgDm}, {"zsxmDm", zsxmDm}, {"zspmDm", zspmDm},
                                     {"zszmDm", zszmDm}, {"kind", kind}, {"sylxKind", sylxKind}});
  // Both codes come from the same row, and both are emptied when none fits, so nothing from an
  // earlier call remains.
  xzlxDm = row != nullptr ? rtl::JsonMemberText(*row, "dm") : std::string();
  sylxDm = row != nullptr ? rtl::JsonMemberText(*row, "dm2") : std::string();
  return row != nullptr;
}

void DictTable::GetXzlxName(const std::string& xzlxDm, const std::string& sylxDm, std::string& name) {
  GetNameByTwoCodes(xzlxDm, sylxDm, name);
}

// The answer depends only on whether the table has rows; the payer kind is not looked at.
int32_t DictTable::Prepare(const std::string&, std::string& message) {
  message.clear();
  if (!rows_.empty()) return 3;
  message = "未配置申报期限规则";
  return -1;
}

int32_t DictTable::CheckItem(const std::string&, const std::string& sbjbjgDm, std::string& message,
                             const std::string& sylxDm, const std::string& xzlxDm) {
  message.clear();
  for (const auto& row : rows_) {
    bool applies = Fits(row, "sbjbjgDm", sbjbjgDm) && Fits(row, "sylxDm", sylxDm) && Fits(row, "xzlxDm", xzlxDm);
    // Only "N" refuses. A fitting row with another value does not end the search, so a later row
    // can still refuse; when none does, the result is 0 with an empty message.
    if (applies && rtl::JsonMemberText(row, "yxbz") == "N") {
      message = rtl::JsonMemberText(row, "mc");
      return -1;
    }
  }
  return 0;
}

void DictTable::GetSbjbjgDmLb(const std::string& sbjbjgDm, nlohmann::json& codes) {
  const nlohmann::json* row = FindRow(sbjbjgDm, nullptr);
  const nlohmann::json* list = row != nullptr && row->contains("lb") ? &(*row)["lb"] : nullptr;
  // An unknown code, or a row whose "lb" is absent or no array, yields the code itself as the
  // single entry: 101 gives ["101"]. An empty "lb" array is passed on as it is.
  codes = list != nullptr && list->is_array() ? *list : nlohmann::json::array({sbjbjgDm});
}

bool DictTable::Find(const std::string& swjgDm, const std::string& xzlxDm, nlohmann::json& row) {
  const nlohmann::json* found = FindRow(swjgDm, &xzlxDm);
  row = found != nullptr ? *found : nlohmann::json();
  return found != nullptr;
}

// Takes the first row with the code, whatever its "dm2"; without one, row becomes JSON null.
bool DictTable::Find(const std::string& swjgDm, nlohmann::json& row) {
  const nlohmann::json* found = FindRow(swjgDm, nullptr);
  row = found != nullptr ? *found : nlohmann::json();
  return found != nullptr;
}

}  // namespace host
