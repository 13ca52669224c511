/*
 * Takes a number only when it fills the whole text: "6" gives 6, which is kYzfsCA and kYzfsHall
 * together, while "6x", " 6" or a value too large for int gives kYzfsPassword.
 */
#include "common/yzfs.h"

#include <charconv>

namespace common {

int ParseYzfs(const std::string& value) {
  int bits = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), bits);
  return error == std::errc() && end == value.data() + value.size() && !value.empty() ? bits : kYzfsPassword;
}

}  // namespace common
