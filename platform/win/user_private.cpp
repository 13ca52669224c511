/*
 * Judges owner and permission bits from a stat result the caller supplies, and words the report of
 * a refusal.
 */
#include "win/user_private.h"

#include <unistd.h>

#include <cstdio>

#include "win/debug_output.h"

namespace win {

// Mode 0600 passes; 0640 leaves 040 and fails.
bool IsPrivateToUser(const struct stat& info) { return info.st_uid == geteuid() && (info.st_mode & 077) == 0; }

void ReportRefusedObject(const std::string& path, const struct stat& info) {
  char mode[8];
  // The mask drops the file type bits.
  std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
  OutputDebugString("refused " + path + " (owner " + std::to_string(info.st_uid) + ", mode " + mode +
                    "): only a file or folder of the user's alone is used");
}

}  // namespace win
