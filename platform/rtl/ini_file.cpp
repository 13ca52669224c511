/*
 * Answers settings requests by parsing the whole ini file into an IniDocument and asking that, so
 * two reads in a row may see different versions of the file. The integer, flag and float calls
 * convert text and go through ReadString and WriteString. Changes go through EditLocked, which
 * runs a lambda on a document loaded under the lock and replaces the file if the lambda answers
 * true.
 */
#include "rtl/ini_file.h"

#include <filesystem>

#include "rtl/atomic_file.h"
#include "rtl/exception.h"
#include "rtl/ini_document.h"
#include "rtl/memory_stream.h"
#include "rtl/number_text.h"
#include "rtl/string_list.h"
#include "rtl/update_scope.h"

namespace rtl {

namespace {

IniDocument LoadDocument(const std::string& path) {
  std::error_code ignored;
  // A file that is not there gives an empty document, so reads fall back to their defaults and a
  // first write has something to edit.
  if (!std::filesystem::exists(path, ignored)) {
    return IniDocument();
  }
  MemoryStream bytes;
  bytes.LoadFromFile(path);
  // The parser gets bytes alone and cannot name the file, so its conversion error is raised again
  // with the path. Loading stays outside the try, so its errors pass unchanged.
  try {
    return IniDocument::Parse(bytes.Bytes());
  } catch (const EConvertError& e) {
    throw EConvertError("Cannot read ini file \"" + path + "\". " + e.what());
  }
}

// Under the file's write lock, so that writers of one file (threads or processes) never lose each
// other's changes: reads the file as it is now, lets change edit it, and writes it back when change
// answers true. A new file is created 0600: settings may hold keys and company data.
template <typename Change>
void EditLocked(const std::string& path, Change change) {
  FileWriteLock lock(path);
  // Read through the lock's target, so that with a symbolic link the file edited is the one
  // replaced.
  IniDocument document = LoadDocument(lock.Target());
  if (change(document)) {
    WriteLockedFileAtomically(lock, document.Serialize(), kPrivateFileMode);
  }
}

}  // namespace

IniDocument IniFile::Load() const { return LoadDocument(path_); }

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
  return Load().Value(section, key).value_or(std::string(defaultValue));
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  // Answers true even when the value is the same as before, so each call rewrites the file.
  EditLocked(path_, [&](IniDocument& document) {
    document.SetValue(section, key, value);
    return true;
  });
}

void IniFile::WriteStrings(std::string_view section,
                           std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
  EditLocked(path_, [&](IniDocument& document) {
    // If one SetValue raises, the exception leaves EditLocked before the write and none of the
    // pairs reaches the file.
    for (const auto& [key, value] : values) document.SetValue(section, key, value);
    return true;
  });
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const {
  // An absent key reads as "", which is no integer, so absent, empty and malformed values all end
  // in the default.
  return StrToIntDef(ReadString(section, key, ""), defaultValue);
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, IntToStr(value));
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
  // The default travels as 1 or 0: with "yes" in the file and a default of true, ReadInteger gives
  // 1 and the answer is true.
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

// Callers collect the lines before the list is cleared, so a file that fails to load leaves the
// list as it was.
void FillList(StringList& list, const std::vector<std::string>& lines) {
  UpdateScope update(list);
  list.Clear();
  for (const std::string& line : lines) {
    list.Add(line);
  }
}

}  // namespace

void IniFile::ReadSection(std::string_view section, StringList& keys) const {
  FillList(keys, Load().Keys(section));
}

void IniFile::ReadSections(StringList& sections) const {
  FillList(sections, Load().SectionNames());
}

void IniFile::ReadSectionValues(std::string_view section, StringList& values) const {
  // One document serves both names and values. With a second load a key could be gone by then, and
  // dereferencing its missing value would be undefined.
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

// Removing what is not there takes no lock and writes nothing, as before a file in a read-only place.
void IniFile::EraseSection(std::string_view section) {
  // This erase works on a throwaway copy, as a test. It is repeated under the lock on fresh
  // contents, and if another writer has removed the section meanwhile, the lambda answers false
  // and nothing is written.
  if (Load().EraseSection(section)) {
    EditLocked(path_, [&](IniDocument& document) { return document.EraseSection(section); });
  }
}

void IniFile::DeleteKey(std::string_view section, std::string_view key) {
  if (Load().DeleteKey(section, key)) {
    EditLocked(path_, [&](IniDocument& document) { return document.DeleteKey(section, key); });
  }
}

}  // namespace rtl
