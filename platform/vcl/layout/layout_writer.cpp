/*
 * Builds layout text by walking the object tree recursively. WriteObject emits a header line, the
 * properties, the children and "end"; WriteProperties and ValueText call each other, because a
 * collection value holds properties of its own. The level passed down sets the indent.
 * SaveLayoutFile puts the finished text into a file.
 */
#include "vcl/layout/layout_writer.h"

#include <cmath>
#include <fstream>

#include "rtl/exception.h"
#include "rtl/hex.h"
#include "rtl/property_text.h"

namespace vcl {

namespace {

constexpr size_t kBinaryBytesPerLine = 32;

std::string Indent(int level) { return std::string(static_cast<size_t>(level) * 2, ' '); }

// Quotes open and close around runs of plain characters, and a quote inside is doubled: a, line
// feed, b, quote becomes 'a'#10'b'''. The unsigned cast keeps UTF-8 bytes above 127 from looking
// like control characters where char is signed.
std::string QuoteString(const std::string& text) {
  if (text.empty()) return "''";
  std::string out;
  bool quoted = false;
  for (char c : text) {
    if (static_cast<unsigned char>(c) < ' ') {
      if (quoted) out += '\'';
      quoted = false;
      out += '#' + std::to_string(static_cast<int>(c));
      continue;
    }
    if (!quoted) out += '\'';
    quoted = true;
    out += c;
    if (c == '\'') out += '\'';
  }
  if (quoted) out += '\'';
  return out;
}

// Infinity and NaN are refused, as layout text has no form for them. A text of just 3 becomes 3.0,
// else it would be read as an Integer.
std::string FloatText(double value) {
  if (!std::isfinite(value)) throw rtl::EConvertError("A layout cannot hold the number " + std::to_string(value));
  std::string text = rtl::property_text::FromFloat(value);
  // Keep it a float when read back.
  if (text.find_first_of(".E") == std::string::npos) text += ".0";
  return text;
}

// Each byte is two digits, so the step is 64 digits: 40 bytes give a line of 64 and one of 16. No
// bytes give "{}".
std::string HexBytes(const std::vector<uint8_t>& bytes, int level) {
  const std::string digits = rtl::HexUpper(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  std::string out = "{";
  for (size_t at = 0; at < digits.size(); at += 2 * kBinaryBytesPerLine) {
    out += "\n" + Indent(level) + digits.substr(at, 2 * kBinaryBytesPerLine);
  }
  return out + "}";
}

std::string IndexText(const std::optional<int64_t>& index) {
  return index ? " [" + std::to_string(*index) + "]" : "";
}

// Declared ahead because ValueText needs it for collection items.
void WriteProperties(std::string& out, const std::vector<LayoutProperty>& properties, int level);

// The value's text; a value of several lines continues at `level`.
std::string ValueText(const LayoutValue& value, int level) {
  switch (value.Kind()) {
    case LayoutValueKind::Integer: return std::to_string(value.AsInteger());
    case LayoutValueKind::Float: return FloatText(value.AsFloat());
    case LayoutValueKind::String: return QuoteString(value.AsString());
    case LayoutValueKind::Identifier:
    case LayoutValueKind::Set: return value.ToPropertyText();
    case LayoutValueKind::Binary: return HexBytes(value.AsBinary(), level);
    case LayoutValueKind::List: {
      std::string out = "(";
      for (const LayoutValue& item : value.AsList()) out += "\n" + Indent(level) + ValueText(item, level + 1);
      return out + ")";
    }
    case LayoutValueKind::Collection: {
      std::string out = "<";
      for (const LayoutCollectionItem& item : value.AsCollection()) {
        out += "\n" + Indent(level) + "item" + IndexText(item.index) + "\n";
        WriteProperties(out, item.properties, level + 1);
        out += Indent(level) + "end";
      }
      return out + ">";
    }
  }
  return {};
}

// A value's further lines stand one level deeper than its property: at level 1 the name has two
// blanks, list items four.
void WriteProperties(std::string& out, const std::vector<LayoutProperty>& properties, int level) {
  for (const LayoutProperty& property : properties) {
    out += Indent(level) + property.path + " = " + ValueText(property.value, level + 1) + "\n";
  }
}

// An object without a name is written with its class alone, leaving out the colon.
void WriteObject(std::string& out, const LayoutObject& object, int level) {
  out += Indent(level) + std::string(LayoutObjectKeyword(object.kind)) + " ";
  if (!object.name.empty()) out += object.name + ": ";
  out += object.className + IndexText(object.position) + "\n";
  WriteProperties(out, object.properties, level + 1);
  for (const LayoutObject& child : object.children) WriteObject(out, child, level + 1);
  out += Indent(level) + "end\n";
}

}  // namespace

std::string WriteLayout(const LayoutObject& root) {
  std::string out;
  WriteObject(out, root, 0);
  return out;
}

void SaveLayoutFile(const LayoutObject& root, const std::filesystem::path& path) {
  // The text is made before the file is opened, so a value that cannot be written raises without
  // truncating an existing file.
  std::string text = WriteLayout(root);
  // Binary mode keeps line ends as a bare line feed on every platform.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file || !file.write(text.data(), static_cast<std::streamsize>(text.size())))
    throw rtl::EFileError("Cannot write layout file " + path.string());
}

}  // namespace vcl
