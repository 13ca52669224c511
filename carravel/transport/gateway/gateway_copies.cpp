/*
 * Builds the folder and file names for copies of gateway traffic and writes one body to disk.
 * Company, URL segment and sequence id are filtered before they enter a name, while month and kind
 * go in as given and must already be fit for a path.
 */
#include "carravel/transport/gateway/gateway_copies.h"

#include <filesystem>
#include <system_error>

#include "rtl/exception.h"
#include "rtl/date_time_format.h"
#include "rtl/private_file.h"
#include "win/path.h"

namespace carravel {

namespace {

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '-';
}

}  // namespace

std::string SafeNamePart(std::string_view text) {
  std::string name;
  for (char c : text) {
    if (IsNameCharacter(c)) name += c;
  }
  // Holds for an empty name as well. Dots alone would mean the folder itself or its parent, so
  // ".." becomes "_", while "../a" gives "..a".
  if (name.find_first_not_of('.') == std::string::npos) return "_";
  return name;
}

std::string CopyFolder(const std::string& tempFolder, std::string_view djxh, const std::string& month,
                       const std::string& kind) {
  return tempFolder + SafeNamePart(djxh) + "\\" + month + "\\" + kind + "\\";
}

std::string CopyFileName(rtl::TDateTime time, bool request, std::string_view url, std::string_view sequenceId) {
  // "/api/submit?x=1" gives "submitx1", since the filter drops "?" and "=". A URL ending in a
  // slash has an empty segment, which becomes "_".
  const size_t slash = url.rfind('/');
  const std::string_view segment = slash == std::string_view::npos ? url : url.substr(slash + 1);
  return rtl::FormatDateTime("yyyy-mm-dd hh_nn_ss_zzz", time) + (request ? "_s_" : "_r_") + SafeNamePart(segment) +
         "." + SafeNamePart(sequenceId);
}

bool WriteCopy(const std::string& folder, const std::string& fileName, std::string_view bytes) {
  try {
    const std::string real = win::IncludeTrailingPathDelimiter(win::ResolvePath(folder));
    rtl::CreatePrivateFolders(real);
    const std::string path = real + fileName;
    if (rtl::AppendToPrivateFile(path, bytes)) return true;
    // A copy cut short (a full disk) would pass for the body: it goes, and the caller logs the failure.
    std::error_code ignored;
    // The overload with an error code does not throw when the removal fails.
    std::filesystem::remove(path, ignored);
    return false;
  } catch (const rtl::Exception&) {
    return false;
  }
}

}  // namespace carravel
