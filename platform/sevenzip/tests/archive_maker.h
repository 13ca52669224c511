/*
 * Builds a test archive in one call: MakeArchive opens a writer for the format, then writes a
 * header for each ArchiveItem and, for files, the data after it. A failed open or header throws
 * with libarchive's text.
 */
#pragma once
// Archives written with libarchive's writers for tests, hostile ones included: entry names and kinds are
// written as given.

#include <archive.h>
#include <archive_entry.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace sevenzip::testing {

struct ArchiveItem {
  enum Kind { kFile, kFolder, kSymlink, kFifo };
  std::string path;
  Kind kind = kFile;
  std::string content;     // a file's bytes, or a link's target
  uint64_t zeroBytes = 0;  // a file of this many zero bytes instead
};

// format: "zip" or "7zip".
inline void MakeArchive(const std::string& file, const std::string& format, const std::vector<ArchiveItem>& items) {
  archive* writer = archive_write_new();
  archive_write_set_format_by_name(writer, format.c_str());
  if (format == "zip") archive_write_set_options(writer, "zip:compression-level=1");
  if (archive_write_open_filename(writer, file.c_str()) != ARCHIVE_OK) {
    throw std::runtime_error(archive_error_string(writer));
  }
  archive_entry* entry = archive_entry_new();
  const std::string zeros(1 << 20, '\0');
  for (const ArchiveItem& item : items) {
    // One entry object serves all items; without the clear, an earlier item's size or link target
    // would carry over.
    archive_entry_clear(entry);
    archive_entry_set_pathname(entry, item.path.c_str());
    // Wider than the modes extraction sets, so a test that finds 0600 or 0700 shows the archive's
    // mode was not taken over.
    archive_entry_set_perm(entry, 0777);
    // zeroBytes wins over content when both are given. The size goes into the header, so it must
    // match the data written below.
    const uint64_t size = item.zeroBytes > 0 ? item.zeroBytes : item.content.size();
    switch (item.kind) {
      case ArchiveItem::kFile:
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_size(entry, static_cast<la_int64_t>(size));
        break;
      case ArchiveItem::kFolder:
        archive_entry_set_filetype(entry, AE_IFDIR);
        break;
      case ArchiveItem::kSymlink:
        archive_entry_set_filetype(entry, AE_IFLNK);
        archive_entry_set_symlink(entry, item.content.c_str());
        break;
      case ArchiveItem::kFifo:
        archive_entry_set_filetype(entry, AE_IFIFO);
        break;
    }
    if (archive_write_header(writer, entry) != ARCHIVE_OK) throw std::runtime_error(archive_error_string(writer));
    if (item.kind != ArchiveItem::kFile) continue;
    if (item.zeroBytes == 0) {
      archive_write_data(writer, item.content.data(), item.content.size());
      continue;
    }
    // Sends the zeros in pieces of at most 1 MiB from one buffer: 100000 bytes go in one piece,
    // 2.5 MiB in two full ones and a half.
    for (uint64_t left = item.zeroBytes; left > 0;) {
      const size_t chunk = left < zeros.size() ? static_cast<size_t>(left) : zeros.size();
      archive_write_data(writer, zeros.data(), chunk);
      left -= chunk;
    }
  }
  archive_entry_free(entry);
  archive_write_close(writer);
  archive_write_free(writer);
}

}  // namespace sevenzip::testing
