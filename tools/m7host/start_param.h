#pragma once
// The start parameter the host hands the sub-application: the plug-ins read it as the process's third
// command-line argument, wrapped as the host wraps it (11 characters before, 9 after). m7host given
// "--start-param TEXT" starts itself again with "--wrapped-start-param M7 <wrapped TEXT>" in front of the
// other arguments, so that the wrapped text is that argument.

#include <string>
#include <vector>

namespace m7host {

inline constexpr char kStartParamPrefix[] = "StartParam=";  // 11 characters
inline constexpr char kStartParamSuffix[] = ";EndParam";    // 9 characters

std::string WrapStartParam(const std::string& text);
// The arguments (without the program) to start again with: the wrapped parameter first, then the others
// without "--start-param TEXT". Empty when there is no "--start-param" or it has no value.
std::vector<std::string> ArgumentsWithWrappedStartParam(const std::vector<std::string>& arguments);
// Starts this program again with the arguments (returns only when that fails).
void RestartWith(const std::vector<std::string>& arguments);

}  // namespace m7host
