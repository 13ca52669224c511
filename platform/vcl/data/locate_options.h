#pragma once
// Options of a key search: TLocateOptions{loCaseInsensitive, loPartialKey}. They act on text fields only.

#include <cstdint>
#include <initializer_list>

namespace vcl {

enum class TLocateOption : uint8_t { loCaseInsensitive = 1, loPartialKey = 2 };
inline constexpr TLocateOption loCaseInsensitive = TLocateOption::loCaseInsensitive;
inline constexpr TLocateOption loPartialKey = TLocateOption::loPartialKey;

class TLocateOptions {
public:
  TLocateOptions() = default;
  TLocateOptions(std::initializer_list<TLocateOption> options) {
    for (TLocateOption o : options) bits_ |= static_cast<uint8_t>(o);
  }
  bool Contains(TLocateOption o) const { return (bits_ & static_cast<uint8_t>(o)) != 0; }

private:
  uint8_t bits_ = 0;
};

}  // namespace vcl
