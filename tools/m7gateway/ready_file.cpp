/*
 * Stores two facts as prefixed lines and reads them back by prefix, so their order does not matter
 * and other lines are skipped.
 */
#include "ready_file.h"

#include <fstream>

#include "rtl/atomic_file.h"

namespace m7gateway {

void WriteReadyFile(const std::string& path, const ReadyFacts& facts) {
  rtl::WriteFileAtomically(path, "url=" + facts.url + "\nca=" + facts.caFile + "\n", rtl::kPrivateFileMode);
}

ReadyFacts ReadReadyFile(const std::string& path) {
  std::ifstream file(path);
  ReadyFacts facts;
  std::string line;
  while (std::getline(file, line)) {
    if (line.rfind("url=", 0) == 0) facts.url = line.substr(4);
    if (line.rfind("ca=", 0) == 0) facts.caFile = line.substr(3);
  }
  // One fact without the other counts as none.
  if (facts.url.empty() || facts.caFile.empty()) return {};
  return facts;
}

}  // namespace m7gateway
