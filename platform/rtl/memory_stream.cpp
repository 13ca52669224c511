/*
 * Keeps the stream's bytes in a string together with one position that reads, writes and seeks
 * share. The position may lie past the end after a seek: reading there gives 0 bytes, and writing
 * there first fills the gap with zeros.
 */
#include "rtl/memory_stream.h"

#include <algorithm>
#include <cstring>

#include "rtl/atomic_file.h"
#include "rtl/exception.h"
#include "rtl/file_stream.h"

namespace rtl {

size_t MemoryStream::Read(void* buffer, size_t count) {
  // Also keeps the subtraction below from wrapping when the position is past the end.
  if (position_ >= data_.size()) {
    return 0;
  }
  size_t n = std::min(count, data_.size() - position_);
  std::memcpy(buffer, data_.data() + position_, n);
  position_ += n;
  return n;
}

size_t MemoryStream::Write(const void* buffer, size_t count) {
  if (count == 0) {
    return 0;
  }
  if (position_ == data_.size()) {
    data_.append(static_cast<const char*>(buffer), count);  // at the end: one copy, no zero fill first
  } else {
    // With 3 bytes held and the position at 5, writing 2 bytes grows the data to 7, and bytes 3
    // and 4 are zero.
    if (position_ + count > data_.size()) {
      data_.resize(position_ + count, '\0');
    }
    std::memcpy(data_.data() + position_, buffer, count);
  }
  position_ += count;
  return count;
}

int64_t MemoryStream::Seek(int64_t offset, SeekOrigin origin) {
  int64_t base = 0;
  if (origin == SeekOrigin::Current) {
    base = static_cast<int64_t>(position_);
  } else if (origin == SeekOrigin::End) {
    base = static_cast<int64_t>(data_.size());
  }
  int64_t target = base + offset;
  if (target < 0) {
    throw EOutOfRange("Seek before the beginning of the stream (" + std::to_string(target) + ")");
  }
  position_ = static_cast<size_t>(target);
  return target;
}

void MemoryStream::SetSize(int64_t size) {
  if (size < 0) {
    throw EOutOfRange("Negative stream size (" + std::to_string(size) + ")");
  }
  data_.resize(static_cast<size_t>(size), '\0');
  // Shrinking pulls the position back to the new end; growing leaves it alone.
  position_ = std::min(position_, data_.size());
}

void MemoryStream::Clear() {
  data_.clear();
  position_ = 0;
}

void MemoryStream::LoadFromStream(Stream& source) {
  source.SetPosition(0);
  // Read into a separate string, so that if the source raises, the old contents and position stay.
  std::string bytes(static_cast<size_t>(source.Size()), '\0');
  source.ReadBuffer(bytes.data(), bytes.size());
  data_ = std::move(bytes);
  position_ = 0;
}

void MemoryStream::LoadFromFile(const std::string& path) {
  FileStream file(path, FileMode::OpenRead);
  LoadFromStream(file);
}

void MemoryStream::SaveToStream(Stream& target) const {
  target.WriteBuffer(data_.data(), data_.size());
}

void MemoryStream::SaveToFile(const std::string& path) const {
  WriteFileAtomically(path, data_);
}

}  // namespace rtl
