/*
 * Keeps a month's raw reception rows as JSON text inside a password-protected archive. A caller
 * takes the path from ReceptionCacheFile and hands it to the reader or the writer; both look the
 * password up at each call and give up when it is empty, so no cache is written without one.
 */
#include "velquor/employee/reception_cache.h"

#include "common/intf/kjywr_info_intf.h"
#include "common/service_accessors.h"
#include "host/company_file.h"
#include "office/password_zip.h"
#include "rtl/atomic_file.h"
#include "rtl/exception.h"
#include "rtl/json_parse.h"
#include "rtl/private_file.h"
#include "velquor/core/velquor_settings.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr char kEntry[] = "zgjsqkcx.dat";

std::string Password() { return ReadVelquorSetting("ReceptionCache", "Password"); }

}  // namespace

std::string ReceptionCacheFile(const std::string& month) {
  const std::string djxh = common::GetIKjywrInfo()->GetDjxh();
  if (!host::IsSerialNumber(djxh)) return "";
  std::string folder;
  common::GetIPlatformManager()->GetSubAppFolder("M7", folder);
  return win::ResolvePathFrom("Data\\" + djxh + "\\zgjsqk_" + month + ".dat", folder);
}

bool ReadReceptionCache(const std::string& file, nlohmann::json& rows, std::string& error) {
  const std::string password = Password();
  if (password.empty()) {
    error = "未配置缓存密码";
    return false;
  }
  std::string text;
  if (!office::ReadProtectedEntry(file, kEntry, password, text, error)) return false;
  try {
    rows = rtl::ParseJson(text);
  } catch (const rtl::Exception& e) {
    error = e.what();
    return false;
  }
  // rows already holds the parsed value at this point, so a caller must not use it after false.
  if (!rows.is_array()) {
    error = "缓存内容不是数组";
    return false;
  }
  return true;
}

bool WriteReceptionCache(const std::string& file, const nlohmann::json& rows, std::string& error) {
  const std::string password = Password();
  if (password.empty()) {
    error = "未配置缓存密码";
    return false;
  }
  std::string archive;
  // The replace handler turns invalid UTF-8 into the replacement character; the default handler
  // would throw here, outside the try block, and the exception would leave the function.
  if (!office::WriteProtectedEntry(kEntry, rows.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                                   password, archive, error)) {
    return false;
  }
  try {
    rtl::CreatePrivateFolders(win::ExtractFileDir(file));
    // A file found there (damaged, or of another writer) would keep its mode: the cache is made anew.
    if (win::FileExists(file)) win::DeleteFile(file);
    rtl::WriteFileAtomically(file, archive, rtl::kPrivateFileMode);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  return true;
}

}  // namespace velquor
