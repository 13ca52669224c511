#pragma once
// The position of an interface operation as the other plug-ins call it: its slot in the interface's
// virtual table, counted from 1 after QueryInterface, AddRef and Release.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace common::testing {

inline constexpr int kNoPosition = -1;

// kNoPosition where the pointer-to-member layout is not the x86 one of the Itanium C++ ABI, under which
// a virtual operation's pointer holds 1 + its byte offset in the virtual table.
template <typename Interface, typename Operation>
int PositionOf(Operation Interface::*operation) {
#if defined(__x86_64__) || defined(__i386__)
  struct {
    uintptr_t pointer;
    ptrdiff_t adjustment;
  } raw;
  static_assert(sizeof(operation) == sizeof(raw));
  std::memcpy(&raw, &operation, sizeof raw);
  if ((raw.pointer & 1) == 0) return kNoPosition;  // not a virtual operation
  constexpr int kReferenceCountingSlots = 3;
  return static_cast<int>((raw.pointer - 1) / sizeof(void*)) - kReferenceCountingSlots + 1;
#else
  (void)operation;
  return kNoPosition;
#endif
}

}  // namespace common::testing
