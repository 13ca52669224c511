// Where the HTTP object keeps its files: the copies of gateway bodies by company, month and kind, and
// the working files of the host's file cipher. Folders and files are the user's only.

#include <filesystem>
#include <system_error>

#include "carravel/core/company_facts.h"
#include "carravel/core/module_path.h"
#include "carravel/transport/gateway/gateway_copies.h"
#include "carravel/transport/http/id_http_obj.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "rtl/clock.h"
#include "rtl/private_file.h"
#include "win/path.h"

namespace carravel {

namespace {

std::string CurrentDjxhOrEmpty() {
  try {
    return CurrentCompanyFacts().djxh;
  } catch (const std::exception&) {
    return "";
  }
}

}  // namespace

std::string TIdHttpObj::CopyRoot() {
  if (s_.tempFolder.empty()) return GetModulePath() + "TEMP\\HTTPTEMP\\";
  return win::IncludeTrailingPathDelimiter(s_.tempFolder);
}

std::string TIdHttpObj::CopyFolderOf(const std::string& kind) {
  return CopyFolder(CopyRoot(), CurrentDjxhOrEmpty(), monthFolder_, kind);
}

std::string TIdHttpObj::MonthFolderPath() {
  return CopyRoot() + SafeNamePart(CurrentDjxhOrEmpty()) + "\\" + monthFolder_ + "\\";
}

void TIdHttpObj::WriteCopyFile(const std::string& kind, const std::string& fileName, std::string_view bytes) {
  if (!WriteCopy(CopyFolderOf(kind), fileName, bytes)) common::LogError("[TIdHttpObj]报文副本写入失败：" + fileName);
}

// A fresh working stem for the file cipher in TempFolder + kind (or the plug-in's "Send\" + kind).
std::string TIdHttpObj::BasicStem(const std::string& kind) {
  const std::string folder = s_.tempFolder.empty() ? GetModulePath() + "Send\\" + kind + "\\"
                                                   : win::IncludeTrailingPathDelimiter(s_.tempFolder) + kind + "\\";
  const std::string real = win::IncludeTrailingPathDelimiter(win::ResolvePath(folder));
  rtl::CreatePrivateFolders(real);
  std::string hostTemp;
  common::GetIBaseFuncs()->NewTempName(hostTemp);
  // Only the name is wanted; the empty file the host made for it (a path of this machine) goes.
  std::error_code ignored;
  std::filesystem::remove(hostTemp, ignored);
  return real + win::ChangeFileExt(win::ExtractFileName(hostTemp), "");
}

}  // namespace carravel
