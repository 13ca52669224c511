/*
 * Converts in one forward pass: at each position it tries a comment, then a tag, then a character
 * reference, and takes what is left as a plain character. The text builder decides which spaces
 * and line breaks reach the result. Malformed markup raises no error; it is kept as text or
 * swallows the rest of the input. Escaping is a separate pass that shares no state with this.
 */
#include "vcl/graphics/html_text.h"

#include <cctype>
#include <cstdlib>

#include "rtl/ascii_name.h"
#include "rtl/utf8.h"
#include "vcl/graphics/html_space.h"

namespace vcl {

namespace {

constexpr std::string_view kBlockEnds[] = {"p", "div", "li", "tr", "h1", "h2", "h3", "h4", "h5", "h6", "table"};
constexpr std::string_view kSkippedElements[] = {"script", "style"};

template <size_t N>
bool OneOf(std::string_view name, const std::string_view (&names)[N]) {
  for (std::string_view candidate : names) {
    if (candidate == name) return true;
  }
  return false;
}

// Collects text with HTML's white-space rule: a run of blanks is one space, none at a line's start.
class TextBuilder {
public:
  void Char(char c) {
    FlushSpace();
    text_ += c;
  }
  void Code(char32_t code) {
    FlushSpace();
    rtl::AppendUtf8(text_, code);
  }
  // Only noted here; the space is written when the next character arrives, so blanks before a line
  // break or at the end leave nothing.
  void Blank() { pendingSpace_ = true; }
  void LineBreak() {
    pendingSpace_ = false;
    text_ += '\n';
  }
  // Closing a paragraph and then its division gives one break, because the second call finds the
  // line already ended; br elements add a break each time.
  void EndBlock() {
    if (!text_.empty() && text_.back() != '\n') LineBreak();
    pendingSpace_ = false;
  }
  std::string Finish() {
    size_t end = text_.size();
    while (end > 0 && IsHtmlSpace(text_[end - 1])) --end;
    text_.resize(end);
    return text_;
  }

private:
  void FlushSpace() {
    if (pendingSpace_ && !text_.empty() && text_.back() != '\n') text_ += ' ';
    pendingSpace_ = false;
  }

  std::string text_;
  bool pendingSpace_ = false;
};

// The character of a reference ("amp", "#39", "#x4E2D"); 0 when unknown.
char32_t ReferenceValue(std::string_view name) {
  static constexpr std::pair<std::string_view, char32_t> kNamed[] = {
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}, {"copy", 0xA9}};
  if (name.size() > 1 && name[0] == '#') {
    bool hex = name[1] == 'x' || name[1] == 'X';
    std::string digits(name.substr(hex ? 2 : 1));
    if (digits.empty()) return 0;
    char* end = nullptr;
    unsigned long value = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
    // All of the digits must be used: "#39" gives 39, but "#12a" stops at the a and gives 0. An
    // overflowing number comes back as the largest unsigned long, which the upper bound rejects.
    return *end == '\0' && value > 0 && value <= 0x10FFFF ? static_cast<char32_t>(value) : 0;
  }
  for (const auto& [key, value] : kNamed) {
    if (key == name) return value;
  }
  return 0;
}

// The reference starting at html[at] ('&'), and the length it takes; 0 and 0 when there is none there.
std::pair<char32_t, size_t> ReferenceAt(std::string_view html, size_t at) {
  constexpr size_t kLongestName = 10;
  size_t end = html.find(';', at);
  if (end == std::string_view::npos || end - at > kLongestName) return {0, 0};
  char32_t value = ReferenceValue(html.substr(at + 1, end - at - 1));
  // The length counts both the ampersand and the semicolon: "&amp;" at 0 has end 4 and length 5.
  return {value, value == 0 ? 0 : end + 1 - at};
}

// The lower-case element name of a tag's inside ("/P class=x" -> "p").
std::string TagName(std::string_view inside) {
  size_t start = !inside.empty() && inside[0] == '/' ? 1 : 0;
  size_t end = start;
  while (end < inside.size() && std::isalnum(static_cast<unsigned char>(inside[end]))) ++end;
  return rtl::AsciiNameKey(inside.substr(start, end - start));
}

}  // namespace

std::string HtmlToText(std::string_view html) {
  // Positions found in this copy are used to index html, so both must keep the same length.
  std::string lower = rtl::AsciiNameKey(html);
  TextBuilder text;
  size_t i = 0;
  while (i < html.size()) {
    char c = html[i];
    // Tested before tags, since a '>' inside the comment would otherwise end it early.
    if (c == '<' && lower.compare(i, 4, "<!--") == 0) {
      size_t end = lower.find("-->", i + 4);
      i = end == std::string::npos ? html.size() : end + 3;
    } else if (c == '<' && html.find('>', i) != std::string_view::npos) {
      size_t end = html.find('>', i);
      std::string_view inside = html.substr(i + 1, end - i - 1);
      std::string name = TagName(inside);
      bool closing = !inside.empty() && inside[0] == '/';
      i = end + 1;
      // The content is skipped unparsed up to its end tag; when that is missing, the rest of the
      // input is dropped.
      if (!closing && OneOf(name, kSkippedElements)) {
        size_t close = lower.find("</" + name, i);
        size_t closeEnd = close == std::string::npos ? std::string::npos : lower.find('>', close);
        i = closeEnd == std::string::npos ? html.size() : closeEnd + 1;
      } else if (name == "br") {
        text.LineBreak();
      } else if (closing && OneOf(name, kBlockEnds)) {
        text.EndBlock();
      }
    } else if (auto [code, length] = c == '&' ? ReferenceAt(html, i) : std::pair<char32_t, size_t>{}; length > 0) {
      text.Code(code);
      i += length;
    } else {
      if (IsHtmlSpace(c)) {
        text.Blank();
      } else {
        text.Char(c);
      }
      ++i;
    }
  }
  return text.Finish();
}

// Text that already holds references is escaped again: "&lt;" becomes "&amp;lt;".
std::string EscapeHtml(std::string_view text) {
  std::string html;
  html.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': html += "&amp;"; break;
      case '<': html += "&lt;"; break;
      case '>': html += "&gt;"; break;
      case '"': html += "&quot;"; break;
      default: html += c;
    }
  }
  return html;
}

}  // namespace vcl
