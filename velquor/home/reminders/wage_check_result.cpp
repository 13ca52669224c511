/*
 * Turns a unit's wage-check result on disk into a JSON object held in memory. The path is built
 * first and comes back empty for a refused djxh, which the decrypting function then takes as a
 * missing file. The bytes pass through loading, DES, GBK to UTF-8 and parsing, and the caller's
 * object is written only after the last check, so it keeps its old value whenever the answer is
 * false.
 */
#include "velquor/home/reminders/wage_check_result.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "common/des.h"
#include "common/file_des.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/text_files.h"
#include "host/base_funcs_intf.h"
#include "rtl/encoding.h"
#include "rtl/exception.h"
#include "rtl/json_parse.h"
#include "velquor/core/velquor_settings.h"
#include "win/path.h"

namespace velquor {

namespace {

// A result far beyond any unit's employees is not read into memory.
constexpr std::uintmax_t kMaxResultBytes = 64u * 1024u * 1024u;

// The ranges are written out, so no locale decides what a letter is. Bytes of UTF-8 text above 127
// fail all three, as do dots and backslashes: "A1" passes, "..\A1" stops at its first dot.
bool PlainName(const std::string& text) {
  if (text.empty()) return false;
  for (unsigned char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  }
  return true;
}

std::string ResultFileKey() {
  std::string key;
  common::GetIBaseFuncs()->DecodeStoredText(ReadVelquorSetting("WageCheck", "ResultFileKey"), key);
  return key;
}

}  // namespace

std::string WageCheckResultFile(const std::string& subAppFolder, const std::string& djxh) {
  if (!PlainName(djxh)) return "";
  return win::ResolvePathFrom("JfgzCheck\\" + djxh + ".dat", subAppFolder);
}

bool DecryptCheckResultFile(const std::string& source, nlohmann::json& object) {
  try {
    std::error_code error;
    // An empty path or a missing file returns false without a log line.
    if (source.empty() || !std::filesystem::is_regular_file(source, error)) return false;
    // A failed size query returns the largest uintmax_t here, so it is turned away by the same
    // test.
    if (std::filesystem::file_size(source, error) > kMaxResultBytes) {
      common::LogError("解密缴费工资检测文件失败：文件过大");
      return false;
    }
    const common::TDes des(ResultFileKey());
    const std::string plain =
        rtl::GbkToUtf8(common::DesCipherBytes(common::LoadTextFromFile(source), des, common::DesFileMode::Decrypt));
    nlohmann::json parsed;
    try {
      parsed = rtl::ParseJson(plain);
    } catch (const rtl::EConvertError& e) {
      // The error keeps the kind and the byte, none of the file's content.
      common::LogError(std::string("解析缴费工资检测文件失败：") + e.what());
      return false;
    }
    if (!parsed.is_object()) {
      common::LogError("解析缴费工资检测文件失败：不是JSON对象");
      return false;
    }
    object = std::move(parsed);
    return true;
  } catch (const std::exception& e) {
    // The messages of these failures (files, keys, conversions) carry no content of the file.
    common::LogError(std::string("[TFrmConflictJfgz.DecryptCheckResultFile]异常：") + e.what());
    return false;
  }
}

}  // namespace velquor
