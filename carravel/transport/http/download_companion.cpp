/*
 * Reads and writes the small ini file that records how far a download got. Both writers prepare
 * the new content at the builder's path and call Replace last, so a failure before that leaves the
 * existing companion in place. WriteDownloadInfo writes all three keys, while WriteDownloadStatus
 * starts from the old content.
 */
#include "carravel/transport/http/download_companion.h"

#include "rtl/date_time_format.h"
#include "rtl/exception.h"
#include "rtl/ini_file.h"
#include "rtl/number_text.h"
#include "rtl/private_file_builder.h"
#include "rtl/regular_file.h"
#include "win/path.h"

namespace carravel {

namespace {

constexpr char kInfoSection[] = "DownloadInfo";
// A companion holds three short keys; anything larger is not one.
constexpr size_t kCompanionLimit = 64 * 1024;

}  // namespace

std::string DownloadCompanionOf(const std::string& target) { return win::ChangeFileExt(target, ".cfg"); }

// In this pattern mm is the month and nn the minute.
std::string DownloadTimeText(rtl::TDateTime time) { return rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", time); }

std::optional<DownloadInfo> ReadDownloadInfo(const std::string& companion) {
  const rtl::IniFile file(companion);
  try {
    DownloadInfo info;
    // Text that is not a number reads as 0 and does not make the result nullopt.
    info.fileSize = rtl::StrToInt64Def(file.ReadString(kInfoSection, "FileSize", "0"), 0);
    info.lastModTime = file.ReadString(kInfoSection, "LastModTime", DownloadTimeText(0));
    info.status = rtl::StrToIntDef(file.ReadString(kInfoSection, "Status", "0"), 0);
    return info;
  } catch (const rtl::EConvertError&) {
    return std::nullopt;
  } catch (const rtl::EFileError&) {
    return std::nullopt;
  }
}

void WriteDownloadInfo(const std::string& companion, const DownloadInfo& info) {
  rtl::PrivateFileBuilder builder(companion);
  rtl::IniFile(builder.BuildingPath())
      .WriteStrings(kInfoSection, {{"FileSize", std::to_string(info.fileSize)},
                                   {"LastModTime", info.lastModTime},
                                   {"Status", std::to_string(info.status)}});
  builder.Replace();
}

void WriteDownloadStatus(const std::string& companion, DownloadStatus status) {
  std::string kept;
  // A missing or oversized companion, like any other outcome than kRead, starts from empty text.
  if (rtl::ReadRegularFile(companion, kCompanionLimit, kept) != rtl::RegularFileRead::kRead) kept.clear();
  rtl::PrivateFileBuilder builder(companion);
  // The old text goes in first, so that setting Status below keeps the other keys.
  builder.Write(kept);
  rtl::IniFile file(builder.BuildingPath());
  try {
    file.WriteString(kInfoSection, "Status", std::to_string(status));
  } catch (const rtl::EConvertError&) {
    // The old text could not be converted, so it is dropped and the status written alone.
    builder.Write("");
    file.WriteString(kInfoSection, "Status", std::to_string(status));
  }
  builder.Replace();
}

}  // namespace carravel
