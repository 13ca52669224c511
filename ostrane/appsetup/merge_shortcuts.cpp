/*
 * Folds the start-menu groups and desktop icons of two programs into one set.
 * TSoftMerge::MergeShortcuts supplies the two titles once the other edition is found, and
 * MergeShortcutsIn does the work on the folders it is given. The program shortcut is copied first,
 * because that step creates the merged group into which the uninstall links are then copied; the
 * desktop comes last.
 */
#include "ostrane/appsetup/merge_shortcuts.h"

#include <exception>
#include <filesystem>

#include "ostrane/core/soft_merge.h"
#include "win/path.h"
#include "win/shell_folders.h"

namespace ostrane {

namespace {

namespace fs = std::filesystem;

constexpr char kMergedGroup[] = "Halvenor";
constexpr char kMergedLink[] = "Halvenor.lnk";
constexpr char kEmployerTitle[] = "单位Halvenor";

struct UninstallLink {
  const char* group;
  const char* link;
  const char* spacedLink;  // the other name it may have in the merged group
  const char* mergedLink;
};

constexpr UninstallLink kUninstallLinks[] = {
    {"单位Halvenor", "卸载 单位Halvenor.lnk", "单位Halvenor  卸载.lnk", "卸载 Halvenor(单位).lnk"},
    {"Dorrance", "卸载 Dorrance.lnk", "Dorrance  卸载.lnk", "卸载 Halvenor(代征).lnk"},
};

// A title other than the employer one is not rejected: it gets the Dorrance link.
std::string LinkOf(const std::string& title) { return title == kEmployerTitle ? "单位Halvenor.lnk" : "Dorrance.lnk"; }

std::string Real(const std::string& path) { return win::ResolvePath(path); }

bool IsFile(const std::string& path) { return win::FileExists(Real(path)); }

bool CopyInto(const std::string& from, const std::string& to) {
  std::error_code failed;
  fs::copy_file(Real(from), Real(to), fs::copy_options::overwrite_existing, failed);
  return !failed;
}

// The own title wins. The other is tried only when the own link is missing, not when copying it
// fails.
bool CopyGroupShortcut(const std::string& programs, const std::string& ownTitle, const std::string& otherTitle) {
  for (const std::string& title : {ownTitle, otherTitle}) {
    const std::string link = programs + title + "\\" + LinkOf(title);
    if (!IsFile(link)) continue;
    win::ForceDirectories(Real(programs + kMergedGroup));
    return CopyInto(link, programs + kMergedGroup + "\\" + kMergedLink);
  }
  return false;
}

// Works in two passes: the first brings the uninstall links into the merged group, the second
// gives them their final names. The second also catches links that were there before, under either
// name, so "Dorrance  卸载.lnk" becomes "卸载 Halvenor(代征).lnk".
void MergeUninstallShortcuts(const std::string& programs) {
  const std::string merged = programs + kMergedGroup + "\\";
  for (const UninstallLink& uninstall : kUninstallLinks) {
    const std::string group = programs + uninstall.group + "\\";
    if (!IsFile(group + uninstall.link)) continue;
    // A failed copy skips the removal below, which deletes the old group with everything in it, so
    // the uninstall link is not lost.
    if (!CopyInto(group + uninstall.link, merged + uninstall.link)) continue;
    std::error_code ignored;
    fs::remove_all(Real(group), ignored);
  }
  for (const UninstallLink& uninstall : kUninstallLinks) {
    for (const char* name : {uninstall.link, uninstall.spacedLink}) {
      if (!IsFile(merged + name)) continue;
      std::error_code ignored;
      fs::rename(Real(merged + name), Real(merged + uninstall.mergedLink), ignored);
    }
  }
}

bool MoveDesktopShortcut(const std::string& desktop, const std::string& ownTitle, const std::string& otherTitle) {
  for (const std::string& title : {ownTitle, otherTitle}) {
    const std::string link = desktop + LinkOf(title);
    if (!IsFile(link)) continue;
    std::error_code failed;
    // Frees the target name. The outcome is not looked at, as the rename sets the same error code
    // anew.
    fs::remove(Real(desktop + kMergedLink), failed);
    fs::rename(Real(link), Real(desktop + kMergedLink), failed);
    if (failed) return false;
    // Clears what is left under either title. One of the two has just been renamed away, and
    // remove does not treat a missing file as an error.
    fs::remove(Real(desktop + LinkOf(ownTitle)), failed);
    fs::remove(Real(desktop + LinkOf(otherTitle)), failed);
    return true;
  }
  return false;
}

}  // namespace

ShortcutFolders SystemShortcutFolders() {
  return {win::GetCommonProgramsFolder(), win::GetDesktopFolder(), win::GetCommonDesktopFolder()};
}

bool MergeShortcutsIn(const ShortcutFolders& folders, const std::string& ownTitle, const std::string& otherTitle) {
  try {
    const bool copied = CopyGroupShortcut(folders.commonPrograms, ownTitle, otherTitle);
    MergeUninstallShortcuts(folders.commonPrograms);
    // The uninstall links are merged even when no program shortcut was found, but the desktop is
    // then left alone.
    if (!copied) return false;
    // The common desktop is tried only when nothing was moved on the user's.
    return MoveDesktopShortcut(folders.userDesktop, ownTitle, otherTitle) ||
           MoveDesktopShortcut(folders.commonDesktop, ownTitle, otherTitle);
  } catch (const std::exception&) {
    return false;
  }
}

bool TSoftMerge::MergeShortcuts() {
  try {
    if (!FindOtherEdition()) return false;
    return MergeShortcutsIn(SystemShortcutFolders(), FactsOf(GetEdition()).title,
                            FactsOf(OtherEditionOf(GetEdition())).title);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace ostrane
