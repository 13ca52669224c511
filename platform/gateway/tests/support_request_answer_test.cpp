// The support platform's reply keyed by the posted request's id.

#include <gtest/gtest.h>

#include <string>

#include "gateway/answer_makers.h"
#include "rtl/base64.h"
#include "rtl/encoding.h"

namespace gateway {
namespace {

// The message is converted to GBK first and Base64-encoded second, so the maker has to undo the
// two in reverse order.
std::string PostOfMessage(const std::string& message) {
  return R"({"djxh":"1","data":")" + rtl::Base64Encode(rtl::Utf8ToGbk(message)) + R"("})";
}

TEST(SupportRequestAnswerTest, TheRequestIdFillsTheDataAndAPostWithoutTheMemberIsRefused) {
  // The callback uses the id as a JSON key, so the answer's data shows which id the maker found.
  const AnswerMaker maker =
      SupportRequestAnswer({"data", ""}, [](const std::string& id) { return "{\"" + id + "\": 1}"; });
  const GatewayAnswer scripted{"SUCCESS", "", "", "", ""};
  struct SupportPostCase {
    std::string body;
    std::string type;
    // The first message holds two requestId members, and the one in commonValues wins over the X
    // in privateValues. A message without an id still succeeds with an empty one, but a post
    // without the data member gives ERROR and null.
    std::string data;
  } const postCases[] = {
      {PostOfMessage(R"(<taxML><body><![CDATA[{"commonValues":{"dyfId":"5","requestId":"9F2C"},"privateValues":{"9F2C":{"requestId":"X"}}}]]></body></taxML>)"),
       "SUCCESS", R"({"9F2C": 1})"},
      {PostOfMessage(R"(<taxML><body>{"sqlx":"01"}</body></taxML>)"), "SUCCESS", R"({"": 1})"},
      {R"({"djxh":"1"})", "ERROR", "null"},
  };
  for (const SupportPostCase& c : postCases) {
    const GatewayAnswer answer = maker(c.body, scripted);
    EXPECT_EQ(answer.type, c.type) << c.body;
    EXPECT_EQ(answer.data, c.data) << c.body;
  }
}

}  // namespace
}  // namespace gateway
