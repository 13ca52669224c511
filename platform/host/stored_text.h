#pragma once
// Short texts (at most 255 bytes of UTF-8) that the program stores scrambled, such as keys kept in
// settings: the base64 form (one line) of the salted, authenticated cipher of salted_cipher.h over the
// text's UTF-8 bytes, under the host's stored-text key (made with tools/m7prep scramble-text).

#include <string>
#include <string_view>

namespace host {

constexpr size_t kShortStringLimit = 255;

// A text over the limit raises rtl::EConvertError.
std::string ScrambleStoredText(std::string_view text, std::string_view key);
// A text not in the form, scrambled under another key, or over the limit raises rtl::EConvertError.
std::string UnscrambleStoredText(std::string_view scrambled, std::string_view key);

}  // namespace host
