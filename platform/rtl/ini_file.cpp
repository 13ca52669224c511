#include "rtl/ini_file.h"

#include <cerrno>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>

#include "rtl/atomic_file.h"
#include "rtl/exception.h"
#include "rtl/ini_document.h"
#include "rtl/memory_stream.h"
#include "rtl/string_list.h"

namespace rtl {

namespace {

std::optional<int> ParseInteger(std::string_view text) {
  bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.starts_with('$')) {
    text.remove_prefix(1), base = 16;
  } else if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2), base = 16;
  }
  uint64_t magnitude = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  // Hexadecimal fills the 32 bits, so "$FFFFFFFF" is -1 as in the original.
  uint64_t limit = base == 16 ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
  if (magnitude > limit) {
    return std::nullopt;
  }
  auto value = static_cast<int64_t>(magnitude);
  if (base == 16) {
    value = static_cast<int32_t>(static_cast<uint32_t>(magnitude));
  }
  return static_cast<int>(negative ? -value : value);
}

std::optional<double> ParseFloat(std::string_view text) {
  bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    text.remove_prefix(1);
  }
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.')) {
    return std::nullopt;
  }
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

// The original's general float format: 15 significant digits, exponent as "E20" or "E-5".
std::string FormatFloat(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15G", value);
  std::string text = buffer;
  size_t e = text.find('E');
  if (e == std::string::npos) {
    return text;
  }
  std::string exponent = text.substr(e + 1);
  bool negative = exponent[0] == '-';
  exponent.erase(0, exponent.find_first_not_of("+-0"));
  return text.substr(0, e + 1) + (negative ? "-" : "") + exponent;
}

}  // namespace

IniDocument IniFile::Load() const {
  std::error_code ignored;
  if (!std::filesystem::exists(path_, ignored)) {
    return IniDocument();
  }
  MemoryStream bytes;
  bytes.LoadFromFile(path_);
  try {
    return IniDocument::Parse(bytes.Bytes());
  } catch (const EConvertError& e) {
    throw EConvertError("Cannot read ini file \"" + path_ + "\". " + e.what());
  }
}

void IniFile::Save(const IniDocument& document) const {
  WriteFileAtomically(path_, document.Serialize());
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
  return Load().Value(section, key).value_or(std::string(defaultValue));
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  IniDocument document = Load();
  document.SetValue(section, key, value);
  Save(document);
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const {
  return ParseInteger(ReadString(section, key, "")).value_or(defaultValue);
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

double IniFile::ReadFloat(std::string_view section, std::string_view key, double defaultValue) const {
  return ParseFloat(ReadString(section, key, "")).value_or(defaultValue);
}

void IniFile::WriteFloat(std::string_view section, std::string_view key, double value) {
  WriteString(section, key, FormatFloat(value));
}

namespace {

void FillList(StringList& list, const std::vector<std::string>& lines) {
  list.BeginUpdate();
  list.Clear();
  for (const std::string& line : lines) {
    list.Add(line);
  }
  list.EndUpdate();
}

}  // namespace

void IniFile::ReadSection(std::string_view section, StringList& keys) const {
  FillList(keys, Load().Keys(section));
}

void IniFile::ReadSections(StringList& sections) const {
  FillList(sections, Load().SectionNames());
}

void IniFile::ReadSectionValues(std::string_view section, StringList& values) const {
  IniDocument document = Load();
  std::vector<std::string> lines;
  for (const std::string& key : document.Keys(section)) {
    lines.push_back(key + "=" + *document.Value(section, key));
  }
  FillList(values, lines);
}

bool IniFile::SectionExists(std::string_view section) const {
  return !Load().Keys(section).empty();
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
  return Load().Value(section, key).has_value();
}

void IniFile::EraseSection(std::string_view section) {
  IniDocument document = Load();
  if (document.EraseSection(section)) {
    Save(document);
  }
}

void IniFile::DeleteKey(std::string_view section, std::string_view key) {
  IniDocument document = Load();
  if (document.DeleteKey(section, key)) {
    Save(document);
  }
}

}  // namespace rtl
