/*
 * Checks that DecodedTexts runs the caller's decode function once per stored text, answers repeats
 * from memory and remembers no failure.
 */
#include "host/decoded_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/exception.h"

namespace host {
namespace {

TEST(DecodedTextsTest, EachStoredTextIsDecodedOnce) {
  DecodedTexts texts;
  std::vector<std::string> decoded;
  // Logs each real decode, so a repeat answered from memory leaves no trace in the list.
  const DecodedTexts::Decode decode = [&decoded](const std::string& scrambled) {
    decoded.push_back(scrambled);
    return "plain of " + scrambled;
  };
  EXPECT_EQ(texts.Of("AesKey.KHD_001", decode), "plain of AesKey.KHD_001");
  EXPECT_EQ(texts.Of("AesKey.KHD_001", decode), "plain of AesKey.KHD_001");
  // A second text in between shows that the first stays remembered, not just the latest.
  EXPECT_EQ(texts.Of("AesKey.KHD_002", decode), "plain of AesKey.KHD_002");
  EXPECT_EQ(texts.Of("AesKey.KHD_001", decode), "plain of AesKey.KHD_001");
  EXPECT_EQ(decoded, (std::vector<std::string>{"AesKey.KHD_001", "AesKey.KHD_002"}));
}

TEST(DecodedTextsTest, AFailedDecodeIsTriedAgain) {
  DecodedTexts texts;
  int tries = 0;
  const DecodedTexts::Decode failsFirst = [&tries](const std::string&) -> std::string {
    // Only the first try throws. The second yields "key", the third is answered from memory, so
    // tries ends at 2.
    if (++tries == 1) throw rtl::EConvertError("Decryption failed: wrong key or damaged data");
    return "key";
  };
  EXPECT_THROW(texts.Of("stored", failsFirst), rtl::EConvertError);
  EXPECT_EQ(texts.Of("stored", failsFirst), "key");
  EXPECT_EQ(texts.Of("stored", failsFirst), "key");
  EXPECT_EQ(tries, 2);
}

}  // namespace
}  // namespace host
