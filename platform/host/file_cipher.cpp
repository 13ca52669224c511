/*
 * Encrypts or decrypts a file wholly in memory: the source is read to its end, passed through the
 * salted cipher, and only the finished result goes to the target.
 */
#include "host/file_cipher.h"

#include <fstream>
#include <sstream>

#include "host/salted_cipher.h"
#include "rtl/atomic_file.h"
#include "rtl/exception.h"

namespace host {

namespace {

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw rtl::EFileError("Cannot open file " + path);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // An empty file passes: inserting no characters sets the fail bit of bytes, not of in, and "" is
  // returned.
  if (in.bad()) throw rtl::EFileError("Cannot read file " + path);
  return bytes.str();
}

}  // namespace

void EncryptFileTo(const std::string& source, const std::string& target, const std::string& key) {
  rtl::WriteFileAtomically(target, EncryptSalted(ReadWholeFile(source), key));
}

void DecryptFileTo(const std::string& source, const std::string& target, const std::string& key) {
  // Decryption completes before the write begins, so a wrong key raises with the target untouched.
  rtl::WriteFileAtomically(target, DecryptSalted(ReadWholeFile(source), key));
}

}  // namespace host
