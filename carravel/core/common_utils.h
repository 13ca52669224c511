#pragma once
// TCommonUtils of the service plug-in: the small routines its services share that are their own, as
// static members. Delay and NullToEmpty are the views' routines of the same names (common::TCommonUtils),
// which the services call there.

#include <string>
#include <string_view>

#include "rtl/date_time.h"

namespace pugi {
class xml_node;
}

namespace carravel {

class TCommonUtils {
public:
  TCommonUtils() = delete;

  // Base64, then gunzip ("" for ""). The bytes are text in the local code page, or with utf8 set UTF-8
  // text; either comes back as our text. Data that is no Base64 or no gzip, or bytes that are not such
  // text, raise EConvertError.
  static std::string DecodeZipBase64(std::string_view text, bool utf8);
  // The gateway's clock, the date of an HTTP reply header in Beijing time:
  // "Tue, 15 Nov 1994 08:12:31 GMT" -> 1994-11-15 16:12:31 (GMT + 8 hours). A text that does not read as
  // such a date gives the local time now (already Beijing time on the clerk's machine, so not shifted).
  static rtl::TDateTime ParseHttpDate(const std::string& text);
  // A field of a gateway reply: the text of the first child element of node whose name is exactly name
  // (prefix included, letter case kept); "" when there is none or node is empty. The text is that of the
  // whole element: the character data of all its descendants, in document order, as written (CDATA
  // included, no blanks cut).
  static std::string GetChildNodeText(const pugi::xml_node& node, std::string_view name);
};

}  // namespace carravel
