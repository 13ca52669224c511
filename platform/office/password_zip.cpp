/*
 * Writes and reads zip archives of one encrypted entry with libzip. Writing lets libzip build the
 * archive in a memory buffer and copies the bytes out after the archive is closed. Reading checks
 * the entry count, name, size and encryption before it tries the password, and unpacks only then.
 * Both report failure as false with a reason in error, and clear error on success.
 */
#include "office/password_zip.h"

#include <memory>

#include <zip.h>

#include "office/zip_closers.h"

namespace office {

namespace {

struct SourceFreer {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};

// The bytes a closed in-memory archive left in its buffer source.
bool SourceBytes(zip_source_t* buffer, std::string& bytes) {
  if (zip_source_open(buffer) != 0) return false;
  zip_stat_t stat;
  bool ok = zip_source_stat(buffer, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE);
  if (ok) {
    bytes.resize(stat.size);
    // A short read counts as failure, so success means the whole archive was copied.
    ok = zip_source_read(buffer, bytes.data(), stat.size) == zip_int64_t(stat.size);
  }
  zip_source_close(buffer);
  return ok;
}

}  // namespace

bool WriteProtectedEntry(const std::string& name, const std::string& bytes, const std::string& password,
                         std::string& archive, std::string& error) {
  // Set in advance, so the early returns below need no message of their own.
  error = "无法创建压缩文件";
  zip_error_t zipError;
  zip_error_init(&zipError);
  std::unique_ptr<zip_source_t, SourceFreer> buffer(zip_source_buffer_create(nullptr, 0, 0, &zipError));
  zip_error_fini(&zipError);
  if (!buffer) return false;
  // The opened archive releases one reference when it closes; this second one keeps the buffer
  // alive for SourceBytes.
  zip_source_keep(buffer.get());
  zip_t* zip = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &zipError);
  if (!zip) return false;
  // The 0 leaves ownership with the caller: libzip reads from bytes during zip_close, so they must
  // stay unchanged until then.
  zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
  const zip_int64_t index = source ? zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
  // The archive owns the source only once the entry is added; before that it must be freed here.
  if (index < 0 && source) zip_source_free(source);
  const bool added = index >= 0 &&
                     zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 0) == 0 &&
                     zip_file_set_encryption(zip, zip_uint64_t(index), ZIP_EM_AES_256, password.c_str()) == 0;
  // Compression and encryption happen in zip_close. When it fails the archive stays open, so it
  // has to be discarded.
  if (!added || zip_close(zip) != 0) {
    zip_discard(zip);
    return false;
  }
  if (!SourceBytes(buffer.get(), archive)) return false;
  error.clear();
  return true;
}

bool ReadProtectedEntry(const std::string& path, const std::string& name, const std::string& password,
                        std::string& bytes, std::string& error, uint64_t maxBytes) {
  int code = 0;
  std::unique_ptr<zip_t, ZipCloser> zip(zip_open(path.c_str(), ZIP_RDONLY, &code));
  if (!zip) {
    error = "不是有效的压缩文件";
    return false;
  }
  if (zip_get_num_entries(zip.get(), 0) != 1) {
    error = "压缩文件须恰好含一个文件";
    return false;
  }
  zip_stat_t stat;
  if (zip_stat_index(zip.get(), 0, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) || name != stat.name) {
    error = "压缩文件中的文件名不符";
    return false;
  }
  // The stated size is checked before it decides how much memory is allocated below.
  if (!(stat.valid & ZIP_STAT_SIZE) || stat.size > maxBytes) {
    error = "压缩文件过大";
    return false;
  }
  // Without this test an unencrypted entry would be read whatever the password.
  if (!(stat.valid & ZIP_STAT_ENCRYPTION_METHOD) || stat.encryption_method == ZIP_EM_NONE) {
    error = "压缩文件未加密";
    return false;
  }
  // Declared after zip, so the entry is closed before its archive.
  std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index_encrypted(zip.get(), 0, 0, password.c_str()));
  if (!file) {
    error = "压缩文件密码错误";
    return false;
  }
  bytes.assign(stat.size, '\0');
  // One byte more than announced shows an entry that unpacks beyond its stated size.
  char extra = 0;
  // Traditional encryption checks the password only weakly, so a wrong one may get past the
  // opening and show up here as damage.
  if (zip_fread(file.get(), bytes.data(), stat.size) != zip_int64_t(stat.size) ||
      zip_fread(file.get(), &extra, 1) != 0) {
    error = "压缩文件已损坏";
    bytes.clear();
    return false;
  }
  error.clear();
  return true;
}

}  // namespace office
