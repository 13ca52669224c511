/*
 * Checks stored DES data against the digest in front of it and deciphers the rest, either in
 * memory or from file to file. Both ways split the bytes alike and compare digests before anything
 * is deciphered. The file way then writes the ciphertext to a temporary file, which is the input
 * of the file cipher. The deciphering step has its own result codes; what fails around it ends as
 * kDesFailed.
 */
#include "carravel/transport/crypto/des_crypt_file.h"

#include <algorithm>
#include <random>

#include "common/file_des.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/digest.h"
#include "rtl/exception.h"
#include "rtl/file_stream.h"
#include "rtl/hex.h"
#include "rtl/memory_stream.h"
#include "rtl/private_file.h"
#include "rtl/strings.h"
#include "win/path.h"

namespace carravel {

namespace {

constexpr size_t kDigestLength = 32;
// A random number and a millisecond time stamp name the temporary file; two runs in one millisecond may
// still draw the same number, so the name is taken only when it is free.
constexpr int kTemporaryNameAttempts = 20;

struct StoredParts {
  std::string_view digest;
  std::string_view cipher;
};

// Both parts are views into stored, so its bytes must outlive them. 40 bytes split into 32 and 8;
// 16 bytes give a digest of 16 and an empty cipher.
StoredParts SplitStored(std::string_view stored) {
  const size_t digestLength = std::min(stored.size(), kDigestLength);
  return {stored.substr(0, digestLength), stored.substr(digestLength)};
}

bool DigestMatches(const StoredParts& parts) { return parts.digest == DesStoredDigest(parts.cipher); }

int RandomBelow999() {
  thread_local std::mt19937 generator{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, 998)(generator);
}

std::string TemporaryFolder() { return win::ResolvePath("TempYSMH\\"); }

// Creates "<folder><0-998>tmpSour_<yyyymmddhhnnsszzz>.app" exclusively (owner-only) holding the bytes.
std::string WriteTemporaryFile(const std::string& folder, std::string_view bytes) {
  for (int attempt = 1;; ++attempt) {
    const std::string name = folder + std::to_string(RandomBelow999()) + "tmpSour_" +
                             rtl::FormatDateTime("yyyymmddhhnnsszzz", rtl::Now()) + ".app";
    // CreateNew refuses a name in use, and the next round draws another. The 20th failure is
    // rethrown and reaches the caller of DecryptDESFile as kDesFailed.
    try {
      rtl::FileStream file(name, rtl::FileMode::CreateNew);
      file.WriteBuffer(bytes.data(), bytes.size());
      return name;
    } catch (const rtl::EFileError&) {
      if (attempt == kTemporaryNameAttempts) throw;
    }
  }
}

int DecryptTemporaryFile(const std::string& temporary, const std::string& targetFile, const std::string& keyText) {
  try {
    if (!common::DesDecryptFile(temporary, targetFile, keyText, true)) return kDesDecryptFailed;
    return win::FileExists(targetFile) ? kDesDone : kDesTargetMissing;
  } catch (...) {
    return kDesDecryptRaised;
  }
}

}  // namespace

std::string DesStoredDigest(std::string_view cipher) { return rtl::UpperCase(rtl::HexLower(rtl::Md5(cipher))); }

int DecryptDESFile(const std::string& sourceFile, const std::string& targetFile, const std::string& keyText) {
  try {
    if (!win::FileExists(sourceFile)) return kDesSourceMissing;
    const std::string folder = TemporaryFolder();
    rtl::CreatePrivateFolders(folder);
    rtl::MemoryStream stored;
    stored.LoadFromFile(win::ResolvePath(sourceFile));
    const StoredParts parts = SplitStored(stored.Bytes());
    // The folder exists by now but no copy has been written, so a mismatch leaves no ciphertext
    // behind.
    if (!DigestMatches(parts)) return kDesDigestMismatch;
    // The temporary file is written before DecryptTemporaryFile is entered, so a failure to write
    // it gives kDesFailed and not kDesDecryptRaised.
    return DecryptTemporaryFile(WriteTemporaryFile(folder, parts.cipher), targetFile, keyText);
  } catch (...) {
    return kDesFailed;
  }
}

int DecryptDESString(std::string_view stored, const std::string& keyText, std::string& plain) {
  try {
    const StoredParts parts = SplitStored(stored);
    if (!DigestMatches(parts)) return kDesDigestMismatch;
    try {
      return DesDecryptText(parts.cipher, keyText, plain) ? kDesDone : kDesDecryptFailed;
    } catch (...) {
      return kDesDecryptRaised;
    }
  } catch (...) {
    return kDesFailed;
  }
}

bool DesDecryptText(std::string_view cipher, const std::string& keyText, std::string& plain) {
  try {
    // plain is assigned only once the call has returned, so a key that raises leaves it as it was.
    // Exceptions other than rtl::Exception pass through, and DecryptDESString reports them as
    // kDesDecryptRaised.
    plain = common::DesCipherBytes(cipher, common::TDes(keyText), common::DesFileMode::Decrypt);
    return true;
  } catch (const rtl::Exception&) {
    return false;
  }
}

}  // namespace carravel
