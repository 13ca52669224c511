/*
 * Fetches up to two running queries in turn and hands their combined state to the shared wait
 * loop, until both are finished or one fails.
 */
#include "velquor/certificate/person_record_poll.h"

#include "common/payment_certificate_accessors.h"
#include "velquor/certificate/record_query_wait.h"

namespace velquor {

RecordFetch PersonRecordPoll::FetchPending() {
  auto query = common::GetIPaymentRecordQuery();
  if (!done_) {
    const int32_t answer = query->FetchJfjlResult(serial_, records_);
    // Returns before the history query is asked.
    if (answer == kRecordQueryFailed) return RecordFetch::Failed;
    done_ = answer == kRecordQueryFinished;
  }
  if (!historyDone_) {
    // historyDone_ starts true when there is no history serial, so the dereference is reached only
    // with one.
    const int32_t answer = query->FetchLsJfjlResult(*history_, historyRecords_);
    if (answer == kRecordQueryFailed) return RecordFetch::Failed;
    historyDone_ = answer == kRecordQueryFinished;
  }
  return Done() ? RecordFetch::Finished : RecordFetch::Running;
}

RecordPollOutcome PersonRecordPoll::Run() {
  return WaitForRecordQuery([this] { return FetchPending(); });
}

}  // namespace velquor
