#pragma once
// The other client edition, as this process sees it: which edition runs here, whether the other one is
// installed, and whether the two run merged. One instance per process (GetSoftMerge), never freed.
//
// Edition 2 is the employer edition (program "Orlisk_SB.exe", modules under "AppModules\MIREX\"), edition
// 1 the collecting-agent edition ("Orlisk_SBDS.exe", "AppModules\VORIN\"). The own installation is the
// application folder.

#include <cstdint>
#include <string>
#include <vector>

namespace ostrane {

inline constexpr int kAgentEdition = 1;
inline constexpr int kEmployerEdition = 2;

// 2 or 1 by the program's file name, else by the plug-in's module folder (it holds "Orlisk_SB.exe" or
// ends with "\MIREX\").
int EditionOf(const std::string& programPath, const std::string& moduleFolder);
// The handle after "RunWithMerge" and one character in the first parameter holding "RunWithMerge", up to
// the next ";"; 0 without ";" or number.
intptr_t MergeHostHandleOf(const std::vector<std::string>& params);
// Merge mode from its inputs: a merge handle, or the switch on and the area empty or listed in mergeSoft.
bool IsMergeModeFor(intptr_t mergeHandle, bool switchOn, const std::string& areaCode, const std::string& mergeSoft);

class TSoftMerge {
public:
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

private:
  std::string OwnModuleFolder();
  std::string DifferValue(const std::string& key);
  std::string OwnAreaCode();
  void FillOtherEdition();

  int edition_ = 0;
  std::string otherRoot_;
  std::string otherExecutable_;
  std::string ownAreaCode_;
};

TSoftMerge& GetSoftMerge();

}  // namespace ostrane
