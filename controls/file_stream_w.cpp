/*
 * Opens a file stream after translating the framework's mode number, so that the rtl base class
 * does the actual work.
 */
#include "controls/file_stream_w.h"

#include "controls/sys_utils_w.h"
#include "rtl/exception.h"
#include "win/last_error.h"

namespace controls {

namespace {

rtl::FileMode CheckedMode(const std::string& fullName, uint16_t mode) {
  // fmCreate has to be tested first: its two low bits are 3, which is no valid access in
  // OpenModeOf.
  if (mode == fmCreate) return rtl::FileMode::Create;
  rtl::FileMode fileMode{};
  if (!OpenModeOf(mode, fileMode)) {
    throw rtl::EFileError("Cannot open file \"" + fullName + "\". " +
                          SysErrorMessageW(win::ERROR_INVALID_PARAMETER));
  }
  return fileMode;
}

}  // namespace

bool OpenModeOf(uint16_t mode, rtl::FileMode& fileMode) {
  if (!IsValidOpenModeW(mode)) return false;
  const unsigned access = mode & 3u;
  static constexpr rtl::FileMode kModes[] = {rtl::FileMode::OpenRead, rtl::FileMode::OpenWrite,
                                             rtl::FileMode::OpenReadWrite};
  // The index is the access value, so the table's order must match fmOpenRead, fmOpenWrite and
  // fmOpenReadWrite; the validity check before it has to keep out 3.
  fileMode = kModes[access];
  return true;
}

// The mode is checked while the base's arguments are evaluated, so an invalid one throws before a
// file is opened.
TFileStreamW::TFileStreamW(const std::string& fileName, uint16_t mode)
    : rtl::FileStream(ExpandFileNameW(fileName), CheckedMode(ExpandFileNameW(fileName), mode)) {}

}  // namespace controls
