/*
 * Loads a zip into an ordered list of named byte strings and builds a zip from that list, using
 * libzip for both. Read checks the limits before unpacking each entry; Find, Put and Remove then
 * work on memory alone, and Write leaves the list unchanged.
 */
#include "office/zip_package.h"

#include <zip.h>

#include <memory>

#include "office/zip_closers.h"

namespace office {

namespace {

constexpr size_t kFastCompressionFrom = 1 << 20;

bool ReadEntry(zip_t* archive, zip_uint64_t index, const zip_stat_t& stat, std::string& bytes) {
  std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(archive, index, 0));
  if (!file) return false;
  // The buffer takes the size the archive states; a short read or an error (-1) fails the
  // comparison.
  bytes.resize(stat.size);
  return zip_fread(file.get(), bytes.data(), stat.size) == zip_int64_t(stat.size);
}

}  // namespace

bool ZipPackage::Read(const std::string& path, std::string& error) {
  int code = 0;
  std::unique_ptr<zip_t, ZipCloser> archive(zip_open(path.c_str(), ZIP_RDONLY, &code));
  if (!archive) {
    error = code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS ? "不是有效的工作簿文件" : "无法打开文件";
    return false;
  }
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  if (count > kMaxParts) {
    error = "工作簿部件过多";
    return false;
  }
  uint64_t total = 0;
  // From here on a failure leaves the parts read so far in the list, so after false the contents
  // are incomplete.
  parts_.clear();
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    if (zip_stat_index(archive.get(), i, 0, &stat) != 0) {
      error = "不是有效的工作簿文件";
      return false;
    }
    if (stat.encryption_method != ZIP_EM_NONE) {
      error = "工作簿已加密";
      return false;
    }
    // Added before the entry is unpacked, so the cap acts before memory is taken: 200 MiB followed
    // by 100 MiB is refused at the second entry.
    total += stat.size;
    if (total > kMaxUnpackedBytes) {
      error = "工作簿解压后过大";
      return false;
    }
    std::string bytes;
    if (!ReadEntry(archive.get(), i, stat, bytes)) {
      error = "不是有效的工作簿文件";
      return false;
    }
    parts_.emplace_back(stat.name, std::move(bytes));
  }
  return true;
}

bool ZipPackage::Write(std::string& bytes, std::string& error) const {
  zip_error_t zipError;
  zip_error_init(&zipError);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &zipError);
  zip_error_fini(&zipError);
  if (!buffer) {
    error = "无法创建工作簿";
    return false;
  }
  // The archive takes over one reference and releases it when closed; this extra one keeps the
  // buffer alive so that the result can be read.
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &zipError);
  bool ok = archive != nullptr;
  for (size_t i = 0; ok && i < parts_.size(); ++i) {
    const auto& [name, data] = parts_[i];
    // The final 0 means libzip borrows the bytes. They are read only in zip_close, so parts_ must
    // not change before then.
    zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
    const zip_int64_t index = source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
    // zip_file_add takes ownership only on success; after a failure the source is still ours to
    // free.
    if (index < 0 && source) zip_source_free(source);
    // Large sheets are compressed at the fast level: saving stays quick, the file grows a little.
    ok = index >= 0 && (data.size() < kFastCompressionFrom ||
                        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 1) == 0);
  }
  // Compression and writing happen here. Success frees the archive, but a failed close leaves it
  // allocated, which is why it is discarded next.
  ok = ok && zip_close(archive) == 0;
  if (!ok && archive) zip_discard(archive);
  zip_stat_t stat;
  // Opened again, now to read back the finished zip.
  ok = ok && zip_source_open(buffer) == 0;
  if (ok) {
    ok = zip_source_stat(buffer, &stat) == 0;
    if (ok) {
      bytes.resize(stat.size);
      ok = zip_source_read(buffer, bytes.data(), stat.size) == zip_int64_t(stat.size);
    }
    zip_source_close(buffer);
  }
  zip_source_free(buffer);
  if (!ok) error = "无法创建工作簿";
  return ok;
}

// The pointer refers into parts_, so it is good only until the next Put, Remove or Read.
const std::string* ZipPackage::Find(const std::string& name) const {
  for (const auto& [partName, bytes] : parts_)
    if (partName == name) return &bytes;
  return nullptr;
}

// Replacing in place keeps the part's position; a new name goes to the end.
void ZipPackage::Put(const std::string& name, std::string bytes) {
  for (auto& [partName, data] : parts_)
    if (partName == name) {
      data = std::move(bytes);
      return;
    }
  parts_.emplace_back(name, std::move(bytes));
}

void ZipPackage::Remove(const std::string& name) {
  std::erase_if(parts_, [&](const auto& part) { return part.first == name; });
}

}  // namespace office
