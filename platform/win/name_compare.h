#pragma once
// Names that the system compares without regard to case: window classes, registered messages,
// window titles searched by FindWindow. ASCII letters fold; other bytes compare as they are.

#include <string>
#include <string_view>

namespace win {

inline std::string FoldedName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

inline bool SameName(std::string_view a, std::string_view b) { return FoldedName(a) == FoldedName(b); }

}  // namespace win
