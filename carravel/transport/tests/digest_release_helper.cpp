// A program that hashes a text with every member of the hash family and ends. It counts the blocks that
// OpenSSL allocates and, at the very end of exit (after the static destructors and OpenSSL's clean-up),
// prints "openssl blocks left: N". A library's static storage ends this way when it is unloaded, so a
// reference kept past it is a block left. With "--plain-openssl" it hashes the same text with the same
// digests through plain OpenSSL calls, each fetched and freed at once: what OpenSSL itself keeps, which
// differs between its releases. Exit status 3 when the counting could not be set up.

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

const std::string kText = "abc";

void HashWithTheFamily() {
  for (uint8_t id = 0; id < 8; ++id) {
    const carravel::THashClass* hashClass = carravel::HashClassOfId(id);
    std::string digest(static_cast<size_t>(hashClass->digestSize), '\0');
    hashClass->Create(kText.data(), static_cast<int64_t>(kText.size()))->Final(digest.data());
  }
}

// The family's OpenSSL members by the names it fetches them with.
bool HashWithPlainOpenSsl() {
  for (const char* name : {"SHA1", "MD5", "RIPEMD160", "SHA256", "SHA384", "SHA512", "SHA224"}) {
    EVP_MD* digest = EVP_MD_fetch(nullptr, name, nullptr);
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    const bool hashed = digest != nullptr && context != nullptr && EVP_DigestInit_ex2(context, digest, nullptr) == 1 &&
                        EVP_DigestUpdate(context, kText.data(), kText.size()) == 1 &&
                        EVP_DigestFinal_ex(context, out, &length) == 1;
    EVP_MD_CTX_free(context);
    EVP_MD_free(digest);
    if (!hashed) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (CRYPTO_set_mem_functions(CountedMalloc, CountedRealloc, CountedFree) != 1) return 3;
  std::atexit(ReportBlocksLeft);
  if (argc > 1 && std::strcmp(argv[1], "--plain-openssl") == 0) return HashWithPlainOpenSsl() ? 0 : 4;
  HashWithTheFamily();
  return 0;
}
