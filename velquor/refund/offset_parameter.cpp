/*
 * Turns the offset parameter text into name=value lines and looks codes up in them.
 * ParseOffsetParameter has to run first; the other two functions only read its result. For example
 * "1:a,b|2" becomes the lines "1=a,b" and "2=", from which agency 1 gets a and b, and agency 2
 * gets none.
 */
#include "velquor/refund/offset_parameter.h"

#include "common/common_utils.h"
#include "rtl/strings.h"

namespace velquor {

namespace {

constexpr char kNull[] = "null";

// Keeps empty parts, which the callers skip: "a||b" gives "a", "" and "b", and an empty text gives
// one empty part.
std::vector<std::string> SplitAt(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts;
}

}  // namespace

rtl::StringList ParseOffsetParameter(const std::string& value) {
  rtl::StringList map;
  if (rtl::SameText(value, kNull)) {
    map.Add(kNull);
    return map;
  }
  const std::string text = common::TCommonUtils::NullToEmpty(rtl::Trim(value));
  if (text.empty()) return map;
  for (const std::string& piece : SplitAt(text, '|')) {
    if (piece.empty()) continue;
    // Only the first colon separates; later ones stay in the value.
    const size_t colon = piece.find(':');
    if (colon == std::string::npos) map.Add(piece + "=");
    else map.Add(piece.substr(0, colon) + "=" + piece.substr(colon + 1));
  }
  return map;
}

bool OffsetSwitchedOff(const rtl::StringList& map) { return map.Count() > 0 && rtl::SameText(map[0], kNull); }

std::vector<std::string> OffsetCodesOf(const rtl::StringList& map, const std::string& sbjbjgDm) {
  std::vector<std::string> codes;
  for (int i = 0; i < map.Count(); ++i) {
    if (map.Names(i) != sbjbjgDm) continue;
    for (const std::string& code : SplitAt(map.ValueFromIndex(i), ',')) {
      if (!code.empty()) codes.push_back(code);
    }
    // The first line of an agency decides; a second one with the same name is not read.
    break;
  }
  return codes;
}

}  // namespace velquor
