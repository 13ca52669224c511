#pragma once
// One set of shortcuts for the two merged editions: the program group "Halvenor" with one program
// shortcut and both uninstall shortcuts, and one desktop shortcut "Halvenor.lnk".

#include <string>

namespace ostrane {

struct ShortcutFolders {
  std::string commonPrograms;  // each ends with a delimiter
  std::string userDesktop;
  std::string commonDesktop;
};

// The shell's folders of this machine.
ShortcutFolders SystemShortcutFolders();

// Merges the shortcuts of the titles ("单位Halvenor", "Dorrance"); true when a desktop shortcut was
// moved. Every error ends it with false.
bool MergeShortcutsIn(const ShortcutFolders& folders, const std::string& ownTitle, const std::string& otherTitle);

}  // namespace ostrane
