#pragma once
// Reading, comparing and reporting deposit-account objects (JSON objects of text members as the
// account query answers them), shared by the deposit-account view and its dialogs.

#include <string>

#include <nlohmann/json.hpp>

namespace common {
struct IDJNsrckzhzhxxVO;
}

namespace velquor {

// "Y" gives "是", "N" "否", anything else "".
std::string AccountFlagText(const nlohmann::json& account, const char* key);
// "yxqq" and "yxqz" without "-", each cut to 8 characters, joined by "-".
std::string AccountValidityText(const nlohmann::json& account);
// A date text compared as a day: every "-" removed, the first 8 characters.
std::string AccountDay(const std::string& date);
// The thirteen fields a change can touch are equal: "khrq" as days and without regard to case, the others
// exactly or, with ignoreCase, without regard to case.
bool SameEditableFields(const nlohmann::json& a, const nlohmann::json& b, bool ignoreCase);
// The account's JSON text for the log, with the number, the name and the registration number masked
// down to their last four characters.
std::string AccountLogText(const nlohmann::json& account);
// Every report field of the account record from the member of the same name ("djxh" is the service's).
void FillAccountRecord(const nlohmann::json& account, common::IDJNsrckzhzhxxVO& record);
// The account-kind name of the code table "yhzhxzGz".
std::string AccountKindName(const std::string& yhzhxzDm);
// The registration number is required for these account kinds.
bool AccountKindNeedsRegistration(const std::string& yhzhxzDm);

}  // namespace velquor
