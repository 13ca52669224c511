/*
 * Reads the layout XML into plain structs, choosing texts by area on the way. The file is decoded
 * first and parsed as UTF-8, then the root's numbers are checked and each child element becomes a
 * tile. Missing optional nodes give empty texts and false flags, while bad numbers and unreadable
 * XML throw.
 */
#include "velquor/home/homepage/home_layout_file.h"

#include <charconv>
#include <cstring>

#include <pugixml.hpp>

#include "common/text_files.h"
#include "rtl/exception.h"
#include "rtl/strings.h"
#include "rtl/text_encoding.h"
#include "velquor/home/homepage/tile_geometry.h"
#include "win/path.h"

namespace velquor {

namespace {

bool Counts(const pugi::xml_node& child) {
  pugi::xml_attribute zjms = child.attribute("zjms");
  // No zjms attribute means the child counts; "0,1" counts as well, but "1" and an empty value do
  // not.
  return !zjms || std::strchr(zjms.value(), '0') != nullptr;
}

bool ParseInt(const char* text, int& value) {
  const char* end = text + std::strlen(text);
  auto [stop, error] = std::from_chars(text, end, value);
  // The whole text must be one number: "12px" stops early, " 12" does not start with a digit, and
  // an overflowing value reports an error. "-5" is accepted.
  return *text != '\0' && error == std::errc() && stop == end;
}

int RequiredInt(const pugi::xml_node& root, const char* name) {
  int value = 0;
  // A missing attribute reads as an empty text, so it fails here in the same way as a malformed
  // one.
  if (!ParseInt(root.attribute(name).value(), value)) {
    throw rtl::Exception(std::string("layout attribute \"") + name + "\" missing or not an integer");
  }
  return value;
}

int OptionalInt(const pugi::xml_node& root, const char* name) {
  pugi::xml_attribute attribute = root.attribute(name);
  // Only absence gives the default; an attribute that is present but empty or malformed throws.
  if (!attribute) return kNoTileLimit;
  int value = 0;
  if (!ParseInt(attribute.value(), value)) {
    throw rtl::Exception(std::string("layout attribute \"") + name + "\" not an integer");
  }
  return value;
}

std::string WithLineBreaks(const std::string& caption) {
  return rtl::StringReplace(caption, "\\n", "\n", rtl::ReplaceAll);
}

LayoutTile ReadTile(const pugi::xml_node& element, const std::string& area) {
  LayoutTile tile;
  if (pugi::xml_node funcCode = element.child("funccode")) {
    tile.hasFuncCode = true;
    tile.funcCode = ResolveAreaText(funcCode, area);
    // pugixml returns an empty node for a missing child, so a tile without param gets an empty
    // text with no extra check.
    tile.funcParams = ResolveAreaText(funcCode.child("param"), area);
  }
  if (pugi::xml_node image = element.child("image")) {
    tile.hasImage = true;
    tile.image = image.text().get();
    tile.notice = std::strcmp(image.attribute("notice").value(), "true") == 0;
  }
  pugi::xml_node caption = element.child("labels").child("main").child("caption");
  // Records that the caption element exists, even if no variant in it applies and the text stays
  // empty.
  tile.hasCaption = static_cast<bool>(caption);
  tile.caption = WithLineBreaks(ResolveAreaText(caption, area));
  return tile;
}

}  // namespace

std::string ResolveAreaText(const pugi::xml_node& node, const std::string& area) {
  const std::string areaName = "area_" + area;
  // The area is searched through all children before "default" is tried, so a default written
  // first does not win over a later area child.
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element && areaName == child.name() && Counts(child)) return child.text().get();
  }
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element && std::strcmp(child.name(), "default") == 0 && Counts(child)) {
      return child.text().get();
    }
  }
  return "";
}

bool IsFuncShown(const std::string& funcCode, const std::string& hiddenFuncs) {
  // Being a text search, this also hides "A-01" when the hidden text holds only "A-01-02".
  return funcCode.empty() || hiddenFuncs.find(funcCode) == std::string::npos;
}

HomeLayout ReadHomeLayout(const std::string& path, const std::string& area) {
  // The writer stores GBK under an encoding declaration that the parser is told to pass over.
  const std::string bytes = common::LoadTextFromFile(win::ResolvePath(path));
  const std::string text = rtl::DecodeText(bytes, rtl::TextFileEncoding(bytes));
  pugi::xml_document document;
  // The encoding is fixed to UTF-8 because text has already been decoded, so the declaration
  // inside the file no longer describes it.
  pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size(), pugi::parse_default,
                                                       pugi::encoding_utf8);
  if (!parsed) throw rtl::Exception(std::string("layout file not read: ") + parsed.description());
  pugi::xml_node root = document.document_element();
  HomeLayout layout;
  layout.left = RequiredInt(root, "left");
  layout.top = RequiredInt(root, "top");
  pugi::xml_attribute canSet = root.attribute("canSetShortcut");
  layout.canSetShortcut = !canSet || canSet.as_bool(true);
  layout.maxWidth = OptionalInt(root, "maxWidth");
  layout.maxHeight = OptionalInt(root, "maxHeight");
  for (pugi::xml_node element : root.children()) {
    // Any element becomes a tile, whatever its name; other nodes, such as loose text, are skipped.
    if (element.type() == pugi::node_element) layout.tiles.push_back(ReadTile(element, area));
  }
  return layout;
}

bool IsSafeImagePath(const std::string& image) {
  if (image.empty() || image[0] == '/' || image[0] == '\\') return false;
  // Refuses a drive prefix such as "C:icon.png", which the check for a leading slash lets through.
  // The search for ".." below also refuses a plain name like "a..png".
  if (image.size() > 1 && image[1] == ':') return false;
  return image.find("..") == std::string::npos;
}

}  // namespace velquor
