// The payment manager stand-in's arrears: the scripted rows narrowed by the members of the query
// condition, as the real manager queries its local store; the voucher lines of a declaration-date range
// keep the rows of their vouchers; rows paid in this run are left out.

#include "host/scripted/scripted_payment_mgr.h"
#include "host/scripted/scenario_member.h"
#include "rtl/json_member_text.h"

namespace host {

namespace {

// Exact members: an empty condition member matches every row.
constexpr const char* kEqualMembers[] = {"zjtzlsh", "sbjbjgDm", "sbbm", "zsxmDm"};

// "yzmxList" (voucher lines of records declared in a date range) keeps the rows of those vouchers.
bool OfListedVoucher(const nlohmann::json& row, const nlohmann::json& condition) {
  auto lines = condition.find("yzmxList");
  if (lines == condition.end() || !lines->is_array()) return true;
  const std::string voucher = rtl::JsonMemberText(row, "yzpzxh");
  for (const auto& line : *lines) {
    if (line.is_object() && rtl::JsonMemberText(line, "yzpzxh") == voucher) return true;
  }
  return false;
}

bool RowMatches(const nlohmann::json& row, const nlohmann::json& condition) {
  if (!OfListedVoucher(row, condition)) return false;
  for (const char* key : kEqualMembers) {
    const std::string wanted = rtl::JsonMemberText(condition, key);
    if (!wanted.empty() && rtl::JsonMemberText(row, key) != wanted) return false;
  }
  // Fee periods as "yyyy-mm-dd" texts: the row's period lies within the condition's.
  const std::string from = rtl::JsonMemberText(condition, "skssqq");
  const std::string to = rtl::JsonMemberText(condition, "skssqz");
  if (!from.empty() && rtl::JsonMemberText(row, "skssqq") < from) return false;
  if (!to.empty() && rtl::JsonMemberText(row, "skssqz") > to) return false;
  return true;
}

}  // namespace

// The rows are taken (the step's own copy) and narrowed in place.
nlohmann::json ScriptedPaymentMgr::ArrearsMatching(nlohmann::json arrears, const nlohmann::json& condition) {
  if (!arrears.is_array() || !condition.is_object()) return arrears;
  std::erase_if(arrears.get_ref<nlohmann::json::array_t&>(),
                [&condition](const nlohmann::json& row) { return !RowMatches(row, condition); });
  return arrears;
}

bool ScriptedPaymentMgr::LoadQfxxList(nlohmann::json& arrears, IProgressView* progress, int32_t amount,
                                      const nlohmann::json* condition) {
  const nlohmann::json query = condition != nullptr ? *condition : nlohmann::json();
  ScriptStep step = script_.Answer("LoadQfxxList", {PointerArgument(progress), amount, query});
  const auto scripted = step.out.find("arrears");
  if (scripted != step.out.end() && !scripted->is_null()) {
    arrears = paidArrears_.Unpaid(ArrearsMatching(std::move(*scripted), query));
  }
  return step.Succeeded();
}

}  // namespace host
