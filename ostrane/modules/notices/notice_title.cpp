#include "ostrane/modules/notices/notice_title.h"

#include "rtl/encoding.h"

namespace ostrane {

namespace {

bool IsGbkLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

// The length of the longest prefix of at most limit bytes that ends on a character boundary.
size_t WholeCharacterPrefix(const std::string& gbk, size_t limit) {
  size_t end = 0;
  while (end < gbk.size()) {
    const size_t width = IsGbkLeadByte(static_cast<unsigned char>(gbk[end])) ? 2 : 1;
    if (end + width > limit) break;
    end += width;
  }
  return end;
}

}  // namespace

std::string NoticeRowTitle(const std::string& title) {
  // The 8-bit form the title is cut in: what GBK cannot hold, or a malformed byte, becomes "?".
  const std::string gbk = rtl::Utf8ToGbkLossy(title);
  const std::string shown = rtl::IsValidUtf8(title) ? title : rtl::GbkToUtf8(gbk);
  // Characters are counted in UTF-16 units, as a wide string counts them.
  if (rtl::Utf8ToUtf16(shown).size() <= kNoticeTitleChars) return shown;
  return rtl::GbkToUtf8(gbk.substr(0, WholeCharacterPrefix(gbk, kNoticeTitleChars))) + "...";
}

}  // namespace ostrane
