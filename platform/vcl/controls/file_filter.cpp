/*
 * ParseFileFilter cuts the text at '|' into descriptions and mask lists, and each list at ';' into
 * trimmed masks. Matches then tries a file's bare name against them in order until one fits.
 */
#include "vcl/controls/file_filter.h"

#include "rtl/ascii_name.h"
#include "rtl/strings.h"
#include "win/path.h"

namespace vcl {

namespace {

std::vector<std::string_view> SplitOn(std::string_view text, char delimiter) {
  // Empty parts are kept, so an empty description does not shift the pairs after it. The views
  // point into text and live no longer than it.
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == delimiter) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

bool MatchFrom(std::string_view name, std::string_view mask) {
  while (!mask.empty()) {
    if (mask[0] == '*') {
      mask.remove_prefix(1);
      // The star tries every run from empty to the whole rest: for "a.xls" and "*.xls" it succeeds
      // after skipping one character.
      for (size_t skip = 0; skip <= name.size(); ++skip) {
        if (MatchFrom(name.substr(skip), mask)) return true;
      }
      return false;
    }
    if (name.empty() || (mask[0] != '?' && rtl::AsciiLower(mask[0]) != rtl::AsciiLower(name[0]))) return false;
    mask.remove_prefix(1);
    name.remove_prefix(1);
  }
  return name.empty();
}

}  // namespace

bool FileFilter::Matches(std::string_view fileName) const {
  std::string name = win::ExtractFileName(std::string(fileName));
  for (const std::string& mask : masks) {
    if (MatchesMask(name, mask)) return true;
  }
  return false;
}

std::vector<FileFilter> ParseFileFilter(std::string_view filter) {
  std::vector<FileFilter> filters;
  if (filter.empty()) return filters;
  std::vector<std::string_view> parts = SplitOn(filter, '|');
  for (size_t i = 0; i < parts.size(); i += 2) {
    FileFilter entry{std::string(parts[i]), {}};
    if (i + 1 < parts.size()) {
      for (std::string_view mask : SplitOn(parts[i + 1], ';')) {
        std::string trimmed = rtl::Trim(mask);
        if (!trimmed.empty()) entry.masks.push_back(trimmed);
      }
    }
    filters.push_back(std::move(entry));
  }
  return filters;
}

bool MatchesMask(std::string_view name, std::string_view mask) {
  // MatchFrom would demand a dot in the name.
  if (mask == "*.*") return true;
  return MatchFrom(name, mask);
}

}  // namespace vcl
