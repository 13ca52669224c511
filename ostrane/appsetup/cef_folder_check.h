#pragma once
// The browser run-time folder against its fixed table of files and CRC-32 checksums.

#include <string>

namespace ostrane {

// "name=checksum" lines, names relative to the run-time folder.
extern const char kCefFileTable[];

// True when folder exists and every row passes: its file exists (quick) or also has the row's
// checksum, case ignored (full). The first failing row ends the check.
bool CheckCefFolder(const std::string& folder, bool quick);

}  // namespace ostrane
