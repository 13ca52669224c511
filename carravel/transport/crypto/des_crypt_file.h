#pragma once
// Configuration data that ships DES-encrypted beside the host (the task table, menu files, the withholding
// client's database settings), decrypted from a string or from file to file.
//
// Stored form, for a file and a string alike:
//   bytes 1-32   MD5 of everything behind it, 32 upper-case hexadecimal digits
//   bytes 33-    the plain bytes, each whole 8-byte block DES-enciphered (ECB) under the key; a last
//                block of 1 to 7 bytes is stored in the clear. No padding: plain and cipher are equally long.
// The key is a text (UTF-8): its first 8 characters, "?"-padded, as common::TDes takes it. A stored form
// shorter than 32 bytes is all digest with an empty ciphertext. Nothing here raises or logs.

#include <string>
#include <string_view>

namespace carravel {

// Result codes of DecryptDESFile and DecryptDESString; only kDesDone is success.
enum DesCryptResult : int {
  kDesDone = 0,
  kDesSourceMissing = 1,   // file only
  kDesDigestMismatch = 2,  // a lower-case digest is a mismatch too
  kDesDecryptFailed = 3,
  kDesTargetMissing = 4,   // file only: decrypted, yet the target is not there
  kDesDecryptRaised = 6,
  kDesFailed = -1,         // any other failure
};

// The stored form of the file sourceFile decrypted into targetFile, through a temporary copy of the
// ciphertext in "TempYSMH\" of the application folder (removed after a successful decryption).
int DecryptDESFile(const std::string& sourceFile, const std::string& targetFile, const std::string& keyText);

// The stored form held in stored (bytes) decrypted into plain (bytes); plain is assigned only when the
// digest matches.
int DecryptDESString(std::string_view stored, const std::string& keyText, std::string& plain);

// Ciphertext without digest into plain; false when the key text cannot be used.
bool DesDecryptText(std::string_view cipher, const std::string& keyText, std::string& plain);

// The 32 upper-case hexadecimal digits of the MD5 of cipher, as they stand in front of it.
std::string DesStoredDigest(std::string_view cipher);

}  // namespace carravel
