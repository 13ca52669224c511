/*
 * Checks how the attachments stored in a refund row are unpacked and merged with the configured
 * attachment types for the upload view. A row's fbzl text is Base64 of a JSON object, which
 * StoredAttachments reads and AttachmentsForUpload then lays over the type list that the row's
 * tflx selects. The configuration decides which types appear and in what order, while the stored
 * data contributes their files. Unreadable stored text counts as nothing stored, and without a
 * configuration the stored object passes through as it is.
 */
#include "velquor/refund/refund_row_attachments.h"

#include <gtest/gtest.h>

#include "rtl/base64.h"
#include "rtl/json_parse.h"

namespace velquor {
namespace {

// The default tflx of 1 selects glxxList_tf; the offset test passes 4 to get glxxList_dj.
nlohmann::json RowWithStored(const std::string& fbzl, int tflx = 1) {
  return {{"tflx", tflx}, {"fbzl", fbzl}};
}

const nlohmann::json kAttachmentSetup = rtl::ParseJson(R"({
  "xtcsList": [{"csbm": "SBF00001072021011", "mrz": "Y"}],
  "glxxList_tf": [{"flzl_dm": "001", "flzl_mc": "退费申请书"}, {"flzl_dm": "003", "flzl_mc": "其他"}],
  "glxxList_dj": [{"flzl_dm": "002", "flzl_mc": "抵缴申请书"}]})");

// Each case fails at a different stage, from the Base64 text to the JSON syntax to the kind of the
// JSON value, and all end in an empty object instead of an exception.
TEST(RefundRowAttachmentsTest, StoredAttachmentsReadBase64JsonObjectsOnly) {
  const struct {
    const char* name;
    std::string fbzl;
    nlohmann::json expected;
  } cases[] = {
      {"object", rtl::Base64Encode(R"({"glxxList":[]})"), {{"glxxList", nlohmann::json::array()}}},
      {"empty", "", nlohmann::json::object()},
      {"not Base64", "e30*", nlohmann::json::object()},
      {"no JSON", rtl::Base64Encode("{glxx"), nlohmann::json::object()},
      {"an array", rtl::Base64Encode("[1]"), nlohmann::json::object()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StoredAttachments(RowWithStored(c.fbzl)), c.expected) << c.name;
  }
  // A row that is no object has no fbzl to look up and also reads as nothing stored.
  EXPECT_EQ(StoredAttachments(nlohmann::json::array()), nlohmann::json::object());
}

TEST(RefundRowAttachmentsTest, ConfiguredTypesKeepTheFilesOfTheFirstStoredTypeOfTheirCode) {
  const std::string stored = rtl::Base64Encode(R"({"glxxList": [
      {"flzl_dm": "001", "fileList": [{"path": "a.pdf", "size": 1}]},
      {"flzl_dm": "001", "fileList": [{"path": "second.pdf", "size": 2}]},
      {"flzl_dm": "009", "fileList": [{"path": "gone.pdf", "size": 3}]}]})");
  // Of the two stored "001" entries the first wins, so a.pdf stays and second.pdf is dropped.
  // "009" is not configured and disappears with its file, and "003" has no stored match and so
  // gets no fileList key at all.
  const nlohmann::json shown = AttachmentsForUpload(RowWithStored(stored), kAttachmentSetup);
  EXPECT_EQ(shown["xtcsList"], kAttachmentSetup["xtcsList"]);
  EXPECT_EQ(shown["glxxList"], rtl::ParseJson(R"([
      {"flzl_dm": "001", "flzl_mc": "退费申请书", "fileList": [{"path": "a.pdf", "size": 1}]},
      {"flzl_dm": "003", "flzl_mc": "其他"}])"));
}

TEST(RefundRowAttachmentsTest, CodesMatchWithoutCaseAndOffsetsTakeTheirOwnTypes) {
  nlohmann::json setup = kAttachmentSetup;
  setup["glxxList_dj"][0]["flzl_dm"] = "ab2";
  const nlohmann::json offset =
      RowWithStored(rtl::Base64Encode(R"({"glxxList": [{"flzl_dm": "AB2", "fileList": [{"path": "x.jpg"}]}]})"), 4);
  // The result keeps the configured spelling "ab2" although "AB2" was stored.
  EXPECT_EQ(AttachmentsForUpload(offset, setup)["glxxList"], rtl::ParseJson(R"([
      {"flzl_dm": "ab2", "flzl_mc": "抵缴申请书", "fileList": [{"path": "x.jpg"}]}])"));
  // Nothing stored: the configured types without files.
  EXPECT_EQ(AttachmentsForUpload(RowWithStored(""), setup)["glxxList"], setup["glxxList_tf"]);
}

TEST(RefundRowAttachmentsTest, WithoutConfigurationTheStoredAttachmentsStayAsTheyAre) {
  const nlohmann::json attachments = {{"glxxList", {{{"flzl_dm", "001"}}}}};
  // StoredAttachmentsText writes what StoredAttachments reads, so this also covers the round trip.
  const nlohmann::json row = RowWithStored(StoredAttachmentsText(attachments));
  EXPECT_EQ(AttachmentsForUpload(row, nlohmann::json()), attachments);
}

}  // namespace
}  // namespace velquor
