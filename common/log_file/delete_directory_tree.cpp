#include "common/log_file/delete_directory_tree.h"

#include <filesystem>
#include <vector>

#include "vcl/kernel/application.h"
#include "win/path.h"

namespace common {

namespace {

namespace fs = std::filesystem;

void DeleteTree(const fs::path& folder) {
  std::error_code error;
  std::vector<fs::directory_entry> entries;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    entries.push_back(*it);
  }
  vcl::Application->ProcessMessages();
  for (const fs::directory_entry& entry : entries) {
    std::error_code ignored;
    if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) {
      DeleteTree(entry.path());
    } else {
      fs::remove(entry.path(), ignored);
    }
  }
  fs::remove(folder, error);
}

}  // namespace

void DeleteDirectoryTree(const std::string& folder) {
  if (folder.empty()) return;
  // Without its trailing delimiter, a link to a folder is seen as the link.
  const fs::path path(win::ExcludeTrailingPathDelimiter(folder));
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  if (fs::is_symlink(status)) {
    fs::remove(path, error);  // the link, not the folder it names
  } else if (fs::is_directory(status)) {
    DeleteTree(path);
  }
}

}  // namespace common
