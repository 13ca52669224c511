#pragma once
// TFileStreamW: a file stream opened by a wide (any Unicode) file name, with the framework's mode
// numbers: fmCreate creates anew for reading and writing; any other mode opens an existing file with
// the access of its two low bits and the sharing of bits 4-6. Sharing is checked but not enforced:
// this platform's files have no share locks.

#include <cstdint>
#include <string>

#include "rtl/file_stream.h"

namespace controls {

constexpr uint16_t fmCreate = 0xFFFF;
constexpr uint16_t fmOpenRead = 0x0000;
constexpr uint16_t fmOpenWrite = 0x0001;
constexpr uint16_t fmOpenReadWrite = 0x0002;
constexpr uint16_t fmShareCompat = 0x0000;
constexpr uint16_t fmShareExclusive = 0x0010;
constexpr uint16_t fmShareDenyWrite = 0x0020;
constexpr uint16_t fmShareDenyRead = 0x0030;
constexpr uint16_t fmShareDenyNone = 0x0040;

// The rtl file mode of a framework open mode; false for an invalid one (access 3, or above 79).
bool OpenModeOf(uint16_t mode, rtl::FileMode& fileMode);

class TFileStreamW : public rtl::FileStream {
public:
  // Raises rtl::EFileError "Cannot create file" / "Cannot open file" with the full path and the
  // system's text for the error.
  TFileStreamW(const std::string& fileName, uint16_t mode);
};

}  // namespace controls
