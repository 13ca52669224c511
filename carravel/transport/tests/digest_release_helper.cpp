// A program that hashes a text with every member of the hash family and ends. It counts the blocks that
// OpenSSL allocates and, at the very end of exit (after the static destructors and OpenSSL's clean-up),
// prints "openssl blocks left: N". A library's static storage ends this way when it is unloaded, so a
// reference kept past it is a block left. Exit status 3 when the counting could not be set up.

#include <openssl/crypto.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "carravel/transport/hash.h"

namespace {

std::atomic<long> liveBlocks{0};

void* CountedMalloc(size_t size, const char*, int) {
  void* block = std::malloc(size);
  if (block != nullptr) ++liveBlocks;
  return block;
}

void* CountedRealloc(void* block, size_t size, const char*, int) {
  void* moved = std::realloc(block, size);
  if (block == nullptr && moved != nullptr) ++liveBlocks;
  return moved;
}

void CountedFree(void* block, const char*, int) {
  if (block == nullptr) return;
  --liveBlocks;
  std::free(block);
}

// Registered before OpenSSL's own handler, so it runs after it; the clean-up again is a no-op then.
void ReportBlocksLeft() {
  OPENSSL_cleanup();
  const std::string line = "openssl blocks left: " + std::to_string(liveBlocks.load()) + "\n";
  (void)!write(STDOUT_FILENO, line.data(), line.size());
}

}  // namespace

int main() {
  if (CRYPTO_set_mem_functions(CountedMalloc, CountedRealloc, CountedFree) != 1) return 3;
  std::atexit(ReportBlocksLeft);
  const std::string text = "abc";
  for (uint8_t id = 0; id < 8; ++id) {
    const carravel::THashClass* hashClass = carravel::HashClassOfId(id);
    std::string digest(static_cast<size_t>(hashClass->digestSize), '\0');
    hashClass->Create(text.data(), static_cast<int64_t>(text.size()))->Final(digest.data());
  }
  return 0;
}
