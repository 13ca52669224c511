#pragma once
// The stored digest of the local login password:
//   "pbkdf2-sha256$" iterations "$" base64(salt) "$" base64(hash)
// with the hash PBKDF2-HMAC-SHA256 over the password's UTF-8 bytes, a random 16-byte salt per digest
// and 32 bytes of output. A slow, salted digest, so that a copied database does not give the password
// away to a table of unsalted hashes. The iteration count travels with the digest, so it can be raised
// later without making older digests unreadable.

#include <string>
#include <string_view>

namespace carravel {

constexpr int kLoginPasswordIterations = 600000;

std::string MakeLoginPasswordDigest(std::string_view password, int iterations = kLoginPasswordIterations);
// True when the text has the form above (an older digest does not).
bool IsLoginPasswordDigest(std::string_view stored);
// True when stored has the form above and was made from the password; compared in constant time.
bool LoginPasswordDigestMatches(std::string_view password, std::string_view stored);
// Equal texts, compared in a time that depends on their lengths only.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

}  // namespace carravel
