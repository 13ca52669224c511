#pragma once

#include <string>
#include <vector>

namespace ostrane {

// The zlib CRC-32 of the whole file read in blocks of 65521 bytes, as 8 upper-case hexadecimal digits;
// "" when the file cannot be opened. With releaseFirst a file in use is released first (file_in_use.h,
// ending only holders that run from installFolders).
std::string GetFileChecksum(const std::string& fileName, bool releaseFirst,
                            const std::vector<std::string>& installFolders = {});

}  // namespace ostrane
