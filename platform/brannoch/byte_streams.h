#pragma once
// Streams that spare the child a copy of a large body: one reading a request's bytes where they lie, one
// collecting an answer into a string that then moves into the reply record.

#include <string>
#include <string_view>

#include "rtl/stream.h"

namespace brannoch {

// Reads the bytes it is given; they must outlive it. Writing is refused.
class BytesReader : public rtl::Stream {
public:
  explicit BytesReader(std::string_view bytes) : bytes_(bytes) {}
  size_t Read(void* buffer, size_t count) override;
  size_t Write(const void*, size_t) override { return 0; }
  int64_t Seek(int64_t offset, rtl::SeekOrigin origin) override;
  int64_t Size() override { return static_cast<int64_t>(bytes_.size()); }
  void SetSize(int64_t size) override;

private:
  std::string_view bytes_;
  size_t position_ = 0;
};

// Appends whatever is written, wherever the position; Take hands the bytes over.
class StringSink : public rtl::Stream {
public:
  size_t Read(void*, size_t) override { return 0; }
  size_t Write(const void* buffer, size_t count) override;
  int64_t Seek(int64_t, rtl::SeekOrigin) override { return Size(); }
  int64_t Size() override { return static_cast<int64_t>(bytes_.size()); }
  void SetSize(int64_t size) override;
  void Reserve(size_t bytes) override { bytes_.reserve(bytes); }
  std::string Take() { return std::move(bytes_); }

private:
  std::string bytes_;
};

}  // namespace brannoch
