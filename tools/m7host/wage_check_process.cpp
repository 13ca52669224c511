/*
 * Leaves a set of findings as an enciphered file for the current unit, then tells the home page's
 * window that the check has finished. The input is read and checked before anything is looked up
 * or written, so bad findings leave an earlier result file untouched. The message carries the
 * unit's number but none of the findings, which is why the file has to be in place before it is
 * sent.
 */
#include "wage_check_process.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "common/des.h"
#include "common/file_des.h"
#include "common/intf/kjywr_info_intf.h"
#include "home_page_window.h"
#include "plugin_service.h"
#include "rtl/atomic_file.h"
#include "rtl/encoding.h"
#include "rtl/exception.h"
#include "rtl/ini_file.h"
#include "rtl/json_parse.h"
#include "win/copy_data.h"
#include "win/message_queue.h"
#include "win/messages.h"
#include "win/path.h"

namespace m7host {

namespace {

constexpr char kBusinessViewsLibrary[] = "libvelquor.so";

nlohmann::json ReadFindings(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw rtl::EFileError("wagecheck: cannot read " + path);
  std::ostringstream text;
  text << file.rdbuf();
  nlohmann::json findings = rtl::ParseJsonOrDiscarded(text.str());
  // Text that does not parse and valid JSON of another kind, such as an array, both end here.
  if (!findings.is_object()) throw rtl::Exception("wagecheck: " + path + " holds no JSON object");
  return findings;
}

// The registration number of the current unit; only letters and digits make a file name here.
std::string CurrentDjxh(host::HostApplication& application) {
  auto info = PluginService<common::IKjywrInfo>(application.Runtime().Library());
  // Without the plug-in the number is empty and fails the same check as one with other characters.
  const std::string djxh = info == nullptr ? "" : info->GetDjxh();
  const bool plain = !djxh.empty() && djxh.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") == std::string::npos;
  if (!plain) throw rtl::Exception("wagecheck: no current unit");
  return djxh;
}

// The key as agreed with the business views: the stored text of their settings, opened by the host.
std::string ResultKey(host::HostApplication& application) {
  for (const std::string& path : application.Runtime().Plugins().LoadedPaths()) {
    const std::filesystem::path library(path);
    if (library.filename() != kBusinessViewsLibrary) continue;
    const std::string stored =
        rtl::IniFile((library.parent_path() / "velquor.ini").string()).ReadString("WageCheck", "ResultFileKey", "");
    std::string key;
    if (!stored.empty()) application.Services().baseFuncs->DecodeStoredText(stored, key);
    // A matching library without a usable key does not end the search; the exception comes only
    // after every loaded path was tried.
    if (!key.empty()) return key;
  }
  throw rtl::Exception("wagecheck: the business views' result key is not set");
}

std::string ResultFile(host::HostApplication& application, const std::string& djxh) {
  std::string code;
  std::string folder;
  application.Services().platform->GetCurSubAppCode(code);
  application.Services().platform->GetSubAppFolder(code, folder);
  return win::ResolvePathFrom("JfgzCheck\\" + djxh + ".dat", folder);
}

void WriteFindings(const std::string& target, const nlohmann::json& findings, const std::string& key) {
  std::string plain = rtl::Utf8ToGbk(findings.dump());
  // Padding follows the GBK conversion because that changes the byte count. 13 bytes get 3 blanks;
  // 16 get none, as the outer remainder turns 8 into 0. JSON allows the trailing blanks.
  plain.append((8 - plain.size() % 8) % 8, ' ');
  std::filesystem::create_directories(std::filesystem::path(target).parent_path());
  rtl::WriteFileAtomically(target, common::DesCipherBytes(plain, common::TDes(key), common::DesFileMode::Encrypt),
                           rtl::kPrivateFileMode);
}

void Report(host::HostApplication& application, const std::string& djxh) {
  const win::HWND window = PublishedHomePage(application, "wagecheck");
  std::string report = nlohmann::json{{"type", "finished"}, {"djxh", djxh}, {"message", ""}}.dump();
  // The closing zero is counted in cbData, and it must be added before the size and pointer are
  // taken, since appending can move the buffer.
  report.push_back('\0');
  win::COPYDATASTRUCT data;
  data.cbData = static_cast<win::DWORD>(report.size());
  data.lpData = report.data();
  win::SendMessage(window, win::WM_COPYDATA, 0, reinterpret_cast<win::LPARAM>(&data));
}

}  // namespace

void RunWageCheckProcess(host::HostApplication& application, const std::string& findingsFile) {
  const nlohmann::json findings = ReadFindings(findingsFile);
  const std::string djxh = CurrentDjxh(application);
  WriteFindings(ResultFile(application, djxh), findings, ResultKey(application));
  Report(application, djxh);
}

}  // namespace m7host
