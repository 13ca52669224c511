/*
 * Tells an archive's kind from its content, whatever the file is called, and gives the class id
 * under which the 7-Zip library knows that format.
 */
#include "ostrane/appsetup/archive_kind.h"

#include <cstdint>
#include <fstream>

#include "sevenzip/in_archive.h"

namespace ostrane {

namespace {

constexpr uint16_t kZipMark = 19280;  // "PK"
constexpr uint16_t kRarMark = 24914;  // "Ra"
constexpr uint16_t k7zMark = 31287;   // "7z"

}  // namespace

TArchiveKind GetArchiveKind(const std::string& fileName) {
  std::ifstream file(fileName, std::ios::binary);
  unsigned char bytes[2] = {0, 0};
  // A file that cannot be opened or holds fewer than two bytes ends here as unknown.
  if (!file.read(reinterpret_cast<char*>(bytes), 2)) return TArchiveKind::akUnknown;
  // The first byte is the low one: "PK" is 0x50 and 0x4B, giving 0x4B50, which is 19280.
  switch (static_cast<uint16_t>(bytes[0] | bytes[1] << 8)) {
    case kZipMark:
      return TArchiveKind::akZip;
    case kRarMark:
      return TArchiveKind::akRar;
    case k7zMark:
      return TArchiveKind::ak7z;
    default:
      return TArchiveKind::akUnknown;
  }
}

const rtl::Guid* ArchiveFormatClassId(TArchiveKind kind) {
  switch (kind) {
    case TArchiveKind::akZip:
      return &sevenzip::kZipFormat;
    case TArchiveKind::akRar:
      return &sevenzip::kRarFormat;
    case TArchiveKind::ak7z:
      return &sevenzip::kSevenZipFormat;
    case TArchiveKind::akUnknown:
      break;
  }
  return nullptr;
}

}  // namespace ostrane
