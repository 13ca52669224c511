/*
 * Formats through std::to_chars; 32 bytes are enough for the shortest form of a double.
 */
#include "office/number_text.h"

#include <charconv>

namespace office {

std::string NumberText(double value) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

}  // namespace office
