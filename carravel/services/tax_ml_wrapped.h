#pragma once
// An element of a TaxML message around content that is TaxML already (elements written before), so it
// goes in unescaped: "<name>" + content + "</name>".

#include <string>

namespace carravel {

inline std::string TaxMlWrapped(const std::string& name, const std::string& content) {
  return "<" + name + ">" + content + "</" + name + ">";
}

}  // namespace carravel
