/*
 * Works out which of two client editions runs here, where the other is installed and whether both
 * run as one. The free functions hold the rules; TSoftMerge feeds them from the command line, the
 * registry and the configuration files, and keeps the edition, the paths and the area code.
 * FindOtherEdition is the step others depend on, because it loads the area code that IsMergeMode
 * only reads.
 */
#include "ostrane/appsetup/soft_merge.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "common/host_window.h"
#include "common/param_text.h"
#include "rtl/ini_file.h"
#include "rtl/strings.h"
#include "win/binary_name.h"
#include "win/path.h"
#include "win/process.h"
#include "win/registry.h"

namespace ostrane {

namespace {

constexpr char kMergeParam[] = "RunWithMerge";

struct EditionFacts {
  const char* title;
  const char* moduleFolder;
  const char* executable;
  // Registry key names, tried in this order by OtherRootFromRegistry.
  const char* registryNames[2];
};

// By edition: 1 collecting agent, 2 employer.
const EditionFacts& FactsOf(int edition) {
  static const EditionFacts agent{"Dorrance", "AppModules\\VORIN\\", "Orlisk_SBDS.exe",
                                  {"22600100010000", "JexPortal_SBDS1.0"}};
  static const EditionFacts employer{"单位Halvenor", "AppModules\\MIREX\\", "Orlisk_SB.exe",
                                     {"22500100010000", "JexPortal_SB1.0"}};
  // Every value but kEmployerEdition yields the agent's facts.
  return edition == kEmployerEdition ? employer : agent;
}

std::string WithTrailingBackslash(const std::string& folder) {
  // An empty folder stays empty, so a missing registry value does not turn into the root "\".
  if (folder.empty() || win::IsPathDelimiter(folder.back())) return folder;
  return folder + "\\";
}

// The folder a registry entry names, when it holds "JexPortalnew.exe"; else "".
std::string InstallFolderOf(const std::string& keyName) {
  const std::string key = "Software\\Kavrin\\" + keyName;
  std::string folder = WithTrailingBackslash(win::ReadRegistryString(win::HKEY_CURRENT_USER, key, "AppPath").value_or(""));
  // At most one character means that AppPath is missing, empty or a bare delimiter; InstalledPath
  // is read then.
  if (folder.size() <= 1) {
    folder = WithTrailingBackslash(win::ReadRegistryString(win::HKEY_CURRENT_USER, key, "InstalledPath").value_or(""));
  }
  if (!win::FileExists(win::ResolvePath(folder + win::ProgramFileName("JexPortalnew.exe")))) return "";
  return folder;
}

std::string OtherRootFromRegistry(const EditionFacts& other) {
  std::string root = InstallFolderOf(other.registryNames[0]);
  if (!root.empty() && win::DirectoryExists(win::ResolvePath(root))) return root;
  // Needs no check of its own: InstallFolderOf already answers "" when the program is not in the
  // folder.
  return InstallFolderOf(other.registryNames[1]);
}

}  // namespace

// The running program's name decides first. The module folder is consulted only when that name is
// neither edition's, and the agent edition is the answer when nothing points to the employer.
int EditionOf(const std::string& programPath, const std::string& moduleFolder) {
  const std::string program = win::ExtractFileName(programPath);
  if (win::IsProgramName(program, "Orlisk_SB.exe")) return kEmployerEdition;
  if (win::IsProgramName(program, "Orlisk_SBDS.exe")) return kAgentEdition;
  if (win::FileExists(moduleFolder + win::ProgramFileName("Orlisk_SB.exe"))) return kEmployerEdition;
  // Seven is the length of "\MIREX\". Slashes are turned round first, so a folder ending in
  // "/MIREX/" matches too.
  std::string tail = moduleFolder.size() >= 7 ? moduleFolder.substr(moduleFolder.size() - 7) : moduleFolder;
  for (char& c : tail) {
    if (c == '/') c = '\\';
  }
  return rtl::SameText(tail, "\\MIREX\\") ? kEmployerEdition : kAgentEdition;
}

intptr_t MergeHostHandleOf(const std::vector<std::string>& params) {
  for (const std::string& param : params) {
    const size_t at = param.find(kMergeParam);
    if (at == std::string::npos) continue;
    // sizeof counts the terminating zero, so it is 13 for the 12 letters, which skips the
    // separator as well. In "RunWithMerge=1234;" start is 13 and end 17, giving 1234.
    const size_t start = at + sizeof(kMergeParam);  // the name and the one character after it
    const size_t end = param.find(';', start);
    // The first parameter that holds the name settles the result; later ones are not tried even
    // when this one is malformed.
    if (start > param.size() || end == std::string::npos) return 0;
    intptr_t handle = 0;
    const char* first = param.data() + start;
    const char* last = param.data() + end;
    auto [stop, error] = std::from_chars(first, last, handle);
    // The number must fill the whole span: "12x;", an empty value or one too large for the type
    // gives 0.
    return error == std::errc() && stop == last ? handle : 0;
  }
  return 0;
}

bool IsMergeModeFor(intptr_t mergeHandle, bool switchOn, const std::string& areaCode, const std::string& mergeSoft) {
  if (mergeHandle != 0) return true;
  if (!switchOn) return false;
  if (areaCode.empty()) return true;
  // The added commas make only whole entries match: area "330" is not found in "3301,3302", while
  // "3302" at its end is.
  return ("," + mergeSoft + ",").find("," + areaCode + ",") != std::string::npos;
}

int TSoftMerge::GetEdition() {
  // 0 marks an edition not yet determined; the real ones are 1 and 2.
  if (edition_ == 0) {
    edition_ = EditionOf(win::RunningProgramPath(), win::ExtractFilePath(common::GetModuleFileNameStr()));
  }
  return edition_;
}

std::string TSoftMerge::OwnModuleFolder() {
  return win::ApplicationFolder() + FactsOf(GetEdition()).moduleFolder;
}

std::string TSoftMerge::DifferValue(const std::string& key) {
  const std::string text = common::LoadFileToString(win::ResolvePath(OwnModuleFolder() + "AppComs\\Difference\\Differ.json"));
  // With exceptions turned off, bad or empty text gives a discarded value, which is not an object
  // and so ends in "".
  const nlohmann::json differ = nlohmann::json::parse(text, nullptr, false);
  if (!differ.is_object()) return "";
  auto value = differ.find(key);
  // Only strings count: a mergeSwitch written as the number 1 reads as "" and leaves the switch
  // off.
  return value != differ.end() && value->is_string() ? value->get<std::string>() : "";
}

std::string TSoftMerge::OwnAreaCode() {
  return rtl::IniFile(win::ResolvePath(win::ApplicationFolder() + "AppComs\\Main\\JexStatic.cfg"))
      .ReadString("StaticInfo", "areacode", "");
}

void TSoftMerge::FillOtherEdition() {
  const int other = GetEdition() == kEmployerEdition ? kAgentEdition : kEmployerEdition;
  otherRoot_ = OtherRootFromRegistry(FactsOf(other));
  // An empty root leaves the executable empty too, so FindOtherEdition does not look for a bare
  // file name.
  otherExecutable_ = otherRoot_.empty() ? "" : otherRoot_ + win::ProgramFileName(FactsOf(other).executable);
}

bool TSoftMerge::FindOtherEdition() {
  if (!otherRoot_.empty()) return win::FileExists(win::ResolvePath(otherExecutable_)) && !ownAreaCode_.empty();
  FillOtherEdition();
  if (!otherExecutable_.empty() && win::FileExists(win::ResolvePath(otherExecutable_))) {
    ownAreaCode_ = OwnAreaCode();
    return true;
  }
  // A kept root means the search succeeded; clearing it makes the next call read the registry
  // again.
  otherRoot_.clear();
  return false;
}

// The order matters: FindOtherEdition loads the area code before IsMergeMode reads it. The switch
// is asked for separately because a merge handle alone satisfies IsMergeMode.
bool TSoftMerge::IsMergedWithOther() { return FindOtherEdition() && IsMergeMode() && IsMergeSwitchOn(); }

bool TSoftMerge::IsMergeSwitchOn() { return DifferValue("mergeSwitch") == "1"; }

bool TSoftMerge::IsMergeMode() {
  // The own area code is the one FindOtherEdition loaded; empty until the other edition was found.
  return IsMergeModeFor(GetMergeHostHandle(), IsMergeSwitchOn(), ownAreaCode_, DifferValue("mergeSoft"));
}

intptr_t TSoftMerge::GetMergeHostHandle() {
  std::vector<std::string> params;
  for (int i = 1; i <= win::ParamCount(); ++i) params.push_back(win::ParamStr(i));
  return MergeHostHandleOf(params);
}

std::string TSoftMerge::GetOwnTitle() { return FindOtherEdition() ? FactsOf(GetEdition()).title : ""; }

// Held by value, so it goes with the plug-in when the host unloads it.
TSoftMerge& GetSoftMerge() {
  static TSoftMerge instance;
  return instance;
}

}  // namespace ostrane
