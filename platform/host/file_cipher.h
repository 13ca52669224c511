#pragma once
// Files the host keeps encrypted (for example an area's merchant keys): the whole file in the salted,
// authenticated cipher of salted_cipher.h under a key text (made with tools/m7prep encrypt-file).

#include <string>

namespace host {

// A source that cannot be read or a target that cannot be written raises rtl::EFileError; a source
// that is not in the format, or a wrong key, raises rtl::EConvertError. The target is written whole
// or not at all.
void EncryptFileTo(const std::string& source, const std::string& target, const std::string& key);
void DecryptFileTo(const std::string& source, const std::string& target, const std::string& key);

}  // namespace host
