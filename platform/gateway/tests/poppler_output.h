#pragma once
// Test support: what poppler's tools, an independent reader, make of a PDF held in memory.

#include <string>

#include "rtl/tests/command_line.h"
#include "rtl/tests/test_files.h"

namespace gateway::testing {

// What the tool (pdftotext, pdfinfo, pdfimages -list …) prints for the PDF's bytes; pdftotext prints to
// its output.
inline std::string PopplerOutput(const std::string& command, const std::string& pdfBytes) {
  rtl::testing::TempFolder folder;
  rtl::testing::WriteBytes(folder.File("a.pdf"), pdfBytes);
  return rtl::testing::RunCommand(command + " " + rtl::testing::ShellQuote(folder.File("a.pdf")) +
                                  (command == "pdftotext" ? " -" : ""))
      .output;
}

}  // namespace gateway::testing
