/*
 * Text tests used by the list classes for validity flags, result codes and partial matches.
 */
#include "carravel/services/cbjfxxgl/cbjfxxgl_items.h"

#include "rtl/strings.h"

namespace carravel {

bool IsValidFlag(const std::string& yxbz) { return rtl::SameText(yxbz, "Y"); }

bool IsSuccessCode(const std::string& code) { return code == "00000"; }

bool Contains(const std::string& value, const std::string& text) {
  // find reports an empty text at position 0, so without the first test an empty text would match
  // any value.
  return !text.empty() && value.find(text) != std::string::npos;
}

bool MatchesParts(const std::string& id, const std::string& idPart, const std::string& name,
                  const std::string& namePart) {
  // Two empty parts select nothing; without this line both conditions below would hold for any
  // entry.
  if (idPart.empty() && namePart.empty()) return false;
  return (idPart.empty() || Contains(id, idPart)) && (namePart.empty() || Contains(name, namePart));
}

}  // namespace carravel
