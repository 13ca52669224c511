#include "velquor/certificate/person_record_poll.h"

#include "common/payment_certificate_accessors.h"

namespace velquor {

namespace {

constexpr int32_t kFinished = 0;
constexpr int32_t kFailed = -1;

}  // namespace

RecordFetch PersonRecordPoll::FetchPending() {
  auto query = common::GetIPaymentRecordQuery();
  if (!done_) {
    const int32_t answer = query->FetchJfjlResult(serial_, records_);
    if (answer == kFailed) return RecordFetch::Failed;
    done_ = answer == kFinished;
  }
  if (!historyDone_) {
    const int32_t answer = query->FetchLsJfjlResult(*history_, historyRecords_);
    if (answer == kFailed) return RecordFetch::Failed;
    historyDone_ = answer == kFinished;
  }
  return Done() ? RecordFetch::Finished : RecordFetch::Running;
}

RecordPollOutcome PersonRecordPoll::Run() {
  return WaitForRecordQuery([this] { return FetchPending(); });
}

}  // namespace velquor
