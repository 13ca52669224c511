#pragma once
// A named block of shared memory that other processes of the user open under the same name, with the
// named mutex "LOCK_<name>" that guards it and the named event "EVT_<name>". Nothing here raises: a
// failure is a false answer and LastError() says why.

#include <cstdint>
#include <string>

#include "win/types.h"

namespace carravel {

class TShareMem {
public:
  static constexpr uint32_t kSize = 5248080;  // 5 MiB and 5,200 bytes

  // Creates (or opens) the mutex, not owned, and the event, not signalled; the block is not touched yet.
  TShareMem(std::string blockName, bool manualResetEvent);
  // Unlock, Close, then the mutex and the event are closed.
  ~TShareMem();
  TShareMem(const TShareMem&) = delete;
  TShareMem& operator=(const TShareMem&) = delete;

  // Opens the block of that name or creates it (zero-filled) and maps it; true at once when mapped.
  bool Open();
  // True only when the mutex was taken normally; a mutex whose owner died without releasing it is
  // given back at once and counts as a failure.
  bool Lock(uint32_t milliseconds);
  void Unlock();
  void Close();

  uint8_t* Memory() const { return view_; }
  uint32_t Size() const { return kSize; }
  // Whether this object created the block (false: it opened one that existed).
  bool Created() const { return created_; }
  const std::string& LastError() const { return lastError_; }
  const std::string& Name() const { return name_; }

private:
  void Fail(const std::string& status, int step);

  std::string name_;
  win::HANDLE mapping_ = 0;
  uint8_t* view_ = nullptr;
  bool created_ = false;
  win::HANDLE mutex_ = 0;
  win::HANDLE event_ = 0;
  std::string lastError_;
};

}  // namespace carravel
