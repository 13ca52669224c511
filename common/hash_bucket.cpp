/*
 * Computes the GBK form of hash keys and the order that the bucket template sorts and searches by.
 */
#include "common/hash_bucket.h"

#include "rtl/encoding.h"
#include "rtl/exception.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "rtl/utf8.h"

namespace common {

namespace {

// The GBK bytes of the text, "?" for each character GBK cannot hold.
std::string GbkBytesOf(std::string_view text) {
  // The whole text is tried first; only when that raises is it converted again character by
  // character, to confine the "?" to the characters that fail.
  try {
    return rtl::Utf8ToGbk(text);
  } catch (const rtl::EConvertError&) {
  }
  std::string bytes;
  for (size_t i = 0; i < text.size();) {
    const size_t length = rtl::Utf8CharLength(text, i);
    try {
      bytes += rtl::Utf8ToGbk(text.substr(i, length));
    } catch (const rtl::EConvertError&) {
      bytes += '?';
    }
    i += length;
  }
  return bytes;
}

}  // namespace

HashKey::HashKey(std::string_view text) : text(text), bytes(GbkBytesOf(text)) {}

int CompareHashKeys(const HashKey& a, const HashKey& b) {
  const int byBytes = rtl::CompareStr(a.bytes, b.bytes);
  // Two different characters outside GBK both become "?". Without this second comparison their
  // keys would tie, and a sorted bucket's search, which checks only the first match, could miss
  // one.
  return byBytes != 0 ? byBytes : rtl::CompareStr(a.text, b.text);
}

void CheckBucketIndex(int index, int count) {
  if (index < 0 || index >= count) {
    throw rtl::EOutOfRange("List index out of bounds (" + rtl::IntToStr(index) + ")");
  }
}

}  // namespace common
