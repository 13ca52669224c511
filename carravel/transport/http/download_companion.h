#pragma once
// The resume companion of a download: beside the target, its extension replaced by ".cfg", an ini file
// with the section "DownloadInfo" that records the remote file's size and last-modified time and how far
// the download got. It is written whole under a temporary name and renamed into place, so that a
// symbolic link found at its name is replaced, never written through.

#include <cstdint>
#include <optional>
#include <string>

#include "rtl/date_time.h"

namespace carravel {

enum DownloadStatus { kPrepared = 0, kDownloading = 1, kComplete = 2 };

struct DownloadInfo {
  int64_t fileSize = 0;
  std::string lastModTime;  // "yyyy-mm-dd hh:nn:ss"
  int status = kPrepared;
};

std::string DownloadCompanionOf(const std::string& target);
// A last-modified time as the companion records it.
std::string DownloadTimeText(rtl::TDateTime time);

// What the companion records, missing keys read as their defaults (a size and status of 0, the zero
// time); std::nullopt when its bytes cannot be read (not GBK, or not readable at all).
std::optional<DownloadInfo> ReadDownloadInfo(const std::string& companion);
void WriteDownloadInfo(const std::string& companion, const DownloadInfo& info);
// Sets the Status key alone: the other keys stay as the companion holds them (none in a new companion; a
// companion that cannot be read is replaced by one holding only the status).
void WriteDownloadStatus(const std::string& companion, DownloadStatus status);

}  // namespace carravel
