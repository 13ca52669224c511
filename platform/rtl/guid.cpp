/*
 * Creates, prints and hashes GUIDs, and raises the error for the header's compile-time parser.
 */
#include "rtl/guid.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "rtl/exception.h"

namespace rtl {

namespace guid_detail {

void ThrowInvalidGuid(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' is not a valid GUID value");
}

}  // namespace guid_detail

namespace {

void FillRandom(void* buffer, size_t size) {
  auto* bytes = static_cast<unsigned char*>(buffer);
  while (size > 0) {
    // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop goes
    // on until the buffer is full.
    ssize_t got = getrandom(bytes, size, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw Exception(std::string("no random source for a new GUID: ") + std::strerror(errno));
    }
    bytes += got;
    size -= static_cast<size_t>(got);
  }
}

}  // namespace

Guid Guid::Create() {
  Guid guid;
  FillRandom(&guid, sizeof guid);
  // The top four bits become 4 and the other twelve stay random: 0xABCD turns into 0x4BCD.
  guid.data3 = static_cast<uint16_t>((guid.data3 & 0x0FFF) | 0x4000);    // version 4: random
  guid.data4[0] = static_cast<uint8_t>((guid.data4[0] & 0x3F) | 0x80);   // variant 1 (RFC 4122)
  return guid;
}

std::string Guid::ToString() const {
  // 38 characters and the terminating null.
  char text[39];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", data1, data2, data3,
                data4[0], data4[1], data4[2], data4[3], data4[4], data4[5], data4[6], data4[7]);
  return text;
}

}  // namespace rtl

size_t std::hash<rtl::Guid>::operator()(const rtl::Guid& guid) const noexcept {
  static_assert(sizeof(rtl::Guid) == 16, "a GUID is 16 bytes without padding");
  uint64_t halves[2];
  std::memcpy(halves, &guid, sizeof halves);
  // Multiplying one half first makes their order count and keeps equal halves from cancelling to
  // zero in the xor.
  return std::hash<uint64_t>{}(halves[0] ^ (halves[1] * 0x9E3779B97F4A7C15ull));
}
