#include "carravel/transport/openssl_hash.h"

#include <openssl/evp.h>

#include <array>
#include <cstring>

#include "rtl/exception.h"

namespace carravel {

namespace {

const char* OpenSslName(uint8_t algorithmId) {
  static constexpr std::array<const char*, 8> kNames = {"SHA1",   "MD5",    "RIPEMD160", "SHA256",
                                                        "SHA384", "SHA512", nullptr,     "SHA224"};
  return algorithmId < kNames.size() ? kNames[algorithmId] : nullptr;
}

// Fetched once per process: an implicit fetch on every Init would cost more than hashing a short text.
const EVP_MD* FetchedDigest(uint8_t algorithmId) {
  static const std::array<EVP_MD*, 8> digests = [] {
    std::array<EVP_MD*, 8> fetched{};
    for (uint8_t id = 0; id < fetched.size(); ++id) {
      if (const char* name = OpenSslName(id)) fetched[id] = EVP_MD_fetch(nullptr, name, nullptr);
    }
    return fetched;
  }();
  const EVP_MD* digest = algorithmId < digests.size() ? digests[algorithmId] : nullptr;
  if (digest == nullptr) throw rtl::Exception("Algorithm not supported");
  return digest;
}

void Check(int result) {
  if (result != 1) throw rtl::Exception("Digest failed");
}

class TOpenSslHash final : public THash {
public:
  explicit TOpenSslHash(const THashClass& hashClass)
      : THash(hashClass), digest_(FetchedDigest(hashClass.algorithmId)), context_(EVP_MD_CTX_new()) {
    if (context_ == nullptr) throw rtl::Exception("Digest failed");
    Init();
  }
  ~TOpenSslHash() override {
    ClearState();
    EVP_MD_CTX_free(context_);  // cleanses the context's state
  }

  std::string DigestString() const override {
    return std::string(reinterpret_cast<const char*>(last_.data()), static_cast<size_t>(DigestSize()));
  }

  void ClearState() override {
    // The context keeps its allocation for the next Init unless it holds absorbed bytes.
    if (absorbed_) EVP_MD_CTX_reset(context_);
    absorbed_ = false;
    open_ = false;
    WipeBuffer(last_.data(), static_cast<int64_t>(last_.size()));
  }

  void SetInitialValues() override {
    Check(EVP_DigestInit_ex2(context_, digest_, nullptr));
    open_ = true;
  }

  void Update(const void* buffer, int64_t length) override {
    if (length <= 0) return;
    RequireOpenMessage();
    absorbed_ = true;
    Check(EVP_DigestUpdate(context_, buffer, static_cast<size_t>(length)));
  }

  void Final(void* dest) override {
    RequireOpenMessage();
    unsigned int length = 0;
    Check(EVP_DigestFinal_ex(context_, last_.data(), &length));
    open_ = false;
    absorbed_ = false;  // what is left in the context is the digest itself
    if (dest != nullptr) std::memcpy(dest, last_.data(), static_cast<size_t>(DigestSize()));
  }

private:
  // OpenSSL cannot go on from a finished digest as the original's own code did; no caller does that.
  void RequireOpenMessage() const {
    if (!open_) throw rtl::Exception("A finished digest needs Init before the next message");
  }

  const EVP_MD* digest_;
  EVP_MD_CTX* context_;
  std::array<unsigned char, EVP_MAX_MD_SIZE> last_{};
  bool open_ = false;
  bool absorbed_ = false;
};

}  // namespace

std::unique_ptr<THash> MakeOpenSslHash(const THashClass& hashClass) {
  return std::make_unique<TOpenSslHash>(hashClass);
}

}  // namespace carravel
