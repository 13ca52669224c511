#pragma once
// Sealed texts of an installation (the app file that carries the other edition's version): 32 upper-case
// hexadecimal digits of the MD5 of the rest, then the rest DES-enciphered in 8-byte blocks (ECB; a last
// part under 8 bytes stays as it is, no padding). Only opening is needed here.

#include <string>
#include <string_view>

namespace ostrane {

enum SealedTextResult : int {
  kSealedOpened = 0,
  kSealedDigestMismatch = 2,  // also for a lower-case digest
  kSealedDecryptFailed = 3,   // the key text cannot be used
  kSealedDecryptRaised = 6,
  kSealedFailed = -1,         // an error before decrypting
};

// Opens the sealed bytes with the key text ("?"-padded or cut to 8 characters); plain is set only with
// kSealedOpened. A text under 32 bytes is all digest with an empty body. Never raises.
int DecryptCheckedText(std::string_view sealed, const std::string& keyText, std::string& plain);

}  // namespace ostrane
