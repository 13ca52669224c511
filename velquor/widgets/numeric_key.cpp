/*
 * Judges a typed key against the text it would land in and sets a refused key to 0. Backspace
 * passes the tests as long as maxLength is above 0.
 */
#include "velquor/widgets/numeric_key.h"

#include <string>

#include "rtl/encoding.h"
#include "vcl/controls/edit.h"

namespace velquor {

namespace {

constexpr char32_t kBackspace = 8;

bool Allowed(char32_t key) { return (key >= U'0' && key <= U'9') || key == U'.' || key == U'-' || key == kBackspace; }

// The digits after the "." once key stands at the caret.
int DecimalsWith(std::u16string text, int caret, char32_t key) {
  // Needs a "." in the text, which the caller checks first. "3" at the end of "1.25" gives "1.253"
  // and 3 decimals; at the start it gives "31.25" and still 2.
  text.insert(text.begin() + caret, static_cast<char16_t>(key));
  return static_cast<int>(text.size() - text.find(u'.') - 1);
}

}  // namespace

void FilterNumericKey(vcl::TCustomEdit& edit, char32_t& key, int maxLength, bool allowNegative, int maxDecimals) {
  if (maxLength <= 0) {
    key = 0;
    return;
  }
  std::u16string text = rtl::Utf8ToUtf16(edit.Text());
  const int caret = std::min(edit.SelStart(), static_cast<int>(text.size()));
  // The key replaces the selection, so that is cut out first: with ".25" selected in "1.25", the
  // tests see "1" and a new "." can pass.
  text.erase(caret, std::min<size_t>(edit.SelLength(), text.size() - caret));
  const bool hasPoint = text.find(u'.') != std::u16string::npos;
  const bool refused =
      (static_cast<int>(text.size()) > maxLength && key != kBackspace) || !Allowed(key) ||
      (key == U'-' && (!allowNegative || text.find(u'-') != std::u16string::npos || caret != 0)) ||
      (key == U'.' && (hasPoint || maxDecimals == 0)) ||
      (hasPoint && key != kBackspace && DecimalsWith(text, caret, key) > maxDecimals);
  if (refused) key = 0;
}

}  // namespace velquor
