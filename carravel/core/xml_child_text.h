#pragma once
// Reading a field of a gateway reply: the text of a named child element of an XML node.

#include <string>
#include <string_view>

namespace pugi {
class xml_node;
}

namespace carravel {

// The text of the first child element of node whose name is exactly name (prefix included, letter case
// kept); "" when there is none or node is empty. The text is that of the whole element: the character
// data of all its descendants, in document order, as written (CDATA included, no blanks cut).
std::string ChildElementText(const pugi::xml_node& node, std::string_view name);

}  // namespace carravel
