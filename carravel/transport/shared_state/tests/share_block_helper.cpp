// A second process for the tests of the shared block and the shared state. Usage:
//   carravel_code_share_block_helper dump <name>      open the block, take its lock and print: the created
//                                                     flag, the text before the first 0, the length field
//                                                     and each pair as key=value, one a line
//   carravel_code_share_block_helper abandon <name>   take the block's lock and end without releasing it
// Exit status 0 on success, 2 for bad usage, 3 when the block or its lock was not obtained.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "carravel/transport/shared_state/share_mem.h"

namespace {

int32_t ReadInt(const uint8_t* at) {
  int32_t value = 0;
  std::memcpy(&value, at, sizeof value);
  return value;
}

std::string ReadText(const uint8_t*& at) {
  const int32_t length = ReadInt(at);
  std::string text(reinterpret_cast<const char*>(at + 4), static_cast<size_t>(length));
  at += 4 + length;
  return text;
}

int Dump(const std::string& name) {
  carravel::TShareMem block(name, false);
  if (!block.Open() || !block.Lock(10000)) return 3;
  const uint8_t* memory = block.Memory();
  std::printf("created=%d\n", block.Created() ? 1 : 0);
  std::printf("tag=%s\n", reinterpret_cast<const char*>(memory));
  const int32_t length = ReadInt(memory + 24);
  std::printf("length=%d\n", length);
  const uint8_t* at = memory + 100;
  while (at < memory + 100 + length) {
    std::string key = ReadText(at);
    std::string value = ReadText(at);
    std::printf("%s=%s\n", key.c_str(), value.c_str());
  }
  block.Unlock();
  return 0;
}

int Abandon(const std::string& name) {
  carravel::TShareMem block(name, false);
  if (!block.Lock(10000)) return 3;
  _exit(0);  // as a crash would: the lock is never given back
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string mode = argv[1];
  if (mode == "dump") return Dump(argv[2]);
  if (mode == "abandon") return Abandon(argv[2]);
  return 2;
}
