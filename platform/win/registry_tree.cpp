/*
 * Converts the registry tree to text and back. Writing follows the map's order, with each key line
 * followed by its values. Reading splits lines into words, unescapes the fields and rebuilds the
 * folded map keys from the stored paths. One malformed line rejects the whole text, so a caller
 * never gets a partial tree.
 */
#include "win/registry_tree.h"

#include <sstream>

#include "rtl/ascii_name.h"
#include "rtl/hex.h"

namespace win {

namespace {

constexpr const char* kHeader = "m7-registry 1";

// Spaces and control bytes must be escaped because the reader splits at white space, and '%'
// because it starts an escape. "a b" becomes ":a%20b", and an empty field is just ":".
std::string EscapeField(const std::string& bytes) {
  std::string result = ":";
  for (unsigned char c : bytes) {
    if (c > 0x20 && c < 0x7F && c != '%') {
      result += static_cast<char>(c);
    } else {
      result += '%' + rtl::HexUpper(std::string(1, static_cast<char>(c)));
    }
  }
  return result;
}

std::optional<std::string> UnescapeField(const std::string& field) {
  if (field.empty() || field[0] != ':') return std::nullopt;
  std::string result;
  for (size_t i = 1; i < field.size(); ++i) {
    if (field[i] != '%') {
      result += field[i];
      continue;
    }
    // A sequence cut short at the end, such as "%4", yields -1 and rejects the field without
    // reading past it.
    const int high = i + 2 < field.size() ? rtl::HexDigitValue(field[i + 1]) : -1;
    const int low = high >= 0 ? rtl::HexDigitValue(field[i + 2]) : -1;
    if (low < 0) return std::nullopt;
    result += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return result;
}

std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::optional<DWORD> ParseType(const std::string& text) {
  // Ten digits at most keep stoull from overflowing. 4294967296 still passes here and is refused
  // by the range check below.
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const unsigned long long type = std::stoull(text);
  if (type > 0xFFFFFFFFull) return std::nullopt;
  return static_cast<DWORD>(type);
}

bool HasValue(const RegistryKeyData& key, const std::string& name) {
  for (const auto& [existing, value] : key.values) {
    if (rtl::SameAsciiName(existing, name)) return true;
  }
  return false;
}

// Adds one "key" or "val" line; false when it is malformed.
bool ParseLine(const std::vector<std::string>& words, RegistryTree& tree, RegistryKeyData*& current) {
  if (words[0] == "key" && words.size() == 2) {
    const auto path = UnescapeField(words[1]);
    // A second line for the same path, ignoring case, counts as damage.
    if (!path || path->empty() || tree.count(rtl::AsciiNameKey(*path)) != 0) return false;
    // The pointer stays valid while later keys are added, since std::map does not move its
    // elements.
    current = &tree[rtl::AsciiNameKey(*path)];
    current->path = *path;
    return true;
  }
  // A value line before the first key has no owner and is refused.
  if (words[0] == "val" && words.size() == 4 && current != nullptr) {
    const auto name = UnescapeField(words[1]);
    const auto type = ParseType(words[2]);
    const auto data = UnescapeField(words[3]);
    if (!name || !type || !data || HasValue(*current, *name)) return false;
    current->values.emplace_back(*name, RegistryValue{*type, std::vector<BYTE>(data->begin(), data->end())});
    return true;
  }
  return false;
}

}  // namespace

std::string FormatRegistryTree(const RegistryTree& tree) {
  std::string text = std::string(kHeader) + "\n";
  for (const auto& [folded, key] : tree) {
    text += "key " + EscapeField(key.path) + "\n";
    for (const auto& [name, value] : key.values) {
      text += "val " + EscapeField(name) + " " + std::to_string(value.type) + " " +
              EscapeField(std::string(value.data.begin(), value.data.end())) + "\n";
    }
  }
  return text;
}

std::optional<RegistryTree> ParseRegistryTree(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kHeader) return std::nullopt;
  RegistryTree tree;
  RegistryKeyData* current = nullptr;
  while (std::getline(in, line)) {
    const std::vector<std::string> words = SplitWords(line);
    // Blank lines are skipped, which also guarantees ParseLine a first word.
    if (words.empty()) continue;
    if (!ParseLine(words, tree, current)) return std::nullopt;
  }
  return tree;
}

}  // namespace win
