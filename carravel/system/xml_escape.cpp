/*
 * Escapes byte by byte in one pass, so UTF-8 sequences pass unchanged and existing entities are
 * escaped again: "&lt;" becomes "&amp;lt;".
 */
#include "carravel/system/xml_escape.h"

namespace carravel {

std::string XmlEscaped(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '&': escaped += "&amp;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&apos;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

}  // namespace carravel
