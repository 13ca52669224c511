/*
 * Seals texts with EncryptSalted and checks that DecryptSalted opens them under the same key and
 * throws rtl::EConvertError for wrong keys and for altered or shortened bytes. It then exchanges
 * files in both directions with an openssl command run as a separate process, which shows that the
 * format itself is shared and not merely that the two functions agree with each other. Sealed data
 * ends in a 32-byte tag.
 */
#include "host/salted_cipher.h"

#include <gtest/gtest.h>

#include <random>

#include "host_test_support.h"
#include "rtl/exception.h"

namespace host {
namespace {

using testing::RunCommand;
using testing::ShellQuote;
constexpr auto OpensslSealed = testing::OpensslSealedCommand;

class SaltedCipherTest : public ::testing::Test {
protected:
  rtl::testing::TempFolder folder_;
  const std::string key_ = "WavePLMN";
  const std::string plain_ = R"([{"merId":"898440379930001","key":"k8Xz..."},{"merId":"2","key":"中"}])";
};

TEST_F(SaltedCipherTest, EveryWrongKeyIsRefused) {
  const std::string sealed = EncryptSalted(plain_, key_);
  EXPECT_EQ(DecryptSalted(sealed, key_), plain_);
  // A padding check alone lets about one key in 256 through.
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> length(1, 16);
  std::uniform_int_distribution<int> letter(0x21, 0x7E);
  // With a padding check alone, 2000 attempts would let about 2000 / 256, or roughly 8, wrong keys
  // through, so losing the tag check would almost surely show here.
  for (int attempt = 0; attempt < 2000; ++attempt) {
    std::string wrong(static_cast<size_t>(length(random)), ' ');
    for (char& c : wrong) c = static_cast<char>(letter(random));
    // The random text can happen to be the real key, which rightly opens the data.
    if (wrong == key_) continue;
    EXPECT_THROW(DecryptSalted(sealed, wrong), rtl::EConvertError) << wrong;
  }
}

TEST_F(SaltedCipherTest, AnyChangedOrMissingByteIsRefused) {
  const std::string sealed = EncryptSalted("短文本", key_);
  // The three characters take 9 bytes in UTF-8, which padding fills up to one 16-byte block,
  // giving 64 bytes in all.
  ASSERT_EQ(sealed.size(), 16u + 16u + 32u);  // header, one block, tag
  for (size_t at = 0; at < sealed.size(); ++at) {
    std::string changed = sealed;
    // Flipping one bit at every position covers the header and the tag as well as the encrypted
    // block.
    changed[at] = static_cast<char>(changed[at] ^ 0x01);
    EXPECT_THROW(DecryptSalted(changed, key_), rtl::EConvertError) << "byte " << at;
  }
  EXPECT_THROW(DecryptSalted(sealed.substr(0, sealed.size() - 1), key_), rtl::EConvertError);
  EXPECT_THROW(DecryptSalted(sealed.substr(0, 47), key_), rtl::EConvertError);  // no tag at all
  EXPECT_THROW(DecryptSalted("", key_), rtl::EConvertError);
  // An empty text is valid content and comes back empty, unlike the empty sealed input just above,
  // which is an error.
  EXPECT_EQ(DecryptSalted(EncryptSalted("", key_), key_), "");
}

TEST_F(SaltedCipherTest, TheOpensslCommandChecksAndOpensWhatWeSeal) {
  rtl::testing::WriteBytes(folder_.File("sealed.dat"), EncryptSalted(plain_, key_));
  auto opened = RunCommand(OpensslSealed("open", key_ + " " + ShellQuote(folder_.File("sealed.dat"))));
  ASSERT_EQ(opened.exitCode, 0) << opened.output;
  EXPECT_EQ(opened.output, plain_);
  // Under another key the openssl check refuses it as well.
  auto refused = RunCommand(OpensslSealed("open", "WavePLMX " + ShellQuote(folder_.File("sealed.dat"))));
  // Expecting exactly 3 keeps a failure with some other exit code from passing as a refusal.
  EXPECT_EQ(refused.exitCode, 3) << refused.output;
}

TEST_F(SaltedCipherTest, WhatTheOpensslCommandSealsOpens) {
  rtl::testing::WriteBytes(folder_.File("plain.json"), plain_);
  auto made = RunCommand(OpensslSealed("seal", key_ + " " + ShellQuote(folder_.File("plain.json")) + " " +
                                                   ShellQuote(folder_.File("sealed.dat"))));
  ASSERT_EQ(made.exitCode, 0) << made.output;
  const std::string sealed = rtl::testing::ReadBytes(folder_.File("sealed.dat"));
  EXPECT_EQ(DecryptSalted(sealed, key_), plain_);
  // The bare openssl enc output, without its tag, is refused.
  EXPECT_THROW(DecryptSalted(sealed.substr(0, sealed.size() - 32), key_), rtl::EConvertError);
}

}  // namespace
}  // namespace host
