/*
 * Decides whether the user can go back to the calling program, and does so by starting that
 * program and ending this process. Two files located from the running program's folder steer it:
 * with the address file a fixed program is started, otherwise the one named in the run mode file.
 */
#include "ostrane/company/return_to_caller.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "ostrane/core/soft_merge.h"
#include "ostrane/core/ostrane_accessors.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/ini_file.h"
#include "win/path.h"
#include "win/process.h"
#include "win/thread_ids.h"

namespace ostrane {

namespace {

std::optional<int> runMode;

std::string HostFile(const std::string& relative) {
  return win::ResolvePathFrom(relative, win::ExtractFilePath(win::RunningProgramPath()));
}

std::string RunModeFile() { return HostFile("Help\\runmodeBySelType.ini"); }
std::string AppUrlsFile() { return HostFile("SetupVORIN\\AppUrls.json"); }

int ReadRunModeOnce() {
  if (runMode) return *runMode;
  // Set before the file check, so a missing file also counts as read and later calls return 0.
  runMode = 0;
  const std::string file = RunModeFile();
  if (!std::filesystem::is_regular_file(file)) return 0;
  rtl::IniFile ini(file);
  runMode = ini.ReadInteger("run", "mode", 0);
  // The mode serves one run: the file goes back to 0 while runMode keeps the value read.
  ini.WriteInteger("run", "mode", 0);
  ini.WriteString("run", "time", rtl::FormatDateTime("yyyymmddhhnnss", rtl::Now()));
  return *runMode;
}

}  // namespace

bool CanReturnToCaller() {
  if (GetSoftMerge().IsMergeSwitchOn()) return false;
  std::string area;
  GetIPlatformManager()->GetAreaCode(area);
  if (area.substr(0, 2) != "51") return false;
  const int mode = ReadRunModeOnce();
  // The mode was read above even if the address file alone decides, so it is used up either way.
  return std::filesystem::is_regular_file(AppUrlsFile()) || mode == 1;
}

void ReturnToCaller() {
  std::string program = HostFile("Orlisk_SB.exe");
  if (!std::filesystem::is_regular_file(AppUrlsFile())) {
    const std::string ini = RunModeFile();
    program = std::filesystem::is_regular_file(ini) ? rtl::IniFile(ini).ReadString("run", "caller", "") : "";
  }
  // The caller's path is written as the system writes paths, Windows-style or real.
  if (program.empty() || !win::FileExists(program)) return;
  const std::string folder = win::ExtractFileDir(program);
  // Started as a program, never through a shell's command line or file associations.
  win::PROCESS_INFORMATION started;
  // The quotes keep a path with spaces together as one argument.
  win::CreateProcess(program, "\"" + program + "\"", folder, &started);
  GetIPlatformManager()->NotifyExit();
  win::TerminateProcess(win::OpenProcess(win::GetCurrentProcessId()), 0xFFFFFFFFu);
  std::_Exit(255);  // not reached: the platform ends its own process in the call above
}

void ForgetRunMode() { runMode.reset(); }

}  // namespace ostrane
