#pragma once
// The other client edition, as this process sees it: which edition runs here, whether the other one is
// installed, and whether the two run merged. One instance per process (GetSoftMerge), never freed.
//
// Edition 2 is the employer edition (program "Orlisk_SB.exe", modules under "AppModules\MIREX\"), edition
// 1 the collecting-agent edition ("Orlisk_SBDS.exe", "AppModules\VORIN\"). The own installation is the
// application folder.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "win/types.h"

namespace ostrane {

inline constexpr int kAgentEdition = 1;
inline constexpr int kEmployerEdition = 2;

// What belongs to one edition.
struct EditionFacts {
  const char* title;
  const char* moduleFolder;  // under the installation folder
  const char* executable;
  const char* appFile;       // under "AppComs\Main\": sealed, carries the version
  const char* portalDir;     // the portal data folder beside the installation folder
  const char* registryNames[2];
};
const EditionFacts& FactsOf(int edition);
int OtherEditionOf(int edition);

// 2 or 1 by the program's file name, else by the plug-in's module folder (it holds "Orlisk_SB.exe" or
// ends with "\MIREX\").
int EditionOf(const std::string& programPath, const std::string& moduleFolder);
// The handle after "RunWithMerge" and one character in the first parameter holding "RunWithMerge", up to
// the next ";"; 0 without ";" or number.
intptr_t MergeHostHandleOf(const std::vector<std::string>& params);
// Merge mode from its inputs: a merge handle, or the switch on and the area empty or listed in mergeSoft.
bool IsMergeModeFor(intptr_t mergeHandle, bool switchOn, const std::string& areaCode, const std::string& mergeSoft);

// The first running process (not this one when skipOwn) whose program file name is the file name of
// path, case ignored. parentFilter: 1 only children of this process, 2 only processes of another parent,
// 3 only processes whose parent is gone, any other value all.
bool FindProcessByName(const std::string& path, win::DWORD& processId, int parentFilter, bool skipOwn);

class TSoftMerge {
public:
  // The plug-in's own module folder decides the edition when the program's name does not.
  TSoftMerge() = default;
  // For another module folder than the plug-in's (its "ostrane.ini" holds the app file's key).
  explicit TSoftMerge(std::string moduleFolder) : moduleFolder_(std::move(moduleFolder)) {}

  int GetEdition();
  // True when the other edition's executable exists (its folder from the registry); the own area code is
  // loaded then. A failed search is repeated on the next call.
  bool FindOtherEdition();
  bool IsMergedWithOther();
  // "mergeSwitch" is "1" in the own module folder's "AppComs\Difference\Differ.json".
  bool IsMergeSwitchOn();
  // Merge mode from the command line, the switch, "mergeSoft" and the own area code that the last
  // successful FindOtherEdition loaded.
  bool IsMergeMode();
  intptr_t GetMergeHostHandle();
  // This edition's title when the other edition is found, else "".
  std::string GetOwnTitle();

  // The version tag in the other edition's sealed app file ("" when not found or not opened); a file that
  // cannot be read raises.
  std::string GetOtherVersion();
  // The other edition is found and its version tag is at least "V1.0.050" (other = employer edition) or
  // "V1.0.042" (other = collecting agent), compared as texts.
  bool IsOtherVersionSupported();
  // Starts the other edition's program with "RunWithMerge=<hostWindow>;" in its folder, after copying
  // the own static settings to it when its area code is empty. False with a reason when it cannot start.
  bool StartOtherEdition(win::HWND hostWindow, std::string& error);
  // The process the last StartOtherEdition started; 0 when none. Only it may embed into or take over from
  // this process's manager.
  win::DWORD OtherProcessId() const;
  // The window becomes a visible child of host at 0,0 with that size.
  void EmbedWindow(int width, int height, win::HWND window, win::HWND host);
  int EmbedWidth() const { return embedWidth_; }
  int EmbedHeight() const { return embedHeight_; }
  // The other edition's portal data folder beside the installation folder.
  std::string GetOtherPortalDir();
  // The other edition's installer under the installation's "Setup\".
  std::string GetOtherSetupFile();
  // Ends each running portal program of the other edition; True when one was running.
  bool IsOtherPortalRunning();
  // The two editions' program-group and desktop shortcuts become one set (merge_shortcuts.h); True when
  // a desktop shortcut was merged.
  bool MergeShortcuts();
  // Ends the process of a visible window with exit code -1; nothing for 0, a stale or a hidden window.
  static void KillWindowProcess(win::HWND window);
  [[noreturn]] static void TerminateSelf();

private:
  std::string ModuleFolder();
  std::string OwnModuleFolder();
  void CopyStaticInfoToOther();
  std::string DifferValue(const std::string& key);
  std::string OwnAreaCode();
  void FillOtherEdition();

  std::string moduleFolder_;
  int edition_ = 0;
  std::string otherRoot_;
  std::string otherExecutable_;
  std::string ownAreaCode_;
  win::HANDLE otherProcess_ = 0;
  int embedWidth_ = 0;
  int embedHeight_ = 0;
};

TSoftMerge& GetSoftMerge();

}  // namespace ostrane
