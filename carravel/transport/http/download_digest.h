#pragma once
// The SHA-256 digest a server announces for a file ("Repr-Digest: sha-256=:…:" of RFC 9530, or
// "Digest: SHA-256=…" of RFC 3230), and the check of a downloaded file against it.

#include <optional>
#include <string>

namespace brannoch {
class TIdHTTPResponse;
}

namespace carravel {

// The digest's 32 bytes; nullopt when the answer announces no SHA-256 digest that can be read.
std::optional<std::string> AnnouncedSha256(const brannoch::TIdHTTPResponse& answer);
// Whether the file's bytes have that digest; true when none was announced.
bool MatchesAnnouncedSha256(const std::string& file, const std::optional<std::string>& sha256);

}  // namespace carravel
