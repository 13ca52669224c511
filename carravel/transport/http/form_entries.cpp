/*
 * Stores form entries in a vector and finds them by a linear, case-insensitive search. Access by
 * index goes through At, which checks the range, while access by name goes through IndexOf and
 * treats -1 as absent. File entries hold only a path, and their bytes are read when FileContent is
 * called.
 */
#include "carravel/transport/http/form_entries.h"

#include "rtl/exception.h"
#include "rtl/file_stream.h"
#include "rtl/strings.h"
#include "win/path.h"

namespace carravel {

const FormEntries::Entry& FormEntries::At(int32_t index) const {
  if (index < 0 || index >= Count()) throw rtl::EOutOfRange("Form entry index out of range: " + std::to_string(index));
  return entries_[static_cast<size_t>(index)];
}

const std::string& FormEntries::Name(int32_t index) const { return At(index).name; }
const std::string& FormEntries::Value(int32_t index) const { return At(index).value; }
bool FormEntries::IsFile(int32_t index) const { return At(index).isFile; }

int32_t FormEntries::IndexOf(const std::string& name) const {
  // Set is the only way in and looks here first, so at most one entry matches a name.
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (rtl::SameText(entries_[i].name, name)) return static_cast<int32_t>(i);
  }
  return -1;
}

std::string FormEntries::ValueOf(const std::string& name) const {
  const int32_t index = IndexOf(name);
  return index < 0 ? std::string() : entries_[static_cast<size_t>(index)].value;
}

std::string FormEntries::FileContent(const std::string& name) const {
  const int32_t index = IndexOf(name);
  if (index < 0 || !entries_[static_cast<size_t>(index)].isFile) return "";
  // Reads the file anew on each call, so the result reflects its content at this moment.
  return ReadFileBytes(entries_[static_cast<size_t>(index)].value);
}

void FormEntries::Set(const std::string& name, const std::string& value, bool isFile) {
  const int32_t index = IndexOf(name);
  if (index < 0) {
    entries_.push_back({name, value, isFile});
    return;
  }
  // The name keeps its first spelling: setting "FILE" after "file" changes the value, but Name
  // still gives "file".
  entries_[static_cast<size_t>(index)].value = value;
  entries_[static_cast<size_t>(index)].isFile = isFile;
}

void FormEntries::Remove(const std::string& name) {
  const int32_t index = IndexOf(name);
  // Later entries move down by one, so indexes obtained earlier no longer fit.
  if (index >= 0) entries_.erase(entries_.begin() + index);
}

std::string ReadFileBytes(const std::string& path) {
  rtl::FileStream file(win::ResolvePath(path), rtl::FileMode::OpenRead);
  // The whole file is held in memory, and zero bytes are kept like any others.
  std::string bytes(static_cast<size_t>(file.Size()), '\0');
  file.ReadBuffer(bytes.data(), bytes.size());
  return bytes;
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  rtl::FileStream file(win::ResolvePath(path), rtl::FileMode::Create);
  file.WriteBuffer(bytes.data(), bytes.size());
}

}  // namespace carravel
