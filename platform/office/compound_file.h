#pragma once
// A compound file (the container of .xls) holding one stream, version 3 with 512-byte sectors. The
// stream is padded to the mini-stream cut-off so that it lives in ordinary sectors; a stream beyond
// what the header's sector table reaches (about 7 MB) is refused with rtl::Exception.

#include <string>

namespace office {

std::string CompoundFileWithStream(const std::string& streamName, std::string stream);

}  // namespace office
