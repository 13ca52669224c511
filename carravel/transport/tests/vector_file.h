#pragma once
// Expected values written by make_vectors.py (Python's hashlib and hmac, the openssl command): one case a
// line, fields split by spaces, byte strings in hex with "-" for none.

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/hex.h"

namespace carravel::testing {

using VectorLine = std::vector<std::string>;

inline std::vector<VectorLine> ReadVectorFile(const std::string& name) {
  std::ifstream in(std::string(M7_SOURCE_DIR) + "/carravel/transport/tests/" + name);
  std::vector<VectorLine> lines;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    VectorLine& fieldsOfLine = lines.emplace_back();
    for (std::string field; fields >> field;) fieldsOfLine.push_back(field);
  }
  return lines;
}

// "-" stands for no bytes.
inline std::string Unhex(std::string_view hex) { return hex == "-" ? std::string() : rtl::HexDecode(hex); }

// Lower-case hex, as the files and the published vectors write it.
inline std::string Hex(std::string_view bytes) { return rtl::HexLower(bytes); }

}  // namespace carravel::testing
