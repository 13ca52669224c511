#pragma once
// Reading a file picked by a user that must be a plain file of the user's own: a folder, FIFO or device is
// refused rather than read (opening a FIFO would block), so is a file another account owns (a link the
// user was handed into someone else's data), and reading stops past a byte limit, so that a file that
// grew after it was picked never enters memory whole.

#include <cstddef>
#include <cstdint>
#include <string>

namespace rtl {

enum class RegularFileRead { kRead, kMissing, kTooLarge };

// kRead with the bytes when the file is regular, the user's and holds at most limit bytes; kTooLarge when
// it holds more (bytes then holds limit + 1 of them); kMissing when it is gone, not regular, another
// account's or not readable.
RegularFileRead ReadRegularFile(const std::string& path, size_t limit, std::string& bytes);

// The size of the user's own regular file at path (links followed), -1 for anything else.
int64_t OwnRegularFileSize(const std::string& path);

}  // namespace rtl
