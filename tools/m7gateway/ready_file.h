#pragma once
// The file m7gateway writes once it serves, for the script that started it: "url=<base URL>" and
// "ca=<file of the test authority's certificate>", one a line. It appears whole (written aside, then
// renamed), readable by its owner only.

#include <string>

namespace m7gateway {

struct ReadyFacts {
  std::string url;
  std::string caFile;
};

void WriteReadyFile(const std::string& path, const ReadyFacts& facts);
// Empty facts when the file is not there (yet) or lacks a line.
ReadyFacts ReadReadyFile(const std::string& path);

}  // namespace m7gateway
