#pragma once
// Reading a file picked by a user that must be a plain file: a folder, FIFO or device is refused rather
// than read (opening a FIFO would block), and reading stops past a byte limit, so that a file that grew
// after it was picked never enters memory whole.

#include <cstddef>
#include <string>

namespace rtl {

enum class RegularFileRead { kRead, kMissing, kTooLarge };

// kRead with the bytes when the file is regular and holds at most limit bytes; kTooLarge when it holds
// more (bytes then holds limit + 1 of them); kMissing when it is gone, not regular or not readable.
RegularFileRead ReadRegularFile(const std::string& path, size_t limit, std::string& bytes);

}  // namespace rtl
