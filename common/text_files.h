#pragma once
// Whole files as byte texts.

#include <string>

#include "rtl/stream.h"

namespace common {

// Creates or truncates the file and writes the text's bytes; rtl::EFileError when it cannot.
void SaveTextToFile(const std::string& text, const std::string& fileName);
// The file's whole content; rtl::EFileError when it cannot be read.
std::string LoadTextFromFile(const std::string& fileName);
// Creates or truncates the file and copies Size() bytes of the stream into it, reading from the stream's
// current position (a stream not at its start raises, as it holds fewer bytes from there).
void SaveStreamToFile(rtl::Stream& stream, const std::string& fileName);

}  // namespace common
