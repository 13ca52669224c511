#pragma once
// Base64 (RFC 4648, standard alphabet, padded, one line).

#include <string>
#include <string_view>

namespace host {

std::string Base64Encode(std::string_view bytes);
// Blanks and line breaks are skipped; any other character outside the alphabet, or a wrong length,
// raises rtl::EConvertError.
std::string Base64Decode(std::string_view text);

}  // namespace host
