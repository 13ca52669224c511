/*
 * Decides from a configuration switch and from files on disk which of two programs to start.
 * StartBsfwzx is the whole sequence: nothing happens when the switch is off; the guide runs if
 * neither the program nor a filled marker is present; then the program itself runs if installed.
 * Each step looks at the disk anew, and a started guide is not waited for. Both starts go through
 * the replaceable function held by Starter().
 */
#include "pellidor/launcher/bsfwzx_launcher.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/log.h"
#include "common/service_accessors.h"
#include "rtl/strings.h"
#include "win/command_line.h"
#include "win/path.h"
#include "win/kernel_object.h"
#include "win/process.h"

namespace pellidor {

namespace {

// Appended directly to the host's root folder, which therefore has to end with a separator.
constexpr char kGuideProgram[] = "tamrikDrainage\\tamrikDrainage.exe";
constexpr char kGuideMarker[] = "tamrikDrainage\\install.txt";
constexpr size_t kPaddedAreaLength = 6;

// Only a regular file is started: a folder or a device under the program's name is not.
void StartProcess(const std::string& program, const std::vector<std::string>& args) {
  const std::string path = win::ResolvePath(program);
  std::error_code error;
  // With the error code a missing path simply gives false instead of an exception.
  if (!std::filesystem::is_regular_file(path, error)) return;
  // By convention the first argument is the program's own path.
  std::vector<std::string> argv{path};
  argv.insert(argv.end(), args.begin(), args.end());
  win::PROCESS_INFORMATION info;
  if (win::CreateProcess(path, win::ArgsToCommandLine(argv), "", &info)) {
    // Closing the handles does not end the new process; keeping them would leak two for every
    // start.
    win::CloseHandle(info.hThread);
    win::CloseHandle(info.hProcess);
  }
}

ProgramStarter& Starter() {
  // Returned by reference so that SetProgramStarter can replace it for later calls.
  static ProgramStarter starter = &StartProcess;
  return starter;
}

std::string HostRootDir() {
  std::string folder;
  common::GetIPlatformManager()->GetHostRootDir(folder);
  return folder;
}

// Blanks and control characters at both ends do not count.
std::string Trimmed(const std::string& text) {
  // Taken as unsigned, since bytes above 127, as in UTF-8 Chinese text, could be negative as char
  // and would count as blank.
  const auto isBlank = [](unsigned char c) { return c <= ' '; };
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

}  // namespace

bool TBsfwzxUtil::IsEnabled() {
  std::string value;
  common::GetISyspzxxIntf()->GetXtcs("ENABLE_BSFWZX", "", value);
  return value == "Y";
}

bool TBsfwzxUtil::IsInstalled() { return win::FileExists(kProgramFile); }

bool TBsfwzxUtil::IsGuideMarked() {
  // False also when the program is installed, which is why StartBsfwzx tests both conditions.
  if (IsInstalled()) return false;
  const std::string marker = win::ResolvePath(HostRootDir() + kGuideMarker);
  if (!win::FileExists(marker)) return false;
  std::ifstream in(marker, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return !Trimmed(content.str()).empty();
}

std::string TBsfwzxUtil::GuideParameters(const std::string& areaCode, const std::string& nsrsbh) {
  std::string area = areaCode;
  // "4403" lacks two characters and becomes "440300"; a code of six or more is left whole, not
  // cut.
  if (area.size() < kPaddedAreaLength) area.append(kPaddedAreaLength - area.size(), '0');
  return "ChannelId=dkdj;AreaCode=" + area + ";Mode=start;RegNsrsbh=" + nsrsbh;
}

void TBsfwzxUtil::RunGuide() {
  const std::string guide = HostRootDir() + kGuideProgram;
  // Checked here as well because the method is public and can be called without StartBsfwzx.
  if (IsInstalled() || !win::FileExists(guide)) return;
  std::string area;
  common::GetIPlatformManager()->GetAreaCode(area);
  // The taxpayer id may be a person's identity number: it stays out of the log.
  common::LogInfo("请求办税服务中心引导程序参数：" + GuideParameters(area, ""));
  Starter()(guide, {GuideParameters(area, common::GetIKjywrInfo()->GetKjywrbm())});
}

void TBsfwzxUtil::runBsfwzx() {
  common::LogEnter("TBsfwzxUtil.runBsfwzx");
  if (IsInstalled()) Starter()(kProgramFile, {});
  common::LogLeave("TBsfwzxUtil.runBsfwzx");
}

void TBsfwzxUtil::StartBsfwzx() {
  if (!IsEnabled()) return;
  if (!IsGuideMarked() && !IsInstalled()) RunGuide();
  runBsfwzx();
}

void TBsfwzxUtil::SetProgramStarter(ProgramStarter starter) {
  // An empty function restores the default; calling an empty std::function would throw.
  Starter() = starter ? std::move(starter) : ProgramStarter(&StartProcess);
}

}  // namespace pellidor
