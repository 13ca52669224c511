/*
 * Reads and changes one parameter inside a text of pairs. Both functions split the text at each
 * ";" and compare names without case; values are escaped on writing and unescaped on reading, so a
 * "=" or ";" in a value cannot break the split. Names are written as given, without escaping.
 */
#include "host/param_pairs.h"

#include <vector>

#include "rtl/strings.h"

namespace host {

namespace {

std::string Escape(const std::string& value) {
  return rtl::StringReplace(rtl::StringReplace(value, "=", "&eq%", rtl::ReplaceAll), ";", "&lim%", rtl::ReplaceAll);
}

std::string Unescape(const std::string& value) {
  return rtl::StringReplace(rtl::StringReplace(value, "&eq%", "=", rtl::ReplaceAll), "&lim%", ";", rtl::ReplaceAll);
}

std::vector<std::string> Entries(const std::string& text) {
  std::vector<std::string> entries;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    // Empty pieces are dropped, so "a=1;;b=2;" gives two entries.
    if (end > start) entries.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return entries;
}

std::string NameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

}  // namespace

std::string WithParam(const std::string& text, const std::string& name, const std::string& value) {
  const std::string escaped = Escape(value);
  if (text.empty()) return name + "=" + escaped;
  std::vector<std::string> entries = Entries(text);
  for (std::string& entry : entries) {
    if (!rtl::SameText(NameOf(entry), name)) continue;
    // Keeps the stored spelling of the name: setting A to 5 in "a=1;b=2" gives "a=5;b=2;".
    entry = NameOf(entry) + "=" + escaped;
    std::string rebuilt;
    for (const std::string& each : entries) rebuilt += each + ";";
    return rebuilt;
  }
  return text + (text.back() == ';' ? "" : ";") + name + "=" + escaped;
}

std::string ParamOf(const std::string& text, const std::string& name) {
  for (const std::string& entry : Entries(text)) {
    const size_t equals = entry.find('=');
    if (equals == std::string::npos || !rtl::SameText(entry.substr(0, equals), name)) continue;
    // An empty value does not end the search: for a, "a=;a=2" gives "2".
    if (equals + 1 < entry.size()) return Unescape(entry.substr(equals + 1));
  }
  return "";
}

}  // namespace host
