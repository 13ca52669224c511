#pragma once
// Parameter texts: "name=value;name=value" entries, as the plug-ins' exports, flows and messages to the
// host carry them. Names compare ignoring the case of ASCII letters.
//
// The writer escapes values ("=" as "&eq%", then ";" as "&lim%") and the reader undoes it; the data-object
// form (ToParamText / FromParamText) writes values as they stand and only protects blanks while splitting.

#include <string>

#include "common/intf/data_vo_intf.h"

namespace common {

// The text with name set to value. An empty text gives "name=value". When the name is present (its first
// entry), the entries are written anew, each ending in ";"; otherwise the pair is appended to the text
// unchanged, with a ";" between them when the text does not end in one.
std::string SetKeyValue(const std::string& text, const std::string& name, const std::string& value);
inline std::string SetLinkParamValue(const std::string& text, const std::string& name, const std::string& value) {
  return SetKeyValue(text, name, value);
}

// The unescaped value of the first entry of the name that has a non-empty value; "" when there is none.
std::string GetLinkParamValue(const std::string& text, const std::string& name);

// The whole file as bytes; "" when it is missing or cannot be read.
std::string LoadFileToString(const std::string& fileName);

struct TDataVOHelper {
  // "name=value" of every entry in its order, joined by ";"; values as their text, unescaped.
  static std::string ToParamText(IDataVO& data);
  // Sets every "name=value" piece of the text as a text entry of data; blanks survive the split.
  static void FromParamText(const std::string& text, IDataVO& data);
};

}  // namespace common
