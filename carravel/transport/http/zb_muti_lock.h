#pragma once
// TZbMutiLock: a lock that the holding thread may take again (when it asks for that); a waiting main
// thread keeps its windows answering, so that pipe messages and progress calls go on meanwhile.

#include <cstdint>
#include <mutex>

#include "rtl/event.h"
#include "win/types.h"

namespace carravel {

class TZbMutiLock {
public:
  TZbMutiLock();

  // True once held. The holder asking again: False with canReenter off (nothing changes), else one
  // more hold, each needing its EndWork.
  bool BeginWork(bool canReenter);
  void EndWork();
  bool Enter(bool canReenter) { return BeginWork(canReenter); }
  void Leave() { EndWork(); }

  int32_t HoldCount();

private:
  void WaitUntilFree(win::DWORD thread);

  rtl::Event free_;
  std::mutex state_;
  int32_t count_ = 0;
  win::DWORD owner_ = 0;
};

}  // namespace carravel
