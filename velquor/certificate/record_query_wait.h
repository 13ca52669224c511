#pragma once
// Waits for a payment-record query that a service runs on the gateway: passes of at most 60 fetches
// 2000 ms apart under the wait hint "查询缴费记录", each pass that ends with the query still running
// followed by a 15-second count-down that goes on by itself (OK or run-out: another pass; cancel: the wait
// ends). The pauses and the count-down run on the rtl clock.

#include <cstdint>
#include <functional>

namespace velquor {

enum class RecordPollOutcome { Finished, Failed, Cancelled };
enum class RecordFetch { Running, Finished, Failed };

// The answers of the payment manager's record fetches: the query finished, or it failed (any other answer:
// it still runs).
inline constexpr int32_t kRecordQueryFinished = 0;
inline constexpr int32_t kRecordQueryFailed = -1;

// fetch: one fetch of whatever is still running.
RecordPollOutcome WaitForRecordQuery(const std::function<RecordFetch()>& fetch);

}  // namespace velquor
