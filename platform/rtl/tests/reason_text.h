#pragma once
// Test support: a message of ours that ends with a library's reason (SQLite's, OpenSSL's, pugixml's ...).
// Our words are held exactly; of the reason only that there is one, since each version of a library
// words it its own way.

#include <gmock/gmock.h>

#include <string>

namespace rtl::testing {

// The text is ours, then a reason that is not only blanks.
MATCHER_P(OursThenAReason, ours, "is \"" + std::string(ours) + "\" followed by a reason") {
  const std::string text(arg);
  const std::string prefix(ours);
  return text.starts_with(prefix) && text.find_first_not_of(" \t\r\n", prefix.size()) != std::string::npos;
}

}  // namespace rtl::testing
