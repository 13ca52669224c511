#pragma once
// Parsing and writing the XML parts of a package alike: declarations kept, a blank text kept.

#include <string>

#include <pugixml.hpp>

namespace office {

bool ParseXmlPart(pugi::xml_document& doc, const std::string& xml);
std::string XmlPartText(const pugi::xml_document& doc);
// Sets the attribute, adding it when the node lacks it.
void SetAttribute(pugi::xml_node node, const char* name, const char* value);
// The child named name, made at its place in order (the names of the parent's children in the order
// the schema wants them) when it is absent.
pugi::xml_node EnsureChildInOrder(pugi::xml_node parent, const char* name, const char* const* order, int orderCount);

}  // namespace office
