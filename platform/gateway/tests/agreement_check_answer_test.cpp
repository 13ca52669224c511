// The agreement check's answer: the scripted one for a complete agreement, a refusal naming what a post
// or its agreement lacks.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "gateway/agreement_check_answer.h"
#include "rtl/base64.h"

namespace gateway {
namespace {

// A check post: the agreement message with the record's members given, Base64 in "data".
std::string CheckPost(const std::string& record) {
  // The record goes straight into the ZSsfxyVO node, so a case can leave out or empty one member
  // while the message around it stays whole.
  const std::string message = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                              "<taxML xsi:type=\"HXZGZS00041Request\" bbh=\"V1.0\">\r\n<ZSsfxyVO>\r\n" +
                              record + "</ZSsfxyVO>\r\n</taxML>\r\n";
  return nlohmann::json{{"yblsh", "1"}, {"djxh", "10114403000046211548"}, {"data", rtl::Base64Encode(message)}}.dump();
}

// The members of an agreement that passes the check. The refusal cases are cut out of this text,
// so its order matters: sfxydjuuid has to stay first and sfxyh second.
constexpr char kCheckedAgreement[] =
    "<sfxydjuuid>XYUUID0006</sfxydjuuid>\r\n<sfxyh>3244030000006</sfxyh>\r\n<yhhbDm>102</yhhbDm>\r\n"
    "<jkzh>4000023309200166606</jkzh>\r\n<jkzhmc>深圳市南山区云帆科技有限公司</jkzhmc>\r\n";

// Every case gets the same scripted answer, so a difference in the result comes from the posted
// body alone.
TEST(AgreementCheckAnswerTest, ACompleteAgreementGetsTheScriptedAnswerAndOtherPostsARefusal) {
  const AnswerMaker maker = AgreementCheckAnswer("data");
  const GatewayAnswer scripted{"SUCCESS", "\"PHRheE1MPg==\"", "", "", ""};
  std::string noAccount = kCheckedAgreement;
  // The account number is 19 characters long. Removing it leaves an empty jkzh element, which
  // shows that an empty member counts as lacking, not just an absent one.
  noAccount.replace(noAccount.find("4000023309200166606"), 19, "");
  // The third case starts the record at <sfxyh> and so drops sfxydjuuid. Text that is no XML is
  // refused like XML without the node, and a "data" that is not Base64 like a post without "data".
  struct AgreementCheckCase {
    std::string body;
    std::string type;
    std::string errorMessage;
  } const checkCases[] = {
      {CheckPost(kCheckedAgreement), "SUCCESS", ""},
      {CheckPost(noAccount), "ERROR", "协议缺少jkzh"},
      {CheckPost(std::string(kCheckedAgreement).substr(std::string(kCheckedAgreement).find("<sfxyh>"))), "ERROR",
       "协议缺少sfxydjuuid"},
      {nlohmann::json{{"data", rtl::Base64Encode("<taxML><sfxyxx/></taxML>")}}.dump(), "ERROR",
       "data缺少<ZSsfxyVO>节点"},
      {nlohmann::json{{"data", rtl::Base64Encode("not xml")}}.dump(), "ERROR", "data缺少<ZSsfxyVO>节点"},
      {nlohmann::json{{"data", "%%%"}}.dump(), "ERROR", "请求报文缺少data"},
      {R"({"djxh":"1"})", "ERROR", "请求报文缺少data"},
  };
  for (const AgreementCheckCase& c : checkCases) {
    const GatewayAnswer answer = maker(c.body, scripted);
    EXPECT_EQ(answer.type, c.type) << c.body;
    EXPECT_EQ(answer.errorMessage, c.errorMessage) << c.body;
    // A complete agreement hands the scripted data on unchanged; a refusal carries the JSON text
    // "null" in its place.
    EXPECT_EQ(answer.data, c.type == "SUCCESS" ? scripted.data : "null") << c.body;
  }
}

}  // namespace
}  // namespace gateway
