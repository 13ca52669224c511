#pragma once
// The abstract byte stream of the runtime: read, write and seek with a current position, as the
// original's stream classes. Read and Write may move fewer bytes than asked; ReadBuffer and WriteBuffer
// move all of them or raise.

#include <cstddef>
#include <cstdint>

namespace rtl {

enum class SeekOrigin { Begin, Current, End };

class Stream {
public:
  Stream() = default;
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;
  virtual ~Stream() = default;

  // Bytes read from the position (fewer at the end of the stream); the position moves past them.
  virtual size_t Read(void* buffer, size_t count) = 0;
  // Bytes written at the position; the position moves past them.
  virtual size_t Write(const void* buffer, size_t count) = 0;
  // Moves the position and returns it. A position before the beginning raises EOutOfRange; one past
  // the end is allowed (a later write fills the gap with zeros).
  virtual int64_t Seek(int64_t offset, SeekOrigin origin) = 0;
  virtual int64_t Size();
  // Truncates or extends (with zeros); a position past the new end moves to the end.
  virtual void SetSize(int64_t size) = 0;
  // Room for a size of at least bytes, so that writes up to it do not move the contents: a hint that
  // streams held in memory take and others ignore.
  virtual void Reserve(size_t /*bytes*/) {}

  int64_t Position() { return Seek(0, SeekOrigin::Current); }
  void SetPosition(int64_t position) { Seek(position, SeekOrigin::Begin); }

  // Raise EFileError "Stream read error" / "Stream write error" when fewer bytes could be moved.
  void ReadBuffer(void* buffer, size_t count);
  void WriteBuffer(const void* buffer, size_t count);

  // Copies count bytes from source's position; count <= 0 copies the whole source from its beginning.
  // Returns the number of bytes copied. A source shorter than count raises "Stream read error".
  int64_t CopyFrom(Stream& source, int64_t count);
};

}  // namespace rtl
