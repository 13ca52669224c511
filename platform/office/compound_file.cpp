/*
 * Builds the whole file in one string: header, FAT, one directory sector, then the stream. Sector
 * numbers count from the end of the header, so the FAT takes 0 to fatSectors - 1, the directory
 * the next one and the stream the rest. The sizes are settled first because the header and both
 * tables depend on them.
 */
#include "office/compound_file.h"

#include <cstdint>

#include "rtl/exception.h"

namespace office {

namespace {

constexpr uint32_t kSectorSize = 512;
constexpr uint32_t kEntriesPerFatSector = kSectorSize / 4;
constexpr uint32_t kHeaderFatSlots = 109;
constexpr uint32_t kMiniStreamCutoff = 4096;
constexpr uint32_t kFreeSector = 0xFFFFFFFF, kEndOfChain = 0xFFFFFFFE, kFatSector = 0xFFFFFFFD;
constexpr uint32_t kNoEntry = 0xFFFFFFFF;

void Put16(std::string& out, size_t at, uint16_t value) {
  out[at] = char(value & 0xFF);
  out[at + 1] = char(value >> 8);
}

void Put32(std::string& out, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = char((value >> (8 * i)) & 0xFF);
}

// Names are widened byte by byte, so they must be ASCII, and at most 31 characters to end before
// the length at byte 64. That length counts bytes with the closing zero: "Root Entry" gives 22.
std::string DirectoryEntry(const std::string& name, uint8_t type, uint32_t child, uint32_t start, uint32_t size) {
  std::string entry(128, '\0');
  for (size_t i = 0; i < name.size(); ++i) Put16(entry, 2 * i, uint8_t(name[i]));
  Put16(entry, 64, uint16_t(name.empty() ? 0 : 2 * (name.size() + 1)));
  entry[66] = char(type);
  entry[67] = 1;  // black
  Put32(entry, 68, kNoEntry);
  Put32(entry, 72, kNoEntry);
  Put32(entry, 76, child);
  Put32(entry, 116, start);
  Put32(entry, 120, size);
  return entry;
}

}  // namespace

std::string CompoundFileWithStream(const std::string& streamName, std::string stream) {
  if (stream.size() < kMiniStreamCutoff) stream.resize(kMiniStreamCutoff, '\0');
  const uint32_t streamSectors = uint32_t((stream.size() + kSectorSize - 1) / kSectorSize);
  // The FAT also lists its own sectors and the directory: 126 stream sectors still fit one FAT
  // sector of 128 entries, 127 need two.
  uint32_t fatSectors = 1;
  while (fatSectors * kEntriesPerFatSector < fatSectors + 1 + streamSectors) ++fatSectors;
  if (fatSectors > kHeaderFatSlots) throw rtl::Exception("工作簿过大，无法保存为xls");

  const uint32_t directorySector = fatSectors, firstStreamSector = fatSectors + 1;
  std::string header(kSectorSize, '\0');
  static constexpr unsigned char kSignature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  for (int i = 0; i < 8; ++i) header[i] = char(kSignature[i]);
  Put16(header, 24, 0x003E);
  Put16(header, 26, 0x0003);
  Put16(header, 28, 0xFFFE);
  Put16(header, 30, 9);
  Put16(header, 32, 6);
  Put32(header, 44, fatSectors);
  Put32(header, 48, directorySector);
  Put32(header, 56, kMiniStreamCutoff);
  Put32(header, 60, kEndOfChain);
  Put32(header, 68, kEndOfChain);
  for (uint32_t i = 0; i < kHeaderFatSlots; ++i) Put32(header, 76 + 4 * i, i < fatSectors ? i : kFreeSector);

  // Filling with 0xFF leaves each entry not set below equal to kFreeSector.
  std::string fat(size_t(fatSectors) * kSectorSize, '\xFF');
  for (uint32_t i = 0; i < fatSectors; ++i) Put32(fat, 4 * i, kFatSector);
  Put32(fat, 4 * directorySector, kEndOfChain);
  for (uint32_t i = 0; i < streamSectors; ++i)
    Put32(fat, 4 * (firstStreamSector + i), i + 1 < streamSectors ? firstStreamSector + i + 1 : kEndOfChain);

  // Four entries of 128 bytes fill the sector; the root's child 1 is the index of the stream's
  // entry.
  std::string directory = DirectoryEntry("Root Entry", 5, 1, kEndOfChain, 0) +
                          DirectoryEntry(streamName, 2, kNoEntry, firstStreamSector, uint32_t(stream.size())) +
                          DirectoryEntry("", 0, kNoEntry, 0, 0) + DirectoryEntry("", 0, kNoEntry, 0, 0);
  // The directory entry keeps the length from before this padding to whole sectors.
  stream.resize(size_t(streamSectors) * kSectorSize, '\0');
  return header + fat + directory + stream;
}

}  // namespace office
