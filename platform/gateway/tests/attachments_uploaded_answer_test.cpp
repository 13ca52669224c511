// The attachments upload's answer: "true" when every posted file is a Base64 gzip text, "false" for one
// that is not, a refusal for a post without the request.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "gateway/answer_makers.h"
#include "gateway/gateway_coding.h"
#include "rtl/base64.h"

namespace gateway {
namespace {

// The argument becomes flzlList, an array with one object for each attachment type; a type's files
// are in its fileList.
std::string PostOfAttachments(const nlohmann::json& types) {
  return nlohmann::json{{"lcslid", "LC1"}, {"yblsh", "S1"}, {"flzlList", types}}.dump();
}

TEST(AttachmentsUploadedAnswerTest, EveryFileMustGunzipAndAPostWithoutTheRequestIsRefused) {
  const AnswerMaker maker = AttachmentsUploadedAnswer();
  const GatewayAnswer scripted{"SUCCESS", "", "", "", ""};
  // A file as a client sends it: gzipped first, then Base64.
  const std::string packed = rtl::Base64Encode(Gzip("%PDF-1.4 申请书"));
  const nlohmann::json good = {{"wjm", "a.pdf"}, {"data", packed}};
  // An empty list of types passes, as no file in it fails. One bad file beside a good one turns
  // the whole answer to "false", whether it is Base64 without gzip, no Base64, or has no "data" at
  // all. A flzlList that is an object instead of an array is refused like a missing one.
  struct AttachmentPostCase {
    std::string body;
    std::string type;
    std::string data;
  } const attachmentCases[] = {
      {PostOfAttachments({{{"flzlmc", "申请书"}, {"fileList", {good, good}}}}), "SUCCESS", R"("true")"},
      {PostOfAttachments(nlohmann::json::array()), "SUCCESS", R"("true")"},
      {PostOfAttachments({{{"fileList", {good, {{"wjm", "b.pdf"}, {"data", rtl::Base64Encode("plain")}}}}}}), "SUCCESS",
       R"("false")"},
      {PostOfAttachments({{{"fileList", {{{"wjm", "c.pdf"}, {"data", "%%%"}}}}}}), "SUCCESS", R"("false")"},
      {PostOfAttachments({{{"fileList", {{{"wjm", "d.pdf"}}}}}}), "SUCCESS", R"("false")"},
      {R"({"lcslid":"LC1","flzlList":{}})", "ERROR", "null"},
      {R"({"djxh":"1"})", "ERROR", "null"},
  };
  // A file that fails is still an answer of type "SUCCESS", with "false" as its data; only a
  // malformed post gets "ERROR".
  for (const AttachmentPostCase& c : attachmentCases) {
    const GatewayAnswer answer = maker(c.body, scripted);
    EXPECT_EQ(answer.type, c.type) << c.body;
    EXPECT_EQ(answer.data, c.data) << c.body;
  }
}

}  // namespace
}  // namespace gateway
