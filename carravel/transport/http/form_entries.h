#pragma once
// The named entries of a form or a parsed answer: text fields, and files named by their path. Names are
// compared without regard to case; entries keep the order in which their names were first set.

#include <cstdint>
#include <string>
#include <vector>

namespace carravel {

class FormEntries {
public:
  int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
  // rtl::EOutOfRange outside 0 .. Count()-1.
  const std::string& Name(int32_t index) const;
  const std::string& Value(int32_t index) const;
  bool IsFile(int32_t index) const;
  int32_t IndexOf(const std::string& name) const;
  std::string ValueOf(const std::string& name) const;
  // The bytes of the file a file entry names; "" for a text entry or an absent name. A file that cannot
  // be read raises rtl::EFileError.
  std::string FileContent(const std::string& name) const;

  // Replaces the value and kind of the entry of that name in place, or appends a new one.
  void Set(const std::string& name, const std::string& value, bool isFile);
  void Remove(const std::string& name);
  void Clear() { entries_.clear(); }

private:
  struct Entry {
    std::string name;
    std::string value;
    bool isFile = false;
  };
  const Entry& At(int32_t index) const;

  std::vector<Entry> entries_;
};

// The whole content of a file (a path written Windows-style or not); rtl::EFileError when it cannot be read.
std::string ReadFileBytes(const std::string& path);
// Replaces the file with the bytes; rtl::EFileError when it cannot be written.
void WriteFileBytes(const std::string& path, const std::string& bytes);

}  // namespace carravel
