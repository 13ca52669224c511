#pragma once
// The plain substring test the searches of employees and certificates filter with.

#include <string>

namespace host {

// Whether part occurs in text; an empty part occurs in every text.
inline bool ContainsText(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace host
