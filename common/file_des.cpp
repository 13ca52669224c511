#include "common/file_des.h"

#include <cstring>

#include "rtl/atomic_file.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/exception.h"
#include "rtl/file_stream.h"
#include "rtl/memory_stream.h"
#include "rtl/strings.h"
#include "win/path.h"

namespace common {

namespace {

constexpr size_t kBlockBytes = 8;

uint64_t BytesToBlock(const char* bytes) {
  uint64_t block = 0;
  for (size_t i = 0; i < kBlockBytes; ++i) block = (block << 8) | static_cast<uint8_t>(bytes[i]);
  return block;
}

void BlockToBytes(uint64_t block, char* bytes) {
  for (size_t i = 0; i < kBlockBytes; ++i) bytes[i] = static_cast<char>(block >> (56 - 8 * i));
}

// There is no rename among the platform's file routines: the bytes move through an atomic write.
bool MoveFileOver(const std::string& from, const std::string& to) {
  try {
    rtl::MemoryStream bytes;
    bytes.LoadFromFile(from);
    rtl::WriteFileAtomically(to, bytes.Bytes());
  } catch (const rtl::Exception&) {
    return false;
  }
  return win::DeleteFile(from) != win::FALSE;
}

void DeleteIfPresent(const std::string& path) {
  if (win::FileExists(path)) win::DeleteFile(path);
}

}  // namespace

TFileDES::TFileDES(const std::string& sourceFile, DesFileMode mode, const std::string& keyText,
                   const std::string& targetFile)
    : source_(win::ResolvePath(sourceFile)), target_(win::ResolvePath(targetFile)), mode_(mode) {
  usable_ = PrepareTarget();
  if (usable_) key_ = keyText;
}

bool TFileDES::PrepareTarget() {
  // Names are compared after resolving, so two spellings of one file never let the target delete it.
  if (source_.empty() || target_.empty() || source_ == target_ || !win::FileExists(source_)) return false;
  if (win::FileExists(target_) && !win::DeleteFile(target_)) return false;
  // Only the target's own folder is made, not a missing chain of parents.
  const std::string folder = win::ExtractFileDir(target_);
  if (!folder.empty() && !win::DirectoryExists(folder) &&
      (!win::DirectoryExists(win::ExtractFileDir(folder)) || !win::ForceDirectories(folder))) {
    return false;
  }
  try {
    rtl::FileStream created(target_, rtl::FileMode::Create);
  } catch (const rtl::Exception&) {
    return false;
  }
  return true;
}

bool TFileDES::Execute() {
  if (!usable_) return false;
  try {
    const TDes des(key_);
    rtl::MemoryStream source;
    source.LoadFromFile(source_);
    const std::string out = DesCipherBytes(source.Bytes(), des, mode_);
    rtl::FileStream target(target_, rtl::FileMode::OpenWrite);
    target.SetSize(0);
    target.WriteBuffer(out.data(), out.size());
  } catch (const rtl::Exception&) {
    usable_ = false;
  }
  return usable_;
}

// Code units are high byte first, so a block of units is the same 64 bits as its 8 bytes.
std::string DesCipherBytes(std::string_view data, const TDes& des, DesFileMode mode) {
  std::string out(data);
  const size_t whole = data.size() - data.size() % kBlockBytes;
  for (size_t offset = 0; offset < whole; offset += kBlockBytes) {
    const uint64_t block = BytesToBlock(data.data() + offset);
    BlockToBytes(mode == DesFileMode::Decrypt ? des.DecryptBlock(block) : des.EncryptBlock(block), out.data() + offset);
  }
  return out;
}

bool DesDecryptFile(const std::string& sourceFile, const std::string& targetFile, const std::string& keyText,
                    bool deleteSource) {
  const std::string source = win::ResolvePath(sourceFile);
  const std::string target = win::ResolvePath(targetFile);
  const bool inPlace = source == target;
  if (inPlace && !deleteSource) return false;
  const std::string output =
      inPlace ? win::ExtractFilePath(target) + "tmp_" + rtl::FormatDateTime("yyyyMMddhhmmsszzz", rtl::Now()) +
                    "_" + win::ExtractFileName(target)
              : target;

  TFileDES cipher(source, DesFileMode::Decrypt, keyText, output);
  if (!cipher.Execute()) {
    DeleteIfPresent(output);
    return false;
  }
  if (inPlace) {
    // The decrypted copy replaces the source in one step, so the file is never missing in between.
    const bool moved = MoveFileOver(output, source);
    if (!moved) DeleteIfPresent(output);
    return moved;
  }
  return !deleteSource || win::DeleteFile(source) != win::FALSE;
}

std::string PadText(std::string_view text, char padChar, int count, bool onTheRight) {
  std::string cut = rtl::Copy(text, 1, count);
  const int missing = count - rtl::Length(cut);
  if (missing <= 0) return cut;
  const std::string padding(static_cast<size_t>(missing), padChar == '\0' ? ' ' : padChar);
  return onTheRight ? cut + padding : padding + cut;
}

}  // namespace common
