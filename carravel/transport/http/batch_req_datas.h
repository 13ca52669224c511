#pragma once
// The requests of one batch of asynchronous posts: each entry waits for its answer, is marked arrived
// when the answer comes, and fetched when handed out. Guarded by the owner's batch-list lock, except
// the wait of FetchData, which looks at the entries under that lock pass by pass.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "carravel/transport/pipe/pipe_record_kinds.h"
#include "rtl/clock.h"
#include "rtl/memory_stream.h"

namespace carravel {

struct TBatchReqInfo {
  int32_t errorCode = 0;
  std::string errorText;
  int32_t requestNumber = 0;  // 0 when the send failed
  uint8_t arrived = 0;
  uint8_t fetched = 0;
  PipeRecordPtr response;  // PIdHttpResponse
  std::string bufData;
  std::optional<rtl::BusyScope> answering;  // from the send until the answer arrived
};

constexpr int32_t kAnswerUnreadable = 1006;  // "获取线程反馈失败！"
constexpr int32_t kAnswerFailed = 1008;      // "获取线程反馈异常！"

class TBatchReqDatas {
public:
  // maxParallel: 0 becomes 1, above 100 or negative 100.
  TBatchReqDatas(int32_t batchNo, int32_t maxParallel, std::recursive_mutex& lock);

  int32_t BatchNo() const { return batchNo_; }
  int32_t MaxParallel() const { return maxParallel_; }

  // Under the lock.
  bool AppendRequest(int32_t sendNo, const std::string& bufData);
  TBatchReqInfo* FindTask(int32_t requestNumber);
  std::vector<std::unique_ptr<TBatchReqInfo>>& Entries() { return entries_; }

  // Waits up to timeoutMs for an arrived entry not yet handed out, one per pass; the entry's body goes
  // into the stream and its response is handed out (owned by the entry). False when none came in time.
  // An entry answered with an error raises "[code]text" (and counts as handed out).
  bool FetchData(rtl::MemoryStream& stream, const PipeRecord** response, uint32_t timeoutMs, std::string& bufData,
                 int32_t& requestNumber, int32_t& leaveCount);

private:
  // One pass: the first arrived entry taken, or none; leaveCount the entries still to hand out.
  TBatchReqInfo* TakeArrived(int32_t& leaveCount);

  int32_t batchNo_;
  int32_t maxParallel_;
  std::recursive_mutex& lock_;
  std::vector<std::unique_ptr<TBatchReqInfo>> entries_;
};

// The batch's maximum as it is kept: 0 → 1, above 100 or negative → 100.
int32_t BatchMaximum(int32_t requested);

}  // namespace carravel
