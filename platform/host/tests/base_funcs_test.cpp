#include "host/base_funcs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "host/file_cipher.h"
#include "host/stored_text.h"
#include "host_test_support.h"
#include "rtl/exception.h"
#include "rtl/hex.h"
#include "rtl/json_parse.h"

namespace host {
namespace {

using testing::HostFolder;
using testing::OpensslSealedCommand;
using testing::RunCommand;
using testing::ShellQuote;

class BaseFuncsTest : public ::testing::Test {
protected:
  HostFolder folder_;
  rtl::ComPtr<BaseFuncs> object_ = rtl::MakeCom<BaseFuncs>(folder_.Config());
  IBaseFuncs& funcs_ = *object_;
};

TEST_F(BaseFuncsTest, SettingsAreWrittenAndReadBack) {
  std::string file = "AppComs\\User\\M7.ini";  // as a plug-in may name it
  std::string value;
  funcs_.ReadSetting(file, "sys", "aqtx", "1", value);
  EXPECT_EQ(value, "1");  // no file yet: the default

  funcs_.WriteSetting(file, "sys", "aqtx", "0");
  funcs_.WriteSetting(file, "StaticInfo", "areacode", "4403");
  funcs_.WriteSetting(file, "yzfs", "最近账号", "深圳市南山区 云帆");
  funcs_.ReadSetting(file, "sys", "aqtx", "1", value);
  EXPECT_EQ(value, "0");
  funcs_.ReadSetting(file, "yzfs", "最近账号", "", value);
  EXPECT_EQ(value, "深圳市南山区 云帆");
  funcs_.ReadSetting(file, "StaticInfo", "missing", "默认", value);
  EXPECT_EQ(value, "默认");

  // Read back by another object, from the file itself.
  auto other = rtl::MakeCom<BaseFuncs>(folder_.Config());
  other->ReadSetting(folder_.Path("AppComs/User/M7.ini"), "StaticInfo", "areacode", "", value);
  EXPECT_EQ(value, "4403");
}

TEST_F(BaseFuncsTest, IdentifiersAreNewHexTextsEveryCall) {
  std::set<std::string> seen;
  for (int i = 0; i < 500; ++i) {
    std::string id;
    funcs_.NewUniqueId(id);
    ASSERT_EQ(id.size(), 32u);
    ASSERT_EQ(id.find_first_not_of("0123456789ABCDEF"), std::string::npos) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 500u);
}

TEST_F(BaseFuncsTest, TemporaryFilesAreNewWritablePathsWithTheExtension) {
  std::string first;
  std::string second;
  funcs_.NewTempFileName(".json", first);
  funcs_.NewTempFileName(".json", second);
  EXPECT_NE(first, second);
  // Exports and decrypted files pass through the folder: only its owner may look in.
  EXPECT_EQ(std::filesystem::status(folder_.Path("Temp")).permissions(), std::filesystem::perms::owner_all);
  for (const auto& path : {first, second}) {
    EXPECT_EQ(std::filesystem::path(path).extension(), ".json");
    EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(folder_.Path("Temp")));
    rtl::testing::WriteBytes(path, "[]");
    EXPECT_EQ(rtl::testing::ReadBytes(path), "[]");
  }
  std::string ignored;
  EXPECT_THROW(funcs_.NewTempFileName("/../x", ignored), rtl::Exception);
}

// With no temporary folder set, files go to the application's Temp folder; with neither folder (or a relative
// one) none is made at all, rather than in whatever folder the process runs in.
TEST_F(BaseFuncsTest, TemporaryFilesNeedAnAbsoluteFolder) {
  HostConfig config = folder_.Config();
  config.tempFolder.clear();
  std::string path;
  rtl::MakeCom<BaseFuncs>(config)->NewTempFileName(".html", path);
  EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(folder_.Path("Temp")));

  const std::pair<const char*, const char*> refused[] = {{"", ""}, {"", "Temp/"}, {"relative/", ""}};
  for (const auto& [appFolder, tempFolder] : refused) {
    HostConfig bare;
    bare.appFolder = appFolder;
    bare.tempFolder = tempFolder;
    std::string ignored;
    EXPECT_THROW(rtl::MakeCom<BaseFuncs>(bare)->NewTempFileName(".html", ignored), rtl::EFileError)
        << "application folder \"" << appFolder << "\", temporary folder \"" << tempFolder << "\"";
    EXPECT_TRUE(ignored.empty());
  }
}

TEST_F(BaseFuncsTest, TextAndBooleanConversions) {
  const std::pair<const char*, bool> cases[] = {{"1", true}, {"0", false}, {" Y ", true}, {"true", true},
                                                {"", false},  {"N", false}, {"2", false}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(funcs_.TextToBool(text), expected) << text;
  EXPECT_EQ(funcs_.BoolToInt(true), 1);
  EXPECT_EQ(funcs_.BoolToInt(false), 0);
}

TEST_F(BaseFuncsTest, StoredTextsMadeByTheToolOrByOpensslDecode) {
  const std::string key = folder_.Config().storedTextKey;
  std::string plain;
  funcs_.DecodeStoredText(ScrambleStoredText("x3Y#库密钥", key), plain);
  EXPECT_EQ(plain, "x3Y#库密钥");

  rtl::testing::WriteBytes(folder_.Path("plain.txt"), "Wave-Key 9");
  auto made = RunCommand(OpensslSealedCommand("seal", ShellQuote(key) + " " + ShellQuote(folder_.Path("plain.txt")) +
                                                          " " + ShellQuote(folder_.Path("sealed.dat"))) +
                         " && openssl base64 -A -in " + ShellQuote(folder_.Path("sealed.dat")));
  ASSERT_EQ(made.exitCode, 0) << made.output;
  funcs_.DecodeStoredText(made.output, plain);
  EXPECT_EQ(plain, "Wave-Key 9");

  auto tool = RunCommand(std::string(M7_BIN_DIR) + "/m7prep scramble-text --config " +
                         ShellQuote(testing::SettingsFile()) + " " + ShellQuote("由工具生成"));
  ASSERT_EQ(tool.exitCode, 0) << tool.output;
  funcs_.DecodeStoredText(tool.output, plain);
  EXPECT_EQ(plain, "由工具生成");
}

TEST_F(BaseFuncsTest, StoredTextsUnderAnotherKeyOrMalformedAreRefused) {
  std::string plain;
  EXPECT_THROW(funcs_.DecodeStoredText(ScrambleStoredText("abc", "another key"), plain), rtl::EConvertError);
  EXPECT_THROW(funcs_.DecodeStoredText("not base64!", plain), rtl::EConvertError);
  EXPECT_THROW(funcs_.DecodeStoredText("aGVsbG8gd29ybGQ=", plain), rtl::EConvertError);  // no salt header
  EXPECT_THROW(ScrambleStoredText(std::string(256, 'a'), "k"), rtl::EConvertError);
}

class FileCipherTest : public BaseFuncsTest {
protected:
  std::string plainJson_ = R"([{"merId":"898440379930001","key":"k8Xz..."},{"merId":"2","key":"中"}])";
};

TEST_F(FileCipherTest, FilesEncryptedByTheToolDecryptToTheirContent) {
  rtl::testing::WriteBytes(folder_.Path("merKey.json"), plainJson_);
  EncryptFileTo(folder_.Path("merKey.json"), folder_.Path("merKey.dat"), "WavePLMN");
  EXPECT_NE(rtl::testing::ReadBytes(folder_.Path("merKey.dat")).find("Salted__"), std::string::npos);

  ASSERT_TRUE(funcs_.DecryptFile(folder_.Path("merKey.dat"), folder_.Path("out.json"), 0, "WavePLMN"));
  EXPECT_EQ(rtl::testing::ReadBytes(folder_.Path("out.json")), plainJson_);

  // The openssl command checks and reads the same file.
  auto check = RunCommand(OpensslSealedCommand("open", "WavePLMN " + ShellQuote(folder_.Path("merKey.dat"))));
  ASSERT_EQ(check.exitCode, 0) << check.output;
  EXPECT_EQ(check.output, plainJson_);
}

TEST_F(FileCipherTest, FilesEncryptedByOpensslDecrypt) {
  rtl::testing::WriteBytes(folder_.Path("plain.json"), plainJson_);
  auto made = RunCommand(OpensslSealedCommand("seal", "WavePLMN " + ShellQuote(folder_.Path("plain.json")) + " " +
                                                          ShellQuote(folder_.Path("sealed.dat"))));
  ASSERT_EQ(made.exitCode, 0) << made.output;
  ASSERT_TRUE(funcs_.DecryptFile(folder_.Path("sealed.dat"), folder_.Path("out.json"), 0, "WavePLMN"));
  EXPECT_EQ(rtl::testing::ReadBytes(folder_.Path("out.json")), plainJson_);
}

TEST_F(FileCipherTest, AWrongKeyOrAMissingFileGivesFalseAndNoTarget) {
  rtl::testing::WriteBytes(folder_.Path("plain.json"), plainJson_);
  auto tool = RunCommand(std::string(M7_BIN_DIR) + "/m7prep encrypt-file --key WavePLMN " +
                         ShellQuote(folder_.Path("plain.json")) + " " + ShellQuote(folder_.Path("sealed.dat")));
  ASSERT_EQ(tool.exitCode, 0) << tool.output;

  EXPECT_FALSE(funcs_.DecryptFile(folder_.Path("sealed.dat"), folder_.Path("out.json"), 0, "WavePLMX"));
  EXPECT_FALSE(funcs_.DecryptFile(folder_.Path("missing.dat"), folder_.Path("out.json"), 0, "WavePLMN"));
  EXPECT_FALSE(funcs_.DecryptFile(folder_.Path("plain.json"), folder_.Path("out.json"), 0, "WavePLMN"));
  EXPECT_FALSE(std::filesystem::exists(folder_.Path("out.json")));
}

TEST_F(FileCipherTest, EncryptedFilesOpenWithOpensslAndDecryptBack) {
  std::string plain;
  std::string sealed;
  funcs_.NewTempName(plain);
  funcs_.NewTempName(sealed);
  EXPECT_NE(plain, sealed);
  EXPECT_EQ(std::filesystem::path(plain).parent_path(), std::filesystem::path(folder_.Path("Temp")));
  rtl::testing::WriteBytes(plain, plainJson_);

  ASSERT_TRUE(funcs_.EncryptFile(plain, sealed, 1, "WavePLMN"));
  auto check = RunCommand(OpensslSealedCommand("open", "WavePLMN " + ShellQuote(sealed)));
  ASSERT_EQ(check.exitCode, 0) << check.output;
  EXPECT_EQ(check.output, plainJson_);
  ASSERT_TRUE(funcs_.DecryptFile(sealed, folder_.Path("back.json"), 0, "WavePLMN"));
  EXPECT_EQ(rtl::testing::ReadBytes(folder_.Path("back.json")), plainJson_);

  EXPECT_FALSE(funcs_.EncryptFile(folder_.Path("missing.json"), folder_.Path("x.dat"), 1, "WavePLMN"));
}

TEST_F(BaseFuncsTest, DigestTextIsUpperCaseHexSha256OfTheUtf8Text) {
  std::string digest;
  // printf %s 'M7|1700000000|深圳' | openssl dgst -sha256
  funcs_.DigestText("M7|1700000000|深圳", digest);
  EXPECT_EQ(digest, "038099F75EAD9F674FC10723C0098A5F3806852767DEBC155AE1C0FB710389F7");
}

TEST_F(BaseFuncsTest, RequestPasswordAndParameterTextForms) {
  std::string form;
  // printf %s 'Abc@12345' | openssl dgst -sha256 -binary | base64
  funcs_.RequestPassword("Abc@12345", form);
  EXPECT_EQ(form, "ylzdChOTZDguq6qOEH3eyrvk1OwMfwHybYCu7d5uyYc=");
  // python3: urllib.parse.quote('深圳市 A&B/税务-1.0_~', safe='-_.~')
  funcs_.EncodeParamText("深圳市 A&B/税务-1.0_~", form);
  EXPECT_EQ(form, "%E6%B7%B1%E5%9C%B3%E5%B8%82%20A%26B%2F%E7%A8%8E%E5%8A%A1-1.0_~");
}

TEST_F(BaseFuncsTest, JsonMemberTexts) {
  auto object = rtl::ParseJson(
      R"({"sbjbjgDmLb":["440300000","440305000"],"mc":"深圳","n":12,"ok":true,"none":null,"o":{"b":1,"a":"x"}})");
  const std::pair<const char*, const char*> cases[] = {
      {"mc", "深圳"},   {"n", "12"},     {"ok", "true"},
      {"none", ""},     {"absent", ""},  {"sbjbjgDmLb", R"(["440300000","440305000"])"},
      {"o", R"({"a":"x","b":1})"},
  };
  std::string text;
  for (const auto& [key, expected] : cases) {
    funcs_.GetJsonValue(object, key, text);
    EXPECT_EQ(text, expected) << key;
  }
  funcs_.GetJsonValue(nlohmann::json::array({1, 2}), "mc", text);
  EXPECT_EQ(text, "");
}

TEST_F(BaseFuncsTest, TextsAreSignedUnderTheConfiguredKey) {
  HostConfig config = folder_.Config();
  config.signingKey = "k-sign";
  auto signing = rtl::MakeCom<BaseFuncs>(config).As<ITextSigning>();
  ASSERT_NE(signing, nullptr);
  // GBK bytes of "中国人民银行国库0012345678"; the digest as `openssl dgst -sha256 -hmac k-sign` gives it.
  const std::string gbk = "\xD6\xD0\xB9\xFA\xC8\xCB\xC3\xF1\xD2\xF8\xD0\xD0\xB9\xFA\xBF\xE2" "0012345678";
  std::string signature;
  signing->SignText(gbk, signature);
  EXPECT_EQ(rtl::HexLower(signature), "7333603a703b17fb07e02e2d826ba6371a195005e481698cc29282e6b7ce4ca8");

  signing->SignText(std::string(ITextSigning::kMaxTextBytes, 'x'), signature);
  EXPECT_EQ(signature.size(), 32u);
  EXPECT_THROW(signing->SignText(std::string(ITextSigning::kMaxTextBytes + 1, 'x'), signature), rtl::EConvertError);

  config.signingKey.clear();
  EXPECT_THROW(rtl::MakeCom<BaseFuncs>(config).As<ITextSigning>()->SignText("abc", signature), rtl::Exception);
  EXPECT_FALSE(folder_.Config().signingKey.empty()) << "host.ini carries the signing key";
}

}  // namespace
}  // namespace host
