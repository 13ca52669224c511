/*
 * Compares two records that name some of the same fields differently, with tables pairing their
 * keys. kBaseInfoPairs serves both the yes-or-no comparison and the conversion to registration
 * keys, so a field added there affects both. The shorter kDescribedItems drives the readable
 * description. A change in yddh alone therefore counts as a difference but leaves the description
 * empty.
 */
#include "velquor/employee/base_info_changes.h"

#include <nlohmann/json.hpp>

#include "rtl/ascii_name.h"
#include "velquor/core/code_texts.h"
#include "velquor/core/code_lists.h"
#include "velquor/core/record_text.h"

namespace velquor {

namespace {

// Information key, then registration key.
const std::pair<const char*, const char*> kBaseInfoPairs[] = {
    {"xb", "xb"},       {"csrq", "csrq"},     {"mzszDm", "mz"},   {"hjlxDm", "hjxzDm"},
    {"cbdxzqhDm", "cbdxzqhDm"},               {"hjdz", "hjdz"},   {"hjszdxzqhDm", "hjszdxzqhDm"},
    {"czdz", "czdz"},   {"yzbm", "yzbm"},     {"yddh", "yddh"},   {"lxdh", "lxdh"},
    {"lxdzyj", "email"}, {"grsfDm", "rysfDm"}, {"grztDm", "grztDm"}, {"ygxsDm", "ygxsDm"}};

// The earlier value is found under infoKey or stagedKey, depending on the record it comes from,
// and the later one under registrationKey.
struct DescribedItem {
  const char* title;
  const char* infoKey;
  const char* stagedKey;
  const char* registrationKey;
  DictGetter table;  // null: the sex names, or the text itself for the birth date
};

const DescribedItem kDescribedItems[] = {
    {"性别", "xb", "xb", "xb", nullptr},
    {"出生日期", "csrq", "csrq", "csrq", nullptr},
    {"户籍类型", "hjlxDm", "hjxzDm", "hjxzDm", common::GetDictHjlx},
    {"人员身份", "grsfDm", "rysfDm", "rysfDm", common::GetDictRysfGz},
    {"个人状态", "grztDm", "grztDm", "grztDm", common::GetDictGrzt},
    {"用工形式", "ygxsDm", "ygxsDm", "ygxsDm", common::GetDictYgxsGz},
};

// Without a table only the key "xb" is translated; a further item without a table would show its
// raw text.
std::string Shown(const DescribedItem& item, const std::string& code) {
  if (item.table != nullptr) return CodeName(item.table, code);
  return std::string(item.registrationKey) == "xb" ? GenderName(code) : code;
}

}  // namespace

bool DiffersFromBaseInfo(const nlohmann::json& info, const nlohmann::json& registration) {
  for (const auto& [infoKey, registrationKey] : kBaseInfoPairs) {
    // One differing pair is enough, so the order of the table does not affect the result.
    if (!rtl::SameAsciiName(RecordText(info, infoKey), RecordText(registration, registrationKey))) return true;
  }
  return false;
}

nlohmann::json RegistrationBaseOfInfo(const nlohmann::json& info) {
  nlohmann::json base = nlohmann::json::object();
  // Every registration key of the table is set, whatever info holds, and each value is the text
  // that RecordText gives.
  for (const auto& [infoKey, registrationKey] : kBaseInfoPairs) base[registrationKey] = RecordText(info, infoKey);
  return base;
}

std::string DescribeBaseChanges(const nlohmann::json& earlier, const nlohmann::json& registration,
                                bool earlierIsStaged) {
  std::string description;
  for (const DescribedItem& item : kDescribedItems) {
    const std::string before = RecordText(earlier, earlierIsStaged ? item.stagedKey : item.infoKey);
    const std::string after = RecordText(registration, item.registrationKey);
    // The codes are compared, not their names, so two codes that share a name are still reported
    // as a change.
    if (rtl::SameAsciiName(before, after)) continue;
    // The separator goes before each item but the first, so none is left at the end.
    if (!description.empty()) description += "、";
    description += std::string(item.title) + "【" + Shown(item, before) + "-->" + Shown(item, after) + "】";
  }
  return description;
}

}  // namespace velquor
