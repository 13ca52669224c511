#include "rtl/collation.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "rtl/ascii_name.h"
#include "rtl/exception.h"
#include "rtl/strings.h"
#include "rtl/wide_case.h"

namespace rtl {

namespace {

// One zh collator per thread (a collator must not be shared between threads unlocked), opened on first
// use, with the buffers its conversions reuse.
class ThreadCollator {
public:
  ThreadCollator() {
    UErrorCode status = U_ZERO_ERROR;
    collator_.reset(ucol_open("zh", &status));
    // The zh rules put Han before the other scripts; Windows keeps them after Latin, as the root order.
    const int32_t noReordering = UCOL_REORDER_CODE_NONE;
    ucol_setReorderCodes(collator_.get(), &noReordering, 1, &status);
    if (U_FAILURE(status)) throw Exception(std::string("Chinese collation unavailable: ") + u_errorName(status));
  }

  static ThreadCollator& Get() {
    thread_local ThreadCollator collator;
    return collator;
  }

  int Compare(std::string_view a, std::string_view b) {
    UErrorCode status = U_ZERO_ERROR;
    UCollationResult result = ucol_strcollUTF8(collator_.get(), a.data(), static_cast<int32_t>(a.size()),
                                               b.data(), static_cast<int32_t>(b.size()), &status);
    return U_FAILURE(status) ? 0 : static_cast<int>(result);
  }

  // The collator's sort key of s, its terminating zero byte included.
  std::string SortKey(std::string_view s) {
    ToUtf16(s);
    std::string key(std::max<size_t>(16, units_.size() * 4), '\0');
    int32_t length = ucol_getSortKey(collator_.get(), units_.data(), static_cast<int32_t>(units_.size()),
                                     reinterpret_cast<uint8_t*>(key.data()), static_cast<int32_t>(key.size()));
    if (static_cast<size_t>(length) > key.size()) {
      key.resize(static_cast<size_t>(length));
      length = ucol_getSortKey(collator_.get(), units_.data(), static_cast<int32_t>(units_.size()),
                               reinterpret_cast<uint8_t*>(key.data()), length);
    }
    key.resize(static_cast<size_t>(length));
    return key;
  }

  // Reusable buffers for the ASCII-lowered forms of two texts.
  std::string& Lowered(int which, std::string_view s) {
    std::string& out = lowered_[which];
    out.assign(s);
    std::transform(out.begin(), out.end(), out.begin(), AsciiLower);
    return out;
  }

private:
  // Malformed UTF-8 becomes U+FFFD, as ucol_strcollUTF8 reads it.
  void ToUtf16(std::string_view s) {
    units_.resize(s.size() + 1);
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(units_.data(), static_cast<int32_t>(units_.size()), &length, s.data(),
                         static_cast<int32_t>(s.size()), 0xFFFD, nullptr, &status);
    units_.resize(U_SUCCESS(status) ? static_cast<size_t>(length) : 0);
  }

  struct Closer {
    void operator()(UCollator* collator) const { ucol_close(collator); }
  };
  std::unique_ptr<UCollator, Closer> collator_;
  std::vector<UChar> units_;
  std::string lowered_[2];
};

int Sign(int value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

}  // namespace

int AnsiCompareStr(std::string_view a, std::string_view b) {
  if (a == b) return 0;
  int result = ThreadCollator::Get().Compare(a, b);
  return result != 0 ? result : Sign(CompareStr(a, b));
}

int AnsiCompareText(std::string_view a, std::string_view b) {
  if (SameAsciiName(a, b)) return 0;
  ThreadCollator& collator = ThreadCollator::Get();
  const std::string& x = collator.Lowered(0, a);
  const std::string& y = collator.Lowered(1, b);
  int result = collator.Compare(x, y);
  return result != 0 ? result : Sign(CompareStr(x, y));
}

int WideCompareText(std::string_view a, std::string_view b) {
  if (a == b) return 0;
  const std::string x = WideUpperCaseUtf8(a);
  const std::string y = WideUpperCaseUtf8(b);
  int result = ThreadCollator::Get().Compare(x, y);
  return result != 0 ? result : Sign(CompareStr(x, y));
}

// The collator's key ends in a zero byte and holds no other, so the text appended after it decides only
// between texts whose keys are equal.
std::string CollationKey(std::string_view s, LetterCase letterCase) {
  ThreadCollator& collator = ThreadCollator::Get();
  std::string text = letterCase == LetterCase::Ignored ? AsciiNameKey(s) : std::string(s);
  std::string key = collator.SortKey(text);
  key += text;
  return key;
}

}  // namespace rtl
