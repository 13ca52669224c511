#include "carravel/core/common_utils.h"

#include <pugixml.hpp>

namespace carravel {

namespace {

// The character data under element, walked without recursion so that deep nesting cannot exhaust the stack.
std::string ElementText(const pugi::xml_node& element) {
  std::string text;
  pugi::xml_node current = element.first_child();
  while (current && current != element) {
    if (current.type() == pugi::node_pcdata || current.type() == pugi::node_cdata) text += current.value();
    if (current.first_child()) {
      current = current.first_child();
      continue;
    }
    while (current != element && !current.next_sibling()) current = current.parent();
    if (current != element) current = current.next_sibling();
  }
  return text;
}

}  // namespace

std::string TCommonUtils::GetChildNodeText(const pugi::xml_node& node, std::string_view name) {
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_element && name == child.name()) return ElementText(child);
  }
  return {};
}

}  // namespace carravel
