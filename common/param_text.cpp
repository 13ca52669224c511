/*
 * Edits and reads "name=value" lists by splitting them at each ";". SetKeyValue and
 * GetLinkParamValue belong together: one escapes the value and the other undoes it, so a value may
 * hold both delimiters. ToParamText and FromParamText do no such escaping, so a value with ";"
 * does not survive that round trip.
 */
#include "common/param_text.h"

#include <vector>

#include "common/text_files.h"
#include "rtl/ascii_name.h"
#include "rtl/strings.h"

namespace common {

namespace {

constexpr char kEscapedEquals[] = "&eq%";
constexpr char kEscapedSemicolon[] = "&lim%";
constexpr char kEscapedBlank[] = "{&space}";

// "a=b;c" becomes "a&eq%b&lim%c". The first mark holds no ";", so the second pass leaves it alone.
std::string EscapeValue(const std::string& value) {
  std::string escaped = rtl::StringReplace(value, "=", kEscapedEquals, rtl::ReplaceAll);
  return rtl::StringReplace(escaped, ";", kEscapedSemicolon, rtl::ReplaceAll);
}

std::string UnescapeValue(const std::string& value) {
  std::string plain = rtl::StringReplace(value, kEscapedEquals, "=", rtl::ReplaceAll);
  return rtl::StringReplace(plain, kEscapedSemicolon, ";", rtl::ReplaceAll);
}

// The text's pieces between ";", empty ones included.
std::vector<std::string> SplitEntries(const std::string& text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  // The piece after the last ";" counts too: "a=1;" gives "a=1" and "", and an empty text gives
  // one empty piece.
  while (true) {
    size_t end = text.find(';', start);
    pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return pieces;
    start = end + 1;
  }
}

// The name of an entry: the text before its first "="; the whole entry when it has none.
std::string EntryName(const std::string& entry) { return entry.substr(0, entry.find('=')); }

}  // namespace

// With "A=1;B=2", setting "b" to "3" gives "A=1;B=3;", while setting "c" to "3" gives
// "A=1;B=2;c=3".
std::string SetKeyValue(const std::string& text, const std::string& name, const std::string& value) {
  std::string escaped = EscapeValue(value);
  std::string pair = name + "=" + escaped;
  if (text.empty()) return pair;
  std::vector<std::string> entries;
  // Dropping empty pieces affects only the rebuilt text; the append at the end works on the
  // original.
  for (std::string& piece : SplitEntries(text)) {
    if (!piece.empty()) entries.push_back(std::move(piece));
  }
  for (std::string& entry : entries) {
    if (rtl::SameAsciiName(EntryName(entry), name)) {
      entry = EntryName(entry) + "=" + escaped;  // the stored name keeps its case
      std::string rebuilt;
      for (const std::string& kept : entries) rebuilt += kept + ";";
      return rebuilt;
    }
  }
  return text.back() == ';' ? text + pair : text + ";" + pair;
}

std::string GetLinkParamValue(const std::string& text, const std::string& name) {
  for (const std::string& entry : SplitEntries(text)) {
    size_t equals = entry.find('=');
    if (equals == std::string::npos || !rtl::SameAsciiName(entry.substr(0, equals), name)) continue;
    std::string value = entry.substr(equals + 1);
    // An empty value does not end the search: "a=;a=5" gives "5" for "a".
    if (!value.empty()) return UnescapeValue(value);
  }
  return "";
}

std::string LoadFileToString(const std::string& fileName) {
  try {
    // A caller cannot tell a failed read from an empty file, since both give "".
    return LoadTextFromFile(fileName);
  } catch (const std::exception&) {
    return "";
  }
}

std::string TDataVOHelper::ToParamText(IDataVO& data) {
  std::string text;
  for (int32_t index = 0; index < data.GetCount(); ++index) {
    std::string name = data.GetName(index);
    if (index > 0) text += ";";
    text += name + "=" + data.GetString(name, "");
  }
  return text;
}

void TDataVOHelper::FromParamText(const std::string& text, IDataVO& data) {
  std::string protectedText = rtl::StringReplace(text, " ", kEscapedBlank, rtl::ReplaceAll);
  for (const std::string& piece : SplitEntries(protectedText)) {
    // Only the first "=" divides the piece, so "a=b=c" sets "a" to "b=c".
    size_t equals = piece.find('=');
    if (equals == std::string::npos) continue;  // no name=value pair
    // Names are plain words; only the value gets its blanks back.
    data.SetString(piece.substr(0, equals),
                   rtl::StringReplace(piece.substr(equals + 1), kEscapedBlank, " ", rtl::ReplaceAll));
  }
}

}  // namespace common
