#pragma once
// TCommonUtils of the service plug-in: the small routines its services share, as static members. The
// hash-table and waiting routines are the views' (common/common_utils.h); the rest are the services' own.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/common_utils.h"
#include "common/hash_table.h"
#include "rtl/date_time.h"

namespace pugi {
class xml_node;
}

namespace carravel {

class TCommonUtils {
public:
  TCommonUtils() = delete;

  // Empties the table and deletes each object stored in it as a T (once, even under several keys).
  template <typename T>
  static void FreeHashTableObjects(common::THashTable* table) {
    common::TCommonUtils::FreeHashTableObjects<T>(table);
  }
  // Waits ms milliseconds with the window responsive.
  static void Delay(uint32_t ms);
  // "" for "null" in any letter case, else the text.
  static std::string NullToEmpty(std::string_view text);
  // Base64, then gunzip ("" for ""). The bytes are text in the local code page, or with utf8 set UTF-8
  // text; either comes back as our text. Data that is no Base64 or no gzip, or bytes that are not such
  // text, raise EConvertError.
  static std::string DecodeZipBase64(std::string_view text, bool utf8);
  // The gateway's HTTP date in Beijing time (http_date.h).
  static rtl::TDateTime ParseHttpDate(const std::string& text);
  // The text of the node's first child element of that name; "" when there is none (xml_child_text.h).
  static std::string GetChildNodeText(const pugi::xml_node& node, std::string_view name);
};

}  // namespace carravel
