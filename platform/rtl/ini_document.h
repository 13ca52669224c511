#pragma once
// The text of an ini file held as its lines, read and edited in place: lines an edit does not touch
// (comments, blank lines, order) stay as they were, and the encoding and line break of the file are
// kept when it is written back.
//
// Section and key names compare without ASCII case. Blanks (space, tab) around section names, keys and
// values are trimmed on reading, and a value in matching double or single quotes is read without them.
// Only lines starting with ';' are comments ("#k=1" is the key "#k"); lines before the first section and
// lines without '=' are kept but never read. Where a section or a key repeats, the first one
// is the one read and written.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/text_encoding.h"

namespace rtl {

class IniDocument {
public:
  // An empty document, written in GBK, lines ending in CR LF.
  IniDocument() = default;
  // Bytes of a file: GBK unless a byte order mark says otherwise (TextFileEncoding); the first line
  // break kept.
  static IniDocument Parse(std::string_view bytes);
  // The document in its encoding, every line ending in its line break.
  std::string Serialize() const;

  TextEncoding Encoding() const { return encoding_; }

  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  // Each section name once, in file order, spelled as first written.
  std::vector<std::string> SectionNames() const;
  // Each key of the section once, in file order.
  std::vector<std::string> Keys(std::string_view section) const;

  // Replaces the key's line, or adds it after the last key of the section, or adds the section at the
  // end. A section holding ']' or a line break, or a key holding '=' or a line break, or an empty
  // section or key, or a value with a line break, raises EConvertError.
  void SetValue(std::string_view section, std::string_view key, std::string_view value);
  // Remove every occurrence; false when there was nothing to remove.
  bool EraseSection(std::string_view section);
  bool DeleteKey(std::string_view section, std::string_view key);

private:
  struct Range {
    size_t header;  // index of the section's header line
    size_t end;     // index of the next header, or the line count
  };

  std::optional<Range> FindSection(std::string_view section) const;
  std::optional<size_t> FindKey(const Range& range, std::string_view key) const;

  std::vector<std::string> lines_;
  TextEncoding encoding_ = TextEncoding::Gbk;
  std::string lineBreak_ = "\r\n";
};

}  // namespace rtl
