#pragma once
// RSA encryption of texts for the gateway: RSA-2048 public key, OAEP with SHA-256 (and MGF1 SHA-256),
// the ciphertext in Base64 with lines of 64 characters, each ended by a line feed.

#include <string>
#include <string_view>

namespace brannoch {

// The public key file beside the program.
std::string PublicKeyFile();

// False with a reason (never the text) when the key cannot be read or the text is too long for one block.
bool RsaEncryptToBase64(const std::string& keyFile, std::string_view plain, std::string* encrypted,
                        std::string* reason);

}  // namespace brannoch
