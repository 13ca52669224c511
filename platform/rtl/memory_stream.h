#pragma once
// A stream over a growable block of memory.

#include <string>
#include <string_view>

#include "rtl/stream.h"

namespace rtl {

class MemoryStream : public Stream {
public:
  MemoryStream() = default;
  // A stream holding a copy of the bytes, positioned at the beginning.
  explicit MemoryStream(std::string_view bytes) : data_(bytes) {}

  size_t Read(void* buffer, size_t count) override;
  size_t Write(const void* buffer, size_t count) override;
  int64_t Seek(int64_t offset, SeekOrigin origin) override;
  int64_t Size() override { return static_cast<int64_t>(data_.size()); }
  void SetSize(int64_t size) override;

  // The bytes of the stream; valid until the next call that changes the size.
  void* Memory() { return data_.data(); }
  const void* Memory() const { return data_.data(); }
  std::string_view Bytes() const { return data_; }

  void Reserve(size_t bytes) override { data_.reserve(bytes); }
  // Replaces the contents by bytes, taken over without a copy; position 0.
  void TakeOver(std::string&& bytes) {
    data_ = std::move(bytes);
    position_ = 0;
  }
  // Empties the stream and moves the position to 0.
  void Clear();
  // Replaces the contents by the whole of source (from its beginning) or of the file; position 0.
  void LoadFromStream(Stream& source);
  void LoadFromFile(const std::string& path);
  // Writes the whole contents, whatever the position.
  void SaveToStream(Stream& target) const;
  // Replaces the file atomically.
  void SaveToFile(const std::string& path) const;

private:
  std::string data_;
  size_t position_ = 0;
};

}  // namespace rtl
