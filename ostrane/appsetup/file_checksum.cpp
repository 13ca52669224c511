/*
 * Streams a file through zlib block by block, after first asking file_in_use to free it where the
 * caller wants that.
 */
#include "ostrane/appsetup/file_checksum.h"

#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "ostrane/appsetup/file_in_use.h"
#include "win/path.h"

namespace ostrane {

namespace {

constexpr size_t kBlockSize = 65521;

}  // namespace

std::string GetFileChecksum(const std::string& fileName, bool releaseFirst,
                            const std::vector<std::string>& installFolders) {
  if (releaseFirst && IsFileInUse(fileName)) ReleaseFile(fileName, installFolders);
  std::ifstream file(win::ResolvePath(fileName), std::ios::binary);
  if (!file) return "";
  uLong crc = crc32(0L, Z_NULL, 0);
  std::vector<char> block(kBlockSize);
  // The last block is usually short: read() then fails, but gcount() still counts its bytes. A
  // file of 65522 bytes gives 65521, then 1, then 0, which ends the loop.
  while (file.read(block.data(), static_cast<std::streamsize>(block.size())) || file.gcount() > 0) {
    crc = crc32(crc, reinterpret_cast<const Bytef*>(block.data()), static_cast<uInt>(file.gcount()));
  }
  char text[9];
  std::snprintf(text, sizeof text, "%08lX", static_cast<unsigned long>(crc));
  return text;
}

}  // namespace ostrane
