/*
 * Turns lists of strings into delimited text and back, and cuts text into lines. Joining quotes an
 * item that holds a character the split would act on. Splitting walks the text with one index,
 * which the helpers take by reference and leave just past what they consumed.
 */
#include "rtl/text_split.h"

namespace rtl {

namespace {

// NUL is not padding, and neither are the bytes of multibyte UTF-8 characters: they are negative
// where char is signed and above 32 where it is not.
bool IsItemPadding(char c) {
  return c >= 1 && c <= ' ';
}

bool NeedsQuotes(std::string_view item, const DelimitedFormat& format) {
  for (char c : item) {
    if (c == format.delimiter || c == format.quote || (!format.strict && IsItemPadding(c))) {
      return true;
    }
  }
  return false;
}

std::string QuotedItem(std::string_view item, char quote) {
  std::string out(1, quote);
  for (char c : item) {
    out += c;
    // Doubling lets the reader tell an inner quote from the closing one: a"b becomes "a""b".
    if (c == quote) {
      out += quote;
    }
  }
  out += quote;
  return out;
}

// Reads a quoted item starting at text[i] (the opening quote); i ends after the closing quote.
std::string ReadQuoted(std::string_view text, size_t& i, char quote) {
  std::string item;
  ++i;
  while (i < text.size()) {
    if (text[i] != quote) {
      item += text[i++];
    } else if (i + 1 < text.size() && text[i + 1] == quote) {
      item += quote;
      i += 2;
    } else {
      ++i;
      break;
    }
  }
  return item;
}

std::string ReadUnquoted(std::string_view text, size_t& i, const DelimitedFormat& format) {
  size_t start = i;
  while (i < text.size() && text[i] != format.delimiter && (format.strict || !IsItemPadding(text[i]))) {
    ++i;
  }
  return std::string(text.substr(start, i - start));
}

void SkipBlanks(std::string_view text, size_t& i, const DelimitedFormat& format) {
  while (!format.strict && i < text.size() && IsItemPadding(text[i])) {
    ++i;
  }
}

}  // namespace

std::string JoinDelimited(const std::vector<std::string>& items, const DelimitedFormat& format) {
  // Joined plainly, this list would give an empty text, which splits into no items at all.
  if (items.size() == 1 && items[0].empty()) {
    return std::string(2, format.quote);
  }
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) {
      out += format.delimiter;
    }
    out += NeedsQuotes(items[i], format) ? QuotedItem(items[i], format.quote) : items[i];
  }
  return out;
}

std::vector<std::string> SplitDelimited(std::string_view text, const DelimitedFormat& format) {
  std::vector<std::string> items;
  size_t i = 0;
  SkipBlanks(text, i, format);
  // No delimiter is required between items: unless strict, a b,c gives a, b and c.
  while (i < text.size()) {
    items.push_back(text[i] == format.quote ? ReadQuoted(text, i, format.quote)
                                            : ReadUnquoted(text, i, format));
    SkipBlanks(text, i, format);
    if (i < text.size() && text[i] == format.delimiter) {
      ++i;
      // The loop ends with the text, so the empty item after a final delimiter is added here: a,
      // gives a and an empty item.
      if (i == text.size()) {
        items.emplace_back();
      }
      SkipBlanks(text, i, format);
    }
  }
  return items;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t i = 0;
  while (i < text.size()) {
    size_t start = i;
    while (i < text.size() && text[i] != '\r' && text[i] != '\n') {
      ++i;
    }
    lines.emplace_back(text.substr(start, i - start));
    // CR and then LF are taken as one break; LF followed by CR counts as two, with an empty line
    // between.
    if (i < text.size() && text[i] == '\r') {
      ++i;
    }
    if (i < text.size() && text[i] == '\n') {
      ++i;
    }
  }
  return lines;
}

}  // namespace rtl
