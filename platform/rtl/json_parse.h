#pragma once
// Reading JSON text that comes from outside (a reply, a file). The JSON library's parse errors quote the
// text they read, and that text may hold personal data (an identity number, a bank account); the error
// raised here keeps only the kind of error and the byte where it was found. Nesting is limited, so that
// no later walk over the value (a dump, a comparison) recurses without bound.

#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace rtl {

// The deepest nesting of arrays and objects a text may have.
inline constexpr int kMaxJsonDepth = 512;

// The JSON value of the text. A text that is not JSON raises rtl::EConvertError with the library's error
// number and the 1-based place of the last byte it read (one past the end when the text breaks off),
// such as "JSON parse error 101 at byte 7"; one nested deeper than kMaxJsonDepth raises
// "JSON nested deeper than 512 levels".
template <class Json = nlohmann::json>
Json ParseJson(std::string_view text);

// The same without raising: the library's discarded value when the text is no JSON or nests too deep.
template <class Json = nlohmann::json>
Json ParseJsonOrDiscarded(std::string_view text);

}  // namespace rtl
