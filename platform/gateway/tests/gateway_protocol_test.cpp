// The gateway protocol on its route table, in-process and on the virtual clock: posts coded and signed
// as the client does them, answers decoded back.

#include "gateway/gateway_protocol.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "gateway/gateway_coding.h"
#include "gateway/gateway_reply_coding.h"
#include "gateway/gateway_scenario.h"
#include "rtl/base64.h"
#include "rtl/digest.h"
#include "rtl/encoding.h"
#include "rtl/json_parse.h"
#include "rtl/scoped_clock.h"
#include "rtl/unix_time.h"
#include "rtl/virtual_clock.h"

namespace gateway {
namespace {

using nlohmann::json;

constexpr char kAppId[] = "KHD_001";
constexpr char kSecret[] = "test-secret-01";
constexpr char kProtocolKeyText[] = "MDEyMzQ1Njc4OWFiY2RlZg==";  // "0123456789abcdef"
// Without a leading slash, as the client names its tasks; RoutePath makes "/dkdj/xtgl/cwxxzh" of
// it.
constexpr char kTaskUrl[] = "dkdj/xtgl/cwxxzh";
constexpr char kHost[] = "127.0.0.1:4430";

// The defaults make a post that the gateway accepts, so a test changes just the member whose
// effect it checks.
struct PostOptions {
  std::string appId = kAppId;
  std::string secret = kSecret;
  // Added to the clock's present time before signing, so a shifted date is still signed correctly.
  int64_t dateOffsetMs = 0;
  std::string token;
  std::string signedBody;  // a body other than the one posted goes into the signature
};

// Runs the protocol on a route table of its own. Post builds what a client would send, Send hands
// it to the table without any network, and Decoded or Code reads the reply.
class GatewayProtocolTest : public ::testing::Test {
protected:
  // One known application; a post under another identifier has no secret or key on the gateway's
  // side.
  GatewayProtocolTest() { protocol.AddApplication(kAppId, kSecret, kProtocolKeyText); }

  int64_t NowMs() { return rtl::DateTimeToUnixMs(rtl::UtcNow()); }

  // A post to https://127.0.0.1:4430/<url> as the client makes it: headers in its order, the body
  // gzipped, enciphered and Base64-coded, the Authorization over the plain body.
  GatewayRequest Post(const std::string& url, const std::string& body, const PostOptions& options = {}) {
    // Codes and signs the body separately: the signature is taken over the plain body, while the
    // request carries the coded one.
    GatewayRequest request;
    request.method = "POST";
    request.path = RoutePath(url);
    const std::string date = std::to_string(NowMs() + options.dateOffsetMs);
    // An empty signedBody stands for the posted body itself, so a signature over an empty text
    // cannot be asked for here.
    const std::string signedBody = options.signedBody.empty() ? body : options.signedBody;
    // The signature is an HMAC-SHA256 of body, date and full address under the secret, in Base64.
    // The token and the other headers are not part of it, so changing them leaves it valid.
    const std::string signature = rtl::Base64Encode(
        rtl::HmacSha256(options.secret, SignedText(signedBody, date, std::string("https://") + kHost + request.path)));
    // Keep this order: one test checks the names in sequence, and another spoils Authorization and
    // Date by their positions 3 and 4.
    request.headers = {{"Host", kHost},
                       {"Cookie", ""},
                       {"sequenceid", "0123456789ABCDEF0123456789ABCDEF"},
                       {"Authorization", options.appId + ":" + signature},
                       {"Date", date},
                       {"reqsource", options.appId},
                       {"REQ-ENCRYPTION", "AES"},
                       {"REQ-ZIP", "gzip"},
                       {"token", options.token}};
    // Gzip has to come before AES, as enciphered bytes hardly shrink; Base64 comes last and makes
    // the result text.
    request.body = rtl::Base64Encode(AesEncrypt(Gzip(body), AesKeyFromBase64(kProtocolKeyText)));
    return request;
  }

  GatewayReply Send(const GatewayRequest& request) { return routes.Answer(request); }

  // The answer inside a reply body: quotes off, Base64, AES, gunzip, JSON.
  static json Decoded(const GatewayReply& reply) {
    // Checks with EXPECT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(reply.status, 200);
    EXPECT_GE(reply.body.size(), 2u);
    EXPECT_EQ(reply.body.front(), '"');
    EXPECT_EQ(reply.body.back(), '"');
    auto cipher = rtl::Base64Decode(reply.body.substr(1, reply.body.size() - 2));
    // Each layer runs only when the one before it succeeded. A failed layer ends in a JSON null,
    // and text that unpacks but does not parse ends in a discarded value.
    auto packed = cipher ? AesDecrypt(*cipher, AesKeyFromBase64(kProtocolKeyText)) : std::nullopt;
    auto text = packed ? Gunzip(*packed) : std::nullopt;
    return text ? rtl::ParseJsonOrDiscarded(*text) : json();
  }

  // "?" stands for an answer without an errorCode, so it cannot be mistaken for the empty code of
  // a success.
  static std::string Code(const GatewayReply& reply) { return Decoded(reply).value("errorCode", "?"); }

  // A body with nothing but the serial number, as a client posts it to fetch a late answer.
  static json Serial(const std::string& yblsh) { return json{{"yblsh", yblsh}}; }

  // Members are built in this order and destroyed in reverse: the scoped clock needs the clock,
  // and the protocol needs the routes.
  rtl::VirtualClock clock;
  rtl::ScopedClock scopedClock{clock};
  RouteTable routes;
  GatewayProtocol protocol{routes};
};

// The data is JSON text, so a string needs its own quotes inside. The message follows the code:
// Reply("1") says "message 1", and Reply("") says "message " with the blank kept.
GatewayAnswer Reply(const std::string& code, const std::string& data = "null") {
  return {"SUCCESS", data, code, "message " + code, ""};
}

// A step that answers at once and without a fault; tests set its other members afterwards.
ScriptStep Step(GatewayAnswer answer) {
  ScriptStep step;
  step.answer = std::move(answer);
  return step;
}

TEST_F(GatewayProtocolTest, ScriptedRepliesComeInOrderAndTheLastOneStays) {
  // Scripted with a leading slash but posted without one: both forms lead to the same route.
  protocol.Script("/" + std::string(kTaskUrl), {Step(Reply("", R"({"n":1})")), Step({"ERROR", "\"second\"", "E2", "", ""})});
  json first = Decoded(Send(Post(kTaskUrl, R"({"code":"1"})")));
  // The scripted data text comes back as a JSON object inside the answer, not as a quoted string.
  EXPECT_EQ(first, rtl::ParseJson(R"({"type":"SUCCESS","data":{"n":1},"errorCode":"","errorMessage":"message ",
                                   "reason":""})"));
  // The first round takes the second step, the next round finds no further step and gets the same
  // one again.
  for (int i = 0; i < 2; ++i) {
    json later = Decoded(Send(Post(kTaskUrl, "{}")));
    EXPECT_EQ(later["type"], "ERROR");
    EXPECT_EQ(later["data"], "second");
    EXPECT_EQ(later["errorCode"], "E2");
  }
  // Unscripted URLs are not the gateway's.
  EXPECT_EQ(Send(Post("dkdj/other", "{}")).status, 404);
}

TEST_F(GatewayProtocolTest, EachPostIsKeptDecodedWithItsHeadersInOrderAndItsVerdict) {
  protocol.Script(kTaskUrl, {Step(Reply(""))});
  Send(Post(kTaskUrl, R"({"name":"张三"})"));
  // The second post is signed with a secret that the gateway does not hold for this application.
  PostOptions wrongSecret;
  wrongSecret.secret = "another secret";
  Send(Post(kTaskUrl, "{}", wrongSecret));
  // Refused posts are recorded too, each with its verdict and the status it got, in the order they
  // came.
  std::vector<ReceivedPost> posts = protocol.Posts();
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0].path, "/dkdj/xtgl/cwxxzh");
  EXPECT_EQ(posts[0].plainBody, R"({"name":"张三"})");
  EXPECT_EQ(posts[0].verdict, SignatureVerdict::kValid);
  EXPECT_EQ(posts[0].status, 200);
  EXPECT_EQ(posts[0].appId, kAppId);
  std::vector<std::string> names;
  // Only the names are compared, as the date and the signature are computed for each post.
  for (const auto& header : posts[0].headers) names.push_back(header.first);
  EXPECT_THAT(names, ::testing::ElementsAre("Host", "Cookie", "sequenceid", "Authorization", "Date", "reqsource",
                                            "REQ-ENCRYPTION", "REQ-ZIP", "token"));
  EXPECT_EQ(posts[1].verdict, SignatureVerdict::kWrongSignature);
  EXPECT_EQ(posts[1].status, 401);
}

TEST_F(GatewayProtocolTest, PostsThatAreNotTheClientsAreRefused) {
  protocol.Script(kTaskUrl, {Step(Reply(""))});
  using Options = std::function<void(PostOptions&)>;
  using Spoil = std::function<void(GatewayRequest&)>;
  // The options are applied before the post is built and signed, the spoiling afterwards. So
  // options can yield a consistent post with a wrong secret or date, while spoiling damages one
  // that was signed correctly.
  struct Case {
    const char* name;
    Options options;
    Spoil spoil;
    int status;
    SignatureVerdict verdict;
  };
  // The date may differ by the tolerance in both directions, limits included; one millisecond more
  // is refused. Failures of the application, signature or date give 401, a body that cannot be
  // unpacked gives 400. In the last case the body deciphers well but was never gzipped, so it
  // fails one layer later than the one that is not Base64.
  const Case cases[] = {
      {"as the client posts", nullptr, nullptr, 200, SignatureVerdict::kValid},
      {"five minutes early", [](PostOptions& o) { o.dateOffsetMs = -kDateToleranceMs; }, nullptr, 200,
       SignatureVerdict::kValid},
      {"five minutes late", [](PostOptions& o) { o.dateOffsetMs = kDateToleranceMs; }, nullptr, 200,
       SignatureVerdict::kValid},
      {"a moment more", [](PostOptions& o) { o.dateOffsetMs = kDateToleranceMs + 1; }, nullptr, 401,
       SignatureVerdict::kDateOutOfRange},
      {"other secret", [](PostOptions& o) { o.secret = "x"; }, nullptr, 401, SignatureVerdict::kWrongSignature},
      {"other body signed", [](PostOptions& o) { o.signedBody = R"({"a":2})"; }, nullptr, 401,
       SignatureVerdict::kWrongSignature},
      {"unknown application", [](PostOptions& o) { o.appId = "KHD_009"; }, nullptr, 401,
       SignatureVerdict::kUnknownApplication},
      {"no Authorization", nullptr, [](GatewayRequest& r) { r.headers[3].second = ""; }, 401,
       SignatureVerdict::kNoAuthorization},
      {"Date no number", nullptr, [](GatewayRequest& r) { r.headers[4].second += "x"; }, 401,
       SignatureVerdict::kDateOutOfRange},
      {"body not Base64", nullptr, [](GatewayRequest& r) { r.body += "%"; }, 400,
       SignatureVerdict::kUndecodableBody},
      {"body not gzip", nullptr,
       [](GatewayRequest& r) { r.body = rtl::Base64Encode(AesEncrypt(R"({"a":1})", AesKeyFromBase64(kProtocolKeyText))); }, 400,
       SignatureVerdict::kUndecodableBody},
  };
  for (const Case& c : cases) {
    PostOptions options;
    // A case without a change holds nullptr, which makes an empty function that must not be
    // called.
    if (c.options) c.options(options);
    GatewayRequest request = Post(kTaskUrl, R"({"a":1})", options);
    if (c.spoil) c.spoil(request);
    EXPECT_EQ(Send(request).status, c.status) << c.name;
    // The newest record belongs to the post just sent, refused or not.
    EXPECT_EQ(protocol.Posts().back().verdict, c.verdict) << c.name;
  }
}

TEST_F(GatewayProtocolTest, AUrlWithoutDkdjIsSignedWhole) {
  // Post signs the full address whatever it contains, and status 200 shows that the gateway
  // accepts it for a path without "dkdj".
  protocol.Script("api/ping", {Step(Reply(""))});
  EXPECT_EQ(Send(Post("api/ping", "{}")).status, 200);
}

TEST_F(GatewayProtocolTest, ALateReplyComesFromTheFeedbackUrlAfterItsPollsPerSerialNumber) {
  // With polls = 2, each serial number gets "10042" twice on the feedback URL and the reply on its
  // third fetch.
  ScriptStep late = Step(Reply("", R"({"pdf":"x"})"));
  late.feedbackPath = "dkdj/wszm/wszmkjfk";
  late.polls = 2;
  protocol.Script("dkdj/wszm/wszmkj", {late});
  // Two posts promise two late answers; their serial numbers poll apart.
  EXPECT_EQ(Code(Send(Post("dkdj/wszm/wszmkj", "{}"))), "10042");
  EXPECT_EQ(Code(Send(Post("dkdj/wszm/wszmkj", "{}"))), "10042");
  const std::string a = Serial("A-1").dump();
  const std::string b = Serial("B-2").dump();
  EXPECT_EQ(Code(Send(Post("dkdj/wszm/wszmkjfk", a))), "10042");
  EXPECT_EQ(Code(Send(Post("dkdj/wszm/wszmkjfk", b))), "10042");
  // The second poll of A; the fetch for B in between has not used it up.
  EXPECT_EQ(Code(Send(Post("dkdj/wszm/wszmkjfk", a))), "10042");
  json answer = Decoded(Send(Post("dkdj/wszm/wszmkjfk", a)));
  EXPECT_EQ(answer["type"], "SUCCESS");
  EXPECT_EQ(answer["errorCode"], "");
  EXPECT_EQ(answer["data"], rtl::ParseJson(R"({"pdf":"x"})"));
  // A fetched answer is not used up: A gets it again.
  EXPECT_EQ(Code(Send(Post("dkdj/wszm/wszmkjfk", a))), "");
  // B stands at its second poll although A is long answered, so the polls are counted for each
  // serial number.
  EXPECT_EQ(Code(Send(Post("dkdj/wszm/wszmkjfk", b))), "10042");
  EXPECT_EQ(Code(Send(Post("dkdj/wszm/wszmkjfk", b))), "");
  // A serial number nothing was promised to.
  EXPECT_EQ(Code(Send(Post("dkdj/wszm/wszmkjfk", Serial("C-3").dump()))), "10043");
}

// Each accepted send takes the next step; its fetches, told apart from sends by the serial number of
// an accepted send, get "10042" for the step's polls, then its reply, or "10042" for ever.
TEST_F(GatewayProtocolTest, ASendAndFetchPairIsAnsweredToTheSendsSerialNumber) {
  ScriptStep answered = Step(Reply("", R"({"n":1})"));
  answered.sendAndFetch = true;
  answered.polls = 1;
  // A copy with the same answer and poll count, so the two steps differ only in never being
  // answered.
  ScriptStep never = answered;
  never.neverAnswered = true;
  protocol.Script("dkdj/tfgl/jfjsqr", {answered, never});
  // A send carries a data member and a fetch does not, but that is not what tells them apart: S-3
  // below is sent for the first time and is taken as a send for its new serial number.
  const auto send = [&](const std::string& yblsh) {
    return Code(Send(Post("dkdj/tfgl/jfjsqr", json{{"yblsh", yblsh}, {"djxh", "1"}, {"data", "<x/>"}}.dump())));
  };
  const auto fetch = [&](const std::string& yblsh) { return Decoded(Send(Post("dkdj/tfgl/jfjsqr", Serial(yblsh).dump()))); };
  // S-1 takes the first step and S-2 the second, the one that never answers; the fetches below
  // come in the other order to show that each number keeps its own step.
  EXPECT_EQ(send("S-1"), "10042");
  EXPECT_EQ(send("S-2"), "10042");
  EXPECT_EQ(fetch("S-2")["errorCode"], "10042");
  EXPECT_EQ(fetch("S-1")["errorCode"], "10042");
  // S-1 has used its single poll, so its second fetch brings the reply, and the third brings it
  // again.
  EXPECT_EQ(fetch("S-1")["data"], rtl::ParseJson(R"({"n":1})"));
  EXPECT_EQ(fetch("S-1")["errorCode"], "");
  // Far more fetches than the step's one poll, so the "10042" here does not come from counting.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(fetch("S-2")["errorCode"], "10042") << i;
  // A serial number no send was accepted under is a send of its own, taking the last step.
  EXPECT_EQ(send("S-3"), "10042");
  EXPECT_EQ(fetch("S-3")["errorCode"], "10042");

  // Fetches on a feedback URL; a serial number nothing was sent under is unknown there.
  ScriptStep later = Step(Reply("", R"("late")"));
  later.sendAndFetch = true;
  later.feedbackPath = "dkdj/tfgl/jfjlcxfk";
  protocol.Script("dkdj/tfgl/jfjlcx", {later});
  EXPECT_EQ(Code(Send(Post("dkdj/tfgl/jfjlcx", json{{"yblsh", "F-1"}, {"data", "d"}}.dump()))), "10042");
  // An unknown serial number gets "10043" on the feedback URL, where the task URL would have taken
  // it as a new send.
  EXPECT_EQ(Code(Send(Post("dkdj/tfgl/jfjlcxfk", Serial("F-9").dump()))), "10043");
  // This step sets no polls, so the first fetch already brings the answer.
  EXPECT_EQ(Decoded(Send(Post("dkdj/tfgl/jfjlcxfk", Serial("F-1").dump())))["data"], "late");
  // A fetch of the task URL is a new send there.
  EXPECT_EQ(Code(Send(Post("dkdj/tfgl/jfjlcx", Serial("F-1").dump()))), "10042");
}

TEST_F(GatewayProtocolTest, AnExpiredLoginIsScriptedOrFollowsFromAnotherToken) {
  // The first post meets the scripted expiry; the step after it would succeed, so each "19009"
  // further down comes from the token check.
  protocol.Script(kTaskUrl, {Step(ExpiredLoginAnswer("19009")), Step(Reply(""))});
  json expired = Decoded(Send(Post(kTaskUrl, "{}")));
  EXPECT_EQ(expired["type"], "ERROR");
  EXPECT_EQ(expired["errorCode"], "19009");
  // From here on a post has to carry exactly this token. A different one and an empty one are both
  // answered as an expired login, still with status 200, because the signature does not cover the
  // token.
  protocol.RequireToken("token-7");
  PostOptions own;
  own.token = "token-7";
  PostOptions other;
  other.token = "token-8";
  EXPECT_EQ(Code(Send(Post(kTaskUrl, "{}", other))), "19009");
  EXPECT_EQ(Code(Send(Post(kTaskUrl, "{}"))), "19009");
  EXPECT_EQ(Code(Send(Post(kTaskUrl, "{}", own))), "");
}

// Each check unpacks the reply only as far as the fault allows: the layers outside the fault have
// to be intact, and the spoiled one has to fail.
TEST_F(GatewayProtocolTest, EachFaultSpoilsTheReplyAsNamed) {
  const AesKey128 key = AesKeyFromBase64(kProtocolKeyText);
  // The body without its first and last character, the quotes.
  auto inner = [](const GatewayReply& reply) { return reply.body.substr(1, reply.body.size() - 2); };
  // All layers undone with the right key; nullopt as soon as one of them fails. The faults that
  // concern only the connection or the delay still have to pass it.
  auto unpacked = [&](const GatewayReply& reply) {
    auto cipher = rtl::Base64Decode(inner(reply));
    auto packed = cipher ? AesDecrypt(*cipher, key) : std::nullopt;
    return packed ? Gunzip(*packed) : std::nullopt;
  };
  struct Case {
    Fault fault;
    std::function<void(const GatewayReply&)> check;
  };
  const Case cases[] = {
      {Fault::kSlowReply, [&](const GatewayReply& r) {
         EXPECT_EQ(r.delayMs, 1500);
         // The reply is merely marked as late; its content is whole.
         EXPECT_TRUE(unpacked(r).has_value());
       }},
      {Fault::kDroppedConnection, [&](const GatewayReply& r) {
         EXPECT_TRUE(r.dropConnection);
         EXPECT_TRUE(unpacked(r).has_value());
       }},
      {Fault::kHttpStatus, [&](const GatewayReply& r) {
         EXPECT_EQ(r.status, 503);
         // With this fault the body is the answer's plain error message, neither coded nor quoted.
         EXPECT_EQ(r.body, "message 1");
       }},
      {Fault::kNotJson, [&](const GatewayReply& r) {
         auto text = unpacked(r);
         ASSERT_TRUE(text.has_value());
         // Coding and compression are in order here, and only the innermost text is not JSON.
         EXPECT_TRUE(rtl::ParseJsonOrDiscarded(*text).is_discarded());
       }},
      {Fault::kNotQuoted, [&](const GatewayReply& r) {
         EXPECT_NE(r.body.front(), '"');
         // Decodes the whole body, as there are no quotes to take off.
         auto cipher = rtl::Base64Decode(r.body);
         ASSERT_TRUE(cipher.has_value());
         // A failed decryption counts as an empty text, which Gunzip refuses, so one check covers
         // both layers.
         EXPECT_TRUE(Gunzip(AesDecrypt(*cipher, key).value_or("")).has_value());
       }},
      {Fault::kBadBase64, [&](const GatewayReply& r) {
         EXPECT_EQ(r.body.front(), '"');
         EXPECT_FALSE(rtl::Base64Decode(inner(r)).has_value());
       }},
      {Fault::kPartialAesBlock, [&](const GatewayReply& r) {
         auto cipher = rtl::Base64Decode(inner(r));
         ASSERT_TRUE(cipher.has_value());
         // AES works on blocks of 16 bytes; a length that is no multiple of 16 cannot be
         // deciphered.
         EXPECT_NE(cipher->size() % 16, 0u);
       }},
      {Fault::kWrongKey, [&](const GatewayReply& r) {
         auto cipher = rtl::Base64Decode(inner(r));
         ASSERT_TRUE(cipher.has_value());
         // The length is right, so the fault shows only on deciphering: either the padding is
         // already wrong or the result is no gzip.
         EXPECT_EQ(cipher->size() % 16, 0u);
         EXPECT_FALSE(Gunzip(AesDecrypt(*cipher, key).value_or("")).has_value());
       }},
      {Fault::kTruncatedGzip, [&](const GatewayReply& r) {
         auto cipher = rtl::Base64Decode(inner(r));
         ASSERT_TRUE(cipher.has_value());
         auto packed = AesDecrypt(*cipher, key);
         // Deciphering has to succeed, so that the failure below is known to come from the gzip
         // stream.
         ASSERT_TRUE(packed.has_value());
         EXPECT_FALSE(Gunzip(*packed).has_value());
       }},
  };
  for (const Case& c : cases) {
    // Every step carries the delay and the status, though only some faults use them, and code "1"
    // gives the message that the status case expects.
    ScriptStep step = Step(Reply("1"));
    step.fault = c.fault;
    step.delayMs = 1500;
    step.httpStatus = 503;
    protocol.Script(kTaskUrl, {step});
    // Adds the fault's number to a failure message, as the checks run inside lambdas that do not
    // name their case.
    SCOPED_TRACE(static_cast<int>(c.fault));
    c.check(Send(Post(kTaskUrl, "{}")));
  }
}

TEST_F(GatewayProtocolTest, AScenarioScriptsTheTasks) {
  // The tasks may lie in a "gateway" object beside other members, as here, or at the top level, as
  // in the scenarios further down. Task names work with and without the leading slash.
  LoadGatewayScenario(R"({"company": {}, "gateway": {"tasks": {
      "dkdj/xtgl/cwxxzh": [{"answer": {"data": "译文", "reason": "r"}}],
      "/dkdj/wszm/wszmkj": [{"feedback": "dkdj/wszm/wszmkjfk", "polls": 1, "answer": {"data": {"n": 2}}}],
      "dkdj/a": [{"fault": "httpStatus", "status": 502, "answer": {"errorMessage": "bad gateway"}}],
      "dkdj/b": [{"expiredLogin": "19008"}, {"fault": "slowReply", "delayMs": 700}]}}})",
                      protocol);
  json reply = Decoded(Send(Post(kTaskUrl, "{}")));
  // Members that the scenario leaves out get defaults: type "SUCCESS" and empty texts for the code
  // and the message.
  EXPECT_EQ(reply, rtl::ParseJson(R"({"type":"SUCCESS","data":"译文","errorCode":"","errorMessage":"","reason":"r"})"));
  EXPECT_EQ(Code(Send(Post("dkdj/wszm/wszmkj", "{}"))), "10042");
  EXPECT_EQ(Code(Send(Post("dkdj/wszm/wszmkjfk", Serial("1").dump()))), "10042");
  // polls is 1, so the second fetch brings the data, here a JSON object that was written as such
  // in the scenario.
  EXPECT_EQ(Decoded(Send(Post("dkdj/wszm/wszmkjfk", Serial("1").dump())))["data"]["n"], 2);
  GatewayReply failed = Send(Post("dkdj/a", "{}"));
  // The scenario's "status" is used instead of a fixed one, and its errorMessage becomes the plain
  // body.
  EXPECT_EQ(failed.status, 502);
  EXPECT_EQ(failed.body, "bad gateway");
  EXPECT_EQ(Code(Send(Post("dkdj/b", "{}"))), "19008");
  // The second post has moved on to the second step; the delay is only read from the reply, so the
  // test does not wait.
  EXPECT_EQ(Send(Post("dkdj/b", "{}")).delayMs, 700);
  // A send-and-fetch pair whose fetches are never answered.
  LoadGatewayScenario(R"({"tasks": {"dkdj/c": [{"sendAndFetch": true, "never": true, "answer": {"data": 1}}]}})",
                      protocol);
  EXPECT_EQ(Code(Send(Post("dkdj/c", Serial("N-1").dump()))), "10042");
  // The first post was the send; these three repeat its serial number and are therefore fetches.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Code(Send(Post("dkdj/c", Serial("N-1").dump()))), "10042");
  // A required token.
  LoadGatewayScenario(R"({"token": "t-1"})", protocol);
  // This scenario names no tasks, and the URL scripted earlier still answers, now refusing a post
  // without the token.
  EXPECT_EQ(Code(Send(Post(kTaskUrl, "{}"))), "19009");
}

TEST_F(GatewayProtocolTest, AScenarioThatDoesNotReadNamesWhatIsWrong) {
  // Each text has one mistake, and the message has to give the path to it. The path starts with
  // "gateway." even where the text has its tasks at the top level. An expected text that ends in a
  // blank after a picture's path checks only that path and leaves the reason open.
  const std::pair<const char*, const char*> cases[] = {
      {"[]", "is not a JSON object"},
      {R"({"gateway": {"tasks": []}})", "gateway.tasks is not an object"},
      {R"({"tasks": {"dkdj/a": []}})", "gateway.tasks.dkdj/a is not a list of steps"},
      {R"({"tasks": {"dkdj/a": [1]}})", "gateway.tasks.dkdj/a[0] is not an object"},
      {R"({"tasks": {"dkdj/a": [{"fault": "late"}]}})", "gateway.tasks.dkdj/a[0].fault names no fault: late"},
      {R"({"tasks": {"dkdj/a": [{"polls": -1}]}})", "gateway.tasks.dkdj/a[0].polls is not a count"},
      {R"({"tasks": {"dkdj/a": [{"answer": {"type": 1}}]}})", "gateway.tasks.dkdj/a[0].answer.type is not a text"},
      {R"({"tasks": {"dkdj/a": [{"when": "czlx"}]}})", "gateway.tasks.dkdj/a[0].when is not an object of body members"},
      {R"({"tasks": {"dkdj/a": [{"when": {}}]}})", "gateway.tasks.dkdj/a[0].when is not an object of body members"},
      {R"({"tasks": {"dkdj/a": [{"when": {"czlx": 1}}]}})", "gateway.tasks.dkdj/a[0].when.czlx is not a text"},
      {R"({"tasks": {"dkdj/a": [{"answer": {"dataCoding": "hex"}}]}})",
       "gateway.tasks.dkdj/a[0].answer.dataCoding names no coding: hex"},
      {R"({"tasks": {"dkdj/a": [{"sendAndFetch": 1}]}})", "gateway.tasks.dkdj/a[0].sendAndFetch is not true or false"},
      {R"({"tasks": {"dkdj/a": [{"never": true}]}})", "gateway.tasks.dkdj/a[0].never needs \"sendAndFetch\": true"},
      {R"({"tasks": {"dkdj/a": [{"answer": {"sealUploaded": {"member": "base64Pdf", "picture": "*"}}}]}})",
       "gateway.tasks.dkdj/a[0].answer.sealUploaded.picture is no Base64 text"},
      {R"({"tasks": {"dkdj/a": [{"answer": {"sealUploaded": {"member": "base64Pdf", "picture": "aGVsbG8="}}}]}})",
       "gateway.tasks.dkdj/a[0].answer.sealUploaded.picture "},
      {R"({"tasks": {"dkdj/a": [{"answer": {"sealUploaded": {"member": "f", "pictureFile": "/nowhere.jpg"}}}]}})",
       "gateway.tasks.dkdj/a[0].answer.sealUploaded.pictureFile "},
      {R"({"tasks": {"dkdj/a": [{"answer": {"printDocumentPdf": "data"}}]}})",
       "gateway.tasks.dkdj/a[0].answer.printDocumentPdf is not an object"},
      {R"({"tasks": {"dkdj/a": [{"answer": {"printDocumentPdf": {}}}]}})",
       "gateway.tasks.dkdj/a[0].answer.printDocumentPdf.member names no body member"},
      {R"({"tasks": {"dkdj/a": [{"answer": {"sealUploaded": {"member": "base64Pdf"}}}]}})",
       "gateway.tasks.dkdj/a[0].answer.sealUploaded names no picture, nor does the scenario"},
      {R"({"sealPicture": "aGVsbG8=", "tasks": {}})", "gateway.sealPicture "},
      {R"({"tasks": {"dkdj/a": [{"answer": {"data": "<content/>", "printDocumentPdf": {"member": "data"}}}]}})",
       "gateway.tasks.dkdj/a[0].answer.data has no {{pdf}} for the PDF made"},
      {R"({"tasks": {"dkdj/a": [{"answer": {"data": "{}", "postedKey": {"member": "data"}}}]}})",
       "gateway.tasks.dkdj/a[0].answer.data has no {{key}} for the key found"},
      {R"({"tasks": {"dkdj/a": [{"answer": {"data": "<a/>", "keep": {"list": "l", "element": "b", "row": ""}}}]}})",
       "gateway.tasks.dkdj/a[0].answer.keep.element names no element of the data: b"},
      {R"({"tasks": {"dkdj/a": [{"answer": {"data": "a<", "keep": {"list": "l", "element": "b", "row": ""}}}]}})",
       "gateway.tasks.dkdj/a[0].answer.data kept rows: the text is no XML"},
      {R"({"tasks": {"dkdj/a": [{"answer": {"keep": []}}]}})", "gateway.tasks.dkdj/a[0].answer.keep is not an object"},
      {R"({"tasks": {"dkdj/a": [{"answer": {"data": "<a/>", "listKept": {"list": "l", "into": "b"}}}]}})",
       "gateway.tasks.dkdj/a[0].answer.data kept rows: the text has no <b>"},
      {R"({"tasks": {"dkdj/a": [{"answer": {"listKept": {"list": "l", "into": "b"}}}]}})",
       "gateway.tasks.dkdj/a[0].answer.data is missing"},
      {R"({"tasks": {"dkdj/a": [{"answer": {"data": {}, "rowsWithin": {"from": "q", "to": "z", "date": "d"}}}]}})",
       "gateway.tasks.dkdj/a[0].answer.data is not a list of rows"},
      {R"({"tasks": {"dkdj/a": [{"answer": {"data": [], "dataCoding": "base64",
          "rowsWithin": {"from": "q", "to": "z", "date": "d"}}}]}})",
       "gateway.tasks.dkdj/a[0].answer.dataCoding leaves no rows to pick"},
  };
  for (const auto& [text, message] : cases) {
    try {
      LoadGatewayScenario(text, protocol);
      // Reached only when the scenario loaded without an exception, which is a failure for every
      // text in the table.
      ADD_FAILURE() << text;
    } catch (const std::runtime_error& error) {
      // Only part of the message is compared, so the wording around it may change.
      EXPECT_THAT(error.what(), ::testing::HasSubstr(message)) << text;
    }
  }
}

// An issue answered is kept: the list answered after it holds the kept rows after its scripted ones, in
// the list's coding; a list answered before it holds only its own.
TEST_F(GatewayProtocolTest, AListAnswerHoldsTheRowsAnEarlierAnswerKept) {
  // Two tasks share the list "issued": the first adds a row for each lb element of its answer,
  // built from the row pattern, and the second inserts those rows into its rows element when it is
  // asked.
  LoadGatewayScenario(R"({"tasks": {
      "dkdj/issue": [{"answer": {"dataCoding": "base64",
        "data": "<taxML><grid><lb><no>A&amp;1</no><sum>1,250.00</sum></lb><lb><no>A2</no></lb></grid></taxML>",
        "keep": {"list": "issued", "element": "lb", "row": "<r><n>{{no}}</n><s>{{sum:number}}</s></r>"}}}],
      "dkdj/list": [{"answer": {"dataCoding": "base64", "data": "<taxML><rows><r><n>OLD</n></r></rows></taxML>",
        "listKept": {"list": "issued", "into": "rows"}}}]}})",
                      protocol);
  // Fetches the list anew on each call and takes off its Base64, so calls before and after the
  // issue can be compared.
  auto listed = [&] {
    const json answered = Decoded(Send(Post("dkdj/list", "{}")));
    return rtl::Base64Decode(answered["data"].get<std::string>()).value_or("");
  };
  // Nothing has been issued yet. Loading the scenario alone must not add the rows, although the
  // issue's data is already known.
  EXPECT_EQ(listed(), "<taxML><rows><r><n>OLD</n></r></rows></taxML>");
  const json issued = Decoded(Send(Post("dkdj/issue", "{}")));
  // The issue's own answer still has its data with the escaped "&"; keeping rows does not change
  // it.
  EXPECT_THAT(rtl::Base64Decode(issued["data"].get<std::string>()).value_or(""), ::testing::HasSubstr("A&amp;1"));
  // The first lb gives n "A&amp;1", still escaped, and its sum "1,250.00" becomes "1250.00"
  // through ":number". The second lb has no sum, so its s element stays empty.
  EXPECT_EQ(listed(),
            "<taxML><rows><r><n>OLD</n></r><r><n>A&amp;1</n><s>1250.00</s></r><r><n>A2</n><s/></r></rows></taxML>");
}

// A list answered for the range the post asks: only the rows dated within it (by the day of a date-time),
// every row when the post bounds nothing; a row without a date is not within a bounded range.
TEST_F(GatewayProtocolTest, AListAnswerHoldsOnlyTheRowsOfTheAskedRange) {
  // Four rows: A and B with a time of day, C with the date alone, and D without a date.
  LoadGatewayScenario(R"({"tasks": {"dkdj/wssd/wscx": [{"answer": {"rowsWithin": {"from": "sdrqq", "to": "sdrqz",
      "date": "lrrq"}, "data": [{"id": "A", "lrrq": "2024-02-01 09:30:00"}, {"id": "B", "lrrq": "2026-11-30 23:59:59"},
      {"id": "C", "lrrq": "2026-12-17"}, {"id": "D"}]}}]}})",
                      protocol);
  // In the first case A is too early, B of 30 November lies inside, and C falls on the last day
  // and counts. In the fourth, A stays despite its time of 09:30, as only its day is compared with
  // the bound. The last case has an empty bound and a missing one, so nothing limits the list and
  // even D is in it.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {R"({"sdrqq": "2026-11-01", "sdrqz": "2026-12-17"})", {"B", "C"}},
      {R"({"sdrqq": "2026-12-01", "sdrqz": "2026-12-16"})", {}},
      {R"({"sdrqq": "2024-01-01"})", {"A", "B", "C"}},
      {R"({"sdrqz": "2024-02-01"})", {"A"}},
      {R"({"sdrqq": "", "xzzt": "0"})", {"A", "B", "C", "D"}},
  };
  for (const auto& [body, ids] : cases) {
    const json answered = Decoded(Send(Post("dkdj/wssd/wscx", body)));
    std::vector<std::string> listed;
    // The identifiers are gathered in the answer's order, so the comparison also shows that the
    // rows were not reordered.
    for (const json& row : answered["data"]) listed.push_back(row.value("id", ""));
    EXPECT_EQ(listed, ids) << body;
  }
}

// An answer keyed by the name the client made up: the first member of the posted object names it, in a
// GBK or UTF-8 message; a post without that object is refused.
TEST_F(GatewayProtocolTest, AnAnswerIsKeyedByTheNameThePostMadeUp) {
  LoadGatewayScenario(R"({"tasks": {"dkdj/ryxx/jfdjxzfwcx": [{"answer": {"type": "SUCCESS",
      "postedKey": {"member": "data", "object": "privateValues"}, "dataCoding": "base64",
      "data": {"success": "true", "value": {"{{key}}": {"cljgdm": "0000000", "xzFwList": []}}}}}]}})",
                      protocol);
  const std::string url = "dkdj/ryxx/jfdjxzfwcx";
  // Only the message inside "data" changes its encoding; the post around it is plain ASCII,
  // because Base64 hides the Chinese name.
  for (const bool gbk : {false, true}) {
    const std::string message = R"({"commonValues":{"dimType":"nsr"},"privateValues":{"A1B2":{"xm":"陈晨"}}})";
    const json post = {{"djxh", "1"}, {"data", rtl::Base64Encode(gbk ? rtl::Utf8ToGbk(message) : message)}};
    const json answered = Decoded(Send(Post(url, post.dump())));
    const json data = rtl::ParseJson(rtl::Base64Decode(answered["data"].get<std::string>()).value_or("null"));
    // "{{key}}" was a member name in the scenario's data and has been replaced by "A1B2", the
    // first member of the posted privateValues.
    EXPECT_EQ(data["value"]["A1B2"]["cljgdm"], "0000000") << gbk;
  }
  // The object is present but empty, so there is no first member to take a name from, and the post
  // is refused as if it were missing.
  const json post = {{"data", rtl::Base64Encode(R"({"privateValues":{}})")}};
  EXPECT_EQ(Decoded(Send(Post(url, post.dump())))["errorMessage"], "data缺少privateValues");
}

TEST_F(GatewayProtocolTest, AStepIsChosenByAMemberOfThePostsBody) {
  // Steps with the same "when" form a sequence of their own, whatever stands between them: "list
  // 1" and "list 2" follow each other for czlx "1", and the step without a condition serves the
  // remaining posts.
  LoadGatewayScenario(R"({"tasks": {"dkdj/sfxy/hxzgsfxyqq": [
      {"when": {"czlx": "1"}, "answer": {"data": "list 1"}},
      {"answer": {"data": "any other"}},
      {"when": {"czlx": "1"}, "answer": {"data": "list 2"}},
      {"when": {"czlx": "3", "djxh": "D1"}, "answer": {"data": "save"}},
      {"when": {"czlx": "6"}, "feedback": "dkdj/sfxy/hxzgsfxyqqfk", "polls": 1, "answer": {"data": "checked"}}]}})",
                      protocol);
  const std::string url = "dkdj/sfxy/hxzgsfxyqq";
  // Returns the data member alone, as the answers here differ only in it.
  auto data = [&](const std::string& body) { return Decoded(Send(Post(url, body)))["data"]; };
  EXPECT_EQ(data(R"({"czlx":"1","djxh":"D1"})"), "list 1");
  // The other conditions do not move this one on; its last step stays.
  EXPECT_EQ(data(R"({"czlx":"3","djxh":"D1"})"), "save");
  // The posted number 1 meets the condition "1", and as the second such post it takes the second
  // step of that sequence.
  EXPECT_EQ(data(R"({"czlx":1})"), "list 2");
  // The sequence for czlx "1" has ended, so its last step is repeated.
  EXPECT_EQ(data(R"({"czlx":"1"})"), "list 2");
  // A body in GBK, as the core back end posts it.
  EXPECT_EQ(data(rtl::Utf8ToGbk(R"({"czlx":"3","djxh":"D1","data":"协议"})")), "save");
  // Posts that meet no condition, or only part of one, get the steps without one.
  EXPECT_EQ(data(R"({"czlx":"3","djxh":"D2"})"), "any other");
  // This has the djxh of a condition but not its czlx; all members of a "when" have to match.
  EXPECT_EQ(data(R"({"djxh":"D1"})"), "any other");
  EXPECT_EQ(data("no JSON"), "any other");
  // A chosen step may answer later, through its feedback URL.
  EXPECT_EQ(Code(Send(Post(url, R"({"czlx":"6"})"))), "10042");
  // A fetch names only its serial number, without czlx; the late answer was tied to the feedback
  // URL when the post was accepted.
  EXPECT_EQ(Code(Send(Post("dkdj/sfxy/hxzgsfxyqqfk", Serial("S6").dump()))), "10042");
  EXPECT_EQ(Decoded(Send(Post("dkdj/sfxy/hxzgsfxyqqfk", Serial("S6").dump())))["data"], "checked");
}

TEST_F(GatewayProtocolTest, AnswerDataIsScriptedAsTextOrCodedFromReadableXmlAndJson) {
  // The XML is spliced into the scenario's JSON as it is, which works because it has no quotes or
  // backslashes.
  const std::string xml = "<taxML><code>00000</code><xm>张三</xm></taxML>";
  LoadGatewayScenario(R"({"tasks": {
      "dkdj/text": [{"answer": {"data": "sfxyh-001"}}],
      "dkdj/xml": [{"answer": {"data": ")" + xml + R"(", "dataCoding": "base64"}}],
      "dkdj/json": [{"answer": {"data": {"success": true, "value": {"xm": "张三"}}, "dataCoding": "base64"}}],
      "dkdj/gzip": [{"answer": {"data": {"yzpzxhGrid": [{"n": 1}]}, "dataCoding": "base64Gzip"}}],
      "dkdj/gzipGbk": [{"answer": {"data": {"xm": "张三"}, "dataCoding": "base64GzipGbk"}}],
      "dkdj/late": [{"feedback": "dkdj/latefk", "polls": 4,
                     "answer": {"data": [{"id": "0", "errorCode": "0"}], "dataCoding": "base64"}}]}})",
                      protocol);
  // Every coding ends in a text, so the data is read as a string even where the scenario wrote an
  // object.
  auto data = [&](const std::string& url) { return Decoded(Send(Post(url, "{}")))["data"].get<std::string>(); };
  EXPECT_EQ(data("dkdj/text"), "sfxyh-001");
  EXPECT_EQ(rtl::Base64Decode(data("dkdj/xml")), xml);
  // Parsed before comparing, because the order of members and the blanks in the coded text do not
  // matter.
  EXPECT_EQ(rtl::ParseJson(rtl::Base64Decode(data("dkdj/json")).value()),
            rtl::ParseJson(R"({"success": true, "value": {"xm": "张三"}})"));
  // Undone from the outside in: Base64 first, then gzip.
  EXPECT_EQ(rtl::ParseJson(Gunzip(rtl::Base64Decode(data("dkdj/gzip")).value()).value()),
            rtl::ParseJson(R"({"yzpzxhGrid": [{"n": 1}]})"));
  // Compared byte for byte, as GBK text cannot be parsed as JSON directly. The object comes out
  // compact, without the blank it has in the scenario.
  EXPECT_EQ(Gunzip(rtl::Base64Decode(data("dkdj/gzipGbk")).value()).value(), rtl::Utf8ToGbk(R"({"xm":"张三"})"));
  // More "10042" polls than a task's three attempts, then the coded answer.
  EXPECT_EQ(Code(Send(Post("dkdj/late", "{}"))), "10042");
  const std::string serial = Serial("S-0236").dump();
  // polls is 4, so exactly four fetches are put off and the fifth, below, has the answer.
  for (int poll = 0; poll < 4; ++poll) EXPECT_EQ(Code(Send(Post("dkdj/latefk", serial))), "10042") << poll;
  json late = Decoded(Send(Post("dkdj/latefk", serial)));
  EXPECT_EQ(late["errorCode"], "");
  EXPECT_EQ(rtl::ParseJson(rtl::Base64Decode(late["data"].get<std::string>()).value()),
            rtl::ParseJson(R"([{"id": "0", "errorCode": "0"}])"));
}

// The print document posted is drawn as a PDF; that PDF, posted to be sealed, comes back with the
// scenario's seal picture through the feedback URL, each late answer made from its own post, or inside
// an XML reply when it came inside an XML message; what the answers cannot work on is refused with a
// text saying what is wrong.
TEST_F(GatewayProtocolTest, AnswersAreMadeFromThePostedPrintDocumentAndUpload) {
  // The source folder's macro is a string literal and joins the two raw strings into one path.
  // This picture serves every step whose sealUploaded names none of its own.
  LoadGatewayScenario(R"({"sealPictureFile": ")" M7_SOURCE_DIR R"(/resources/images/seal/seal.jpg", "tasks": {
      "dkdj/wszm/wszmdyqz": [{"answer": {"type": "SUCCESS", "reason": "r", "printDocumentPdf": {"member": "data"}}}],
      "dkdj/dzqz/hbdzqz": [{"feedback": "dkdj/dzqz/hbdzqzfk", "polls": 1,
                            "answer": {"sealUploaded": {"member": "base64Pdf"}}}],
      "dkdj/dzqz/sxdzqz": [{"answer": {"sealUploaded": {"member": "data", "element": "content"}, "dataCoding": "base64",
                                       "data": "<taxML><returnCode>0</returnCode><content>{{pdf}}</content></taxML>"}}]}})",
                      protocol);
  // A single field, enough for one line in the PDF.
  const std::string document = "<root><NSRMC node-name=\"纳税人名称\" node-code=\"NSRMC\">云帆</NSRMC></root>";
  const json printed = Decoded(Send(Post("dkdj/wszm/wszmdyqz", json{{"data", rtl::Base64Encode(document)}}.dump())));
  EXPECT_EQ(printed["type"], "SUCCESS");
  EXPECT_EQ(printed["reason"], "r");
  const std::string pdf = rtl::Base64Decode(printed["data"].get<std::string>()).value_or("");
  // Stops the test here, since everything below posts this PDF again.
  ASSERT_TRUE(pdf.starts_with("%PDF-")) << printed.dump();

  // Two uploads waiting for their answers: the PDF (its body in GBK, as some tasks post) and no PDF.
  const std::string seal = "dkdj/dzqz/hbdzqz", feedback = "dkdj/dzqz/hbdzqzfk";
  const json upload = {{"yblsh", "S1"}, {"keyWord", "盖章"}, {"base64Pdf", rtl::Base64Encode(pdf)}};
  // S1 and S2 wait together, so each late answer has to be made from its own post and not from the
  // latest one.
  EXPECT_EQ(Code(Send(Post(seal, rtl::Utf8ToGbk(upload.dump())))), "10042");
  EXPECT_EQ(Code(Send(Post(seal, json{{"yblsh", "S2"}, {"base64Pdf", rtl::Base64Encode("no PDF")}}.dump()))), "10042");
  // Uses up the one poll of each serial number.
  for (const char* serial : {"S1", "S2"}) EXPECT_EQ(Code(Send(Post(feedback, Serial(serial).dump()))), "10042");
  const json sealed = Decoded(Send(Post(feedback, Serial("S1").dump())));
  EXPECT_EQ(sealed["type"], "SUCCESS");
  const std::string sealedPdf = rtl::Base64Decode(sealed["data"].get<std::string>()).value_or("");
  EXPECT_TRUE(sealedPdf.starts_with("%PDF-"));
  // The picture, a JPEG kept as it is, is in the sealed PDF only.
  EXPECT_EQ(pdf.find("/DCTDecode"), std::string::npos);
  // DCTDecode is the PDF filter for JPEG data. Its absence before and presence after shows that
  // the picture was added by the sealing.
  EXPECT_NE(sealedPdf.find("/DCTDecode"), std::string::npos);
  // The bad upload was accepted with "10042" like the good one; its refusal comes only with the
  // fetch, when the answer is made.
  const json refused = Decoded(Send(Post(feedback, Serial("S2").dump())));
  EXPECT_EQ(refused["type"], "ERROR");
  EXPECT_EQ(refused["errorCode"], "400");
  EXPECT_EQ(refused["errorMessage"], "base64Pdf不是可签章的PDF文件");
  // The reason is the stamp's own error, given because the bytes do not start with "%PDF-".
  EXPECT_EQ(refused["reason"], "the file is no PDF");

  // The file inside an XML message, the sealed file inside the XML reply.
  const std::string message = "<taxML><djxh>1</djxh><content>" + rtl::Base64Encode(pdf) + "</content></taxML>";
  const json wrapped = Decoded(Send(Post("dkdj/dzqz/sxdzqz", json{{"data", rtl::Base64Encode(message)}}.dump())));
  const std::string reply = rtl::Base64Decode(wrapped["data"].get<std::string>()).value_or("");
  const std::string prefix = "<taxML><returnCode>0</returnCode><content>";
  // Has to hold before the cut below, which counts from the prefix's length.
  ASSERT_TRUE(reply.starts_with(prefix)) << reply;
  const size_t end = reply.find("</content>");
  ASSERT_NE(end, std::string::npos);
  // Takes out what stands between the content tags and decodes it, so the search runs on the
  // sealed PDF's bytes.
  EXPECT_NE(rtl::Base64Decode(reply.substr(prefix.size(), end - prefix.size())).value_or("").find("/DCTDecode"),
            std::string::npos);
  // The message is valid XML without the element, so the refusal names the node and not the
  // coding.
  const json noContent = Decoded(Send(Post("dkdj/dzqz/sxdzqz", json{{"data", rtl::Base64Encode("<taxML/>")}}.dump())));
  EXPECT_EQ(noContent["errorMessage"], "data缺少<content>节点");

  // A "data" that is a number and a body that is no JSON are refused like a post without "data".
  // After that come a text that is not Base64 and one that decodes well but holds no XML.
  const struct {
    std::string body;
    const char* message;
  } refusals[] = {
      {R"({"yblsh":"1"})", "请求报文缺少data"},
      {R"({"data":1})", "请求报文缺少data"},
      {"no JSON", "请求报文缺少data"},
      {R"({"data":"PD94*"})", "data不是Base64编码"},
      {json{{"data", rtl::Base64Encode("纳税人名称：云帆")}}.dump(), "data不是打印数据XML文档"},
  };
  for (const auto& c : refusals) {
    const json answer = Decoded(Send(Post("dkdj/wszm/wszmdyqz", c.body)));
    // A refusal is an ordinary coded answer with status 200, which Decoded checks; only its type
    // and message tell the client what is wrong.
    EXPECT_EQ(answer["type"], "ERROR") << c.body;
    EXPECT_EQ(answer["errorMessage"], c.message) << c.body;
  }
}

}  // namespace
}  // namespace gateway
