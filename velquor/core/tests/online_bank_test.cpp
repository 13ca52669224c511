// The merchant-key file (decrypted through the host's file cipher, the temporary copy always removed),
// the request's signature checked against the openssl command, and the URL.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "rtl/ini_file.h"
#include "velquor/core/merchant_keys.h"
#include "velquor/core/online_bank_request.h"
#include "velquor/core/tests/openssl_digest.h"
#include "velquor/core/tests/view_services.h"

namespace velquor {
namespace {

namespace fs = std::filesystem;

using testing::OpensslSha1;

TEST(OnlineBankRequestTest, TheSignatureIsSha1OfTheValuesInOrderThenTheKey) {
  rtl::testing::TempFolder folder;
  const auto params = OnlineBankParams("91440300MA5F000001", "333036240900012345", "14403040000",
                                       "898440348160001", "a1b2c3", "20260105093000");
  // Six arguments become nine parameters: the fixed values "6", "mirex" and "2" stand between the
  // fifth argument and the timestamp.
  ASSERT_EQ(params.size(), 9u);
  EXPECT_EQ(params[6].name, "payPlatformCode");
  const std::string sign = SignOnlineBankRequest(params, "k3y&");
  // Joined without names, separators or URL encoding, so the "&" in the key goes in as it is. Any
  // change of order would give another digest.
  const std::string expected = OpensslSha1(
      std::string("91440300MA5F000001") + "333036240900012345" + "14403040000" + "898440348160001" + "a1b2c3" +
          "6" + "mirex" + "2" + "20260105093000" + "k3y&",
      folder.Path());
  // A SHA-1 in hex has 40 digits. Checking this first makes a failed openssl run stop here instead
  // of showing up as a wrong signature.
  ASSERT_EQ(expected.size(), 40u);
  EXPECT_EQ(sign, expected);
  EXPECT_NE(SignOnlineBankRequest(params, ""), sign);
}

TEST(OnlineBankRequestTest, TheUrlGetsOneQuestionMarkEncodedValuesAndOnlyWebAddresses) {
  // The short values "1" to "4" show which argument lands under which name, and the first two hold
  // characters that must be encoded: "a&b=c" becomes "a%26b%3Dc".
  const auto params = OnlineBankParams("9144 03", "a&b=c", "1", "2", "3", "4");
  std::string url;
  ASSERT_TRUE(BuildOnlineBankUrl("https://pay.example.cn/gw?", params, "ab12", url));
  EXPECT_EQ(url,
            "https://pay.example.cn/gw?payerRegistrationCode=9144%2003&payableVoucherNo=a%26b%3Dc"
            "&taxAuthorityCode=1&merId=2&reqMsgId=3&payPlatformId=6&payPlatformCode=mirex&payWay=2"
            "&timestamp=4&sign=ab12");
  // This address has no question mark, so one is added, and its upper-case scheme is accepted and
  // kept as written.
  ASSERT_TRUE(BuildOnlineBankUrl("HTTP://pay.example.cn/gw", params, "ab12", url));
  EXPECT_EQ(url.rfind("HTTP://pay.example.cn/gw?payerRegistrationCode=", 0), 0u);
  for (const char* refused : {"", "?", "file:///etc/passwd?", "javascript:alert(1)", "https://"}) {
    EXPECT_FALSE(BuildOnlineBankUrl(refused, params, "ab12", url)) << refused;
    EXPECT_EQ(url, "");
  }
}

// WriteKeys puts a key file where TmerKey looks for the area, and TempFolderEmpty then checks that
// reading it left no decrypted copy behind.
class MerchantKeysTest : public ::testing::Test {
protected:
  std::string SubAppFolder() const { return services.folder.Path() + "/M7/"; }
  // Writing and reading take the cipher key from the same ini entry; a missing entry gives an
  // empty text.
  std::string FileKey() const {
    return rtl::IniFile(std::string(M7_BIN_DIR) + "/velquor.ini").ReadString("OnlineBanking", "MerKeyFileKey", "");
  }
  // Writes the area's file, encrypted as the host's file cipher does.
  void WriteKeys(const std::string& area, const std::string& plain, bool encrypt = true) {
    const std::string folder = SubAppFolder() + "AppComs/Difference/" + area;
    fs::create_directories(folder);
    // The cipher works from file to file, so the plain text is first written outside Temp, where
    // it cannot disturb TempFolderEmpty.
    const std::string source = services.folder.Path() + "/plain.json";
    std::ofstream(source, std::ios::binary) << plain;
    if (encrypt) {
      // A failed ASSERT leaves this helper, not the calling test, and it compiles here because the
      // helper returns void.
      ASSERT_TRUE(services.host.baseFuncs->EncryptFile(source, folder + "/merKey.dat", 0, FileKey()));
    } else {
      // Without overwrite_existing, copy_file reports an error when the area already has a key
      // file.
      fs::copy_file(source, folder + "/merKey.dat", fs::copy_options::overwrite_existing);
    }
    fs::remove(source);
  }
  bool TempFolderEmpty() const {
    const std::string temp = services.folder.Path() + "/Temp";
    // A Temp folder that was never created counts as empty.
    return !fs::exists(temp) || fs::is_empty(temp);
  }

  testing::ViewServices services;
};

TEST_F(MerchantKeysTest, TheFirstEntryOfAnIdWinsAndBadEntriesAreSkipped) {
  EXPECT_EQ(FileKey(), "WavePLMN");
  // Two of the six entries count: the second A1 repeats an id, B2 has no key, 7 is no object, and
  // "lost" has no merId.
  WriteKeys("4403", R"([{"merId":"A1","key":"first"},{"merId":"A1","key":"second"},{"merId":"B2"},
                        7,{"key":"lost"},{"merId":"C3","key":"third"}])");
  const TmerKey keys(SubAppFolder(), "4403", FileKey());
  EXPECT_EQ(keys.Count(), 2);
  EXPECT_EQ(keys.GetKey("A1"), "first");
  EXPECT_EQ(keys.GetKey("C3"), "third");
  EXPECT_EQ(keys.GetKey("B2"), "");
  EXPECT_TRUE(TempFolderEmpty());
}

TEST_F(MerchantKeysTest, MissingUndecryptableOrMalformedFilesGiveNoKeysAndLeaveNoCopy) {
  EXPECT_EQ(TmerKey(SubAppFolder(), "33", FileKey()).Count(), 0);  // no file
  WriteKeys("33", R"([{"merId":"A1","key":"k"}])", false);         // not encrypted
  EXPECT_EQ(TmerKey(SubAppFolder(), "33", FileKey()).Count(), 0);
  EXPECT_TRUE(TempFolderEmpty());
  WriteKeys("62", R"({"merId":"A1","key":"k"})");  // not an array
  EXPECT_EQ(TmerKey(SubAppFolder(), "62", FileKey()).Count(), 0);
  EXPECT_TRUE(TempFolderEmpty());
  // The closing bracket of the array is left out on purpose, so decryption works and parsing
  // fails.
  WriteKeys("63", R"([{"merId":"A1","key":"k"})");
  EXPECT_EQ(TmerKey(SubAppFolder(), "63", FileKey()).Count(), 0);  // broken JSON
  EXPECT_TRUE(TempFolderEmpty());
  WriteKeys("4403", R"([{"merId":"A1","key":"k"}])");
  // The file itself is well formed and encrypted with the right key, so the wrong key alone
  // accounts for the zero.
  EXPECT_EQ(TmerKey(SubAppFolder(), "4403", "WrongKey").Count(), 0);
  // Lengths 0, 1, 3 and 5, a path step and a letter among digits; the accepted forms below have
  // two or four digits.
  for (const char* area : {"", "3", "443", "44033", "../4403", "44a3"}) {
    EXPECT_EQ(TmerKey(SubAppFolder(), area, FileKey()).Count(), 0) << area;
  }
  EXPECT_TRUE(IsAreaCode("33"));
  EXPECT_TRUE(IsAreaCode("4403"));
}

}  // namespace
}  // namespace velquor
