/*
 * Picks values out of "key=value;" text by plain substring search, then cuts the function code
 * down to a view code.
 */
#include "pellidor/menu/view_params.h"

namespace pellidor {

std::string ParseParam(const std::string& params, const std::string& name, char stop) {
  const size_t at = params.find(name);
  // An empty name would be found at position 0, so it is refused explicitly.
  if (name.empty() || at == std::string::npos) return "";
  // The character after the name is taken for the "=" whatever it is.
  const size_t from = at + name.size() + 1;
  if (from >= params.size()) return "";
  const size_t end = params.find(stop, from);
  return params.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

std::string FuncCodeOf(const std::string& params) {
  for (const char* key : {"funcode", "funccode", "FunCode", "FuncCode"}) {
    std::string code = ParseParam(params, key);
    if (!code.empty()) return code;
  }
  return "";
}

std::string ViewCodeOf(const std::string& funcCode) {
  // "ZZ300-01-21-01-00" has "300-" at position 2 and becomes "01-21-01-00".
  if (funcCode.size() >= 6 && funcCode.compare(2, 4, "300-") == 0) return funcCode.substr(6);
  return funcCode;
}

}  // namespace pellidor
