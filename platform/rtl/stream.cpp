/*
 * Builds sizing, all-or-nothing transfers and copying on the virtual Read, Write and Seek of a
 * concrete stream.
 */
#include "rtl/stream.h"

#include <algorithm>
#include <vector>

#include "rtl/exception.h"

namespace rtl {

int64_t Stream::Size() {
  int64_t position = Position();
  // Seeking to the end yields the size but moves the position, hence the seek back.
  int64_t size = Seek(0, SeekOrigin::End);
  Seek(position, SeekOrigin::Begin);
  return size;
}

void Stream::ReadBuffer(void* buffer, size_t count) {
  // A zero count skips the virtual call; otherwise one short Read is an error, with no retry.
  if (count != 0 && Read(buffer, count) != count) {
    throw EFileError("Stream read error");
  }
}

void Stream::WriteBuffer(const void* buffer, size_t count) {
  if (count != 0 && Write(buffer, count) != count) {
    throw EFileError("Stream write error");
  }
}

int64_t Stream::CopyFrom(Stream& source, int64_t count) {
  if (count <= 0) {
    source.SetPosition(0);
    count = source.Size();
  }
  constexpr int64_t kChunk = 64 * 1024;
  std::vector<char> buffer(static_cast<size_t>(std::min(count, kChunk)));
  for (int64_t left = count; left > 0;) {
    // A copy of 150,000 bytes runs as 65,536, 65,536 and 18,928. If a later chunk fails, the
    // earlier ones stay written.
    auto chunk = static_cast<size_t>(std::min(left, kChunk));
    source.ReadBuffer(buffer.data(), chunk);
    WriteBuffer(buffer.data(), chunk);
    left -= static_cast<int64_t>(chunk);
  }
  return count;
}

}  // namespace rtl
