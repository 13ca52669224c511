#pragma once
// Texts on the pipes are the system's 8-bit text (GBK), carried byte for byte.

#include <string>

namespace carravel {

// Our text as pipe bytes; a text GBK cannot hold goes as it is.
std::string WireText(const std::string& text);
// Pipe bytes as our text; bytes that are no GBK text come as they are.
std::string TextFromWire(const std::string& bytes);

}  // namespace carravel
