#pragma once
// Keeps the handles of the module's asynchronous calls in chunks of 60, so that a starter may let go of
// its call at once and unloading can cancel what has not started and wait for what runs. The calls run
// on a pool of two workers.

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "common/async_call_pool.h"

namespace common {

class TAsyncCallsHelper {
public:
  static constexpr size_t kChunkSize = 60;
  static constexpr int kPoolThreads = 2;
  // How long the pool's call counter may lag behind the calls added here.
  static constexpr uint32_t kCounterWaitMs = 20000;

  using Chunk = std::array<PooledCallPtr, kChunkSize>;

  explicit TAsyncCallsHelper(TAsyncCallPool& pool);
  // Cancels and waits for what is still kept.
  ~TAsyncCallsHelper();
  TAsyncCallsHelper(const TAsyncCallsHelper&) = delete;
  TAsyncCallsHelper& operator=(const TAsyncCallsHelper&) = delete;

  TAsyncCallPool& Pool() { return pool_; }
  // Main thread only.
  void Add(PooledCallPtr call);
  // Waits (on the rtl clock) for the pool's counter to catch up, then for every kept call; then starts
  // over with one empty chunk.
  void WaitAll();
  // Cancels every kept call that has not started, then WaitAll().
  void CancelAll();

  const std::vector<Chunk>& Chunks() const { return chunks_; }
  size_t CountInCurrentChunk() const { return countInChunk_; }

private:
  void Reset();
  uint64_t AddedCount() const;
  void WaitForPoolCounter();

  TAsyncCallPool& pool_;
  std::vector<Chunk> chunks_;
  size_t countInChunk_ = 0;
  size_t addedSinceReset_ = 0;
  mutable std::mutex counterMutex_;
  uint64_t addedCount_ = 0;
};

// The module's keeper over its pool, made on first use and gone with the module (each plug-in keeps its
// own copy of this code).
TAsyncCallsHelper& GetAsyncCallsHelper();

}  // namespace common
