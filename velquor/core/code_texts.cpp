/*
 * Turns the codes of declarations, payments, refunds and persons into the texts shown for them.
 * Apart from ResultCodeName, each function keeps its own constant map, built on its first call and
 * kept for the rest of the process, and hands it with the code to the Lookup template. Number
 * codes and text codes differ only in the key type of that map, so a new code needs just one new
 * entry.
 */
#include "velquor/core/code_texts.h"

#include <map>

namespace velquor {

namespace {

// Code is deduced from both arguments, which must agree exactly: an int32_t with Numbers, a
// std::string with Texts. The text found is copied into the returned string.
template <class Code>
std::string Lookup(const std::map<Code, const char*>& table, const Code& code) {
  auto found = table.find(code);
  return found != table.end() ? found->second : "";
}

using Numbers = std::map<int32_t, const char*>;
using Texts = std::map<std::string, const char*>;

}  // namespace

// Codes 0 and 3 share one text, so the code cannot be recovered from what is shown.
std::string DeclStatusName(int32_t code) {
  static const Numbers table{{-1, "待提交"}, {0, "处理中"},   {3, "处理中"},  {1, "申报成功"},
                             {2, "申报失败"}, {4, "作废成功"}, {5, "作废失败"}};
  return Lookup(table, code);
}

// Also names the states that PaymentStateOfDebitCode gives: debit code "03" becomes 5 and reads
// "处理中" here, like 1. Its -1 has no entry and would give "".
std::string PayStatusName(int32_t code) {
  static const Numbers table{{0, "未缴费"}, {1, "处理中"},   {5, "处理中"},   {2, "部分缴费"}, {3, "缴费成功"},
                             {4, "缴费失败"}, {6, "锁定"}, {7, "状态不明"}, {8, "无需缴费"}, {9, "已抵缴"}};
  return Lookup(table, code);
}

std::string PrintStatusName(int32_t code) {
  static const Numbers table{{0, "未打印"}, {1, "打印成功"}, {2, "打印失败"}, {3, "已作废"}, {4, "处理中"}};
  return Lookup(table, code);
}

// The leading zero is part of the key: "1" does not find "01".
std::string DataSourceName(const std::string& code) {
  static const Texts table{{"01", "税务生成"}, {"02", "特殊缴费"}, {"03", "征集信息"}};
  return Lookup(table, code);
}

std::string PayChannelName(int32_t code) {
  static const Numbers table{{1, "三方协议支付"}, {2, "银联支付"}, {3, "银行端缴费凭证缴费"}};
  return Lookup(table, code);
}

std::string ArrivalStatusName(int32_t code) {
  static const Numbers table{{0, "未到账"}, {1, "已足额到账"}, {2, "未足额到账"}, {9, "到账失败"}};
  return Lookup(table, code);
}

std::string DeclTypeName(int32_t code) {
  static const Numbers table{{0, "日常申报"},         {1, "特殊缴费申报"},     {2, "社保费申报（核定）"},
                             {3, "职工分批申报"},     {4, "缴费基数结算申报"}, {5, "社保费确认申报"}};
  return Lookup(table, code);
}

// Has the same five codes as PaymentStateOfDebitCode; a code added to one of them probably
// concerns the other.
std::string DeductStatusName(const std::string& code) {
  static const Texts table{{"04", "待缴费"}, {"02", "扣费失败"}, {"03", "处理中"}, {"00", "锁定"}, {"01", "扣费成功"}};
  return Lookup(table, code);
}

std::string AgreementCheckStatusName(const std::string& code) {
  static const Texts table{{"01", "未验证"}, {"02", "验证通过"}, {"03", "验证失败"}, {"04", "协议终止"}};
  return Lookup(table, code);
}

std::string BatchDeductKindName(int32_t code) {
  static const Numbers table{{0, "所有非批扣"}, {1, "所有批扣"}, {2, "税批扣"},
                             {3, "费批扣"},     {4, "税非批扣"}, {5, "费非批扣"}};
  return Lookup(table, code);
}

std::string GenderName(const std::string& code) {
  static const Texts table{{"1", "男"}, {"2", "女"}, {"0", "未知的性别"}, {"9", "未说明的性别"}};
  return Lookup(table, code);
}

// The codes are not contiguous: 4 and 5 have no entry and give "".
std::string PersonChangeKindName(int32_t code) {
  static const Numbers table{{0, "不变"}, {1, "增员"}, {2, "变更"}, {3, "减员"}, {6, "撤销"}};
  return Lookup(table, code);
}

// The entry for 0 gives the same "" as a code without an entry, so a caller cannot tell the two
// apart.
std::string FeedbackStatusName(int32_t code) {
  static const Numbers table{{0, ""}, {1, "待反馈"}, {2, "处理完成"}, {3, "处理失败"}};
  return Lookup(table, code);
}

std::string ResultCodeName(const std::string& code) {
  // Must come before the comparison below, which would call an empty code a failure.
  if (code.empty()) return "";
  return code == "00000" ? "成功" : "失败";
}

std::string ChangeTypeName(int32_t code) {
  static const Numbers table{{0, ""}, {1, "新增"}, {2, "变更"}, {3, "停止"}};
  return Lookup(table, code);
}

std::string RefundKindName(int32_t code) {
  static const Numbers table{{1, "税票退费"}, {2, "核定退费单退费"}, {3, "退费"}, {4, "抵缴"}};
  return Lookup(table, code);
}

std::string RefundStatusName(int32_t code) {
  static const Numbers table{{0, "退费中"}, {1, "退费成功"}, {2, "退费失败"}};
  return Lookup(table, code);
}

std::string ReviewStatusName(int32_t code) {
  static const Numbers table{{0, "审核中"}, {1, "审核通过"}, {2, "审核失败"}, {3, "不予受理"}};
  return Lookup(table, code);
}

}  // namespace velquor
