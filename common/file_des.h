#pragma once
// Whole-file DES: the file goes through the cipher in 8-byte blocks (electronic codebook, each block as
// standard DES handles those 8 bytes); a last part of 1 to 7 bytes is copied unchanged. No failure is
// reported other than by a false result.

#include <memory>
#include <string>
#include <string_view>

#include "common/des.h"

namespace common {

enum class DesFileMode { Decrypt = 0, Encrypt = 1 };

class TFileDES {
public:
  // Prepares the target: the source must exist and be another file than the target; an existing target
  // is deleted, its missing folder created, and an empty target made. Any failure makes the object
  // unusable. Paths may be written Windows-style.
  TFileDES(const std::string& sourceFile, DesFileMode mode, const std::string& keyText,
           const std::string& targetFile);

  bool Usable() const { return usable_; }
  // Runs the cipher over the whole source into the target; answers whether the object stayed usable.
  bool Execute();

private:
  bool PrepareTarget();

  std::string source_;
  std::string target_;
  DesFileMode mode_;
  std::string key_;
  bool usable_ = false;
};

// The bytes through the cipher in 8-byte blocks, as a file goes; a last part of 1 to 7 bytes is copied.
std::string DesCipherBytes(std::string_view data, const TDes& des, DesFileMode mode);

// Decrypts sourceFile into targetFile. The same name for both is refused unless deleteSource is set; then
// the file is decrypted in place through a temporary file "tmp_<yyyyMMddhhmmsszzz>_<name>" beside it.
// With deleteSource the source is removed after a successful decryption, and the result says whether
// that worked. A failed decryption leaves no target behind.
bool DesDecryptFile(const std::string& sourceFile, const std::string& targetFile, const std::string& keyText,
                    bool deleteSource);

// The text cut to count characters, then padded with padChar (a blank when it is 0) on the right or the
// left until it is count characters long.
std::string PadText(std::string_view text, char padChar, int count, bool onTheRight);

}  // namespace common
