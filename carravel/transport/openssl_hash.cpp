#include "carravel/transport/openssl_hash.h"

#include <openssl/evp.h>

#include <array>
#include <cstring>
#include <memory>

#include "rtl/exception.h"

namespace carravel {

namespace {

const char* OpenSslName(uint8_t algorithmId) {
  static constexpr std::array<const char*, 8> kNames = {"SHA1",   "MD5",    "RIPEMD160", "SHA256",
                                                        "SHA384", "SHA512", nullptr,     "SHA224"};
  return algorithmId < kNames.size() ? kNames[algorithmId] : nullptr;
}

struct DigestFree {
  void operator()(EVP_MD* digest) const { EVP_MD_free(digest); }
};
using DigestRef = std::unique_ptr<EVP_MD, DigestFree>;

// Fetched once per load of the plug-in: an implicit fetch on every Init would cost more than hashing a
// short text. Given back when the plug-in unloads, since each holds a reference to OpenSSL's provider
// that would outlive the plug-in. The first fetch initializes OpenSSL, so this goes before OpenSSL's own
// clean-up at exit.
class FetchedDigests {
public:
  FetchedDigests() {
    for (uint8_t id = 0; id < digests_.size(); ++id) {
      if (const char* name = OpenSslName(id)) digests_[id].reset(EVP_MD_fetch(nullptr, name, nullptr));
    }
  }

  // A reference of the caller's own, so that a hash may outlive this table.
  DigestRef Acquire(uint8_t algorithmId) const {
    EVP_MD* digest = algorithmId < digests_.size() ? digests_[algorithmId].get() : nullptr;
    if (digest == nullptr || EVP_MD_up_ref(digest) != 1) throw rtl::Exception("Algorithm not supported");
    return DigestRef(digest);
  }

private:
  std::array<DigestRef, 8> digests_;
};

DigestRef AcquireDigest(uint8_t algorithmId) {
  static const FetchedDigests digests;
  return digests.Acquire(algorithmId);
}

void Check(int result) {
  if (result != 1) throw rtl::Exception("Digest failed");
}

class TOpenSslHash final : public THash {
public:
  explicit TOpenSslHash(const THashClass& hashClass)
      : THash(hashClass), digest_(AcquireDigest(hashClass.algorithmId)), context_(EVP_MD_CTX_new()) {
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
    Check(EVP_DigestInit_ex2(context_, digest_.get(), nullptr));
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
  // OpenSSL cannot go on from a finished digest, so the next message needs Init; no caller goes on.
  void RequireOpenMessage() const {
    if (!open_) throw rtl::Exception("A finished digest needs Init before the next message");
  }

  DigestRef digest_;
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
