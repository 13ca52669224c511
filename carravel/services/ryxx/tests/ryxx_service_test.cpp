// The natural-person service against the scripted communication object: tasks, bodies and messages,
// the answers it accepts, its error texts and log lines, and that no name or identity number is logged.

#include "carravel/services/ryxx/ryxx_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "carravel/services/cbjfxxgl/tests/cbjfxxgl_fixture.h"
#include "carravel/services/tests/service_test_support.h"
#include "carravel/transport/gateway/task_table.h"
#include "rtl/base64.h"
#include "rtl/json_parse.h"

namespace {

using carravel::testing::RecordingProgress;
using carravel::testing::ScriptedReply;
using carravel::testing::CodedTaxMlReplyData;
using json = nlohmann::json;

constexpr char kQydjxh[] = "10014403000000777";
constexpr char kPersonDjxh[] = "20014403000000123";
// Both values are searched for as substrings of the log lines, so persons whose name and number
// carry an appended digit, as Persons() makes them, are covered by the same check.
constexpr char kName[] = "张小凡";
constexpr char kIdNumber[] = "440301199001011234";

// The code-message service: one code with a text of its own.
class CodeTexts : public rtl::InterfacedObject<common::IMessageConvertService> {
public:
  // Only "10001" gets a text of its own. Any other code hands the reply's message through, which
  // is why a refused "20001" ends as 【20001】说明 and "10001" as 【10001】查询条件有误.
  void GetMessage(const std::string& code, const std::string& message, std::string& text) override {
    text = code == "10001" ? "查询条件有误" : message;
  }
  void GetJsMessage(const std::string&, const std::string&, const std::string& message, std::string& text) override {
    text = message;
  }
};

// The host is one instance shared by all the tests, while the service object is made anew for
// each. Whatever a test needs from the host, such as the code texts and the current djxh, is
// therefore set again in the constructor.
class RyxxServiceTest : public ::testing::Test {
protected:
  RyxxServiceTest() {
    // Filed before the first lookup, which the accessor then keeps for the program.
    static const rtl::ComPtr<CodeTexts> codeTexts = rtl::MakeCom<CodeTexts>();
    // The static pointer makes every test register the same object, so the one the accessor kept
    // from its first lookup stays alive and stays the registered one.
    host_.library->instances[{common::IMessageConvertService::IID, ""}] =
        rtl::ComPtr<rtl::IInterface>(static_cast<common::IMessageConvertService*>(codeTexts.Get()));
    // The identity check sends this djxh in its body instead of one passed by the caller, so it
    // has to be set before the operation runs.
    common::GetIKjywrInfo()->SetDjxh(carravel::testing::kCurrentDjxh);
  }

  carravel::testing::FakeNetComm& Comm() { return *host_.comm; }
  // The next post is answered through the automatic response with the data.
  void Answer(const std::string& data) {
    // Replies are queued, one for each post. The tables that assign the queue as a whole instead
    // drop whatever an earlier case left unread, so a case can't receive its predecessor's reply.
    Comm().replies.push_back(ScriptedReply{.result = common::http_post_result::kAnsweredLater, .data = data});
  }
  // Needs at least one post before it. The tests therefore assert the operation's success first,
  // because back() on an empty list is undefined.
  const carravel::testing::PostedRequest& Posted() { return Comm().posted.back(); }
  std::string Error() { return service_->GetErrorMsg(); }
  std::vector<std::string> LogLines() {
    std::vector<std::string> lines;
    // The kind and the text are joined by a colon, giving for example
    // "Enter:TRyxxServiceImpl.synGzrksfxxhc", so that one string comparison checks both.
    for (const auto& line : host_.library->debugger->lines) lines.push_back(line.kind + ":" + line.text);
    return lines;
  }
  // No log line holds the person's name or identity number.
  void ExpectNoPersonalDataLogged() {
    // Sees only the lines recorded since the list was last cleared. A test that clears the lines
    // between its cases has to call this in each case.
    for (const std::string& line : LogLines()) {
      EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr(kName)));
      EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr(kIdNumber)));
    }
  }

  // Lets one table drive both operations with the same arguments. The accepted codes reach only
  // the Ex operation; the plain one has no such parameter, so a case that passes them shows it
  // refusing the same reply.
  bool QueryPersons(bool ex, json& result, const std::string& accepted = "", host::IProgressView* progress = nullptr,
                    int32_t span = 0) {
    return ex ? service_->synCxZrrdjxxEx(kQydjxh, kName, "201", kIdNumber, "156", result, progress, span, accepted)
              : service_->synCxZrrdjxx(kQydjxh, kName, "201", kIdNumber, "156", result, progress, span);
  }
  bool QueryRegistrations(bool ex, json& result, const std::string& accepted = "",
                          host::IProgressView* progress = nullptr, int32_t span = 0) {
    return ex ? service_->synRyshbxfjfdjxxCxEx(kQydjxh, kPersonDjxh, result, progress, span, accepted)
              : service_->synRyshbxfjfdjxxCx(kQydjxh, kPersonDjxh, result, progress, span);
  }

  // Members are built in this order and released in reverse, so the folder is there before the
  // service is created and goes after it. These initialisers run before the constructor's body,
  // which means the service already exists when the code texts are registered.
  carravel::testing::ConfigFolder folder_;
  carravel::testing::ServiceHost& host_ = carravel::testing::ServiceHost::Instance();
  rtl::ComPtr<common::IRyxxServiceIntf> service_ =
      carravel::testing::CreateService<common::IRyxxServiceIntf>(carravel::kRyxxServiceImplClass);
};

// A person record as the registry answers it.
std::string PersonRecord(const std::string& element, const std::string& djxh) {
  // The XML comment between the fields checks that only elements become members: the expected
  // person has djxh, xm and zjhm and nothing else.
  return "<" + element + "><djxh>" + djxh + "</djxh><xm>" + kName + "</xm><!-- note --><zjhm>" + kIdNumber +
         "</zjhm></" + element + ">";
}

TEST_F(RyxxServiceTest, PersonQuerySendsTheDocumentInUtf8AndReadsThePersonRecords) {
  // The two person elements differ in letter case and both must be read, while <other> in the same
  // list must be left out although it too has a djxh. Two persons, A1 and A2, remain in the
  // reply's order.
  Answer(CodedTaxMlReplyData("00000", "<zrrDjxxList>" + PersonRecord("ZrrDjxxDTO", "A1") + "<other><djxh>X</djxh></other>" +
                                     PersonRecord("zrrdjxxdto", "A2") + "</zrrDjxxList>"));
  auto progress = rtl::MakeCom<RecordingProgress>();
  json result;
  ASSERT_TRUE(QueryPersons(false, result, "", progress.Get(), 10)) << Error();

  EXPECT_EQ(Posted().taskId, "0159");
  // UTF-8, the members in the registry's order, compact.
  EXPECT_EQ(Posted().body, R"({"yblsh":")" + Posted().serialNo + R"(","djxh":"","qydjxh":")" + kQydjxh +
                               R"(","nsrsbh":"","zjzlDm":"201","zjhm":")" + kIdNumber + R"(","xm":")" + kName +
                               R"(","gjhdqszDm":"156"})");
  EXPECT_FALSE(Posted().serialNo.empty());
  // A fifth of the span before the post, the rest over it.
  EXPECT_EQ(Posted().step, 8);
  EXPECT_EQ(progress->position, 10);
  const json person = {{"djxh", "A1"}, {"xm", kName}, {"zjhm", kIdNumber}};
  json second = person;
  second["djxh"] = "A2";
  // Compared as a whole array, so an extra person, an extra member or a changed order would fail
  // here.
  EXPECT_EQ(result, json::array({person, second}));
  ExpectNoPersonalDataLogged();
}

// Each reply runs through both operations with its own expected outcome. The plain one demands
// "00000" and at least one person. The Ex one also takes an empty or absent list, and a code found
// inside the accepted text, such as "2000" within "20001"; an empty code is refused by both.
TEST_F(RyxxServiceTest, PersonQueryOutcomesOfBothOperations) {
  struct Case {
    const char* name;
    ScriptedReply reply;
    const char* accepted;
    bool plainAnswer;
    const char* plainError;  // "" where it succeeds
    bool exAnswer;
    const char* exError;
  };
  auto taxMl = [](const std::string& data) {
    return ScriptedReply{.result = common::http_post_result::kAnsweredLater, .data = data};
  };
  const Case cases[] = {
      {"no person found", taxMl(CodedTaxMlReplyData("00000", "<zrrDjxxList/>")), "", false, "未查询到该居民信息。", true,
       ""},
      {"list missing", taxMl(CodedTaxMlReplyData("00000", "")), "", false, "缺少<zrrDjxxList>节点。", true, ""},
      {"a person found", taxMl(CodedTaxMlReplyData("00000", "<zrrDjxxList>" +
                                                                       PersonRecord("ZrrDjxxDTO", "A1") +
                                                                       "</zrrDjxxList>")),
       "", true, "", true, ""},
      {"accepted code", taxMl(CodedTaxMlReplyData("20001", "<zrrDjxxList>" + PersonRecord("ZrrDjxxDTO", "A1") +
                                                          "</zrrDjxxList>")),
       "20001", false, "【20001】说明", true, ""},
      {"a code within the accepted text", taxMl(CodedTaxMlReplyData("2000", "")), "20001", false, "【2000】说明", true, ""},
      {"an empty code is never within", taxMl(CodedTaxMlReplyData("", "")), "20001", false, "【】说明", false, "【】说明"},
      {"the code's own text", taxMl(CodedTaxMlReplyData("10001", "")), "20001", false, "【10001】查询条件有误", false,
       "【10001】查询条件有误"},
      {"no code", taxMl(rtl::Base64Encode("<taxML><message>m</message></taxML>")), "", false,
       "反馈报文异常；未找到节点code", false, "反馈报文异常；未找到节点code"},
      {"no Base64", taxMl("%%%"), "", false, "反馈报文异常；返回报文不是Base64编码", false,
       "反馈报文异常；返回报文不是Base64编码"},
      {"transport failure", ScriptedReply{.result = common::http_post_result::kFailed, .error = "系统异常，请稍后再试"},
       "", false, "系统异常，请稍后再试", false, "系统异常，请稍后再试"},
      {"answered without automatic response", ScriptedReply{.result = common::http_post_result::kAnswered,
                                                            .error = "业务正在处理中"},
       "", false, "业务正在处理中", false, "业务正在处理中"},
  };
  for (const Case& c : cases) {
    for (bool ex : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (ex ? " (Ex)" : ""));
      // The error text belongs to the service object, which lives through the whole table. Without
      // the reset, a success that expects "" would still show the text of the case before.
      service_->SetErrorMsg("");
      Comm().replies = {c.reply};
      // Starts as a string so that the array check below proves the operation replaced it. That
      // holds for the failures too, even when no answer came at all.
      json result = "left over";
      EXPECT_EQ(QueryPersons(ex, result, c.accepted), ex ? c.exAnswer : c.plainAnswer);
      EXPECT_EQ(Error(), ex ? c.exError : c.plainError);
      ASSERT_TRUE(result.is_array());
      // An accepted code other than "00000" leaves the list unread.
      if (std::string(c.name) == "accepted code") {
        EXPECT_TRUE(result.empty());
      }
    }
  }
  // The reading's failure is logged under the operation's own tag.
  EXPECT_THAT(host_.Errors(), ::testing::IsSupersetOf({"[TRyxxServiceImpl.synCxZrrdjxx.ParseResponse]异常：未找到节点code",
                                                       "[TRyxxServiceImpl.synCxZrrdjxxEx.ParseResponse]异常：未找到节点code"}));
  ExpectNoPersonalDataLogged();
}

TEST_F(RyxxServiceTest, AnExceptionOutsideTheReadingKeepsItsMessageAndTheOperationsTag) {
  // Stays set for all four calls, so none of them gets a reply. The accepted code passed along
  // makes no difference, since there is no code to compare.
  Comm().raiseOnPost = "通道中断";
  for (bool ex : {false, true}) {
    json result;
    EXPECT_FALSE(QueryPersons(ex, result, "20001"));
    EXPECT_EQ(Error(), "通道中断");
    EXPECT_FALSE(QueryRegistrations(ex, result, "20001"));
    EXPECT_EQ(Error(), "通道中断");
  }
  // Compared for equality and in call order: each exception is logged exactly once, under the
  // operation's own tag without the .ParseResponse part, and reaches the caller without a prefix.
  EXPECT_EQ(host_.Errors(), (std::vector<std::string>{"[TRyxxServiceImpl.synCxZrrdjxx]异常：通道中断",
                                                      "[TRyxxServiceImpl.synRyshbxfjfdjxxCx]异常：通道中断",
                                                      "[TRyxxServiceImpl.synCxZrrdjxxEx]异常：通道中断",
                                                      "[TRyxxServiceImpl.synRyshbxfjfdjxxCxEx]异常：通道中断"}));
  ExpectNoPersonalDataLogged();
}

// Two registrations, the first with three insurance types (a comment among them).
constexpr char kRegistrations[] =
    "<ryjfDjxxList>"
    "<ryjfDjxx><jfdjuuid>U1</jfdjuuid><!-- c --><ryjfDjxzList>"
    "<ryjfDjxz><zsxmDm>10201</zsxmDm></ryjfDjxz><!-- c --><ryjfDjxz><zsxmDm>10202</zsxmDm></ryjfDjxz>"
    "<ryjfDjxz><zsxmDm>10203</zsxmDm><zspmDm>P</zspmDm></ryjfDjxz></ryjfDjxzList></ryjfDjxx>"
    "<ryjfDjxx><jfdjuuid>U2</jfdjuuid><ryjfDjxzList/></ryjfDjxx>"
    "</ryjfDjxxList><sbjbjgDm>14403</sbjbjgDm>";

// Unlike the person query, whose body is UTF-8 with the fields as plain members, this one sends a
// GBK body that wraps an XML message. The body is therefore decoded before it is compared.
TEST_F(RyxxServiceTest, RegistrationQuerySendsTheOneLineMessageInGbkAndReadsTheRegistrations) {
  Answer(CodedTaxMlReplyData("00000", kRegistrations));
  auto progress = rtl::MakeCom<RecordingProgress>();
  json result;
  ASSERT_TRUE(QueryRegistrations(false, result, "", progress.Get(), 7)) << Error();

  EXPECT_EQ(Posted().taskId, "0158");
  const json body = carravel::testing::GbkBody(Posted().body);
  EXPECT_EQ(body["yblsh"], Posted().serialNo);
  EXPECT_EQ(body["djxh"], kQydjxh);
  // Besides yblsh and djxh only the member with the message may be there; the size check catches
  // any other that slips in.
  EXPECT_EQ(body.size(), 3u);
  EXPECT_EQ(carravel::testing::SentMessage(body), carravel::testing::TaxMlFixture("RyShbxfJfDjxxCxRequest.xml"));
  EXPECT_EQ(Posted().step, 5);  // trunc(7 × 0.8), after trunc(7 × 0.2)
  // A span of 7 gives 1 before the post (1.4 cut) and 5 with it (5.6 cut). Both parts lose their
  // fraction, so the position ends at 6, one short of the span.
  EXPECT_EQ(progress->position, 6);

  // The lists must be arrays whatever their length: U1 holds three entries, U2 an empty list that
  // has to appear as [] and not vanish. The reply's code and message stand beside them in the same
  // object.
  const json expected = rtl::ParseJson(R"({
    "code": "00000", "message": "说明", "sbjbjgDm": "14403",
    "ryjfDjxxList": [
      {"jfdjuuid": "U1", "ryjfDjxzList": [{"zsxmDm": "10201"}, {"zsxmDm": "10202"}, {"zsxmDm": "10203", "zspmDm": "P"}]},
      {"jfdjuuid": "U2", "ryjfDjxzList": []}]})");
  EXPECT_EQ(result, expected);
}

// Here the plain operation succeeds on "00000" even without any registration, where the person
// query would report a failure. As there, only the Ex operation takes codes from the accepted
// text.
TEST_F(RyxxServiceTest, RegistrationQueryOutcomesOfBothOperations) {
  struct Case {
    const char* name;
    std::string data;
    const char* accepted;
    bool plainAnswer;
    const char* plainError;
    bool exAnswer;
    const char* exError;
  };
  const Case cases[] = {
      {"accepted code", CodedTaxMlReplyData("20001", kRegistrations), "20001", false, "【20001】说明", true, ""},
      {"a code within the accepted text", CodedTaxMlReplyData("2000", ""), "20001", false, "【2000】说明", true, ""},
      {"success", CodedTaxMlReplyData("00000", ""), "", true, "", true, ""},
      {"the code's own text", CodedTaxMlReplyData("10001", ""), "20001", false, "【10001】查询条件有误", false,
       "【10001】查询条件有误"},
      {"no XML", rtl::Base64Encode("<taxML><code>"), "", false, "反馈报文异常；返回报文不是XML：", false,
       "反馈报文异常；返回报文不是XML："},
  };
  for (const Case& c : cases) {
    for (bool ex : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (ex ? " (Ex)" : ""));
      service_->SetErrorMsg("");
      Answer(c.data);
      json result = "left over";
      EXPECT_EQ(QueryRegistrations(ex, result, c.accepted), ex ? c.exAnswer : c.plainAnswer);
      // Only the beginning is compared, because the text for broken XML goes on with the parser's
      // own description.
      EXPECT_THAT(Error(), ::testing::StartsWith(ex ? c.exError : c.plainError));
      // The result is filled before the code is judged. A caller of the plain operation thus gets
      // false together with both registrations, whereas the person query leaves its list empty for
      // such a code.
      if (std::string(c.name) == "accepted code") {
        // The reply's members are there, whether the code was accepted or not.
        EXPECT_EQ(result["ryjfDjxxList"].size(), 2u);
        EXPECT_EQ(result["code"], "20001");
      }
      if (std::string(c.name) == "no XML") {
        // A reply that can't be parsed clears the caller's value to null instead of leaving "left
        // over" in it.
        EXPECT_TRUE(result.is_null());
      }
    }
  }
  const std::vector<std::string> errors = host_.Errors();
  // Exactly two entries, the broken XML read by the plain and then by the Ex operation. The
  // refused codes in the table are reported to the caller but not logged as errors.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_THAT(errors[0], ::testing::StartsWith("[TRyxxServiceImpl.synRyshbxfjfdjxxCx.ParseResponse]异常：返回报文不是XML："));
  EXPECT_THAT(errors[1], ::testing::StartsWith("[TRyxxServiceImpl.synRyshbxfjfdjxxCxEx.ParseResponse]异常：返回报文不是XML："));
}

// The scope reply: Base64 of the UTF-8 JSON text.
std::string ScopeReply(const std::string& jsonText) { return rtl::Base64Encode(jsonText); }

// A reply granting the entry "p1" these scopes.
std::string ScopesOfP1(const std::string& scopes) {
  // The entry has a cljgdm of its own, here "0000000" for granted, and each scope in xzFwList has
  // another. A refusal can thus concern the whole entry or a single scope.
  return ScopeReply(R"({"success":true,"value":{"p1":{"cljgdm":"0000000","xzFwList":[)" + scopes + "]}}}");
}

TEST_F(RyxxServiceTest, ScopeQuerySendsTheDataInGbkAndDropsTheRefusedScope) {
  Answer(ScopesOfP1(R"({"xzDm":"1","cljgdm":"0000000"},{"xzDm":"2","cljgdm":"0100001","sbyy":"已参加职工养老"},
                       {"xzDm":"3","cljgdm":"0000000"})"));
  // An ordered object is needed because the sent text is compared byte for byte. A plain json
  // object sorts its members and would put commonValues before privateValues.
  const nlohmann::ordered_json data = {{"privateValues", {{"p1", {{"xm", "张三"}}}}}, {"commonValues", {{"djxh", kQydjxh}}}};
  // An older text must be replaced, not added to: after the call only the refused scope's reason
  // may be there.
  service_->SetErrorMsg("old");
  auto progress = rtl::MakeCom<RecordingProgress>();
  json result;
  // The call succeeds although scope "2" was refused. The refused scope is taken out of the result
  // and its sbyy goes into the error text, so a caller has to look at that text even after true.
  ASSERT_TRUE(service_->synJfdjxzfwCx(kQydjxh, data, "p1", result, progress.Get(), 9));

  EXPECT_EQ(Posted().taskId, "0200");
  EXPECT_EQ(Posted().step, 9);  // the whole span over the post
  const json body = carravel::testing::GbkBody(Posted().body);
  EXPECT_EQ(body["yblsh"], Posted().serialNo);
  EXPECT_EQ(body["djxh"], kQydjxh);
  // The data's JSON text (members in their order, compact, unescaped) in GBK, Base64-coded; "张三" is D5C5 C8FD.
  EXPECT_EQ(rtl::Base64Decode(body["data"].get<std::string>()).value_or(""),
            R"({"privateValues":{"p1":{"xm":")"
            "\xD5\xC5\xC8\xFD"
            R"("}},"commonValues":{"djxh":"10014403000000777"}})");
  EXPECT_EQ(result, rtl::ParseJson(R"([{"xzDm":"1","cljgdm":"0000000"},{"xzDm":"3","cljgdm":"0000000"}])"));
  // Every reason ends with a line break, the last one too, so the reasons can be joined without a
  // separator between them.
  EXPECT_EQ(Error(), "已参加职工养老\r\n");

  // Several refusals: their reasons last entry first; none refused clears the error text.
  Answer(ScopesOfP1(R"({"xzDm":"1","cljgdm":"0100003","sbyy":"未登记"},{"xzDm":"2","cljgdm":"0000000"},
                       {"xzDm":"3","cljgdm":"0100002","sbyy":"年龄超限"})"));
  ASSERT_TRUE(service_->synJfdjxzfwCx(kQydjxh, data, "p1", result, nullptr, 0));
  EXPECT_EQ(result, rtl::ParseJson(R"([{"xzDm":"2","cljgdm":"0000000"}])"));
  EXPECT_EQ(Error(), "年龄超限\r\n未登记\r\n");
  Answer(ScopesOfP1(R"({"xzDm":"1","cljgdm":"0000000"})"));
  ASSERT_TRUE(service_->synJfdjxzfwCx(kQydjxh, data, "p1", result, nullptr, 0));
  EXPECT_EQ(result.size(), 1u);
  EXPECT_EQ(Error(), "");
}

// The success member is compared without regard to letter case, and ScopesOfP1 shows that a JSON
// true is accepted as well. When the entry itself is refused, as with "0100003", its sbyy becomes
// the error and the operation fails.
TEST_F(RyxxServiceTest, ScopeQueryFailures) {
  const std::pair<std::string, const char*> cases[] = {
      {R"({"success":"FALSE","message":"服务繁忙"})", "服务繁忙"},
      {R"({"success":"TRUE"})", "返回报文缺少value字段"},
      {R"({"success":"true","value":{"p2":{}}})", "返回报文缺少p1字段"},
      {R"({"success":"true","value":{"p1":{"cljgdm":"0100003","sbyy":"未登记"}}})", "未登记"},
      {R"({"success":"true","value":{"p1":{"cljgdm":"0000000"}}})", "返回报文缺少xzFwList字段"},
      {"[1,", "返回报文不是JSON：JSON parse error 101 at byte 4"},
  };
  for (const auto& [reply, error] : cases) {
    SCOPED_TRACE(reply);
    Answer(ScopeReply(reply));
    json result;
    EXPECT_FALSE(service_->synJfdjxzfwCx(kQydjxh, nlohmann::ordered_json::object(), "p1", result, nullptr, 0));
    EXPECT_EQ(Error(), error);
  }
  // Only the last two replies of the table are logged as errors. The first four are told to the
  // caller through the error text alone. "[1," has three bytes, so the parser misses the rest at
  // byte 4.
  EXPECT_EQ(host_.Errors(), (std::vector<std::string>{"[TRyxxServiceImpl.synJfdjxzfwCx]异常：返回报文缺少xzFwList字段",
                                                      "[TRyxxServiceImpl.synJfdjxzfwCx]异常：返回报文不是JSON：JSON parse error 101 at byte 4"}));
  Comm().replies = {ScriptedReply{.result = common::http_post_result::kLateAnswerFailed, .error = "[500]忙"}};
  json result;
  EXPECT_FALSE(service_->synJfdjxzfwCx(kQydjxh, nlohmann::ordered_json::object(), "p1", result, nullptr, 0));
  EXPECT_EQ(Error(), "[500]忙");
}

// Adds a list of persons to the fixture for the identity check, whose answers are written into the
// caller's own items and not into a JSON result.
class IdentityCheckTest : public RyxxServiceTest {
protected:
  // Five persons, the third carrying a text of the caller's.
  rtl::ComPtr<common::IGzrksfxxItems> Persons() {
    rtl::ComPtr<common::IGzrksfxxItems> list;
    service_->NewGzrksfxxItems(list);
    for (int i = 0; i < 5; ++i) {
      rtl::ComPtr<common::IGzrksfxxItem> item;
      service_->NewGzrksfxxItem(item);
      // The index is appended to the name and the number, so each person can be told apart and
      // matched with the id sent for it.
      item->Set_xm(kName + std::to_string(i));
      item->Set_zjhm(kIdNumber + std::to_string(i));
      // This text is the caller's, not the service's; the tests use it to see that it survives the
      // call.
      if (i == 2) item->Set_extra("行2");
      list->Add(item.Get());
    }
    return list;
  }
  // An item without an answer and without a text of the caller's gives "||", which makes untouched
  // items easy to spot in the expected list.
  static std::string Outcome(common::IGzrksfxxItem& item) {
    return item.Get_errorCode() + "|" + item.Get_errorMessage() + "|" + item.Get_extra();
  }
};

TEST_F(IdentityCheckTest, SendsThePersonsInUtf8AndFillsTheirAnswersById) {
  // The reply is plain JSON, not Base64 as for the other operations. Ids count from 0 and may come
  // as text or as a number: "1" fills the second person and 3 the fourth.
  Answer(R"([{"id":"1","errorCode":"0","errorMessage":"一致"},
             {"id":7,"errorCode":"9","errorMessage":"越界"},
             {"id":-1,"errorCode":"9","errorMessage":"越界"},
             {"id":3,"errorCode":"1","errorMessage":"不一致"},
             {"id":"x","errorCode":"2","errorMessage":"无编号"}])");
  rtl::ComPtr<common::IGzrksfxxItems> list = Persons();
  auto progress = rtl::MakeCom<RecordingProgress>();
  ASSERT_TRUE(service_->synGzrksfxxhc(list.Get(), progress.Get())) << Error();

  EXPECT_EQ(Posted().taskId, "0236");
  EXPECT_TRUE(Comm().postedWithOffer);
  // The post itself moves the progress by nothing; the operation brings it to 100 on its own.
  EXPECT_EQ(Posted().step, 0);
  const json body = rtl::ParseJson(Posted().body);
  EXPECT_EQ(body["yblsh"], Posted().serialNo);
  EXPECT_EQ(body["djxh"], carravel::testing::kCurrentDjxh);
  // Asserted, because the next line reads entry 4, and indexing a constant array beyond its end is
  // undefined.
  ASSERT_EQ(body["data"].size(), 5u);
  EXPECT_EQ(body["data"][4], json({{"id", "4"}, {"xm", kName + std::string("4")}, {"zjhm", kIdNumber + std::string("4")}}));
  // An id that is no number lands on the first person; one outside the list changes nothing.
  const std::vector<std::string> expected = {"2|无编号|", "0|一致|", "||行2", "1|不一致|", "||"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Outcome(*list->GetGzrksfxxItem(i)), expected[static_cast<size_t>(i)]) << i;
  EXPECT_EQ(progress->shown, std::vector<std::string>{"正在处理，请稍等|100|进度"});
  EXPECT_EQ(progress->position, 100);
  // Exactly one closing for the one window shown; the failing cases below demand the same.
  EXPECT_EQ(progress->closed, 1);
  EXPECT_THAT(LogLines(), ::testing::IsSupersetOf({"Enter:TRyxxServiceImpl.synGzrksfxxhc",
                                                  "Leave:TRyxxServiceImpl.synGzrksfxxhc"}));
  ExpectNoPersonalDataLogged();
}

TEST_F(IdentityCheckTest, FailuresCloseTheProgressAndKeepTheirTexts) {
  struct Case {
    const char* name;
    ScriptedReply reply;
    const char* error;
    // False only where no answer arrived: that way out writes no "Leave" line, while a reply that
    // arrives but can't be used still does.
    bool leaveLogged;
  };
  const Case cases[] = {
      {"waited no longer", ScriptedReply{.result = common::http_post_result::kLateAnswerFailed, .error = "查询超时"},
       "查询超时", false},
      {"not an array", ScriptedReply{.result = common::http_post_result::kAnsweredLater, .data = R"({"id":"0"})"},
       "解析反馈报文异常", true},
      {"no JSON", ScriptedReply{.result = common::http_post_result::kAnsweredLater, .data = R"([{"id":)"},
       "反馈报文异常：返回报文不是JSON：JSON parse error 101 at byte 8", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The lines pile up in the shared host, so the count of "Leave" lines is only right for a case
    // if the list starts empty.
    host_.library->debugger->lines.clear();
    Comm().replies = {c.reply};
    rtl::ComPtr<common::IGzrksfxxItems> list = Persons();
    auto progress = rtl::MakeCom<RecordingProgress>();
    EXPECT_FALSE(service_->synGzrksfxxhc(list.Get(), progress.Get()));
    EXPECT_EQ(Error(), c.error);
    EXPECT_EQ(progress->position, 100);
    EXPECT_EQ(progress->closed, 1);
    const std::vector<std::string> lines = LogLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Leave:TRyxxServiceImpl.synGzrksfxxhc"), c.leaveLogged ? 1 : 0);
    // A failed call must leave every item as it was, with no error code filled in for any person.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(list->GetGzrksfxxItem(i)->Get_errorCode(), "");
    ExpectNoPersonalDataLogged();
  }
  EXPECT_EQ(host_.Errors(),
            std::vector<std::string>{"[TRyxxServiceImpl.synGzrksfxxhc.parseResp]异常：返回报文不是JSON：JSON parse error 101 at byte 8"});
  // Without a progress object of the caller's.
  Answer("[]");
  // An empty array counts as success although five persons were sent. The temporary list lives
  // until the end of the full expression, so the raw pointer is valid during the call.
  EXPECT_TRUE(service_->synGzrksfxxhc(Persons().Get(), nullptr));
  // Without a list.
  EXPECT_FALSE(service_->synGzrksfxxhc(nullptr, nullptr));
  EXPECT_THAT(host_.Errors().back(), ::testing::StartsWith("[TRyxxServiceImpl.synGzrksfxxhc]异常："));
}

// The published order is fixed, with extra first and the two answer fields last, and code that
// reads the properties by index relies on it.
TEST_F(IdentityCheckTest, ItemsPublishTheirFieldsInOrderAndTheListIsTyped) {
  rtl::ComPtr<common::IGzrksfxxItems> list = Persons();
  rtl::ComPtr<common::IGzrksfxxItem> item = list->GetGzrksfxxItem(2);
  std::vector<std::string> names;
  for (int32_t i = 0; i < item->GetPropCount(); ++i) names.push_back(item->GetPropName(i) + "=" + item->GetPropText(i));
  EXPECT_EQ(names, (std::vector<std::string>{"extra=行2", "xm=" + std::string(kName) + "2",
                                             "zjhm=" + std::string(kIdNumber) + "2", "errorCode=", "errorMessage="}));
  // With five persons the valid indexes are 0 to 4; one past either end gives null instead of an
  // exception.
  EXPECT_EQ(list->GetGzrksfxxItem(5), nullptr);
  EXPECT_EQ(list->GetGzrksfxxItem(-1), nullptr);
  rtl::ComPtr<common::IGzrksfxxItem> other;
  service_->NewGzrksfxxItem(other);
  list->SetItem(0, other.Get());
  EXPECT_EQ(list->GetGzrksfxxItem(0).Get(), other.Get());
}

// The tests above answer through the scripted object. This one checks the program's own task file
// for the same four tasks: each must exist, have the automatic response turned on and name a
// request address.
TEST(RyxxTaskTableTest, TheTasksAreAnsweredLater) {
  carravel::TTaskObj table;
  table.LoadXml(rtl::testing::ReadBytes(std::string(M7_SOURCE_DIR) + "/resources/task/Task.xml"));
  for (const char* id : {"0158", "0159", "0200", "0236"}) {
    SCOPED_TRACE(id);
    carravel::TTaskInfo task;
    // Asserted because the lines below read the task it fills in; the first id not found ends the
    // whole test, and the trace names it.
    ASSERT_TRUE(table.Find(id, task));
    EXPECT_TRUE(task.autoResponse);
    EXPECT_FALSE(task.autoRep.request.url.empty());
  }
}

}  // namespace
