#pragma once

#include <string>

#include "rtl/guid.h"

namespace ostrane {

enum class TArchiveKind { akUnknown, akZip, akRar, ak7z };

// By the file's first two bytes read as a little-endian 16-bit value ("PK", "Ra", "7z").
TArchiveKind GetArchiveKind(const std::string& fileName);
// The archive library's format class id of a kind; null when it is not recognised.
const rtl::Guid* ArchiveFormatClassId(TArchiveKind kind);

}  // namespace ostrane
