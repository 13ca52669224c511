/*
 * Parses a compound file from a view of its bytes and copies out one stream. The constructor
 * checks the header, then loads the FAT, the directory and the mini FAT, in that order, because
 * following a chain needs the FAT. Stream looks the name up in the directory and follows either
 * the FAT or the mini FAT, depending on the stream's size. Damage found on the way is thrown
 * through FailContainer, while a missing name just gives an empty string.
 */
#include "office/compound_file_reader.h"

#include <cctype>
#include <cstdint>
#include <vector>

namespace office {

namespace {

constexpr uint32_t kChainEnd = 0xFFFFFFFE;
constexpr uint32_t kHeaderDifatSlots = 109;
constexpr size_t kContainerHeaderSize = 512;
constexpr size_t kDirectoryEntrySize = 128;
constexpr uint8_t kStreamEntry = 2, kRootEntry = 5;

[[noreturn]] void FailContainer(const std::string& what) { throw ECompoundFileError("复合文件无效：" + what); }

// Integers from the file, the loaded directory and the mini FAT are read through here, so a short
// sector or table ends in an exception.
uint16_t ReadLe16(std::string_view bytes, size_t at) {
  if (at + 2 > bytes.size()) FailContainer("读取越界（偏移 " + std::to_string(at) + "）");
  return uint16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8);
}

uint32_t ReadLe32(std::string_view bytes, size_t at) {
  return uint32_t(ReadLe16(bytes, at)) | uint32_t(ReadLe16(bytes, at + 2)) << 16;
}

// Holds only a view of the file, so the caller's bytes must outlive the object.
class CompoundFile {
public:
  explicit CompoundFile(std::string_view file) : file_(file) {
    static constexpr unsigned char kSignature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    if (file.size() < kContainerHeaderSize) FailContainer("文件过短");
    for (size_t i = 0; i < sizeof kSignature; ++i)
      if (uint8_t(file[i]) != kSignature[i]) FailContainer("文件头不符");
    const uint16_t sectorShift = ReadLe16(file, 30), miniShift = ReadLe16(file, 32);
    if (sectorShift != 9 && sectorShift != 12) FailContainer("扇区大小 " + std::to_string(sectorShift));
    if (miniShift != 6) FailContainer("小扇区大小 " + std::to_string(miniShift));
    sectorSize_ = size_t(1) << sectorShift;
    // Rounded up so that a cut-off last sector counts: with 512-byte sectors, 1100 bytes make 2
    // sectors, the second holding 76 bytes.
    sectorCount_ = (file.size() - kContainerHeaderSize + sectorSize_ - 1) / sectorSize_;
    miniCutoff_ = ReadLe32(file, 56);
    ReadFat();
    // SIZE_MAX means no length is known, so the chain is read to its end mark.
    directory_ = Chain(ReadLe32(file, 48), SIZE_MAX);
    miniFat_ = Chain(ReadLe32(file, 60), SIZE_MAX);
  }

  // Walks the entries in stored order instead of following the tree links, so damaged links do not
  // matter; the first stream with the name wins.
  std::string Stream(std::string_view name) const {
    for (size_t at = 0; at + kDirectoryEntrySize <= directory_.size(); at += kDirectoryEntrySize) {
      const std::string_view entry(directory_.data() + at, kDirectoryEntrySize);
      if (uint8_t(entry[66]) != kStreamEntry || !NamedAs(entry, name)) continue;
      const uint32_t start = ReadLe32(entry, 116), size = ReadLe32(entry, 120);
      return size < miniCutoff_ ? MiniChain(start, size) : Chain(start, size);
    }
    return {};
  }

private:
  // The FAT's own sectors are listed in the header, then in a chain of DIFAT sectors.
  void ReadFat() {
    const uint32_t fatSectors = ReadLe32(file_, 44);
    // Bounds the lists built below by the size of the file before anything is collected.
    if (fatSectors > sectorCount_) FailContainer("FAT 扇区数 " + std::to_string(fatSectors));
    std::vector<uint32_t> fatSectorNumbers;
    for (uint32_t i = 0; i < kHeaderDifatSlots && fatSectorNumbers.size() < fatSectors; ++i)
      fatSectorNumbers.push_back(ReadLe32(file_, 76 + 4 * i));
    uint32_t difat = ReadLe32(file_, 68);
    // The last entry of a DIFAT sector links to the next one: 512 bytes give 127 FAT sector
    // numbers and the link at byte 508.
    const size_t perDifatSector = sectorSize_ / 4 - 1;
    for (size_t walked = 0; fatSectorNumbers.size() < fatSectors; ++walked) {
      // A chain without repeats cannot be longer than the number of sectors.
      if (walked >= sectorCount_) FailContainer("DIFAT 链成环");
      const std::string_view sector = Sector(difat);
      for (size_t i = 0; i < perDifatSector && fatSectorNumbers.size() < fatSectors; ++i)
        fatSectorNumbers.push_back(ReadLe32(sector, 4 * i));
      difat = ReadLe32(sector, 4 * perDifatSector);
    }
    fat_.reserve(fatSectorNumbers.size() * sectorSize_ / 4);
    for (uint32_t number : fatSectorNumbers) {
      const std::string_view sector = Sector(number);
      for (size_t i = 0; i < sectorSize_ / 4; ++i) fat_.push_back(ReadLe32(sector, 4 * i));
    }
  }

  std::string_view Sector(uint32_t number) const {
    if (number >= sectorCount_) FailContainer("扇区号 " + std::to_string(number));
    const size_t at = kContainerHeaderSize + size_t(number) * sectorSize_;
    return file_.substr(at, sectorSize_);  // the last sector may be short
  }

  // The bytes of a chain in the FAT from start, at most limit of them; a chain that comes back on itself
  // or leaves the table is refused.
  std::string Chain(uint32_t start, size_t limit) const {
    std::string bytes;
    std::vector<bool> visited(sectorCount_);
    for (uint32_t sector = start; sector != kChainEnd && bytes.size() < limit;) {
      // The range test keeps the lookup inside visited; a number past the file is refused by
      // Sector on the next line.
      if (sector < sectorCount_ && visited[sector]) FailContainer("扇区链成环（扇区 " + std::to_string(start) + "）");
      bytes.append(Sector(sector));
      visited[sector] = true;
      // The FAT may cover fewer sectors than the file holds, so its range is checked separately.
      if (sector >= fat_.size()) FailContainer("扇区号超出 FAT（" + std::to_string(sector) + "）");
      sector = fat_[sector];
    }
    // Whole sectors were appended, so the tail is cut: a length of 5000 reads ten 512-byte
    // sectors, 5120 bytes, and drops 120.
    if (limit != SIZE_MAX) {
      if (bytes.size() < limit) FailContainer("流短于其长度（扇区 " + std::to_string(start) + "）");
      bytes.resize(limit);
    }
    return bytes;
  }

  // A short stream lives in 64-byte pieces of the root entry's stream, chained in the mini FAT.
  std::string MiniChain(uint32_t start, size_t size) const {
    // The mini stream is loaded on first need and kept, which is why the member is mutable.
    if (miniStream_.empty() && size > 0) LoadMiniStream();
    std::string bytes;
    uint32_t piece = start;
    const size_t pieces = miniStream_.size() / 64;
    std::vector<bool> visited(pieces);
    while (bytes.size() < size) {
      // An end mark met too early also fails here, as it is no valid piece number. A size of 100
      // takes two pieces, 128 bytes, cut to 100 below.
      if (piece >= pieces || visited[piece] || size_t(piece) * 4 + 4 > miniFat_.size())
        FailContainer("小扇区链无效（" + std::to_string(start) + "）");
      visited[piece] = true;
      bytes.append(miniStream_, size_t(piece) * 64, 64);
      piece = ReadLe32(miniFat_, size_t(piece) * 4);
    }
    bytes.resize(size);
    return bytes;
  }

  // The root must be the first directory entry; its start and size describe the mini stream, which
  // is read through the FAT whatever its size.
  void LoadMiniStream() const {
    if (directory_.size() < kDirectoryEntrySize || uint8_t(directory_[66]) != kRootEntry) FailContainer("缺少根目录项");
    const std::string_view root(directory_.data(), kDirectoryEntrySize);
    miniStream_ = Chain(ReadLe32(root, 116), ReadLe32(root, 120));
  }

  static bool NamedAs(std::string_view entry, std::string_view name) {
    const uint16_t length = ReadLe16(entry, 64);  // bytes, with the closing zero
    // "Workbook" needs a length of 18. An unused entry with length 0 can match no name, not even
    // an empty one.
    if (length != 2 * (name.size() + 1)) return false;
    for (size_t i = 0; i < name.size(); ++i) {
      const uint16_t unit = ReadLe16(entry, 2 * i);
      // Refusing units above 0x7F first keeps the argument of tolower in its valid range.
      if (unit > 0x7F || std::tolower(unit) != std::tolower(uint8_t(name[i]))) return false;
    }
    return true;
  }

  std::string_view file_;
  size_t sectorSize_ = 512;
  size_t sectorCount_ = 0;
  uint32_t miniCutoff_ = 4096;
  std::vector<uint32_t> fat_;
  std::string directory_;
  std::string miniFat_;
  mutable std::string miniStream_;
};

}  // namespace

// Each call parses the container anew; the result is a copy that does not depend on file.
std::string CompoundFileStream(std::string_view file, std::string_view streamName) {
  return CompoundFile(file).Stream(streamName);
}

}  // namespace office
