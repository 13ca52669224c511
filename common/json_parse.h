#pragma once
// Reading JSON text. The JSON library's parse errors quote the text they read, and that text may hold
// personal data (an identity number, a bank account); the error raised here keeps only the kind of error
// and the byte where it was found.

#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace common {

// The JSON value of the text. A text that is not JSON raises rtl::EConvertError with the library's error
// number and the 1-based place of the last byte it read (one past the end when the text breaks off),
// such as "JSON parse error 101 at byte 7".
nlohmann::json ParseJson(std::string_view text);

}  // namespace common
