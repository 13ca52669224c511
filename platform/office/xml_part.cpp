/*
 * Wraps pugixml so that package parts are parsed and written with the same settings, and adds
 * helpers for placing attributes and children.
 */
#include "office/xml_part.h"

#include <cstring>

namespace office {

bool ParseXmlPart(pugi::xml_document& doc, const std::string& xml) {
  // By default pugixml drops the XML declaration and blank text. The single variant keeps blanks
  // only where they are an element's sole content, as in a t holding one space, and not the
  // indentation between elements.
  const unsigned options = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single;
  return doc.load_buffer(xml.data(), xml.size(), options, pugi::encoding_utf8);
}

namespace {

struct StringWriter : pugi::xml_writer {
  std::string text;
  void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

}  // namespace

std::string XmlPartText(const pugi::xml_document& doc) {
  StringWriter writer;
  // Raw output adds no indentation, which would otherwise bring new whitespace into the part.
  doc.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
  return std::move(writer.text);
}

namespace {

int PositionOf(const char* name, const char* const* order, int orderCount) {
  for (int i = 0; i < orderCount; ++i)
    if (std::strcmp(order[i], name) == 0) return i;
  // Unlisted names rank after all listed ones.
  return orderCount;
}

}  // namespace

void SetAttribute(pugi::xml_node node, const char* name, const char* value) {
  auto attribute = node.attribute(name);
  (attribute ? attribute : node.append_attribute(name)).set_value(value);
}

pugi::xml_node EnsureChildInOrder(pugi::xml_node parent, const char* name, const char* const* order, int orderCount) {
  if (auto child = parent.child(name)) return child;
  // The new child goes before the first sibling that ranks higher. In the styles order borders is
  // 3, so it lands before cellStyleXfs (4) or an unlisted element (6).
  const int position = PositionOf(name, order, orderCount);
  for (auto child : parent.children())
    if (PositionOf(child.name(), order, orderCount) > position) return parent.insert_child_before(name, child);
  return parent.append_child(name);
}

}  // namespace office
