// The communication object against a scripted HTTP object: a post and its late answer, expired logins,
// the base URL's two forms, the single send and fetch, and batches of thirteen out at a time.

#include "carravel/transport/gateway/net_comm_obj.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "carravel/transport/gateway/net_comm_base_url.h"
#include "carravel/transport/gateway/tests/fake_http_client.h"
#include "carravel/transport/gateway/tests/net_comm_env.h"
#include "host/progress_view.h"
#include "rtl/exception.h"

namespace carravel {
namespace {

using testing::FakeHttpClient;
using testing::PostFails;
using testing::Reply;
namespace result = common::http_post_result;

// 0001 has no AutoResponse, so its first answer is the final one. 0144 is answered later: first
// poll after 1000 ms, at most 3 polls, 500 ms apart, all on the virtual clock. Its URL begins with
// a slash on purpose of comparison: GetTaskURL must give it without one, and the joined address
// must not get two.
constexpr char kNetCommTasks[] = R"(<Tasks>
  <Task><TaskID>0001</TaskID><Request><URL>dkdj/once</URL></Request></Task>
  <Task>
    <TaskID>0144</TaskID><Request><URL>/dkdj/later</URL></Request>
    <AutoResponse><Delay>1000</Delay><Attempt>3</Attempt><Interval>500</Interval><URL>dkdj/later/fk</URL></AutoResponse>
  </Task>
</Tasks>)";

// Message and data are pasted in unescaped: the data must be valid JSON by itself, and a message
// must hold no quotes. The reason is "why" throughout.
std::string NetCommAnswer(const std::string& type, const std::string& code, const std::string& message = "msg",
                   const std::string& data = "null") {
  return R"({"type":")" + type + R"(","data":)" + data + R"(,"errorCode":")" + code + R"(","errorMessage":")" +
         message + R"(","reason":"why"})";
}

// The acceptance: type SUCCESS together with code 10042 means that the real answer has to be
// polled for. Neither half is enough alone, as FirstAnswersOfATaskAnsweredLater shows.
const std::string kAnswerFollows = NetCommAnswer("SUCCESS", "10042", "稍后");
const std::string kFinal = NetCommAnswer("SUCCESS", "", "", R"({"pzxh":"P1"})");

class NetCommTest : public ::testing::Test {
protected:
  // The members are ready before this body runs, so the virtual clock is already in force when
  // comm_ is made. Base host and task table come before NewComm because the construction reads the
  // settings. The base host has no closing slash here, which lets a test see it added.
  NetCommTest() {
    env_.Reset();
    env_.SetBaseHost("https://gw.example:8443");
    tasks_.LoadXml(kNetCommTasks);
    comm_ = NewComm();
  }

  // Objects made here share the HTTP object and the task table, so the posts of several of them
  // land in one list in the order sent.
  rtl::ComPtr<TNetCommObj> NewComm() { return rtl::MakeCom<TNetCommObj>(http_, &tasks_); }

  rtl::ComPtr<common::TRequest> NewRequest(const std::string& taskId, const std::string& body = R"({"a":1})") {
    rtl::ComPtr<common::TRequest> request;
    comm_->NewRequest(request);
    request->SetTaskId(taskId);
    request->SetSerialNo("SN1");
    request->SetBody(body);
    return request;
  }

  std::vector<std::string> Errors() const { return env_.host.Errors(); }

  // One environment for the whole process: its journal, counters and base host outlast a test,
  // hence the Reset in the constructor.
  testing::NetCommEnv& env_ = testing::NetCommEnv::Instance();
  rtl::VirtualClock clock_;
  // Declared after the clock it installs and before comm_, so the virtual clock stays in force for
  // as long as comm_ lives.
  rtl::ScopedClock scoped_{clock_};
  TTaskObj tasks_;
  rtl::ComPtr<FakeHttpClient> http_ = rtl::MakeCom<FakeHttpClient>();
  rtl::ComPtr<TNetCommObj> comm_;
};

// The host runs from the scheme to the first colon, else to the first slash, else to the end. In
// the last case the colon stands after "a", so "gw.example/a" lands in the brackets as a whole.
TEST(BaseUrlTest, BracketedFormPutsTheHostInBrackets) {
  struct Case {
    const char* plain;
    const char* bracketed;
  };
  const Case cases[] = {
      {"https://gw.example:8443/dkdj/", "https://[gw.example]:8443/dkdj/"},
      {"https://gw.example/dkdj/", "https://[gw.example]/dkdj/"},
      {"http://127.0.0.1:8080/", "http://[127.0.0.1]:8080/"},
      {"http://gw.example", "http://[gw.example]"},
      // The first colon after the scheme ends the host, even in the path.
      {"http://gw.example/a:b/", "http://[gw.example/a]:b/"},
  };
  for (const Case& c : cases) EXPECT_EQ(BracketedBaseUrl(c.plain), c.bracketed) << c.plain;
}

TEST_F(NetCommTest, InitReadsTheBaseUrlTlsAndProxy) {
  EXPECT_EQ(comm_->BaseUrl(), "https://gw.example:8443/");  // the "/" added
  EXPECT_EQ(comm_->BracketedUrl(), "https://[gw.example]:8443/");
  EXPECT_TRUE(http_->useSsl);
  EXPECT_EQ(http_->sslMethod, 1);  // negotiated, without a method name
  EXPECT_FALSE(http_->proxyEnabled);
  // One so far: the constructor has run Init once by itself. Later tests count on from this 1.
  EXPECT_EQ(http_->inits, 1);

  // Method names compared without case; a plain http base URL leaves TLS alone.
  const std::vector<std::pair<std::string, uint8_t>> methods = {
      {"smSSLv2", 0}, {"SMSSLV3", 2}, {"smtlsv1", 3}, {"smSSLv23", 1}};
  for (const auto& [name, value] : methods) {
    env_.sysDiffer->sslMethod = name;
    // Init reads the method name afresh at each call, so a changed name needs no new object.
    comm_->Init();
    EXPECT_EQ(http_->sslMethod, value) << name;
  }
  env_.SetBaseHost("http://gw.example/");
  // A fresh HTTP object, since http_ has had TLS switched on by the https base URL above. Making
  // the communication object is enough to run Init; it is dropped at once.
  auto plainHttp = rtl::MakeCom<FakeHttpClient>();
  rtl::MakeCom<TNetCommObj>(plainHttp, &tasks_);
  EXPECT_FALSE(plainHttp->useSsl);
}

// The settings are compared with those last applied when a request is posted. A difference applies
// them and initialises the HTTP object again, so the init count tells whether that happened: 1
// from the constructor, 2 after the proxy is set, still 2 when nothing changed, 3 after the last
// change.
TEST_F(NetCommTest, ProxyChangesTakeEffectAtTheNextRequest) {
  http_->Script("/dkdj/once", {Reply(NetCommAnswer("SUCCESS", "")), Reply(NetCommAnswer("SUCCESS", "")),
                               Reply(NetCommAnswer("SUCCESS", ""))});
  host::ProxySettings proxy;
  proxy.useProxy = true;
  proxy.kind = 2;
  proxy.host = "proxy.lan";
  proxy.port = 1080;
  proxy.userName = "u";
  proxy.password = "p";
  env_.platform->SetProxySettings(proxy);
  EXPECT_EQ(comm_->HttpPost(NewRequest("0001").Get(), nullptr, 0, {}), result::kAnswered);
  // Kind, host:port, then user/password, as the fake writes them down.
  EXPECT_EQ(http_->proxy, "2 proxy.lan:1080 u/p");
  EXPECT_EQ(http_->inits, 2);

  // Unchanged: not applied again.
  comm_->HttpPost(NewRequest("0001").Get(), nullptr, 0, {});
  EXPECT_EQ(http_->inits, 2);

  // The flag counts as a change too; proxy off.
  proxy.flag = 1;
  // Both fields change before one request, so they cost a single init.
  proxy.useProxy = false;
  env_.platform->SetProxySettings(proxy);
  comm_->HttpPost(NewRequest("0001").Get(), nullptr, 0, {});
  EXPECT_EQ(http_->inits, 3);
  EXPECT_FALSE(http_->proxyEnabled);
}

// Without an AutoResponse the result tells just that a readable answer came; the type ERROR and
// its code are left to the caller in the request. That is why the object's own error message stays
// "earlier".
TEST_F(NetCommTest, PlainTaskAnswersOneWhateverTheType) {
  http_->Script("/dkdj/once", {Reply(NetCommAnswer("ERROR", "E100", "不对"))});
  comm_->SetErrorMsg("earlier");
  auto request = NewRequest("0001");
  EXPECT_EQ(comm_->HttpPost(request.Get(), nullptr, 0, {}), result::kAnswered);
  EXPECT_EQ(request->GetReplyType(), "ERROR");
  EXPECT_EQ(request->GetErrorCode(), "E100");
  EXPECT_EQ(request->GetErrorMessage(), "不对");
  EXPECT_EQ(request->GetReason(), "why");
  EXPECT_EQ(request->GetReplyData(), "null");
  EXPECT_EQ(comm_->GetErrorMsg(), "earlier");  // untouched
  ASSERT_EQ(http_->posts.size(), 1u);
  // The form of the base URL is state of the process and another test may have flipped it, so the
  // expected address is asked for, not written out.
  EXPECT_EQ(http_->posts[0].url, BaseUrlInUse(comm_->BaseUrl(), comm_->BracketedUrl()) + "dkdj/once");
  EXPECT_EQ(http_->posts[0].body, R"({"a":1})");
  EXPECT_EQ(http_->posts[0].coding, "gzip,AES,AES,gzip");
}

// The acceptance leads to polls of the feedback URL: two say "10042" again, the third brings the
// data. It is the last of the three attempts, so an answer on the very last poll still counts.
TEST_F(NetCommTest, LateAnswerArrivesAfterTwoPolls) {
  http_->Script("/dkdj/later", {Reply(kAnswerFollows)});
  http_->Script("/dkdj/later/fk", {Reply(kAnswerFollows), Reply(kAnswerFollows), Reply(kFinal)});
  auto request = NewRequest("0144");
  std::vector<int32_t> totals;
  EXPECT_EQ(comm_->HttpPost(request.Get(), nullptr, 100, [&](int32_t total) { totals.push_back(total); }),
            result::kAnsweredLater);
  EXPECT_EQ(request->GetReplyData(), R"({"pzxh":"P1"})");
  EXPECT_EQ(request->GetBody(), R"({"a":1})");  // the caller's body again
  ASSERT_EQ(http_->posts.size(), 4u);
  // Delay before the first poll, Interval after each; the feedback body names the serial number.
  const uint64_t base = http_->posts[0].at;
  EXPECT_EQ(http_->posts[1].at - base, 1000u);
  EXPECT_EQ(http_->posts[2].at - base, 1500u);
  EXPECT_EQ(http_->posts[3].at - base, 2000u);
  for (size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(http_->posts[i].body, R"({"yblsh": "SN1"})");
    EXPECT_EQ(FakeHttpClient::PathOf(http_->posts[i].url), "/dkdj/later/fk");
  }
  // Steps of 100 / (3 + 1): the callback gets the growing total.
  EXPECT_EQ(totals, (std::vector<int32_t>{25, 50, 75, 100}));
}

// The fourth feedback reply is a final one that must stay unfetched; a poll too many would turn
// the result into kAnsweredLater. The message is built as "[code]" and the converted text: the
// fake converter puts "译" before "稍后".
TEST_F(NetCommTest, AttemptsUsedUpEndWithTheTranslatedMessage) {
  http_->Script("/dkdj/later", {Reply(kAnswerFollows)});
  http_->Script("/dkdj/later/fk", {Reply(kAnswerFollows), Reply(kAnswerFollows), Reply(kAnswerFollows),
                                   Reply(kFinal)});
  auto request = NewRequest("0144");
  host::ProgressWindow progress;
  progress.SetMax(1000);
  progress.SetPosition(10);
  const uint64_t start = clock_.Elapsed();
  EXPECT_EQ(comm_->HttpPost(request.Get(), &progress, 90, {}), result::kLateAnswerFailed);
  EXPECT_EQ(comm_->GetErrorMsg(), "[10042]译稍后");
  EXPECT_EQ(http_->posts.size(), 4u);  // the post and exactly three polls
  // Delay, then Interval after every poll, the last one included.
  EXPECT_EQ(clock_.Elapsed() - start, 1000u + 3 * 500u);
  EXPECT_EQ(request->GetBody(), R"({"a":1})");
  // 90 does not divide evenly by the 4 steps: four whole steps of 22 from 10 would stop at 98. The
  // end must still be 10 + 90.
  EXPECT_EQ(progress.GetPosition(), 100);  // start + range
}

// HttpPostEx asks when the attempts are used up. The first reply, true, grants a new round of
// three polls; the second, false, ends the wait with the same result as HttpPost. That makes 1 + 3
// + 3 = 7 posts and two questions.
TEST_F(NetCommTest, CountDownOffersAnotherRoundOfPolls) {
  http_->Script("/dkdj/later", {Reply(kAnswerFollows)});
  http_->Script("/dkdj/later/fk", std::vector(6, Reply(kAnswerFollows)));
  env_.uiEx->answers = {true, false};
  EXPECT_EQ(comm_->HttpPostEx(NewRequest("0144").Get(), nullptr, 0, {}), result::kLateAnswerFailed);
  EXPECT_EQ(http_->posts.size(), 7u);
  // The question is recorded as format, seconds and title joined by bars. The %d is still in it
  // because the fake keeps the format as it was passed, with the 15 beside it.
  const std::string question =
      "调用接口超时，系统将在%d秒后自动继续获取，您也可以点击【确定】按钮继续获取，或者点击【取消】按钮结束本次等待。|15|提示";
  EXPECT_EQ(env_.uiEx->asked, (std::vector<std::string>{question, question}));
}

// Only SUCCESS with 10042 starts the polling. A direct SUCCESS without a code and an ERROR with
// 10042 both end as kLateAnswerFailed with the message in its original words, not converted. A
// reply that is no JSON gives kFailed and a fixed text.
TEST_F(NetCommTest, FirstAnswersOfATaskAnsweredLater) {
  struct Case {
    std::string reply;
    int32_t result;
    std::string message;
  };
  const Case cases[] = {
      {NetCommAnswer("SUCCESS", "", "已受理"), result::kLateAnswerFailed, "[]已受理"},
      {NetCommAnswer("ERROR", "10042", "x"), result::kLateAnswerFailed, "[10042]x"},
      {"<html>busy</html>", result::kFailed, "服务端反馈信息有误。"},
  };
  for (const Case& c : cases) {
    http_->Script("/dkdj/later", {Reply(c.reply)});
    EXPECT_EQ(comm_->HttpPost(NewRequest("0144").Get(), nullptr, 0, {}), c.result) << c.reply;
    EXPECT_EQ(comm_->GetErrorMsg(), c.message);
  }
  EXPECT_EQ(http_->posts.size(), 3u);  // no polls
  // The two readable answers leave no log entry; the one here comes from the HTML reply.
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0].rfind("[TNetCommObj.ParseResponse]异常：", 0), 0u) << Errors()[0];
  EXPECT_EQ(Errors()[0].find("busy"), std::string::npos);  // the reply stays out of the log
}

// A poll reply that cannot be parsed does not end the wait. It uses up one attempt and its
// Interval, so the final answer comes at 1000 + 500 = 1500.
TEST_F(NetCommTest, UnreadableFeedbackCountsAsAnAttempt) {
  http_->Script("/dkdj/later", {Reply(kAnswerFollows)});
  http_->Script("/dkdj/later/fk", {Reply("not json"), Reply(kFinal)});
  EXPECT_EQ(comm_->HttpPost(NewRequest("0144").Get(), nullptr, 0, {}), result::kAnsweredLater);
  EXPECT_EQ(http_->posts.back().at - http_->posts.front().at, 1500u);  // Delay, one Interval
}

// The codes 19008 and 19009 decide, not the type: one comes here with SUCCESS, the other with
// ERROR. Either one shows the hint, closes the connections and sends the main frame its copy-data
// text. The result depends on when it happens: kLateAnswerFailed while polling, kFailed on the
// first answer.
TEST_F(NetCommTest, ExpiredLoginIsShownOnceAndClosesTheDatabases) {
  // During polling: -2, the body the caller set.
  http_->Script("/dkdj/later", {Reply(kAnswerFollows)});
  http_->Script("/dkdj/later/fk", {Reply(kAnswerFollows), Reply(NetCommAnswer("SUCCESS", "19009", "过期"))});
  auto request = NewRequest("0144");
  EXPECT_EQ(comm_->HttpPost(request.Get(), nullptr, 0, {}), result::kLateAnswerFailed);
  EXPECT_EQ(request->GetBody(), R"({"a":1})");
  // The post and two polls: the third attempt is not made once the login has expired.
  EXPECT_EQ(http_->posts.size(), 3u);
  ASSERT_EQ(env_.ui->Journal().size(), 1u);
  EXPECT_EQ(env_.ui->Journal()[0].text, "登录过期，请重新登录！");
  EXPECT_EQ(env_.platform->closed, 1);
  ASSERT_EQ(testing::FrameTexts().size(), 1u);
  EXPECT_EQ(testing::FrameTexts()[0].id, 3026u);
  EXPECT_EQ(testing::FrameTexts()[0].bytes, std::string("NeedHint=0;CloseALLDB＝1") + '\0');

  // On the first answer: -1, the last error message unchanged.
  http_->Script("/dkdj/once", {Reply(NetCommAnswer("ERROR", "19008", "过期"))});
  comm_->SetErrorMsg("kept");
  EXPECT_EQ(comm_->HttpPost(NewRequest("0001").Get(), nullptr, 0, {}), result::kFailed);
  EXPECT_EQ(comm_->GetErrorMsg(), "kept");
  // Journal and counter add up over both parts of the test, so each part has added exactly one.
  EXPECT_EQ(env_.ui->Journal().size(), 2u);
  EXPECT_EQ(env_.platform->closed, 2);
}

// Which form is in use belongs to the process, so the test takes the current one as its starting
// point and works from either. If the plain form is first, the posts go plain, bracketed; the
// second object starts bracketed; then bracketed and plain both fail and the second flip leaves
// bracketed selected. The test thus ends with the form flipped, and tests that follow must not
// assume one.
TEST_F(NetCommTest, AConnectionNeverMadeFlipsTheBaseUrlFormAndTriesAgain) {
  const bool bracketedFirst = BracketedBaseUrlSelected();
  const std::string first = bracketedFirst ? comm_->BracketedUrl() : comm_->BaseUrl();
  const std::string other = bracketedFirst ? comm_->BaseUrl() : comm_->BracketedUrl();
  // This text is what marks a connection never made. The next test gives other texts, including
  // one for a timed-out connection, and they do not lead to a second try.
  http_->Script("/dkdj/once", {PostFails("连接服务器发生异常。"), Reply(NetCommAnswer("SUCCESS", ""))});
  EXPECT_EQ(comm_->HttpPost(NewRequest("0001").Get(), nullptr, 0, {}), result::kAnswered);
  ASSERT_EQ(http_->posts.size(), 2u);
  EXPECT_EQ(http_->posts[0].url, first + "dkdj/once");
  EXPECT_EQ(http_->posts[1].url, other + "dkdj/once");

  // The other form stays for later requests of every object in the process.
  auto second = NewComm();
  http_->Script("/dkdj/once", {Reply(NetCommAnswer("SUCCESS", ""))});
  second->HttpPost(NewRequest("0001").Get(), nullptr, 0, {});
  EXPECT_EQ(http_->posts[2].url, other + "dkdj/once");

  // Both tries failing: the HTTP object's text; two flips bring the form back.
  http_->Script("/dkdj/once", {PostFails("连接服务器发生异常。"), PostFails("连接服务器发生异常。")});
  EXPECT_EQ(comm_->HttpPost(NewRequest("0001").Get(), nullptr, 0, {}), result::kFailed);
  EXPECT_EQ(comm_->GetErrorMsg(), "连接服务器发生异常。");
  EXPECT_EQ(http_->posts.back().url, first + "dkdj/once");
  EXPECT_EQ(BracketedBaseUrlSelected(), !bracketedFirst);
  // The log names the address of the last try, not of the first.
  EXPECT_EQ(Errors().back(), "POST请求失败：" + first + "dkdj/once");
}

// A server that was reached is the same server under either form: its failure ends the post at once,
// with the HTTP object's text (else the system's), and the form stays.
TEST_F(NetCommTest, AFailureOfAServerReachedIsNotTriedAgain) {
  for (const char* text : {"读取数据超时。", "连接服务器超时。", "服务端忙，请稍后重试。", "服务器无法连接。", ""}) {
    SCOPED_TRACE(text);
    const bool bracketed = BracketedBaseUrlSelected();
    const size_t before = http_->posts.size();
    // Emptied so that the text of the round before cannot stand in for the empty one, which has to
    // lead to the system's general message.
    http_->lastErrorText.clear();
    // The success behind the failure is bait: a second try would pick it up and return kAnswered.
    // It stays in the script, so the script is emptied at the end of each round.
    http_->Script("/dkdj/once", {PostFails(text), Reply(NetCommAnswer("SUCCESS", ""))});
    EXPECT_EQ(comm_->HttpPost(NewRequest("0001").Get(), nullptr, 0, {}), result::kFailed);
    // The posts pile up over the rounds, so each one is measured from its own start.
    EXPECT_EQ(http_->posts.size(), before + 1);
    EXPECT_EQ(comm_->GetErrorMsg(), *text ? text : "系统异常，请稍后再试。");
    EXPECT_EQ(BracketedBaseUrlSelected(), bracketed);
    http_->script.clear();
  }
}

// Each check fails before anything is sent, with its own message. A task id of one blank counts as
// empty, and a null request is turned down with a message as well.
TEST_F(NetCommTest, RequestsThatFailTheirChecksAreNotPosted) {
  struct Case {
    const char* taskId;
    const char* body;
    const char* message;
  };
  const Case cases[] = {
      {" ", "{}", "TaskID不能为空。"},
      {"0001", "", "请求报文不能为空。"},
      {"9999", "{}", "请求编号：9999不存在"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(comm_->HttpPost(NewRequest(c.taskId, c.body).Get(), nullptr, 0, {}), result::kFailed);
    EXPECT_EQ(comm_->GetErrorMsg(), c.message);
  }
  EXPECT_EQ(comm_->HttpPost(nullptr, nullptr, 0, {}), result::kFailed);
  EXPECT_EQ(comm_->GetErrorMsg(), "请求对象为NULL。");
  EXPECT_TRUE(http_->posts.empty());
}

// asynRequestSend is true for the acceptance alone, so a plain SUCCESS gives false and leaves
// "[]ok" as the message. Nothing is polled here: the caller fetches by asynRequestResponse, one
// post per call.
TEST_F(NetCommTest, SingleSendAndFetch) {
  http_->Script("/dkdj/later", {Reply(kAnswerFollows), Reply(NetCommAnswer("SUCCESS", "", "ok"))});
  EXPECT_TRUE(comm_->asynRequestSend("0144", "{}"));
  EXPECT_FALSE(comm_->asynRequestSend("0144", "{}"));  // a direct answer is not an acceptance
  EXPECT_EQ(comm_->GetErrorMsg(), "[]ok");
  EXPECT_FALSE(comm_->asynRequestSend("0002", "{}"));
  EXPECT_EQ(comm_->GetErrorMsg(), "请求编号：0002不存在");

  struct Case {
    testing::HttpAnswer answer;
    int32_t result;
    std::string data;
    std::string code;
    std::string message;
  };
  // 0 is the final answer with its data, 1 "ask again", -1 a failure. The data is filled just for
  // 0. The code is passed on for 1 and for an ERROR reply, but stays empty when the post itself
  // fails, where the message is the HTTP object's text.
  const Case cases[] = {
      {Reply(kFinal), 0, R"({"pzxh":"P1"})", "", ""},
      {Reply(kAnswerFollows), 1, "", "10042", "[10042]稍后"},
      {Reply(NetCommAnswer("ERROR", "E1", "坏")), -1, "", "E1", "[E1]坏"},
      {PostFails("服务器无法连接。"), -1, "", "", "服务器无法连接。"},
  };
  for (const Case& c : cases) {
    comm_->SetErrorMsg("");
    http_->Script("/dkdj/later/fk", {c.answer});
    std::string data, code;
    EXPECT_EQ(comm_->asynRequestResponse("0144", "S9", data, code), c.result);
    EXPECT_EQ(data, c.data);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(comm_->GetErrorMsg(), c.message);
    EXPECT_EQ(http_->posts.back().body, R"({"yblsh": "S9"})");
  }
}

// TestConnection takes the plain form even if the process has switched to the bracketed one.
// PlainPost takes a full address, with no task and no base URL involved.
TEST_F(NetCommTest, PassThroughOperations) {
  EXPECT_TRUE(comm_->TestConnection());
  EXPECT_EQ(http_->testedUrls, std::vector<std::string>{"https://gw.example:8443/"});  // the plain form
  EXPECT_EQ(comm_->GetTaskURL("0144"), "dkdj/later");
  EXPECT_EQ(comm_->GetTaskURL("7777"), "");
  EXPECT_EQ(comm_->GetResponseHeaders(), "HTTP/1.1 200 OK");
  http_->Script("/plain", {Reply("pong"), PostFails("网络故障无法提交数据。")});
  std::string answer;
  EXPECT_TRUE(comm_->PlainPost("http://x.example/plain", "ping", answer));
  EXPECT_EQ(answer, "pong");
  EXPECT_FALSE(comm_->PlainPost("http://x.example/plain", "ping", answer));
  EXPECT_EQ(comm_->GetErrorMsg(), "网络故障无法提交数据。");
  rtl::ComPtr<common::TRequest> request;
  comm_->NewRequest(request);
  EXPECT_EQ(request->GetSerialKeyName(), "yblsh");
  EXPECT_EQ(request->GetTag(), 0);

  // Another area: the regional library switches and the settings are read again.
  env_.SetBaseHost("http://other.example/");
  // The base URL is kept from the last Init, so the rewritten regional file has no effect until
  // SwitchArea. An area that cannot be switched to gives false.
  EXPECT_EQ(comm_->BaseUrl(), "https://gw.example:8443/");
  EXPECT_TRUE(comm_->SwitchArea("4403"));
  EXPECT_EQ(comm_->BaseUrl(), "http://other.example/");
  EXPECT_FALSE(comm_->SwitchArea("x"));
}

// A null table pointer makes the object use the process's own table, whose loading fails here.
// Each method catches the exception itself, logs it under its own name and returns its failure
// value: kFailed, an empty URL or false. Should that table become loadable in the test's
// surroundings, these expectations would no longer hold.
TEST_F(NetCommTest, AMissingTaskTableFailsTheCallNotTheCaller) {
  // The process's table: neither its file nor the key's decoding is at hand here.
  auto shared = rtl::MakeCom<TNetCommObj>(http_, nullptr);
  EXPECT_EQ(shared->HttpPost(NewRequest("0001").Get(), nullptr, 0, {}), result::kFailed);
  EXPECT_EQ(shared->GetErrorMsg(), "系统异常，请稍后再试");
  EXPECT_EQ(Errors().back().rfind("[TNetCommObj.HttpPost]异常：", 0), 0u) << Errors().back();
  EXPECT_EQ(shared->GetTaskURL("0001"), "");
  EXPECT_EQ(Errors().back().rfind("[TNetCommObj.GetTaskURL]异常：", 0), 0u) << Errors().back();
  EXPECT_FALSE(shared->asynRequestSend("0001", "{}"));
  EXPECT_EQ(Errors().back().rfind("[TNetCommObj.asynRequestSend]异常：", 0), 0u) << Errors().back();
  EXPECT_TRUE(http_->posts.empty());
}

// The exception is caught inside the thread, because one leaving the thread function would end the
// process. The join comes before the text is read, so both threads do not touch it at once. If
// nothing is thrown, the text stays empty and the comparison fails.
TEST_F(NetCommTest, NewNetCommRefusesOtherThreads) {
  std::string failure;
  std::thread([&] {
    try {
      rtl::ComPtr<common::INetCommIntf> other;
      comm_->NewNetComm(other);
    } catch (const rtl::Exception& error) {
      failure = error.what();
    }
  }).join();
  EXPECT_EQ(failure, "通信组件必须在主线程中创建");
}

// Batches.

TEST_F(NetCommTest, BatchSendsThirteenAndQueuesTheRest) {
  const int32_t batch = comm_->NewBatchNo();
  std::vector<testing::HttpAnswer> answers;
  for (int i = 0; i < 20; ++i) answers.push_back(Reply(NetCommAnswer("SUCCESS", "", "", std::to_string(i))));
  http_->Script("/dkdj/once", answers);
  for (int32_t i = 0; i < 20; ++i) {
    auto request = NewRequest("0001");
    request->SetTag(i);
    EXPECT_TRUE(comm_->AsynHttpPost(batch, request.Get()));
  }
  EXPECT_EQ(http_->posts.size(), 13u);
  EXPECT_EQ(Errors().back(), " TAsynStandbyBuf.AsynHttpPost 缓存 ABatchNO = " + std::to_string(batch) + " count=7");

  // Each answer handled lets one waiting request go; pending counts what is not handed back yet.
  std::vector<int32_t> tags;
  int32_t pending = 20;
  // The first fetch leaves 19 pending and the twentieth 0, which ends the loop. The start value 20
  // merely lets the loop begin; each fetch overwrites it.
  for (int32_t expected = 19; pending > 0; --expected) {
    rtl::ComPtr<common::TRequest> answered;
    ASSERT_TRUE(comm_->FetchAsynResponse(batch, answered, pending, 0));
    EXPECT_EQ(pending, expected);
    EXPECT_EQ(answered->GetReplyData(), std::to_string(answered->GetTag()));
    tags.push_back(answered->GetTag());
    // Checked after every fetch, as the freed place is filled from the queue and must not push the
    // batch above 13.
    EXPECT_LE(http_->InFlightOf(batch), 13);
  }
  std::vector<int32_t> inOrder(20);
  for (int32_t i = 0; i < 20; ++i) inOrder[i] = i;
  EXPECT_EQ(tags, inOrder);  // first in, first out
  EXPECT_EQ(http_->posts.size(), 20u);

  comm_->ClearBatchNo(batch);
  comm_->ClearBatchNo(99);  // no buffer: the engine still drops it
  EXPECT_EQ(http_->clearedBatches, (std::vector<int32_t>{batch, 99}));
}

// The feedback replies are taken in the order of the polls: SN1 gets 10042, SN2 the final answer,
// then SN1 10042 twice more. The second request is therefore handed back first, so the order of
// handing back follows the answers, not the posts.
TEST_F(NetCommTest, BatchFollowsLateAnswersUntilTheAttemptsAreUsedUp) {
  const int32_t batch = comm_->NewBatchNo();
  http_->Script("/dkdj/later", {Reply(kAnswerFollows), Reply(kAnswerFollows)});
  http_->Script("/dkdj/later/fk", {Reply(kAnswerFollows), Reply(kFinal), Reply(kAnswerFollows),
                                   Reply(kAnswerFollows)});
  auto first = NewRequest("0144");
  auto second = NewRequest("0144", R"({"b":2})");
  second->SetSerialNo("SN2");
  ASSERT_TRUE(comm_->AsynHttpPost(batch, first.Get()));
  ASSERT_TRUE(comm_->AsynHttpPost(batch, second.Get()));

  // The first's feedback is answered "10042" and asked again; the second's answer is final.
  int32_t pending = 0;
  rtl::ComPtr<common::TRequest> answered;
  EXPECT_TRUE(comm_->FetchAsynResponse(batch, answered, pending, 0));
  EXPECT_EQ(answered, second);
  EXPECT_EQ(second->GetReplyData(), R"({"pzxh":"P1"})");
  EXPECT_EQ(second->GetBody(), R"({"b":2})");
  EXPECT_EQ(pending, 1);

  // The first's third "10042" feedback answer ends it: one feedback after Delay, two after Interval.
  try {
    comm_->FetchAsynResponse(batch, answered, pending, 0);
    ADD_FAILURE() << "no exception";
  } catch (const rtl::Exception& error) {
    EXPECT_STREQ(error.what(), "请求反馈超时!");
  }
  EXPECT_EQ(first->GetBody(), R"({"a":1})");
  std::vector<std::string> feedbackBodies;
  for (const auto& post : http_->posts) {
    if (FakeHttpClient::PathOf(post.url) == "/dkdj/later/fk") feedbackBodies.push_back(post.body);
  }
  EXPECT_EQ(feedbackBodies, (std::vector<std::string>{R"({"yblsh": "SN1"})", R"({"yblsh": "SN2"})",
                                                      R"({"yblsh": "SN1"})", R"({"yblsh": "SN1"})"}));
  // The posts are 0 and 1 for the two requests, 2 and 3 for their first feedbacks, 4 and 5 for the
  // further feedbacks of SN1.
  EXPECT_EQ(http_->posts[2].at - http_->posts[0].at, 1000u);  // Delay after the post
  EXPECT_EQ(http_->posts[4].at - http_->posts[2].at, 500u);   // Interval after the answer
  comm_->ClearBatchNo(batch);
}

// The batch post has its own fixed texts for a failed check and an unknown task, unlike HttpPost,
// which names the field or the task number.
TEST_F(NetCommTest, BatchFailuresKeepTheirTexts) {
  const int32_t batch = comm_->NewBatchNo();
  EXPECT_FALSE(comm_->AsynHttpPost(batch, NewRequest("0001", "").Get()));
  EXPECT_EQ(comm_->GetErrorMsg(), "RequestCheck异常");
  EXPECT_FALSE(comm_->AsynHttpPost(batch, NewRequest("4444").Get()));
  EXPECT_EQ(comm_->GetErrorMsg(), "查找对应的task配置异常");
  // Both tries of a post refused by the engine.
  http_->Script("/dkdj/once", {PostFails(), PostFails()});
  EXPECT_FALSE(comm_->AsynHttpPost(batch, NewRequest("0001").Get()));
  EXPECT_EQ(comm_->GetErrorMsg(), "系统异常，请稍后再试");
  EXPECT_EQ(Errors().back(), "[TNetCommObj.InnerAsynHttpPost]异常：异常请求失败！");

  int32_t pending = 0;
  rtl::ComPtr<common::TRequest> answered;
  // No post of this batch was accepted, so there is nothing to wait for; the fetch throws and also
  // leaves its text as the error message.
  EXPECT_THROW(comm_->FetchAsynResponse(batch, answered, pending, 0), rtl::Exception);
  EXPECT_EQ(comm_->GetErrorMsg(), "异步请求等待反馈数据时超时!");
  comm_->ClearBatchNo(batch);
}

// The feedbacks come to 3, then 1 after going on, then 3 with the restored count: 7, and 8 posts
// with the first one. That is one more than in HttpPostEx, where a new round is just three polls.
// The second question finds the queue of replies empty, which counts as Cancel, and the fetch
// throws.
TEST_F(NetCommTest, BatchCountDownGoesOnWithTheFullAttempts) {
  const int32_t batch = comm_->NewBatchNo();
  http_->Script("/dkdj/later", {Reply(kAnswerFollows)});
  http_->Script("/dkdj/later/fk", std::vector(7, Reply(kAnswerFollows)));
  ASSERT_TRUE(comm_->AsynHttpPost(batch, NewRequest("0144").Get()));
  env_.uiEx->answers = {true};  // then Cancel
  int32_t pending = 0;
  rtl::ComPtr<common::TRequest> answered;
  try {
    comm_->FetchAsynResponseEx(batch, answered, pending, 0);
    ADD_FAILURE() << "no exception";
  } catch (const rtl::Exception& error) {
    EXPECT_STREQ(error.what(), "请求反馈超时!");
  }
  EXPECT_EQ(env_.uiEx->asked.size(), 2u);
  // The post, three feedbacks; going on restores the full three attempts after the next feedback.
  EXPECT_EQ(http_->posts.size(), 8u);
  comm_->ClearBatchNo(batch);
}

}  // namespace
}  // namespace carravel
