/*
 * Makes and checks the stored form of the login password. MakeLoginPasswordDigest draws a salt,
 * runs Hash and joins the four parts with "$"; both checking functions go through Parse, which
 * accepts only that exact form. A match is found by hashing the given password again with the
 * stored salt and count.
 */
#include "carravel/data/login_password_digest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <charconv>

#include "rtl/base64.h"
#include "rtl/exception.h"

namespace carravel {

namespace {

constexpr std::string_view kScheme = "pbkdf2-sha256";
constexpr size_t kSaltSize = 16;
constexpr size_t kHashSize = 32;
// A stored count beyond this is taken as damage, not as a reason to spin for minutes.
constexpr int kMaxIterations = 10000000;

struct Parsed {
  int iterations = 0;
  std::string salt;
  std::string hash;
};

// A failure in OpenSSL throws, so it cannot be mistaken for a wrong password.
std::string Hash(std::string_view password, std::string_view salt, int iterations) {
  std::string hash(kHashSize, '\0');
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                        iterations, EVP_sha256(), static_cast<int>(hash.size()),
                        reinterpret_cast<unsigned char*>(hash.data())) != 1) {
    throw rtl::Exception("Password digest failed");
  }
  return hash;
}

// The whole text must be a number from 1 to kMaxIterations: "600000" passes, while "600000x", "0",
// "" and a value too large for int are refused.
bool ParseIterations(std::string_view text, int& iterations) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), iterations);
  return error == std::errc() && end == text.data() + text.size() && iterations >= 1 && iterations <= kMaxIterations;
}

// The text up to the next "$" (or the end), taken off the front of rest.
std::string_view NextPart(std::string_view& rest) {
  size_t end = rest.find('$');
  std::string_view part = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return part;
}

bool Parse(std::string_view stored, Parsed& parsed) {
  // Exactly three separators means exactly four parts, so the loop below neither runs short nor
  // leaves text over.
  if (std::count(stored.begin(), stored.end(), '$') != 3) return false;
  std::string_view rest = stored;
  std::string_view parts[4];
  for (auto& part : parts) part = NextPart(rest);
  if (parts[0] != kScheme || !ParseIterations(parts[1], parsed.iterations)) return false;
  // Text that is not valid Base64 becomes empty and is then refused by the size checks.
  parsed.salt = rtl::Base64Decode(parts[2]).value_or("");
  parsed.hash = rtl::Base64Decode(parts[3]).value_or("");
  return !parsed.salt.empty() && parsed.hash.size() == kHashSize;
}

}  // namespace

// The count must lie within the range ParseIterations accepts, or the digest could not be read
// back.
std::string MakeLoginPasswordDigest(std::string_view password, int iterations) {
  std::string salt(kSaltSize, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), static_cast<int>(salt.size())) != 1) {
    throw rtl::Exception("No random bytes for the password salt");
  }
  return std::string(kScheme) + "$" + std::to_string(iterations) + "$" + rtl::Base64Encode(salt) + "$" +
         rtl::Base64Encode(Hash(password, salt, iterations));
}

bool IsLoginPasswordDigest(std::string_view stored) {
  Parsed parsed;
  return Parse(stored, parsed);
}

bool LoginPasswordDigestMatches(std::string_view password, std::string_view stored) {
  Parsed parsed;
  // Uses the count stored in the digest, not the current default; a malformed text is refused
  // before any hashing.
  return Parse(stored, parsed) && ConstantTimeEquals(Hash(password, parsed.salt, parsed.iterations), parsed.hash);
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace carravel
