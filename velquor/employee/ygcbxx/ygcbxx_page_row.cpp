/*
 * Turns the employee service's JSON rows into page records, and a record back into JSON. Reading
 * clears a record and then fills it member by member; insurance codes become bits whose positions
 * are indexes into the types list. Reading and writing back therefore need the same list in the
 * same order.
 */
#include "velquor/employee/ygcbxx/ygcbxx_page_row.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "velquor/core/record_text.h"
#include "velquor/core/record_walk.h"

namespace velquor {

namespace {

// The values index both kYgcbxxMembers and the texts array below. A new member has to go in at its
// sorted place in all three.
enum YgcbxxMember { kYgDwbhs, kYgFullname, kYgFzid, kYgXb, kYgXm, kYgXzList, kYgYgdjxh, kYgZjhm, kYgZjlx };
constexpr std::array<std::string_view, 9> kYgcbxxMembers = {"dwbhs", "fullname", "fzid", "xb",  "xm",
                                                            "xzList", "ygdjxh",  "zjhm", "zjlx"};
static_assert(AscendingKeys(kYgcbxxMembers));

uint64_t YgcbxxTickBits(const nlohmann::json& codes, const std::vector<std::string>& types) {
  uint64_t ticks = 0;
  if (!codes.is_array()) return ticks;
  for (const auto& code : codes) {
    if (!code.is_string()) continue;
    const auto found = std::find(types.begin(), types.end(), code.get_ref<const std::string&>());
    const auto index = found - types.begin();
    // With types A, B, C and codes C, A, bits 2 and 0 are set and ticks is 5. An unknown code is
    // skipped, and a repeated one sets the same bit again.
    if (found != types.end() && index < 64) ticks |= uint64_t{1} << index;
  }
  return ticks;
}

void ReadYgcbxxPageRow(const nlohmann::json& row, const std::vector<std::string>& types, YgcbxxPageRow& record) {
  // The null slots stand for fzid and xzList, which are not texts and are handled on their own.
  std::string* const texts[] = {&record.person.units,  &record.person.group, nullptr,
                                &record.person.gender, &record.person.name,  nullptr,
                                &record.key,           &record.person.documentNumber, &record.person.documentType};
  // Records are reused from page to page, so a member missing from this row would otherwise keep
  // the previous employee's text.
  for (std::string* text : texts) {
    if (text != nullptr) text->clear();
  }
  record.groupId = -1;
  record.ticks = 0;
  WalkRecordMembers(row, kYgcbxxMembers, [&](size_t member, const nlohmann::json& value) {
    if (member == kYgFzid) record.groupId = value.is_number_integer() ? value.get<int>() : -1;
    else if (member == kYgXzList) record.ticks = YgcbxxTickBits(value, types);
    else AssignValueText(value, *texts[member]);
  });
}

}  // namespace

void ReadYgcbxxPageRows(const nlohmann::json& rows, const std::vector<std::string>& types,
                        std::vector<YgcbxxPageRow>& records) {
  if (!rows.is_array()) {
    records.clear();
    return;
  }
  records.resize(rows.size());
  for (size_t index = 0; index < rows.size(); ++index) ReadYgcbxxPageRow(rows[index], types, records[index]);
}

nlohmann::json YgcbxxPageRowJson(const YgcbxxPageRow& record, const std::vector<std::string>& types) {
  nlohmann::json codes = nlohmann::json::array();
  // The codes come out in the order of types, not in the order the service sent them.
  for (size_t type = 0; type < types.size(); ++type) {
    if (record.Ticked(type)) codes.push_back(types[type]);
  }
  const EmployeePerson& person = record.person;
  return {{"ygdjxh", record.key},       {"xm", person.name},          {"xb", person.gender},
          {"zjlx", person.documentType}, {"zjhm", person.documentNumber}, {"fullname", person.group},
          {"dwbhs", person.units},       {"fzid", record.groupId},     {"xzList", std::move(codes)}};
}

}  // namespace velquor
