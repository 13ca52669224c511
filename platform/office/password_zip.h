#pragma once
// A zip archive of one password-protected entry, kept in memory both ways: written with AES-256, read
// with AES or the traditional zip encryption. Reading never extracts to disk: it takes the one named entry
// into memory and refuses an archive of any other shape (another entry, a second one, an oversized or
// unencrypted entry, a wrong password).

#include <cstdint>
#include <string>

namespace office {

inline constexpr uint64_t kMaxProtectedEntryBytes = 256ull << 20;

// The archive's bytes holding entry name, deflated and encrypted with the password; false with the reason
// when libzip cannot build it.
bool WriteProtectedEntry(const std::string& name, const std::string& bytes, const std::string& password,
                         std::string& archive, std::string& error);
// The entry's bytes from the archive file; false with the reason (no personal data in it) otherwise.
bool ReadProtectedEntry(const std::string& path, const std::string& name, const std::string& password,
                        std::string& bytes, std::string& error, uint64_t maxBytes = kMaxProtectedEntryBytes);

}  // namespace office
