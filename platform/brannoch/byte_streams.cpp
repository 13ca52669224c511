/*
 * Holds the parts of the two in-memory streams that need more than one line: the reader moves a
 * position over borrowed bytes, the sink appends to its own string.
 */
#include "byte_streams.h"

#include <algorithm>
#include <cstring>

#include "rtl/exception.h"

namespace brannoch {

size_t BytesReader::Read(void* buffer, size_t count) {
  // Seek may leave the position past the end; the comparison keeps the unsigned subtraction from
  // wrapping, and the read gives 0.
  const size_t n = position_ < bytes_.size() ? std::min(count, bytes_.size() - position_) : 0;
  if (n > 0) std::memcpy(buffer, bytes_.data() + position_, n);
  position_ += n;
  return n;
}

int64_t BytesReader::Seek(int64_t offset, rtl::SeekOrigin origin) {
  int64_t base = 0;
  if (origin == rtl::SeekOrigin::Current) base = static_cast<int64_t>(position_);
  if (origin == rtl::SeekOrigin::End) base = static_cast<int64_t>(bytes_.size());
  // With 10 bytes, End and -4 give position 6.
  if (base + offset < 0) throw rtl::EOutOfRange("Seek before the beginning of the stream");
  position_ = static_cast<size_t>(base + offset);
  return base + offset;
}

void BytesReader::SetSize(int64_t) { throw rtl::Exception("The request's bytes cannot be resized"); }

size_t StringSink::Write(const void* buffer, size_t count) {
  bytes_.append(static_cast<const char*>(buffer), count);
  return count;
}

// A negative size empties the string; growth fills with zero bytes.
void StringSink::SetSize(int64_t size) { bytes_.resize(static_cast<size_t>(std::max<int64_t>(size, 0))); }

}  // namespace brannoch
