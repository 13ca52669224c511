/*
 * Keeps an ini file as plain lines and has no parsed model beside them: each query scans and
 * parses the lines afresh, so an edit has nothing else to keep in step. Lookups first find the
 * section's range of lines, then the key within it, and the edits use the same two searches. A
 * range holds line indexes, so it is valid only until lines are inserted or erased.
 */
#include "rtl/ini_document.h"

#include "rtl/ascii_name.h"
#include "rtl/exception.h"
#include "rtl/text_split.h"

namespace rtl {

namespace {

std::string_view Trimmed(std::string_view text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    return {};
  }
  size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// The first ']' ends the name and the rest of the line is ignored: " [ a ] x" gives "a". "[]" is a
// header too, with an empty name.
std::optional<std::string_view> SectionOfLine(std::string_view line) {
  line = Trimmed(line);
  size_t close = line.find(']');
  if (!line.starts_with('[') || close == std::string_view::npos) {
    return std::nullopt;
  }
  return Trimmed(line.substr(1, close - 1));
}

// Both views point into the parsed line, so they must not outlive it or a change to it.
struct Entry {
  std::string_view key;
  std::string_view value;
};

std::optional<Entry> EntryOfLine(std::string_view line) {
  line = Trimmed(line);
  // The first '=' splits the line: "a=b=c" is key "a" with value "b=c".
  size_t equals = line.find('=');
  if (line.empty() || line[0] == ';' || line[0] == '[' || equals == std::string_view::npos) {
    return std::nullopt;
  }
  Entry entry{Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1))};
  if (entry.key.empty()) {
    return std::nullopt;
  }
  return entry;
}

// A value in matching double or single quotes is read without them, blanks inside kept.
std::string_view Unquoted(std::string_view value) {
  // The size check keeps a lone quote from being taken as both the opening and the closing one.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

std::string LineBreakOf(std::string_view text) {
  size_t at = text.find_first_of("\r\n");
  // Text without a line break gets CR LF. substr stops at the end of the text, so a break in last
  // place is no problem.
  if (at == std::string_view::npos || text.substr(at, 2) == "\r\n") {
    return "\r\n";
  }
  return std::string(1, text[at]);
}

void Require(bool ok, std::string_view what, std::string_view text) {
  if (!ok) {
    throw EConvertError("Invalid ini " + std::string(what) + " \"" + std::string(text) + "\"");
  }
}

bool ContainsCaseless(const std::vector<std::string>& names, std::string_view name) {
  for (const std::string& known : names) {
    if (SameAsciiName(known, name)) {
      return true;
    }
  }
  return false;
}

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view bytes) {
  IniDocument document;
  document.encoding_ = TextFileEncoding(bytes);
  std::string text = DecodeText(bytes, document.encoding_);
  document.lineBreak_ = LineBreakOf(text);
  document.lines_ = SplitLines(text);
  return document;
}

std::string IniDocument::Serialize() const {
  std::string text;
  for (const std::string& line : lines_) {
    text += line;
    // The last line gets a break as well, whether or not the file had one there.
    text += lineBreak_;
  }
  return EncodeText(text, encoding_);
}

std::optional<IniDocument::Range> IniDocument::FindSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    auto name = SectionOfLine(lines_[i]);
    if (name && SameAsciiName(*name, section)) {
      // The section runs up to the next header of any name: "[a]", "x=1", "[b]" gives header 0 and
      // end 2 for "a".
      size_t end = i + 1;
      while (end < lines_.size() && !SectionOfLine(lines_[end])) {
        ++end;
      }
      return Range{i, end};
    }
  }
  return std::nullopt;
}

std::optional<size_t> IniDocument::FindKey(const Range& range, std::string_view key) const {
  for (size_t i = range.header + 1; i < range.end; ++i) {
    auto entry = EntryOfLine(lines_[i]);
    if (entry && SameAsciiName(entry->key, key)) {
      return i;
    }
  }
  return std::nullopt;
}

std::optional<std::string> IniDocument::Value(std::string_view section, std::string_view key) const {
  auto range = FindSection(Trimmed(section));
  if (!range) {
    return std::nullopt;
  }
  auto line = FindKey(*range, Trimmed(key));
  if (!line) {
    return std::nullopt;
  }
  // FindKey returns only lines that parse as an entry, so the dereference always has a value. The
  // result is copied because the view points into lines_.
  return std::string(Unquoted(EntryOfLine(lines_[*line])->value));
}

std::vector<std::string> IniDocument::SectionNames() const {
  std::vector<std::string> names;
  for (const std::string& line : lines_) {
    auto name = SectionOfLine(line);
    if (name && !ContainsCaseless(names, *name)) {
      names.emplace_back(*name);
    }
  }
  return names;
}

std::vector<std::string> IniDocument::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  auto range = FindSection(Trimmed(section));
  if (!range) {
    return keys;
  }
  for (size_t i = range->header + 1; i < range->end; ++i) {
    auto entry = EntryOfLine(lines_[i]);
    if (entry && !ContainsCaseless(keys, entry->key)) {
      keys.emplace_back(entry->key);
    }
  }
  return keys;
}

void IniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  section = Trimmed(section);
  key = Trimmed(key);
  Require(!section.empty() && section.find(']') == std::string_view::npos && !HasLineBreak(section), "section",
          section);
  // A key starting with '[' or ';' would be read back as a header or a comment, and one holding
  // '=' would be split too early.
  Require(!key.empty() && key.find('=') == std::string_view::npos && !HasLineBreak(key) && key[0] != '[' &&
              key[0] != ';',
          "key", key);
  Require(!HasLineBreak(value), "value", value);
  // The value is written as given, so blanks at its ends survive the next reading only inside
  // quotes.
  std::string line = std::string(key) + "=" + std::string(value);
  auto range = FindSection(section);
  if (!range) {
    lines_.push_back("[" + std::string(section) + "]");
    lines_.push_back(line);
    return;
  }
  if (auto existing = FindKey(*range, key)) {
    // The file's spelling of the key is kept, but blanks around the key and '=' are dropped. The
    // new line is built in full before the assignment replaces the text the key view points into.
    lines_[*existing] = std::string(EntryOfLine(lines_[*existing])->key) + "=" + std::string(value);
    return;
  }
  // New keys go below the last entry, so blank lines and comments that close the section stay
  // below them. With the header at 0, "a=1" at 1 and a blank line at 2, the insertion is at 2; a
  // section without entries gets the key right under its header.
  size_t after = range->header;
  for (size_t i = range->header + 1; i < range->end; ++i) {
    if (EntryOfLine(lines_[i])) {
      after = i;
    }
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(after + 1), line);
}

bool IniDocument::EraseSection(std::string_view section) {
  bool erased = false;
  // Erasing shifts the lines, so each round searches again from the top until no section of that
  // name is left.
  while (auto range = FindSection(Trimmed(section))) {
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range->header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(range->end));
    erased = true;
  }
  return erased;
}

bool IniDocument::DeleteKey(std::string_view section, std::string_view key) {
  auto range = FindSection(Trimmed(section));
  if (!range) {
    return false;
  }
  bool deleted = false;
  while (auto line = FindKey(*range, Trimmed(key))) {
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*line));
    // The range must shrink with the list, or the next search would reach into the following
    // section or past the last line.
    --range->end;
    deleted = true;
  }
  return deleted;
}

}  // namespace rtl
