/*
 * Turns deposit-account JSON into display text, masked log text and the service's report record,
 * and decides whether two accounts are equal. The helpers keep no state. AccountDay brings date
 * texts to one form for the validity text and the comparison, and tables of member names drive the
 * comparing, masking and copying.
 */
#include "velquor/payment/deposit_account/deposit_account_fields.h"

#include <array>
#include <vector>

#include "common/dictionary_tables.h"
#include "common/intf/sbfjn_records_intf.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "velquor/core/payment_json.h"

namespace velquor {

namespace {

using Setter = void (common::IDJNsrckzhzhxxVO::*)(const std::string&);

struct RecordField {
  const char* key;
  Setter set;
};

using VO = common::IDJNsrckzhzhxxVO;
// FillAccountRecord walks this table, so a member that is not listed here is not copied into the
// record.
constexpr RecordField kRecordFields[] = {
    {"ckzhuuid", &VO::Set_ckzhuuid}, {"lcslid", &VO::Set_lcslid},       {"yhzhxzDm", &VO::Set_yhzhxzDm},
    {"xzqhszDm", &VO::Set_xzqhszDm}, {"zhmc", &VO::Set_zhmc},           {"yhhbDm", &VO::Set_yhhbDm},
    {"yhzh", &VO::Set_yhzh},         {"hbszDm", &VO::Set_hbszDm},       {"yhkhdjzh", &VO::Set_yhkhdjzh},
    {"ffrq", &VO::Set_ffrq},         {"tszhbz", &VO::Set_tszhbz},       {"khrq", &VO::Set_khrq},
    {"bgrq", &VO::Set_bgrq},         {"zxrq", &VO::Set_zxrq},           {"bz", &VO::Set_bz},
    {"yxqq", &VO::Set_yxqq},         {"yxqz", &VO::Set_yxqz},           {"yhyywdDm", &VO::Set_yhyywdDm},
    {"sbjbjg", &VO::Set_sbjbjg},     {"sbbm", &VO::Set_sbbm},           {"sbfzhbz", &VO::Set_sbfzhbz},
    {"sbdjxh", &VO::Set_sbdjxh},     {"djkskzhbz", &VO::Set_djkskzhbz}, {"sxjszhbz", &VO::Set_sxjszhbz},
    {"sxjfzhbz", &VO::Set_sxjfzhbz}, {"tfzhbz", &VO::Set_tfzhbz},       {"cktszhbz", &VO::Set_cktszhbz},
    {"yxbz", &VO::Set_yxbz},         {"lrrDm", &VO::Set_lrrDm},         {"lrrq", &VO::Set_lrrq},
    {"xgrDm", &VO::Set_xgrDm},       {"xgrq", &VO::Set_xgrq},           {"sjgsdq", &VO::Set_sjgsdq},
    {"khyhhh", &VO::Set_khyhhh},     {"qsyhhh", &VO::Set_qsyhhh},
};

// The fields a change compares, "khrq" among them as a day.
constexpr std::array<const char*, 13> kEditableFields = {"zhmc",     "yhzh",   "yhhbDm",   "yhyywdDm", "xzqhszDm",
                                                         "hbszDm",   "yhkhdjzh", "khrq",   "yhzhxzDm", "sxjfzhbz",
                                                         "tfzhbz",   "sbjbjg", "sbbm"};

constexpr std::array<const char*, 3> kMaskedFields = {"yhzh", "zhmc", "yhkhdjzh"};

// Counted in characters, so that a name keeps whole characters.
std::string MaskedText(const std::string& text) {
  constexpr size_t kShown = 4;
  std::vector<size_t> starts;  // byte offset of each UTF-8 character
  // Bytes of the form 10xxxxxx continue a character and all others start one, so a three-byte
  // character adds a single entry.
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  }
  if (starts.size() <= kShown) return text;
  // Ten digits such as 6222021234 become ******1234. The length check above keeps the subtraction
  // from going below zero.
  return std::string(starts.size() - kShown, '*') + text.substr(starts[starts.size() - kShown]);
}

}  // namespace

std::string AccountFlagText(const nlohmann::json& account, const char* key) {
  const std::string flag = rtl::JsonMemberText(account, key);
  if (flag == "Y") return "是";
  if (flag == "N") return "否";
  return "";
}

// "2024-03-05 00:00:00" first becomes "20240305 00:00:00" and then "20240305"; the dashes must go
// before the cut, or the day would be lost.
std::string AccountDay(const std::string& date) { return rtl::Copy(rtl::StringReplace(date, "-", "", rtl::ReplaceAll), 1, 8); }

std::string AccountValidityText(const nlohmann::json& account) {
  return AccountDay(rtl::JsonMemberText(account, "yxqq")) + "-" + AccountDay(rtl::JsonMemberText(account, "yxqz"));
}

bool SameEditableFields(const nlohmann::json& a, const nlohmann::json& b, bool ignoreCase) {
  for (const char* key : kEditableFields) {
    std::string left = rtl::JsonMemberText(a, key);
    std::string right = rtl::JsonMemberText(b, key);
    const bool day = std::string_view(key) == "khrq";
    if (day) {
      left = AccountDay(left);
      right = AccountDay(right);
    }
    // The condition groups as (ignoreCase || day), so khrq ignores case even in an otherwise exact
    // comparison.
    const bool same = ignoreCase || day ? rtl::SameText(left, right) : left == right;
    if (!same) return false;
  }
  return true;
}

std::string AccountLogText(const nlohmann::json& account) {
  // Indexing by name needs an object; anything else, such as null, is logged as it stands.
  if (!account.is_object()) return account.dump();
  nlohmann::json shown = account;
  for (const char* key : kMaskedFields) {
    // The contains test keeps the index operator from adding a member the account does not have.
    if (shown.contains(key)) shown[key] = MaskedText(rtl::JsonMemberText(account, key));
  }
  return shown.dump();
}

void FillAccountRecord(const nlohmann::json& account, common::IDJNsrckzhzhxxVO& record) {
  for (const RecordField& field : kRecordFields) (record.*field.set)(rtl::JsonMemberText(account, field.key));
}

std::string AccountKindName(const std::string& yhzhxzDm) {
  common::DictTable table;
  common::GetDictYhzhxzGz(table);
  std::string name;
  // Without a table or a code the name stays empty.
  if (table && !yhzhxzDm.empty()) table->GetName(yhzhxzDm, name);
  return name;
}

bool AccountKindNeedsRegistration(const std::string& yhzhxzDm) {
  // The semicolons on both sides make only whole codes match: "1131" is found as ";1131;", while
  // "113" is not found.
  return !yhzhxzDm.empty() && rtl::Pos(";" + yhzhxzDm + ";", ";1110;1131;1132;1140;") > 0;
}

}  // namespace velquor
