#pragma once
// The start parameter: the host passes the sub-application's parameter text as the process's third
// command-line argument, wrapped in 11 characters before and 9 after. Only "nsrsbh" is read from it.

#include <optional>
#include <string>

namespace ostrane {

// The argument without its first 11 and last 9 characters ("" when it is shorter than 20).
std::string UnwrapStartParam(const std::string& argument);
// The whole unwrapped start parameter for an empty key, else the value of "nsrsbh" in it, read as link
// parameters are (entries split at ";", name ASCII-case-blind, the first non-empty value, "&eq%" and
// "&lim%" turned back).
std::string GetStartParam(const std::string& key);

// Tests stand in for the process's third argument; nullopt restores it.
void SetStartParamArgument(std::optional<std::string> argument);

}  // namespace ostrane
