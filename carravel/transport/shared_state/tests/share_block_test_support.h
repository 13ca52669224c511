#pragma once
// Test support for the shared block: names no other test run uses, and the helper process.

#include <unistd.h>

#include <string>

#include "rtl/tests/command_line.h"

namespace carravel::testing {

inline std::string UniqueBlockName(const std::string& stem) {
  static int counter = 0;
  return stem + "_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
}

// Runs the helper program (share_block_helper.cpp) in a second process.
inline rtl::testing::CommandResult RunBlockHelper(const std::string& mode, const std::string& name) {
  return rtl::testing::RunCommand(std::string(M7_BIN_DIR) + "/carravel_code_share_block_helper " + mode + " " +
                                  rtl::testing::ShellQuote(name));
}

}  // namespace carravel::testing
