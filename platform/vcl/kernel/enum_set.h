#pragma once
// A set of values of an enumeration with at most 32 members (the original's "set of"): bit i is member i.

#include <cstdint>
#include <initializer_list>

namespace vcl {

template <class E>
class EnumSet {
public:
  constexpr EnumSet() = default;
  constexpr EnumSet(std::initializer_list<E> members) {
    for (E m : members) Include(m);
  }
  static constexpr EnumSet FromBits(uint32_t bits) {
    EnumSet set;
    set.bits_ = bits;
    return set;
  }

  constexpr bool Contains(E member) const { return (bits_ & Bit(member)) != 0; }
  constexpr EnumSet& Include(E member) {
    bits_ |= Bit(member);
    return *this;
  }
  constexpr EnumSet& Exclude(E member) {
    bits_ &= ~Bit(member);
    return *this;
  }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr uint32_t Bits() const { return bits_; }
  constexpr bool operator==(const EnumSet&) const = default;

private:
  static constexpr uint32_t Bit(E member) { return 1u << static_cast<unsigned>(member); }

  uint32_t bits_ = 0;
};

}  // namespace vcl
