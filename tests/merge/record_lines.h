#pragma once
// Lines that the merge test's programs append to a file named in the environment, one event a line, so
// that the test sees what happened in the other processes.

#include <cstdlib>
#include <fstream>
#include <string>

namespace merge_test {

inline void RecordLine(const char* variable, const std::string& line) {
  const char* file = std::getenv(variable);
  if (file == nullptr) return;
  std::ofstream(file, std::ios::app) << line << '\n' << std::flush;
}

}  // namespace merge_test
