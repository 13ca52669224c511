/*
 * Works out which edition this process is and whether its counterpart is installed, then starts
 * the counterpart, reads its version, embeds windows and ends processes. The free functions decide
 * from their arguments; TSoftMerge supplies these from the command line, files and registry. It
 * remembers the edition, the other root and the own area code, while Differ.json is read anew for
 * each question. FindOtherEdition comes first in the questions about the counterpart, because it
 * fills the paths and the area code that the later steps read.
 */
#include "ostrane/core/soft_merge.h"

#include <charconv>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "common/host_window.h"
#include "common/param_text.h"
#include "ostrane/core/killed_exit_code.h"
#include "ostrane/core/plugin_settings_file.h"
#include "ostrane/core/sealed_text.h"
#include "rtl/ini_file.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"
#include "rtl/memory_stream.h"
#include "rtl/strings.h"
#include "win/binary_name.h"
#include "win/error_message.h"
#include "win/kernel_object.h"
#include "win/last_error.h"
#include "win/path.h"
#include "win/process.h"
#include "win/registry.h"
#include "win/shell.h"
#include "win/thread_ids.h"
#include "win/window.h"

namespace ostrane {

namespace {

constexpr char kMergeParam[] = "RunWithMerge";

constexpr char kStaticInfoFile[] = "AppComs\\Main\\JexStatic.cfg";
constexpr char kStaticInfo[] = "StaticInfo";
constexpr const char* kStaticKeys[] = {"areacode", "appType", "InnerVerType"};
constexpr const char* kPortalPrograms[] = {"JexPortalSB.exe", "JexPortalSB1.exe", "JexPortalnew.exe"};

// The names are joined without a separator, so the folder must end with a backslash.
rtl::IniFile StaticInfoOf(const std::string& installFolder) {
  return rtl::IniFile(win::ResolvePath(installFolder + kStaticInfoFile));
}

// A process that cannot be opened is left alone without a report. Termination is only requested
// here, not waited for, so the process may still exist for a moment after the return.
void EndProcess(win::DWORD processId) {
  const win::HANDLE process = win::OpenProcess(processId);
  if (process == 0) return;
  win::TerminateProcess(process, kKilledExitCode);
  win::CloseHandle(process);
}

bool PassesParentFilter(const win::ProcessEntry& entry, int parentFilter) {
  switch (parentFilter) {
    case 1:
      return entry.parentPid == win::GetCurrentProcessId();
    case 2:
      return entry.parentPid != win::GetCurrentProcessId();
    case 3: {
      // Whether the parent is gone is judged by whether it can be opened; the handle serves only
      // this test and is closed at once.
      const win::HANDLE parent = win::OpenProcess(entry.parentPid);
      if (parent != 0) win::CloseHandle(parent);
      return parent == 0;
    }
    default:
      return true;
  }
}

// The text between the first "<VERSION>" and the first "</VERSION>" when the first comes before.
std::string VersionTagOf(const std::string& text) {
  static const std::string open = "<VERSION>", close = "</VERSION>";
  const size_t start = text.find(open), end = text.find(close);
  if (start == std::string::npos || end == std::string::npos || start >= end) return "";
  // In "<VERSION>V1.0.050</VERSION>" the tags are found at 0 and 17, so 17 - 0 - 9 = 8 characters
  // are taken from position 9: "V1.0.050".
  return text.substr(start + open.size(), end - start - open.size());
}

// An empty folder stays empty: with a backslash added it would name the root of the drive and no
// longer read as missing.
std::string WithTrailingBackslash(const std::string& folder) {
  if (folder.empty() || win::IsPathDelimiter(folder.back())) return folder;
  return folder + "\\";
}

// The folder a registry entry names, when it holds "JexPortalnew.exe"; else "".
std::string InstallFolderOf(const std::string& keyName) {
  const std::string key = "Software\\Kavrin\\" + keyName;
  std::string folder = WithTrailingBackslash(win::ReadRegistryString(win::HKEY_CURRENT_USER, key, "AppPath").value_or(""));
  // Up to one character means that "AppPath" is missing, empty or a lone backslash;
  // "InstalledPath" is then tried.
  if (folder.size() <= 1) {
    folder = WithTrailingBackslash(win::ReadRegistryString(win::HKEY_CURRENT_USER, key, "InstalledPath").value_or(""));
  }
  if (!win::FileExists(win::ResolvePath(folder + win::ProgramFileName("JexPortalnew.exe")))) return "";
  return folder;
}

std::string OtherRootFromRegistry(const EditionFacts& other) {
  // The order of registryNames is the order of preference: the second name counts only when the
  // first leads to no usable folder.
  std::string root = InstallFolderOf(other.registryNames[0]);
  if (!root.empty() && win::DirectoryExists(win::ResolvePath(root))) return root;
  return InstallFolderOf(other.registryNames[1]);
}

}  // namespace

// By edition: 1 collecting agent, 2 employer.
const EditionFacts& FactsOf(int edition) {
  static const EditionFacts agent{"Dorrance", "AppModules\\VORIN\\", "Orlisk_SBDS.exe", "VORINAppComs.app",
                                  "JexPortal_DS\\", {"22600100010000", "JexPortal_SBDS1.0"}};
  static const EditionFacts employer{"单位Halvenor", "AppModules\\MIREX\\", "Orlisk_SB.exe", "MIREXAppComs.app",
                                     "JexPortal_SB\\", {"22500100010000", "JexPortal_SB1.0"}};
  // Any number but 2 gets the agent's facts. Both records are static, so the returned reference
  // stays valid after the call.
  return edition == kEmployerEdition ? employer : agent;
}

int OtherEditionOf(int edition) { return edition == kEmployerEdition ? kAgentEdition : kEmployerEdition; }

// processId is written only on a match; after false it still holds what the caller put there.
bool FindProcessByName(const std::string& path, win::DWORD& processId, int parentFilter, bool skipOwn) {
  const std::string name = win::ExtractFileName(path);
  for (const win::ProcessEntry& entry : win::ListProcesses()) {
    if (!win::IsProgramName(entry.exeName, name)) continue;
    if (skipOwn && entry.pid == win::GetCurrentProcessId()) continue;
    if (!PassesParentFilter(entry, parentFilter)) continue;
    processId = entry.pid;
    return true;
  }
  return false;
}

// The clues are taken in order of weight: the running program's name, then the employer program
// lying in the module folder, then that folder's own name. The folder must end with a delimiter,
// both for joining the file name and for the comparison of its end. With no clue the result is the
// agent edition, so 0 is never returned.
int EditionOf(const std::string& programPath, const std::string& moduleFolder) {
  const std::string program = win::ExtractFileName(programPath);
  if (win::IsProgramName(program, "Orlisk_SB.exe")) return kEmployerEdition;
  if (win::IsProgramName(program, "Orlisk_SBDS.exe")) return kAgentEdition;
  if (win::FileExists(moduleFolder + win::ProgramFileName("Orlisk_SB.exe"))) return kEmployerEdition;
  // "\MIREX\" has 7 characters, so only the last 7 are compared; slashes are turned first, so that
  // "/MIREX/" matches as well.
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
    // sizeof counts the closing zero of the name, 13 for 12 letters, which steps over the "=" too.
    // In "RunWithMerge=1234;" the number runs from 13 to 17 and gives 1234.
    const size_t start = at + sizeof(kMergeParam);  // the name and the one character after it
    const size_t end = param.find(';', start);
    if (start > param.size() || end == std::string::npos) return 0;
    intptr_t handle = 0;
    const char* first = param.data() + start;
    const char* last = param.data() + end;
    auto [stop, error] = std::from_chars(first, last, handle);
    // The whole stretch up to ";" must be a number: "12a" gives 0, not 12. The first parameter
    // with the name decides, and later ones are not tried.
    return error == std::errc() && stop == last ? handle : 0;
  }
  return 0;
}

bool IsMergeModeFor(intptr_t mergeHandle, bool switchOn, const std::string& areaCode, const std::string& mergeSoft) {
  if (mergeHandle != 0) return true;
  if (!switchOn) return false;
  if (areaCode.empty()) return true;
  // The commas on both sides make only whole entries match: "4403" is found in "4401,4403", but
  // "440" is not.
  return ("," + mergeSoft + ",").find("," + areaCode + ",") != std::string::npos;
}

std::string TSoftMerge::ModuleFolder() {
  return moduleFolder_.empty() ? win::ExtractFilePath(common::GetModuleFileNameStr()) : moduleFolder_;
}

int TSoftMerge::GetEdition() {
  // 0 marks an edition not yet determined; EditionOf gives 1 or 2, so the search runs once per
  // instance.
  if (edition_ == 0) edition_ = EditionOf(win::RunningProgramPath(), ModuleFolder());
  return edition_;
}

std::string TSoftMerge::OwnModuleFolder() {
  // Derived from the application folder and the edition, unlike ModuleFolder, which is where the
  // plug-in itself lies or the folder given to the constructor.
  return win::ApplicationFolder() + FactsOf(GetEdition()).moduleFolder;
}

std::string TSoftMerge::DifferValue(const std::string& key) {
  const std::string text = common::LoadFileToString(win::ResolvePath(OwnModuleFolder() + "AppComs\\Difference\\Differ.json"));
  const nlohmann::json differ = rtl::ParseJsonOrDiscarded(text);
  return rtl::JsonStringMember(differ, key);
}

std::string TSoftMerge::OwnAreaCode() {
  return StaticInfoOf(win::ApplicationFolder()).ReadString(kStaticInfo, "areacode", "");
}

void TSoftMerge::FillOtherEdition() {
  const int other = OtherEditionOf(GetEdition());
  otherRoot_ = OtherRootFromRegistry(FactsOf(other));
  // Without a root the executable stays empty as well; a bare file name could otherwise be looked
  // up in some unrelated folder.
  otherExecutable_ = otherRoot_.empty() ? "" : otherRoot_ + win::ProgramFileName(FactsOf(other).executable);
}

bool TSoftMerge::FindOtherEdition() {
  if (!otherRoot_.empty()) return win::FileExists(win::ResolvePath(otherExecutable_)) && !ownAreaCode_.empty();
  FillOtherEdition();
  if (!otherExecutable_.empty() && win::FileExists(win::ResolvePath(otherExecutable_))) {
    ownAreaCode_ = OwnAreaCode();
    return true;
  }
  // An empty root sends the next call back to the registry instead of into the remembered branch
  // above.
  otherRoot_.clear();
  return false;
}

// The order matters: FindOtherEdition loads the area code that IsMergeMode tests. The switch is
// asked again because a handle on the command line alone already makes merge mode.
bool TSoftMerge::IsMergedWithOther() { return FindOtherEdition() && IsMergeMode() && IsMergeSwitchOn(); }

bool TSoftMerge::IsMergeSwitchOn() { return DifferValue("mergeSwitch") == "1"; }

bool TSoftMerge::IsMergeMode() {
  // The own area code is the one FindOtherEdition loaded; empty until the other edition was found.
  return IsMergeModeFor(GetMergeHostHandle(), IsMergeSwitchOn(), ownAreaCode_, DifferValue("mergeSoft"));
}

intptr_t TSoftMerge::GetMergeHostHandle() {
  std::vector<std::string> params;
  // Parameter 0 is the program itself, so the arguments start at 1.
  for (int i = 1; i <= win::ParamCount(); ++i) params.push_back(win::ParamStr(i));
  return MergeHostHandleOf(params);
}

std::string TSoftMerge::GetOwnTitle() { return FindOtherEdition() ? FactsOf(GetEdition()).title : ""; }

std::string TSoftMerge::GetOtherVersion() {
  if (!FindOtherEdition()) return "";
  rtl::MemoryStream sealed;
  sealed.LoadFromFile(
      win::ResolvePath(otherRoot_ + "AppComs\\Main\\" + FactsOf(OtherEditionOf(GetEdition())).appFile));
  // The key comes from the plug-in's own settings, not from the other installation that holds the
  // sealed file.
  const std::string key = rtl::IniFile(ModuleFolder() + kPluginSettingsFile).ReadString("SoftMerge", "AppFileKey", "");
  std::string plain;
  if (DecryptCheckedText(sealed.Bytes(), key, plain) != kSealedOpened || plain.empty()) return "";
  return VersionTagOf(plain);
}

bool TSoftMerge::IsOtherVersionSupported() {
  const char* minimum = GetEdition() == kAgentEdition ? "V1.0.050" : "V1.0.042";
  // Text order equals version order only while the parts keep their number of digits: "V1.0.051"
  // passes "V1.0.050" and "V1.0.049" does not. An empty version sorts before both minimums, so an
  // edition that is not found counts as unsupported.
  return GetOtherVersion() >= minimum;
}

void TSoftMerge::CopyStaticInfoToOther() {
  rtl::IniFile other = StaticInfoOf(otherRoot_);
  // An area code already present there means the other edition has its settings, and nothing is
  // overwritten.
  if (!other.ReadString(kStaticInfo, "areacode", "").empty()) return;
  const rtl::IniFile own = StaticInfoOf(win::ApplicationFolder());
  std::vector<std::string> values;
  bool ownHasOne = false;
  for (const char* key : kStaticKeys) {
    std::string value = own.ReadString(kStaticInfo, key, "");
    ownHasOne = ownHasOne || !value.empty();
    // The own value wins, and a key empty here keeps the other side's value: with own "areacode"
    // "4403" and no own "appType", only the area code changes there.
    values.push_back(value.empty() ? other.ReadString(kStaticInfo, key, "") : value);
  }
  if (!ownHasOne) return;
  for (size_t i = 0; i < values.size(); ++i) other.WriteString(kStaticInfo, kStaticKeys[i], values[i]);
}

bool TSoftMerge::StartOtherEdition(win::HWND hostWindow, std::string& error) {
  if (!FindOtherEdition()) {
    error = win::SysErrorMessage(win::ERROR_FILE_NOT_FOUND);
    return false;
  }
  // Copied before the launch, so that the settings are in place when the program starts.
  CopyStaticInfoToOther();
  win::SHELLEXECUTEINFO info;
  // This flag makes the call hand back a process handle, which this object then owns and has to
  // close.
  info.fMask = win::SEE_MASK_NOCLOSEPROCESS;
  info.lpVerb = "open";
  info.lpFile = otherExecutable_;
  // Must stay in the form MergeHostHandleOf reads: one character after the name, then the number,
  // then the closing ";".
  info.lpParameters = std::string(kMergeParam) + "=" + std::to_string(hostWindow) + ";";
  info.lpDirectory = otherRoot_;
  info.nShow = win::SW_SHOWNORMAL;
  if (!win::ShellExecuteEx(&info)) {
    error = win::SysErrorMessage(win::GetLastError());
    return false;
  }
  // The earlier handle is given up only after a successful start; a failed one leaves
  // OtherProcessId as it was.
  if (otherProcess_ != 0) win::CloseHandle(otherProcess_);
  otherProcess_ = info.hProcess;
  return true;
}

// While the handle is held, the system does not give the process's id to another process, so the
// id stays meaningful even after the program has ended.
win::DWORD TSoftMerge::OtherProcessId() const { return otherProcess_ == 0 ? 0 : win::GetProcessId(otherProcess_); }

void TSoftMerge::EmbedWindow(int width, int height, win::HWND window, win::HWND host) {
  embedWidth_ = width;
  embedHeight_ = height;
  constexpr win::DWORD kEmbeddedStyle = win::WS_CHILD | win::WS_VISIBLE | win::WS_CLIPSIBLINGS | win::WS_CLIPCHILDREN;
  // Replaces the whole style, so caption and sizing border go. It is set before SetParent, which
  // does not itself turn a top-level window into a child.
  win::SetWindowLong(window, win::GWL_STYLE, static_cast<win::LONG>(kEmbeddedStyle));
  win::SetWindowLongPtr(window, win::GWLP_HWNDPARENT, static_cast<win::LONG_PTR>(host));
  win::SetParent(window, host);
  win::MoveWindow(window, 0, 0, width, height, win::TRUE);
  win::ShowWindow(window, win::SW_SHOW);
}

std::string TSoftMerge::GetOtherPortalDir() {
  // Without its closing backslash the path loses its last folder in the next step: "D:\Apps\Own\"
  // becomes "D:\Apps\Own", then "D:\Apps\", and the portal folder is added to that.
  const std::string installFolder = win::ExcludeTrailingPathDelimiter(win::ApplicationFolder());
  return win::ExtractFilePath(installFolder) + FactsOf(OtherEditionOf(GetEdition())).portalDir;
}

std::string TSoftMerge::GetOtherSetupFile() {
  return win::ApplicationFolder() + "Setup\\" + FactsOf(OtherEditionOf(GetEdition())).title + ".exe";
}

bool TSoftMerge::IsOtherPortalRunning() {
  if (!FindOtherEdition()) return false;
  bool found = false;
  for (const char* program : kPortalPrograms) {
    win::DWORD processId = 0;
    // skipOwn keeps this process from ending itself should it run under one of these names.
    if (!FindProcessByName(program, processId, 0, true)) continue;
    EndProcess(processId);
    found = true;
  }
  return found;
}

void TSoftMerge::KillWindowProcess(win::HWND window) {
  // The checks come before the process id is asked for, so a handle that no longer names a window
  // ends nothing.
  if (window == 0 || !win::IsWindow(window) || !win::IsWindowVisible(window)) return;
  win::DWORD processId = 0;
  win::GetWindowThreadProcessId(window, &processId);
  if (processId != 0) EndProcess(processId);
}

// Neither destructors nor exit handlers run on this way out, so whatever must be kept has to be
// written before the call.
void TSoftMerge::TerminateSelf() {
  EndProcess(win::GetCurrentProcessId());
  std::_Exit(255);  // not reached: the platform ends its own process in the call above
}

// Held by value, so it goes with the plug-in when the host unloads it.
TSoftMerge& GetSoftMerge() {
  static TSoftMerge instance;
  return instance;
}

}  // namespace ostrane
