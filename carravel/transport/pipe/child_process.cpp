/*
 * Looks up a running child by program path and process id, ends it on request, and reads the
 * channel's pipe name from command-line parameters. KillSubProcess relies on FindSubProcess, and
 * StartKillProcThread wraps KillSubProcess in a thread whose result nobody receives. The parameter
 * half is separate: it splits first and unescapes afterwards, and no state is kept between calls.
 */
#include "carravel/transport/pipe/child_process.h"

#include <thread>
#include <vector>

#include "carravel/transport/pipe/killed_exit_code.h"
#include "rtl/strings.h"
#include "win/kernel_object.h"
#include "win/process.h"
#include "win/thread_ids.h"

namespace carravel {

namespace {

std::string Unescape(std::string value) {
  value = rtl::StringReplace(value, "&eq%", "=", rtl::ReplaceAll);
  return rtl::StringReplace(value, "&lim%", ";", rtl::ReplaceAll);
}

// The first non-empty value of key in one parameter "k1=v1;k2=v2".
std::string ValueInParam(const std::string& param, const std::string& key) {
  size_t start = 0;
  // With start equal to the size, the last pass sees an empty pair, which has no "=" and is
  // skipped.
  while (start <= param.size()) {
    size_t end = param.find(';', start);
    if (end == std::string::npos) end = param.size();
    const std::string pair = param.substr(start, end - start);
    const size_t equals = pair.find('=');
    if (equals != std::string::npos && rtl::SameText(pair.substr(0, equals), key)) {
      // Unescaping must follow the split, or a restored ";" would end the value: "pid=a&lim%b"
      // gives "a;b".
      std::string value = Unescape(pair.substr(equals + 1));
      if (!value.empty()) return value;
    }
    start = end + 1;
  }
  return "";
}

}  // namespace

bool FindSubProcess(const std::string& programFile, int32_t processId) {
  const win::DWORD self = win::GetCurrentProcessId();
  for (const win::ProcessEntry& entry : win::ListProcesses()) {
    if (entry.pid == self || static_cast<int32_t>(entry.pid) != processId) continue;
    if (rtl::SameText(entry.exePath, programFile)) return true;
  }
  return false;
}

bool KillSubProcess(const std::string& programFile, int32_t processId) {
  if (!FindSubProcess(programFile, processId)) return false;
  win::HANDLE process = win::OpenProcess(static_cast<win::DWORD>(processId));
  if (!process) return false;
  const bool killed = win::TerminateProcess(process, kKilledExitCode);
  win::CloseHandle(process);
  return killed;
}

void StartKillProcThread(const std::string& programFile, int32_t processId) {
  // The lambda copies both arguments because the detached thread can outlive the caller's string.
  std::thread([programFile, processId] { KillSubProcess(programFile, processId); }).detach();
}

std::string PipeNameFromParams(const std::vector<std::string>& params) {
  for (const std::string& param : params) {
    std::string value = ValueInParam(param, "pid");
    if (!value.empty()) return value;
  }
  return "";
}

std::string PipeNameFromParams() {
  std::vector<std::string> params;
  // Starts at 1, as parameter 0 is the program itself.
  for (int i = 1; i <= win::ParamCount(); ++i) params.push_back(win::ParamStr(i));
  return PipeNameFromParams(params);
}

}  // namespace carravel
