/*
 * Keeps the requests of one batch and hands out their answers one at a time. AppendRequest adds an
 * entry at sending, FindTask finds it again by its number, and FetchData polls until TakeArrived
 * yields an entry, nothing is left, or the time is up. The list is locked only during each pass,
 * so answers can be recorded between passes.
 */
#include "carravel/transport/http/batch_req_datas.h"

#include "carravel/transport/http/idhttp_records.h"
#include "carravel/transport/message_pump.h"
#include "rtl/clock.h"
#include "rtl/exception.h"

namespace carravel {

namespace {

constexpr uint32_t kPassPauseMs = 5;

}  // namespace

int32_t BatchMaximum(int32_t requested) {
  if (requested == 0) return 1;
  if (requested > 100 || requested < 0) return 100;
  return requested;
}

TBatchReqDatas::TBatchReqDatas(int32_t batchNo, int32_t maxParallel, std::recursive_mutex& lock)
    : batchNo_(batchNo), maxParallel_(BatchMaximum(maxParallel)), lock_(lock) {}

bool TBatchReqDatas::AppendRequest(int32_t sendNo, const std::string& bufData) {
  auto entry = std::make_unique<TBatchReqInfo>();
  entry->requestNumber = sendNo;
  entry->response = NewPIdHttpResponse();
  entry->bufData = bufData;
  // A send number of 0 has no answer to wait for, so no busy scope is opened.
  if (sendNo != 0) entry->answering.emplace();
  entries_.push_back(std::move(entry));
  return true;
}

TBatchReqInfo* TBatchReqDatas::FindTask(int32_t requestNumber) {
  for (auto& entry : entries_) {
    if (entry->requestNumber == requestNumber) return entry.get();
  }
  return nullptr;
}

TBatchReqInfo* TBatchReqDatas::TakeArrived(int32_t& leaveCount) {
  std::lock_guard lock(lock_);
  leaveCount = 0;
  TBatchReqInfo* taken = nullptr;
  // The walk continues after an entry is taken, so that leaveCount covers the whole list. With one
  // fetched, two arrived and one waiting entry, the first arrived one is taken and leaveCount
  // becomes 2.
  for (auto& entry : entries_) {
    if (entry->fetched) continue;
    if (entry->arrived && !taken) {
      // Marked while the lock is held, so two callers cannot take the same entry.
      entry->fetched = 1;
      taken = entry.get();
      continue;
    }
    ++leaveCount;
  }
  return taken;
}

bool TBatchReqDatas::FetchData(rtl::MemoryStream& stream, const PipeRecord** response, uint32_t timeoutMs,
                               std::string& bufData, int32_t& requestNumber, int32_t& leaveCount) {
  requestNumber = 0;
  *response = nullptr;
  stream.Clear();
  rtl::Clock& clock = rtl::CurrentClock();
  const uint64_t start = clock.TickCount64();
  MessagePump pump;  // answers arrive through the windows
  for (;;) {
    pump.Run();
    TBatchReqInfo* taken = TakeArrived(leaveCount);
    if (taken) {
      if (taken->errorCode != 0) {
        throw rtl::Exception("[" + std::to_string(taken->errorCode) + "]" + taken->errorText);
      }
      *response = taken->response.get();
      MoveRecString(*taken->response, http_response::kBody, stream);
      requestNumber = taken->requestNumber;
      bufData = taken->bufData;
      return true;
    }
    // Nothing was taken and nothing is outstanding, so waiting cannot help; an empty batch ends
    // here at once.
    if (leaveCount == 0) return false;
    pump.Run();
    clock.Sleep(kPassPauseMs);
    // Checked only after a pass, so a timeout of 0 still looks at the list once.
    if (clock.TickCount64() - start > timeoutMs) return false;
  }
}

}  // namespace carravel
