#pragma once
// A text as XML character data or attribute value: "<", ">", "&", the double quote and the apostrophe
// as entities.

#include <string>

namespace carravel {

std::string XmlEscaped(const std::string& text);

}  // namespace carravel
