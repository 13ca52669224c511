/*
 * Builds a cell text with one line per payer kind and derives the row height by counting its line
 * breaks, so both functions must agree on the separator.
 */
#include "ostrane/company/area/payer_type_text.h"

#include <algorithm>

namespace ostrane {

namespace {

constexpr int kLineHeight = 24;
constexpr int kRowMargin = 4;

struct PayerKind {
  char code;
  const char* name;
};
constexpr PayerKind kKinds[] = {{'3', "用人单位"}, {'4', "承建单位"}, {'C', "平台企业"}};

}  // namespace

std::string PayerTypeText(const std::string& jfrlx) {
  std::string text;
  for (const PayerKind& kind : kKinds) {
    if (jfrlx.find(kind.code) == std::string::npos) continue;
    if (!text.empty()) text += '\n';
    text += kind.name;
  }
  return text;
}

int PayerTypeRowHeight(const std::string& text, int defaultHeight) {
  // An empty text counts as one line; two breaks mean three lines, 3 * 24 + 4 = 76.
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  return lines > 1 ? lines * kLineHeight + kRowMargin : defaultHeight;
}

}  // namespace ostrane
