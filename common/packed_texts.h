#pragma once
// The texts of one list item kept end to end in one buffer: a list of a million short rows pays one text
// buffer a row instead of one string (32 bytes, and a heap block when long) per field.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace common {

template <size_t Count>
class PackedTexts {
public:
  std::string Get(size_t field) const { return text_.substr(Begin(field), ends_[field] - Begin(field)); }

  void Set(size_t field, std::string_view value) {
    const size_t begin = Begin(field);
    const size_t oldLength = ends_[field] - begin;
    text_.replace(begin, oldLength, value);
    // Outside data is capped far below 4 GB, so the ends fit 32 bits.
    for (size_t next = field; next < Count; ++next) {
      ends_[next] = static_cast<uint32_t>(ends_[next] - oldLength + value.size());
    }
  }

private:
  size_t Begin(size_t field) const { return field == 0 ? 0 : ends_[field - 1]; }

  std::string text_;
  std::array<uint32_t, Count> ends_{};
};

}  // namespace common
