#pragma once
// Gives a TZbMutiLock hold back when the scope ends, whatever way it ends.

#include "carravel/transport/http/zb_muti_lock.h"

namespace carravel {

class HeldLock {
public:
  explicit HeldLock(TZbMutiLock& lock) : lock_(lock) {}
  ~HeldLock() { lock_.EndWork(); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

private:
  TZbMutiLock& lock_;
};

}  // namespace carravel
