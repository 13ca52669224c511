/*
 * Extracts zip, RAR or 7z archives through libarchive in two passes. Open keeps just the path, and
 * each pass makes a reader of its own, since a reader runs forward once. ExtractAll has
 * CheckEntries walk the headers for refusals, limits and the declared total; then WriteEntries
 * walks them again and writes through ConfinedFolder. A refusal in the first pass therefore leaves
 * the folder untouched, while one in the second leaves what was written so far. Fail stores the
 * text that ErrorText hands out.
 */
#include "sevenzip/libarchive_in_archive.h"

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "sevenzip/confined_folder.h"
#include "sevenzip/entry_path.h"

namespace sevenzip {

namespace {

constexpr size_t kBlockSize = 1 << 16;

struct ReaderFree {
  void operator()(archive* reader) const { archive_read_free(reader); }
};
using Reader = std::unique_ptr<archive, ReaderFree>;

std::string EntryName(archive_entry* entry) {
  const char* name = archive_entry_pathname_utf8(entry);
  // The UTF-8 name is null when libarchive cannot convert it, so the raw one serves instead. An
  // entry with no name gives "", which ConfinedEntryPath refuses.
  if (name == nullptr) name = archive_entry_pathname(entry);
  return name == nullptr ? std::string() : std::string(name);
}

// Why an entry may not be written, or "" when it may.
std::string EntryRefusal(archive_entry* entry, std::vector<std::string>& components) {
  const std::string name = EntryName(entry);
  if (!ConfinedEntryPath(name, components)) return "entry path outside the folder: \"" + name + "\"";
  // libarchive can report a hard link as a regular file, which the type check below would let
  // through.
  if (archive_entry_hardlink(entry) != nullptr) return "hard link refused: \"" + name + "\"";
  const auto type = archive_entry_filetype(entry);
  if (type != AE_IFREG && type != AE_IFDIR) return "entry that is no file or folder refused: \"" + name + "\"";
  return "";
}

std::string ReaderError(archive* reader) {
  const char* text = archive_error_string(reader);
  return text == nullptr ? "archive unreadable" : text;
}

// Closes fd however a loop turn ends, by continue or by a failure return; copying is off because a
// copy would close it twice.
struct Descriptor {
  explicit Descriptor(int fd) : fd(fd) {}
  ~Descriptor() { close(fd); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int fd;
};

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written < 0) {
      // A signal that came before any byte was written is no failure, so the same bytes are tried
      // again.
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

rtl::HResult LibarchiveInArchive::Fail(const std::string& text) {
  error_ = text;
  return rtl::E_FAIL;
}

rtl::HResult LibarchiveInArchive::SetLimits(uint64_t maxEntries, uint64_t maxBytes) {
  maxEntries_ = maxEntries;
  maxBytes_ = maxBytes;
  return rtl::S_OK;
}

archive* LibarchiveInArchive::NewReader() {
  archive* reader = archive_read_new();
  if (format_ == kZipFormat) {
    archive_read_support_format_zip(reader);
  } else if (format_ == kRarFormat) {
    archive_read_support_format_rar(reader);
    // libarchive has a separate reader for RAR 5; with both enabled, the file's content decides
    // between them.
    archive_read_support_format_rar5(reader);
  } else {
    archive_read_support_format_7zip(reader);
  }
  if (archive_read_open_filename(reader, path_.c_str(), kBlockSize) != ARCHIVE_OK) {
    // The text belongs to the reader, so it is copied into error_ before the reader is freed.
    Fail(ReaderError(reader));
    archive_read_free(reader);
    return nullptr;
  }
  return reader;
}

rtl::HResult LibarchiveInArchive::Open(const char* path) {
  error_.clear();
  path_ = path == nullptr ? "" : path;
  struct stat info{};
  if (stat(path_.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return Fail("archive not found");
  // This reader just proves that the file opens as format_, and is freed on return; NewReader has
  // set error_ if it did not.
  Reader reader(NewReader());
  return reader ? rtl::S_OK : rtl::E_FAIL;
}

rtl::HResult LibarchiveInArchive::Close() {
  path_.clear();
  return rtl::S_OK;
}

rtl::HResult LibarchiveInArchive::CheckEntries(uint64_t& total) {
  Reader reader(NewReader());
  if (!reader) return rtl::E_FAIL;
  total = 0;
  uint64_t entries = 0;
  archive_entry* entry = nullptr;
  std::vector<std::string> components;
  int status;
  while ((status = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK) {
    // Exactly maxEntries_ entries pass; the next header fails.
    if (++entries > maxEntries_) return Fail("archive holds more than " + std::to_string(maxEntries_) + " entries");
    const std::string refusal = EntryRefusal(entry, components);
    if (!refusal.empty()) return Fail(refusal);
    // An entry may come without a size. It adds nothing here, and only the count in WriteEntries
    // holds it to the cap.
    if (archive_entry_size_is_set(entry)) total += static_cast<uint64_t>(archive_entry_size(entry));
    if (total > maxBytes_) return Fail("archive expands beyond " + std::to_string(maxBytes_) + " bytes");
  }
  // Only ARCHIVE_EOF is a good end: even ARCHIVE_WARN leaves the loop and fails the archive.
  if (status != ARCHIVE_EOF) return Fail(ReaderError(reader.get()));
  return rtl::S_OK;
}

rtl::HResult LibarchiveInArchive::WriteEntries(const char* folder, IExtractProgress* progress) {
  ConfinedFolder target;
  if (!target.Open(folder)) return Fail(std::string("target folder unusable: ") + std::strerror(errno));
  Reader reader(NewReader());
  if (!reader) return rtl::E_FAIL;
  uint64_t written = 0;
  archive_entry* entry = nullptr;
  std::vector<std::string> components;
  std::vector<char> block(kBlockSize);
  int status;
  while ((status = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK) {
    // The headers are read again: a second read must not slip past the first one's checks.
    const std::string refusal = EntryRefusal(entry, components);
    if (!refusal.empty()) return Fail(refusal);
    const bool isFile = archive_entry_filetype(entry) == AE_IFREG;
    const int fd = target.Reach(components, isFile);
    if (fd < 0) return Fail("cannot write \"" + EntryName(entry) + "\": " + std::strerror(errno));
    const Descriptor held(fd);
    if (!isFile) continue;
    for (;;) {
      const la_ssize_t got = archive_read_data(reader.get(), block.data(), block.size());
      if (got < 0) return Fail(ReaderError(reader.get()));
      if (got == 0) break;
      written += static_cast<uint64_t>(got);
      // Checked before the write, so the files together never exceed the cap: with 100000 allowed
      // and 65536 written, a second full block makes 131072 and is refused.
      if (written > maxBytes_) return Fail("archive expands beyond " + std::to_string(maxBytes_) + " bytes");
      if (!WriteAll(fd, block.data(), static_cast<size_t>(got))) {
        return Fail("cannot write \"" + EntryName(entry) + "\": " + std::strerror(errno));
      }
      if (progress != nullptr) progress->SetCompleted(written);
    }
  }
  if (status != ARCHIVE_EOF) return Fail(ReaderError(reader.get()));
  return rtl::S_OK;
}

rtl::HResult LibarchiveInArchive::ExtractAll(const char* folder, IExtractProgress* progress) {
  error_.clear();
  if (path_.empty()) return Fail("no archive open");
  uint64_t total = 0;
  if (rtl::Failed(CheckEntries(total))) return rtl::E_FAIL;
  // total sums the declared sizes while SetCompleted gets bytes really written, so the two differ
  // when an entry declares no size.
  if (progress != nullptr) progress->SetTotal(total);
  return WriteEntries(folder, progress);
}

}  // namespace sevenzip
