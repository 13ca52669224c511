/*
 * Answers look-ups of file extensions from a media-type table that is read on first use and then
 * cached. Both queries go through LoadedMediaTypes, which hands out a shared, constant table.
 * SetMediaTypesFile drops the cached one, so the next query reads the new file.
 */
#include "win/classes_root.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "rtl/strings.h"

namespace win {

namespace {

constexpr std::string_view kClassesRootPrefix = "HKEY_CLASSES_ROOT\\";

struct MediaTypes {
  std::map<std::string, std::string> byExtension;  // ".pdf" -> "application/pdf"
  std::shared_ptr<std::vector<std::string>> keys = std::make_shared<std::vector<std::string>>();
};

// Lines "type/subtype ext ext ..."; "#" starts a comment. The first type named for an extension wins.
MediaTypes ReadMediaTypes(const std::string& path) {
  MediaTypes table;
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    // Without a "#", find gives npos and substr keeps the whole line. A line that is only a
    // comment becomes empty and is skipped below for want of a type.
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string type;
    std::string extension;
    if (!(words >> type)) continue;
    while (words >> extension) table.byExtension.emplace("." + rtl::LowerCase(extension), type);
  }
  for (const auto& entry : table.byExtension) table.keys->push_back(entry.first);
  // Subkeys are listed in order of their names ignoring case, as the store lists them.
  std::sort(table.keys->begin(), table.keys->end(),
            [](const std::string& a, const std::string& b) { return rtl::CompareText(a, b) < 0; });
  return table;
}

struct MediaTypesSource {
  std::mutex mutex;
  std::string path = "/etc/mime.types";
  std::shared_ptr<const MediaTypes> table;
};

MediaTypesSource& TheMediaTypesSource() {
  static MediaTypesSource* source = new MediaTypesSource;  // never destroyed: used while the process exits
  return *source;
}

std::shared_ptr<const MediaTypes> LoadedMediaTypes() {
  MediaTypesSource& source = TheMediaTypesSource();
  // The lock is held during the read, so threads asking at the same time share one load. A file
  // that cannot be opened gives an empty table, which is cached like any other.
  std::lock_guard lock(source.mutex);
  if (!source.table) source.table = std::make_shared<const MediaTypes>(ReadMediaTypes(source.path));
  return source.table;
}

}  // namespace

std::optional<std::string> ClassesRootContentType(std::string_view keyPath) {
  // A path that is just the prefix names no extension, hence "<=" and not "<".
  if (keyPath.size() <= kClassesRootPrefix.size() ||
      !rtl::SameText(std::string(keyPath.substr(0, kClassesRootPrefix.size())), std::string(kClassesRootPrefix))) {
    return std::nullopt;
  }
  // The whole rest of the path is the key: ".PDF" finds ".pdf", but ".pdf\shell" is not cut down
  // to its first part.
  const std::string key = rtl::LowerCase(std::string(keyPath.substr(kClassesRootPrefix.size())));
  const auto table = LoadedMediaTypes();
  auto found = table->byExtension.find(key);
  if (found == table->byExtension.end()) return std::nullopt;
  return found->second;
}

std::shared_ptr<const std::vector<std::string>> ClassesRootExtensionKeys() { return LoadedMediaTypes()->keys; }

void SetMediaTypesFile(const std::string& path) {
  MediaTypesSource& source = TheMediaTypesSource();
  std::lock_guard lock(source.mutex);
  source.path = path.empty() ? "/etc/mime.types" : path;
  // Callers still holding the old table or its key list keep it alive through their shared_ptr.
  source.table.reset();
}

}  // namespace win
