#pragma once
// The texts shown for the status codes that the services return. A code not in its table gives "".
// Number codes are compared as numbers, text codes exactly.

#include <cstdint>
#include <string>

namespace velquor {

std::string DeclStatusName(int32_t code);
std::string PayStatusName(int32_t code);
std::string PrintStatusName(int32_t code);
std::string DataSourceName(const std::string& code);
std::string PayChannelName(int32_t code);
std::string ArrivalStatusName(int32_t code);
std::string DeclTypeName(int32_t code);
std::string DeductStatusName(const std::string& code);
std::string AgreementCheckStatusName(const std::string& code);
std::string BatchDeductKindName(int32_t code);
std::string GenderName(const std::string& code);
std::string PersonChangeKindName(int32_t code);
std::string FeedbackStatusName(int32_t code);
// "00000" "成功"; any other non-empty code "失败"; "" for "".
std::string ResultCodeName(const std::string& code);
std::string ChangeTypeName(int32_t code);
std::string RefundKindName(int32_t code);
std::string RefundStatusName(int32_t code);
std::string ReviewStatusName(int32_t code);

}  // namespace velquor
