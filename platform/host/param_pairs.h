#pragma once
// The host's own handling of ";"-separated "name=value" parameter texts (names compared ignoring ASCII
// case; values escaped "=" as "&eq%", then ";" as "&lim%").

#include <string>

namespace host {

// An empty text becomes "name=value"; a present name (its first entry) gets the value and the entries are
// written anew, each ending in ";"; otherwise the pair is appended behind a ";".
std::string WithParam(const std::string& text, const std::string& name, const std::string& value);
// The unescaped value of the first entry of the name that has a value; "" when none.
std::string ParamOf(const std::string& text, const std::string& name);

}  // namespace host
