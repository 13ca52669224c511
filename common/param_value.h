#pragma once
// Reading one key of a host parameter string ("key=value;key=value").

#include <string>

namespace common {

// The value of key: the text after the first occurrence of key + "=" (exact, case-sensitive, anywhere in
// the text, also inside a longer key or another value) up to the next ";" or the end. Empty when key is
// empty or absent. No trimming and no unescaping.
std::string GetParamValue(const std::string& text, const std::string& key);

}  // namespace common
