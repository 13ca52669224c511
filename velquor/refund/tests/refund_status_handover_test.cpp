/*
 * Checks the one-time reading of a status file that is handed over in a folder. The content is
 * JSON packed with gzip and then Base64, and TakeStatusHandOver undoes these layers, fills the
 * answer and removes the file. It tells three outcomes apart: read, failed, and absent when there
 * is nothing to take. Every test works in its own temporary root with a TEMP folder inside, which
 * leaves room for a target outside the folder.
 */
#include "velquor/refund/refund_status_handover.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "common/gzip_text.h"
#include "rtl/base64.h"
#include "rtl/tests/test_files.h"

namespace velquor {
namespace {

namespace fs = std::filesystem;

class RefundStatusHandOverTest : public ::testing::Test {
protected:
  void SetUp() override { fs::create_directory(Temp()); }

  std::string Temp() const { return root_.Path() + "/TEMP"; }

  void Write(const std::string& name, const std::string& content) const {
    // Opening truncates, so each case replaces the content before it, and binary mode keeps "\r\n"
    // as written.
    std::ofstream(Temp() + "/" + name, std::ios::binary) << content;
  }

  static std::string Packed(const std::string& json) { return rtl::Base64Encode(common::GzipBytes(json)); }

  rtl::testing::TempFolder root_;
};

struct RefundHandOverCase {
  const char* name;
  std::string content;
  HandOverResult result;
};

TEST_F(RefundStatusHandOverTest, AFileIsReadOnceAndRemovedWhateverItHolds) {
  // The valid case ends in a line break, which the reader has to accept. The truncated one is cut
  // at 24 characters, a multiple of four, so the Base64 still decodes and the gzip stream is what
  // breaks. The last case packs to a small file but unpacks to one byte over the limit.
  const RefundHandOverCase cases[] = {
      {"valid", Packed(R"({"gzlList": [{"tdsfuuid": "A1", "tfzt": 1}]})") + "\r\n", HandOverResult::kRead},
      {"empty", "", HandOverResult::kFailed},
      {"no Base64", "%%% not base64 %%%", HandOverResult::kFailed},
      {"no gzip", rtl::Base64Encode("plain text"), HandOverResult::kFailed},
      {"truncated", Packed(R"({"gzlList": []})").substr(0, 24), HandOverResult::kFailed},
      {"no JSON", Packed("{\"gzlList\": [1, 2"), HandOverResult::kFailed},
      {"a bomb", Packed(std::string(kMaxHandOverJsonBytes + 1, ' ')), HandOverResult::kFailed},
  };
  for (const RefundHandOverCase& entry : cases) {
    Write("status.txt", entry.content);
    // Declared inside the loop so that the answer of the valid case cannot show up in a later one.
    nlohmann::json answer;
    EXPECT_EQ(TakeStatusHandOver(Temp(), "status.txt", answer), entry.result) << entry.name;
    EXPECT_FALSE(fs::exists(Temp() + "/status.txt")) << entry.name;
    if (entry.result == HandOverResult::kRead) { EXPECT_EQ(answer["gzlList"][0]["tdsfuuid"], "A1"); }
  }
}

TEST_F(RefundStatusHandOverTest, NamesLeavingTheFolderAndFilesThatAreNoFileAreRefused) {
  // The target holds a valid hand-over, so a refusal can only come from the name or the link, not
  // from the content.
  std::ofstream(root_.Path() + "/x", std::ios::binary) << Packed("{}");
  fs::create_symlink(root_.Path() + "/x", Temp() + "/link");
  fs::create_directory(Temp() + "/folder");
  nlohmann::json answer;
  for (const char* name : {"../x", "..\\x", "..", ".", "/x", "link", "folder"}) {
    EXPECT_EQ(TakeStatusHandOver(Temp(), name, answer), HandOverResult::kFailed) << name;
  }
  // Unlike a damaged file, a refused name removes nothing, neither the target nor the link.
  EXPECT_TRUE(fs::exists(root_.Path() + "/x"));
  EXPECT_TRUE(fs::is_symlink(Temp() + "/link"));
  EXPECT_EQ(TakeStatusHandOver(Temp(), "", answer), HandOverResult::kAbsent);
  EXPECT_EQ(TakeStatusHandOver(Temp(), "missing.txt", answer), HandOverResult::kAbsent);
}

TEST_F(RefundStatusHandOverTest, AFileOver16MiBIsNotRead) {
  {
    std::ofstream file(Temp() + "/big.txt", std::ios::binary);
    // Seeking to the limit and writing one byte gives a size of limit + 1, the smallest that must
    // be refused, without writing out the whole content.
    file.seekp(static_cast<std::streamoff>(kMaxHandOverFileBytes));
    file.put('A');
  }
  nlohmann::json answer;
  EXPECT_EQ(TakeStatusHandOver(Temp(), "big.txt", answer), HandOverResult::kFailed);
  EXPECT_TRUE(answer.is_null());
}

}  // namespace
}  // namespace velquor
