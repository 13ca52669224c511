/*
 * Converts cell text to and from the escaped form used in workbook XML. Both directions share
 * IsEscapeAt, so what the encoder protects is exactly what the decoder would otherwise turn into a
 * character.
 */
#include "office/xml_text.h"

#include <algorithm>
#include <cstdio>

namespace office {

namespace {

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// "_xHHHH_" starting at i.
bool IsEscapeAt(const std::string& text, size_t i) {
  // An escape is seven characters long, and the length test must come first because it guards the
  // reads up to i + 6.
  if (i + 7 > text.size() || text[i] != '_' || text[i + 1] != 'x' || text[i + 6] != '_') return false;
  for (size_t k = i + 2; k < i + 6; ++k)
    if (!IsHex(text[k])) return false;
  return true;
}

std::string Escape(unsigned code) {
  // Seven characters and the terminating zero, enough for codes up to FFFF.
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "_x%04X_", code);
  return buffer;
}

// Control characters other than tab, line feed and carriage return cannot stand in XML 1.0.
bool XmlCannotHold(unsigned char c) { return c < 0x20 && c != '\t' && c != '\n' && c != '\r'; }

}  // namespace

std::string EncodeCellText(const std::string& text) {
  // A single underscore is enough to take the slow path, which then decides whether it starts an
  // escape.
  const bool plain = std::none_of(text.begin(), text.end(), [](char c) { return c == '_' || XmlCannotHold(c); });
  if (plain) return text;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (XmlCannotHold(c))
      out += Escape(c);
    else if (IsEscapeAt(text, i))
      out += Escape('_');
    else
      out += char(c);
  }
  return out;
}

std::string DecodeCellText(const std::string& text) {
  if (text.find("_x") == std::string::npos) return text;
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!IsEscapeAt(text, i)) {
      out += text[i];
      continue;
    }
    // Cannot throw, as IsEscapeAt has already found four hex digits.
    const unsigned code = std::stoul(text.substr(i + 2, 4), nullptr, 16);
    // Writes the code as UTF-8 in one, two or three bytes; 4E2D becomes E4 B8 AD.
    if (code < 0x80) {
      out += char(code);
    } else if (code < 0x800) {
      out += char(0xC0 | (code >> 6));
      out += char(0x80 | (code & 0x3F));
    } else {
      out += char(0xE0 | (code >> 12));
      out += char(0x80 | ((code >> 6) & 0x3F));
      out += char(0x80 | (code & 0x3F));
    }
    // With the loop's own step this passes all seven characters, and the output is not scanned
    // again: "_x005F_x0041_" gives "_" and then the plain "x0041_".
    i += 6;
  }
  return out;
}

}  // namespace office
