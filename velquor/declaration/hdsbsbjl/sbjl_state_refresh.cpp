/*
 * Brings the stored declaration records up to date in two passes. FetchOutcomes first asks for the
 * result of each record still in processing, choosing the call by state and mode. PollStates then
 * lists the payments and arrivals to ask about, starts one query for each and polls them together
 * until they have finished or failed or the rounds run out. Nothing is returned, so a caller has
 * to load its records again to show the new states.
 */
#include "velquor/declaration/hdsbsbjl/sbjl_state_refresh.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/common_utils.h"
#include "common/service_accessors.h"
#include "rtl/json_member_text.h"
#include "vcl/kernel/application.h"
#include "velquor/declaration/hdsbsbjl_columns.h"
#include "velquor/declaration/manager_polling.h"
#include "velquor/core/progress_display.h"

namespace velquor {

namespace {

constexpr int kDeclarationInProcessing = 0;
constexpr int kVoidInProcessing = 3;
constexpr int kPollRoundsMax = kManagerPollRounds * 100;

// A started query: its task id and the key it is about.
struct StateQuery {
  std::string taskId;
  std::string key;
};

// A switched-off list, a failed call and an answer that is not an array all give an empty array,
// so callers can loop without checks.
nlohmann::json ListOrEmpty(bool wanted, bool (host::IHdsbMgr::*list)(nlohmann::json&)) {
  nlohmann::json records = nlohmann::json::array();
  if (!wanted || !(common::GetIHdsbMgr().Get()->*list)(records) || !records.is_array()) {
    return nlohmann::json::array();
  }
  return records;
}

void FetchOutcome(nlohmann::json& record) {
  auto manager = common::GetIHdsbMgr();
  const int sbzt = SbjlNumber(record, "sbzt");
  // With sbzt 0 the mode decides: a batched declaration is fetched by its yblsh, another by the
  // record itself. With sbzt 3 the void's result is fetched; other states need no call.
  if (sbzt == kDeclarationInProcessing && SbjlNumber(record, "sbms") != kBatchedDeclarationMode) {
    manager->FetchDeclarationResult(record, nullptr, 0);
  } else if (sbzt == kDeclarationInProcessing) {
    common::GetIFpsbIntf()->FetchFpsbResult(rtl::JsonMemberText(record, "yblsh"), nullptr);
  } else if (sbzt == kVoidInProcessing) {
    manager->FetchSbzfResult(record, nullptr, 0);
  }
}

void FetchOutcomes() {
  nlohmann::json records = ListOrEmpty(true, &host::IHdsbMgr::GetClzSbjlList);
  ProgressDisplay progress("获取申报状态", static_cast<int>(records.size()) * 100);
  for (nlohmann::json& record : records) {
    if (record.is_object()) FetchOutcome(record);
    progress.Advance();
    vcl::Application->ProcessMessages();
  }
}

std::vector<StateQuery> StartPaymentQueries(const nlohmann::json& records) {
  std::vector<StateQuery> started;
  auto payment = common::GetIPaymentMgr();
  for (const nlohmann::json& record : records) {
    if (!record.is_object()) continue;
    const std::string yzpzxh = rtl::JsonMemberText(record, "yzpzxh");
    std::string taskId;
    // A query that does not start is left out here and so never polled.
    if (payment->StartJkztCx(yzpzxh, taskId)) started.push_back({taskId, yzpzxh});
  }
  return started;
}

std::vector<StateQuery> StartArrivalQueries(const nlohmann::json& keys) {
  std::vector<StateQuery> started;
  auto manager = common::GetIHdsbMgr();
  for (const nlohmann::json& entry : keys) {
    const std::string key = rtl::JsonValueText(entry);
    std::string taskId;
    if (manager->StartDzztCx("", "", key, taskId)) started.push_back({taskId, key});
  }
  return started;
}

// One round over the payment queries: a finished one stores its answer; finished and failed ones go.
void PollPayments(std::vector<StateQuery>& queries) {
  auto payment = common::GetIPaymentMgr();
  std::vector<StateQuery> open;
  for (const StateQuery& query : queries) {
    nlohmann::json result;
    const int32_t answer = payment->PollJkztCx(query.taskId, result);
    if (answer == 0) common::GetIHdsbMgr()->UpdateJkzt(query.key, result);
    if (answer != 0 && answer != -1) open.push_back(query);
  }
  queries.swap(open);
}

// Works like PollPayments, but stores nothing itself: the answer 0 only ends the query.
void PollArrivals(std::vector<StateQuery>& queries) {
  auto manager = common::GetIHdsbMgr();
  std::vector<StateQuery> open;
  for (const StateQuery& query : queries) {
    const int32_t answer = manager->PollDzztCx(query.taskId, query.key, 1);
    if (answer != 0 && answer != -1) open.push_back(query);
  }
  queries.swap(open);
}

void PollStates(const SbjlRefreshSwitches& switches) {
  const nlohmann::json payments = ListOrEmpty(switches.payment, &host::IHdsbMgr::GetJkztCxList);
  const nlohmann::json arrivals = ListOrEmpty(switches.arrival, &host::IHdsbMgr::GetDzztCxList);
  ProgressDisplay progress("获取缴费状态", kPollRoundsMax);
  std::vector<StateQuery> paymentQueries = StartPaymentQueries(payments);
  std::vector<StateQuery> arrivalQueries = StartArrivalQueries(arrivals);
  // Each round polls before it pauses, so answers that are ready at once cost no waiting. With 60
  // rounds and a pause of 2 seconds, a query that stays open holds the refresh for 120 seconds.
  for (int round = 0; round < kManagerPollRounds; ++round) {
    PollPayments(paymentQueries);
    PollArrivals(arrivalQueries);
    if (paymentQueries.empty() && arrivalQueries.empty()) return;
    progress.Advance();
    common::TCommonUtils::Delay(kManagerPollPause);
  }
}

}  // namespace

void RefreshSbjlStates(const SbjlRefreshSwitches& switches) {
  FetchOutcomes();
  PollStates(switches);
}

}  // namespace velquor
