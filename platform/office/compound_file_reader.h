#pragma once
// Reads one stream out of a compound file (the container of .xls) held in memory. Every sector number,
// chain and length comes from the file, so each is checked against the file before it is followed: a
// damaged or hostile file ends in ECompoundFileError, never in a read outside the bytes given.

#include <string>
#include <string_view>

#include "rtl/exception.h"

namespace office {

// What was wrong and where (a byte offset or a sector number), never the file's content.
class ECompoundFileError : public rtl::Exception {
public:
  using rtl::Exception::Exception;
};

// The stream of that name (ASCII, compared without case) in the file's directory; empty when the file
// holds no such stream.
std::string CompoundFileStream(std::string_view file, std::string_view streamName);

}  // namespace office
