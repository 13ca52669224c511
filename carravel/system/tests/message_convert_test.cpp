/*
 * Checks how a code and its message become the text to show. GetMessage looks the code up in a
 * local JSON file, while GetJsMessage asks the gateway through the host's scripted transport; both
 * fall back to the message passed in when they find nothing better. Tests put the code file or the
 * task address in place, call Load, and then compare the text, the posted request and the logged
 * errors.
 */
#include "carravel/system/message_convert.h"

#include <gtest/gtest.h>

#include "carravel/system/tests/rule_fixture.h"

namespace {

using carravel::testing::CreateService;
using carravel::testing::RuleFolder;
using carravel::testing::ScriptedReply;
using carravel::testing::ServiceHost;

constexpr char kCodeFile[] = "Dictionary/CodeMessage.dat";
constexpr char kDeclarationUrl[] = "https://etax.example.gov.cn/sbf/hdsb/submit";

// The folder is declared first because its constructor prepares the host with its path, which must
// happen before a service is created. Members go in reverse order, so the service is released
// before the folder.
class MessageConvertTest : public ::testing::Test {
protected:
  // Makes a new service each time; a test that rewrites the code file calls this again to have the
  // new content used.
  void Load() { service_ = CreateService<common::IMessageConvertService>(carravel::kMessageConvertClass); }
  std::string Message(const std::string& code, const std::string& message) {
    // Starts with a text no test expects, so a call that leaves the output untouched is noticed.
    std::string text = "left over";
    service_->GetMessage(code, message, text);
    return text;
  }
  std::string JsMessage(const std::string& taskId, const std::string& code, const std::string& message) {
    std::string text = "left over";
    service_->GetJsMessage(taskId, code, message, text);
    return text;
  }

  RuleFolder folder_;
  ServiceHost& host_ = ServiceHost::Instance();
  rtl::ComPtr<common::IMessageConvertService> service_;
};

// Case is ignored on both sides: e0105 finds the entry E0105, and E0203 finds one written in lower
// case. An entry with an empty text counts as not listed.
TEST_F(MessageConvertTest, CodesAreLookedUpWithoutCaseAndTheSecondGroupWins) {
  folder_.Install("CodeMessage.dat", kCodeFile);
  Load();
  const struct {
    const char* code;
    const char* text;
  } cases[] = {
      {"10001", "纳税人识别号或登记序号不存在，请核实后再试"},  // in both groups: "hxxx"
      {"E0105", "登录密码错误，请重新输入"},
      {"e0105", "登录密码错误，请重新输入"},
      {"E0203", "当前不在申报期内，不能申报"},  // written "e0203"
      {"20002", "网关原文"},                    // listed with an empty text
      {"99999", "网关原文"},                    // not listed
      {"", "网关原文"},
  };
  for (const auto& c : cases) EXPECT_EQ(Message(c.code, "网关原文"), c.text) << c.code;
}

TEST_F(MessageConvertTest, WhatTheFileCannotGiveFallsBackToTheGivenMessage) {
  Load();  // no file
  EXPECT_EQ(Message("10001", "原文"), "原文");

  // A text that breaks off keeps nothing; the fault and its place are logged, not the text.
  folder_.Write(kCodeFile, R"({"xjxx":[{"code":"10001","message":"first"}],"hxxx":[{"code":"10002","message":"44030119)");
  Load();
  EXPECT_EQ(Message("10001", "原文"), "原文");
  // One error after two loads shows that the absent file logged nothing. The broken text is 88
  // bytes long, so byte 89 is the place just past its end. Its complete first group is dropped as
  // well, or the text would be "first".
  ASSERT_EQ(host_.Errors().size(), 1u);
  EXPECT_EQ(host_.Errors()[0], "[TMessageConvert.LoadData]异常：JSON parse error 101 at byte 89");

  // A group that is no array, and entries that are no objects, are passed over.
  folder_.Write(kCodeFile, R"({"xjxx":[1,{"code":"10001","message":"first"}],"hxxx":{"code":"10001"}})");
  Load();
  EXPECT_EQ(Message("10001", "原文"), "first");
}

TEST_F(MessageConvertTest, TheGatewaysTextForATaskIsAskedWithTheTasksAddress) {
  Load();
  host_.comm->taskUrls["0144"] = kDeclarationUrl;
  host_.comm->replies.push_back(ScriptedReply{.data = "当期已申报，请勿重复申报"});
  EXPECT_EQ(JsMessage("0144", "E1001", "当前不在申报期内，不能申报"), "当期已申报，请勿重复申报");
  ASSERT_EQ(host_.comm->posted.size(), 1u);
  // The request goes out as task 0232; task 0144 merely lends its address as module. The 13
  // characters of the message take three bytes each, and these 39 bytes give 52 Base64 characters
  // without padding.
  EXPECT_EQ(host_.comm->posted[0].taskId, "0232");
  // Members in name order; the message is the Base64 of its UTF-8 bytes (computed with Python).
  EXPECT_EQ(host_.comm->posted[0].body,
            R"({"code":"E1001","module":"https://etax.example.gov.cn/sbf/hdsb/submit",)"
            R"("old_message":"5b2T5YmN5LiN5Zyo55Sz5oql5pyf5YaF77yM5LiN6IO955Sz5oql"})");
  EXPECT_EQ(host_.comm->posted[0].progress, nullptr);
}

TEST_F(MessageConvertTest, TheGivenMessageStandsWhenTheGatewayHasNoText) {
  Load();
  host_.comm->taskUrls["0144"] = kDeclarationUrl;

  // A task the task table does not hold: no request at all.
  EXPECT_EQ(JsMessage("0999", "E1001", "原文"), "原文");
  EXPECT_TRUE(host_.comm->posted.empty());

  // A reply of null in either case, or an empty one, means no text and is not logged as an error.
  for (const char* data : {"null", "NULL", ""}) {
    host_.comm->replies.push_back(ScriptedReply{.data = data});
    EXPECT_EQ(JsMessage("0144", "E1001", "原文"), "原文") << data;
  }
  EXPECT_TRUE(host_.Errors().empty());

  // An ERROR answer from the gateway and a request that fails outright both fall back to the given
  // message, but are logged differently: the first with its code and message, the second with the
  // transport's error text.
  host_.comm->replies.push_back(ScriptedReply{.type = "ERROR", .code = "20001", .message = "查询码值失败"});
  EXPECT_EQ(JsMessage("0144", "E1001", "原文"), "原文");
  host_.comm->replies.push_back(ScriptedReply{.result = -1, .error = "系统异常，请稍后再试"});
  EXPECT_EQ(JsMessage("0144", "E1001", "原文"), "原文");
  EXPECT_EQ(host_.Errors(), (std::vector<std::string>{"[TMessageConvert.GetJsMessage]查询失败：[20001]查询码值失败",
                                                     "[TMessageConvert.GetJsMessage]请求失败：系统异常，请稍后再试"}));
}

}  // namespace
