/*
 * Extracts an announced SHA-256 from an answer's headers and compares a file with it.
 * AnnouncedSha256 yields raw digest bytes rather than text, and MatchesAnnouncedSha256 takes that
 * result as it is, including nullopt.
 */
#include "carravel/transport/http/download_digest.h"

#include "brannoch/http/http_response.h"
#include "rtl/base64.h"
#include "rtl/digest.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

constexpr size_t kSha256Bytes = 32;

// The SHA-256 member of a digest header's list "alg=value, alg=value"; the value may stand in colons.
std::optional<std::string> Sha256Member(const std::string& header) {
  size_t start = 0;
  while (start < header.size()) {
    size_t end = header.find(',', start);
    if (end == std::string::npos) end = header.size();
    const std::string member = rtl::Trim(header.substr(start, end - start));
    // Advanced before any continue, so a skipped member cannot repeat; after the last member start
    // exceeds the size and the loop ends.
    start = end + 1;
    // Splits at the first equals sign only, since base64 padding may add more at the end.
    const size_t equals = member.find('=');
    if (equals == std::string::npos || !rtl::SameText(rtl::Trim(member.substr(0, equals)), "sha-256")) continue;
    std::string value = rtl::Trim(member.substr(equals + 1));
    if (value.size() >= 2 && value.front() == ':' && value.back() == ':') value = value.substr(1, value.size() - 2);
    std::optional<std::string> digest = rtl::Base64Decode(value);
    // A value that does not decode to 32 bytes is passed over and the search goes on.
    if (digest && digest->size() == kSha256Bytes) return digest;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> AnnouncedSha256(const brannoch::TIdHTTPResponse& answer) {
  // Digest is consulted only when Repr-Digest yields nothing usable.
  for (const char* name : {"Repr-Digest", "Digest"}) {
    if (auto digest = Sha256Member(answer.RawHeaders.Values(name))) return digest;
  }
  return std::nullopt;
}

bool MatchesAnnouncedSha256(const std::string& file, const std::optional<std::string>& sha256) {
  if (!sha256) return true;
  std::string digest;
  // A file that cannot be hashed counts as a mismatch.
  return rtl::Sha256OfFile(file, digest) && digest == *sha256;
}

}  // namespace carravel
