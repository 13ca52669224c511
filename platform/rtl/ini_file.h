#pragma once
// An ini file read and written in place, with the meaning of the original's ini file class: every read
// looks at the file as it is now, every write replaces it at once (atomically), and a missing file reads
// as empty. Names compare without ASCII case; blanks around names and values are trimmed on reading
// (see ini_document.h for the line rules). A file is GBK unless it starts with a byte order mark (UTF-8
// or UTF-16LE) and keeps its encoding; a new file is written in GBK, created 0600.
//
// Writers of one file take turns, in the process and across processes, and each write reads the file
// again under the lock, so that no write loses another's (see atomic_file.h; a symbolic link is written
// through to its target).
//
// Errors: a file that exists but cannot be read, or a write that cannot be done, raises EFileError
// naming the file; bytes invalid in the file's encoding, or a value the encoding cannot hold, raise
// EConvertError, and the file is left as it was.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace rtl {

class IniDocument;
class StringList;

class IniFile {
public:
  explicit IniFile(std::string path) : path_(std::move(path)) {}

  const std::string& FileName() const { return path_; }

  // A present key with an empty value reads as "", not as the default.
  std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  // Several keys of one section in one write (one lock, one replacement of the file).
  void WriteStrings(std::string_view section,
                    std::initializer_list<std::pair<std::string_view, std::string_view>> values);
  // As StrToIntDef: decimal, or hexadecimal as "$1F" or "0x1F"; anything else gives the default.
  int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
  void WriteInteger(std::string_view section, std::string_view key, int value);
  // An integer: 0 is false, any other true; not an integer gives the default. Written as "1" or "0".
  bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;
  void WriteBool(std::string_view section, std::string_view key, bool value);
  // As StrToFloatDef and FloatToStr of the default settings: "1.5", "1E20".
  double ReadFloat(std::string_view section, std::string_view key, double defaultValue) const;
  void WriteFloat(std::string_view section, std::string_view key, double value);

  // The key names of the section.
  void ReadSection(std::string_view section, StringList& keys) const;
  void ReadSections(StringList& sections) const;
  // "key=value" lines of the section.
  void ReadSectionValues(std::string_view section, StringList& values) const;
  // True when the section holds at least one key, as the original's file-backed ini answered.
  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  void EraseSection(std::string_view section);
  void DeleteKey(std::string_view section, std::string_view key);
  // Writes are never buffered; kept for code written against the original.
  void UpdateFile() {}

private:
  IniDocument Load() const;

  std::string path_;
};

}  // namespace rtl
