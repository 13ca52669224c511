#pragma once
// Writes below one folder by descriptor: every step is opened without following links, folders are made
// 0700 and files 0600, so nothing the archive names can lead outside the folder.

#include <string>
#include <vector>

namespace sevenzip {

class ConfinedFolder {
public:
  // False with errno set when root is no folder.
  bool Open(const std::string& root);
  ~ConfinedFolder();
  ConfinedFolder() = default;
  ConfinedFolder(const ConfinedFolder&) = delete;
  ConfinedFolder& operator=(const ConfinedFolder&) = delete;

  // Makes the folders of components (all of them, or all but the last when asFile) and answers a
  // descriptor: of the last folder, or of the file (created or emptied, 0600) when asFile. -1 with
  // errno set on failure; the caller closes it.
  int Reach(const std::vector<std::string>& components, bool asFile) const;

private:
  int root_ = -1;
};

}  // namespace sevenzip
