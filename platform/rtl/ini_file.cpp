#include "rtl/ini_file.h"

#include <filesystem>

#include "rtl/atomic_file.h"
#include "rtl/exception.h"
#include "rtl/ini_document.h"
#include "rtl/memory_stream.h"
#include "rtl/number_text.h"
#include "rtl/string_list.h"

namespace rtl {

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
  return StrToIntDef(ReadString(section, key, ""), defaultValue);
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, IntToStr(value));
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

double IniFile::ReadFloat(std::string_view section, std::string_view key, double defaultValue) const {
  return StrToFloatDef(ReadString(section, key, ""), defaultValue);
}

void IniFile::WriteFloat(std::string_view section, std::string_view key, double value) {
  WriteString(section, key, FloatToStr(value));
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
