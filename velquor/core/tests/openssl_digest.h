#pragma once
// Test support: SHA-1 of bytes computed independently, by the openssl command.

#include <cstdio>
#include <fstream>
#include <string>

namespace velquor::testing {

// 40 lower-case hex digits; folder holds the bytes' file for the command.
inline std::string OpensslSha1(const std::string& bytes, const std::string& folder) {
  const std::string file = folder + "/signed.txt";
  std::ofstream(file, std::ios::binary) << bytes;
  FILE* pipe = ::popen(("openssl dgst -sha1 -r " + file).c_str(), "r");
  char out[128] = {};
  const size_t read = pipe ? std::fread(out, 1, sizeof out - 1, pipe) : 0;
  if (pipe) ::pclose(pipe);
  return std::string(out, read).substr(0, 40);
}

}  // namespace velquor::testing
