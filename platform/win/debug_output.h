#pragma once
// The debugger's output: lines a program writes for a developer watching it. They go to standard error;
// a test may take them instead.

#include <functional>
#include <string>

namespace win {

void OutputDebugString(const std::string& text);
// Lines go to sink instead of standard error while it is set; an empty sink restores standard error.
void SetDebugOutputSink(std::function<void(const std::string&)> sink);

}  // namespace win
