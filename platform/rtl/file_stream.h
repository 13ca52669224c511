#pragma once
// A stream over an open file.

#include <string>

#include "rtl/stream.h"

namespace rtl {

enum class FileMode {
  Create,         // create or truncate, read and write
  OpenRead,       // existing file, read only
  OpenWrite,      // existing file, write only
  OpenReadWrite,  // existing file, read and write
  CreateNew,      // a new file only its owner may read (0600), read and write; fails when the name exists
};

class FileStream : public Stream {
public:
  // Raises EFileError: Cannot create file "x". <reason>, or Cannot open file "x". <reason>.
  FileStream(std::string path, FileMode mode);
  ~FileStream() override;

  size_t Read(void* buffer, size_t count) override;
  size_t Write(const void* buffer, size_t count) override;
  int64_t Seek(int64_t offset, SeekOrigin origin) override;
  int64_t Size() override;
  void SetSize(int64_t size) override;

  const std::string& FileName() const { return path_; }

private:
  [[noreturn]] void Fail(const char* action) const;
  template <typename Call>
  size_t Transfer(size_t count, const char* action, Call call);

  std::string path_;
  int fd_ = -1;
};

}  // namespace rtl
