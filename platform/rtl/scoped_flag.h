#pragma once
// A flag set for the life of a scope and cleared on every way out of it, an exception's included: work
// that handles messages while it runs marks itself so against being started again or cut short.

namespace rtl {

class ScopedFlag {
public:
  explicit ScopedFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~ScopedFlag() { flag_ = false; }
  ScopedFlag(const ScopedFlag&) = delete;
  ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
  bool& flag_;
};

}  // namespace rtl
