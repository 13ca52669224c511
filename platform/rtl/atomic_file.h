#pragma once
// Replacing a whole file so that a crash or a failed write leaves either the old file or the new one,
// never a part: the bytes go to a temporary file in the same folder, are flushed to disk, and the
// temporary file is renamed over the target.

#include <string>
#include <string_view>

namespace rtl {

// An existing target keeps its permission bits; a new one gets 0666 less the umask. On failure the
// target is untouched, the temporary file removed, and EFileError names the target and the reason.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace rtl
