/*
 * Computes MD2 digests of data fed in pieces. Update gathers input into 16-byte blocks in the
 * middle of the work area, Compress folds each full block into the state in front of it and into a
 * running checksum, and Final pads the rest and folds in the checksum as a last block. The digest
 * then stays in the state, so SetInitialValues or ClearState must run before another message.
 */
#include "carravel/transport/md2_hash.h"

#include <algorithm>
#include <cstring>

namespace carravel {

namespace {

// RFC 1319: a permutation of 0..255 built from the digits of pi.
constexpr uint8_t kS[256] = {
    41, 46, 67, 201, 162, 216, 124, 1, 61, 54, 84, 161, 236, 240, 6, 19,
    98, 167, 5, 243, 192, 199, 115, 140, 152, 147, 43, 217, 188, 76, 130, 202,
    30, 155, 87, 60, 253, 212, 224, 22, 103, 66, 111, 24, 138, 23, 229, 18,
    190, 78, 196, 214, 218, 158, 222, 73, 160, 251, 245, 142, 187, 47, 238, 122,
    169, 104, 121, 145, 21, 178, 7, 63, 148, 194, 16, 137, 11, 34, 95, 33,
    128, 127, 93, 154, 90, 144, 50, 39, 53, 62, 204, 231, 191, 247, 151, 3,
    255, 25, 48, 179, 72, 165, 181, 209, 215, 94, 146, 42, 172, 86, 170, 198,
    79, 184, 56, 210, 150, 164, 125, 182, 118, 252, 107, 226, 156, 116, 4, 241,
    69, 157, 112, 89, 100, 113, 135, 32, 134, 91, 207, 101, 230, 45, 168, 2,
    27, 96, 37, 173, 174, 176, 185, 246, 28, 70, 97, 105, 52, 64, 126, 15,
    85, 71, 163, 35, 221, 81, 175, 58, 195, 92, 249, 206, 186, 197, 234, 38,
    44, 83, 13, 110, 133, 40, 132, 9, 211, 223, 205, 244, 65, 129, 77, 82,
    106, 220, 55, 200, 108, 193, 171, 250, 36, 225, 123, 8, 12, 189, 177, 74,
    120, 136, 149, 139, 227, 99, 232, 109, 233, 203, 213, 254, 59, 0, 29, 57,
    242, 239, 183, 14, 102, 88, 208, 228, 166, 119, 114, 248, 235, 117, 75, 10,
    49, 68, 80, 180, 143, 237, 31, 26, 219, 153, 141, 51, 159, 17, 131, 20
};

constexpr int kRounds = 18;

}  // namespace

TMD2::TMD2(const THashClass& hashClass) : THash(hashClass) { Init(); }

TMD2::~TMD2() { ClearState(); }

std::string TMD2::DigestString() const { return std::string(reinterpret_cast<const char*>(work_.data()), kBlock); }

void TMD2::ClearState() {
  pending_ = 0;
  WipeBuffer(work_.data(), static_cast<int64_t>(work_.size()));
  WipeBuffer(checksum_.data(), static_cast<int64_t>(checksum_.size()));
}

// MD2 starts from zeros.
void TMD2::SetInitialValues() { ClearState(); }

void TMD2::Compress() {
  uint8_t* state = work_.data();
  uint8_t* block = state + kBlock;
  uint8_t* scratch = block + kBlock;
  uint8_t last = checksum_[kBlock - 1];
  // Must run before the rounds, which overwrite the block. Each checksum byte depends on the one
  // before it, and the first on byte 15 left by the previous block. From zeros, a first input byte
  // of 1 selects kS[1] = 46, which becomes checksum_[0].
  for (size_t j = 0; j < kBlock; ++j) {
    scratch[j] = static_cast<uint8_t>(block[j] ^ state[j]);
    last = checksum_[j] ^= kS[block[j] ^ last];
  }
  uint8_t t = 0;
  for (int round = 0; round < kRounds; ++round) {
    for (uint8_t& byte : work_) t = byte ^= kS[t];
    // Wraps at 256 to stay a table index: 250 in round 17 gives 11.
    t = static_cast<uint8_t>(t + round);
  }
}

// A full block is compressed at once, so 20 bytes from empty compress once and leave 4 pending.
void TMD2::Update(const void* buffer, int64_t length) {
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  while (length > 0) {
    const size_t take = std::min(kBlock - pending_, static_cast<size_t>(length));
    std::memcpy(work_.data() + kBlock + pending_, bytes, take);
    pending_ += take;
    bytes += take;
    length -= static_cast<int64_t>(take);
    if (pending_ == kBlock) {
      Compress();
      pending_ = 0;
    }
  }
}

void TMD2::Final(void* dest) {
  // Padding is never empty: 13 waiting bytes get three bytes of value 3, and none waiting get a
  // whole block of 16s.
  const auto padding = static_cast<uint8_t>(kBlock - pending_);
  std::memset(work_.data() + kBlock + pending_, padding, padding);
  Compress();
  // Copied only now because compressing the padding block still changes the checksum.
  std::memcpy(work_.data() + kBlock, checksum_.data(), kBlock);
  Compress();
  pending_ = 0;
  if (dest != nullptr) std::memcpy(dest, work_.data(), kBlock);
}

std::unique_ptr<THash> MakeMd2(const THashClass& hashClass) { return std::make_unique<TMD2>(hashClass); }

}  // namespace carravel
