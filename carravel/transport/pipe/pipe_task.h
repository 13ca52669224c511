#pragma once
// What a channel keeps per message: a request task for each message it sends (a caller may wait on its
// event) and a received record for each request of the peer that awaits its answer.

#include <cstdint>
#include <memory>
#include <string_view>

#include "carravel/transport/pipe/pipe_record_kinds.h"
#include "rtl/event.h"
#include "rtl/memory_stream.h"

namespace carravel {

struct PipeRequestTask {
  uint8_t isAsync = 0;
  void* owner = nullptr;  // handed to OnResponse
  PipeRecordPtr header;
  rtl::MemoryStream stream;
  // A request's large text, sent from where it lies at lentAt of the stream's bytes (see LentText); the
  // caller keeps it alive until the task is sent.
  std::string_view lent;
  size_t lentAt = 0;
  // The reply's whole message as it came, positioned after its header (for a caller that waits).
  std::shared_ptr<rtl::MemoryStream> reply;
  // Set when the reply (or the failure) is there; only tasks that a caller waits for have one.
  std::unique_ptr<rtl::Event> event;
};
// Shared by the pending table and a waiting caller, so that the receiving side never frees a task that
// a caller still reads.
using PipeRequestTaskPtr = std::shared_ptr<PipeRequestTask>;

struct PipeReceivedRecord {
  PipeRecordPtr header;
  rtl::MemoryStream stream;
};
using PipeReceivedRecordPtr = std::shared_ptr<PipeReceivedRecord>;

}  // namespace carravel
