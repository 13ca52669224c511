// The gateway's signature and body coding against independent tools: python3's hmac, hashlib and
// base64, and the openssl, gzip and base64 commands.

#include <gtest/gtest.h>
#include <string>

#include "carravel/core/gzip_text.h"
#include "carravel/transport/crypto/aes_cbc.h"
#include "carravel/transport/gateway/gateway_reply.h"
#include "carravel/transport/gateway_body.h"
#include "carravel/transport/gateway_request_coding.h"
#include "carravel/transport/gateway_signature.h"
#include "carravel/transport/tests/large_gzip.h"
#include "rtl/base64.h"
#include "rtl/digest.h"
#include "rtl/exception.h"
#include "rtl/hex.h"
#include "rtl/scoped_clock.h"
#include "rtl/tests/command_line.h"
#include "rtl/tests/test_files.h"
#include "rtl/virtual_clock.h"

namespace carravel {
namespace {

using rtl::testing::RunCommand;
using rtl::testing::ShellQuote;

// These 24 Base64 characters, two of them padding, decode to 16 bytes, the key size of AES-128.
constexpr char kKeyText[] = "y0PwOzIQ0nylUjkSL1/e+w==";
// The key in hex, by python3: base64.b64decode(kKeyText).hex().
constexpr char kKeyHex[] = "cb43f03b3210d27ca55239122f5fdefb";
const BodyCoding kGateway{"gzip", "AES", "AES", "gzip"};

std::string KeyHex() { return kKeyHex; }

// A command that fails is recorded with its output, but the test goes on with whatever was
// printed.
std::string Output(const std::string& command) {
  const auto run = RunCommand(command);
  EXPECT_EQ(run.exitCode, 0) << command << "\n" << run.output;
  return run.output;
}

TEST(GatewayCodingTest, KeyTextIsTheBase64OfTheKey) {
  const AesKey key = AesKeyFromText(kKeyText);
  // AQI= decodes to the two bytes 01 02, so index 1 holds the last given byte and index 2 the
  // first filled one.
  EXPECT_EQ(rtl::HexLower(std::string(key.begin(), key.end())), KeyHex());
  // Short keys are zero-filled.
  EXPECT_EQ(AesKeyFromText("AQI=")[2], 0);
  EXPECT_EQ(AesKeyFromText("AQI=")[1], 2);
}

TEST(GatewayCodingTest, AuthorizationMatchesPythonWithAndWithoutTheGatewayPath) {
  const std::string body = R"({"djxh":"10114403000046211548","xm":"张三"})";
  const int64_t date = 1700000000123;
  // The digest is taken over the Base64 text of the body, not over the body itself, and its hex is
  // upper case. The script repeats both steps on its own.
  const std::string digest = rtl::HexUpper(rtl::Sha256(rtl::Base64Encode(body)));
  // The signed text is five lines: the method, the digest, the content type, the date and the
  // path. The path starts at the first /dkdj/ of the URL, or is the whole URL when that is absent.
  // The empty end keeps print from adding a line break that would spoil the comparison.
  const std::string script =
      "import base64,hashlib,hmac,sys\n"
      "body,date,url,secret=sys.argv[1:5]\n"
      "digest=hashlib.sha256(base64.b64encode(body.encode())).hexdigest().upper()\n"
      "i=url.find('/dkdj/')\n"
      "path=url if i<0 else url[i:]\n"
      "text='\\n'.join(['POST',digest,'application/json',date,path])\n"
      "print('KHD_001:'+base64.b64encode(hmac.new(secret.encode(),text.encode(),hashlib.sha256).digest()).decode(),end='')\n";
  // The first URL is signed as /dkdj/wszm/wszmkj, without its host and the /gw in front; the
  // second has no such part and is signed whole.
  for (const std::string url : {"https://[127.0.0.1]:8443/gw/dkdj/wszm/wszmkj", "https://127.0.0.1/other/task"}) {
    const std::string expected = Output("python3 -c " + ShellQuote(script) + " " + ShellQuote(body) + " " +
                                        std::to_string(date) + " " + ShellQuote(url) + " 1Gzm5H50Xb2A8w");
    EXPECT_EQ(AuthorizationValue("KHD_001", "1Gzm5H50Xb2A8w", SignedText(digest, date, url)), expected) << url;
  }
  // With two occurrences the first one counts, so the longer path is signed.
  EXPECT_EQ(SignedPath("https://h/a/dkdj/b/dkdj/c"), "/dkdj/b/dkdj/c");
}

// The built request signs the body as the caller gave it, at the clock's time, and codes it for posting.
TEST(GatewayRequestCodingTest, BuiltRequestIsSignedAtTheClocksTimeAndCoded) {
  rtl::VirtualClock clock;
  // Must be in place before GatewayDateNow is called, or the date would be the real time and the
  // fixed number below would not match.
  rtl::ScopedClock scoped(clock);
  GatewayRequestFacts facts;
  facts.url = "https://127.0.0.1:8443/dkdj/xtgl/cwxxzh";
  facts.body = R"({"code":"1","module":"dkdj/x"})";
  facts.coding = kGateway;
  facts.dateMs = GatewayDateNow();
  facts.sequenceId = NewSequenceId();
  facts.appId = "KHD_002";
  facts.secret = "jq6s15elLiXmwze";
  facts.key = AesKeyFromText(kKeyText);
  facts.bsrxm = "李四";
  EXPECT_EQ(facts.dateMs, 1767574800000);  // 2026-01-05 09:00 at UTC+8, by python3
  EXPECT_EQ(facts.sequenceId.size(), 32u);
  EXPECT_EQ(facts.sequenceId.find_first_not_of("0123456789ABCDEF"), std::string::npos) << facts.sequenceId;
  // The clock is not advanced between the two calls, so an id made from the time alone would
  // repeat here.
  EXPECT_NE(NewSequenceId(), facts.sequenceId);

  // The digest function is handed in by the caller. Using the same one for the expected header
  // keeps the two signatures comparable.
  const GatewayRequest request = BuildGatewayRequest(facts, [](const std::string& text) { return rtl::HexUpper(rtl::Sha256(text)); });
  const std::string digest = rtl::HexUpper(rtl::Sha256(rtl::Base64Encode(facts.body)));
  ASSERT_GE(request.headerLines.size(), 4u);
  EXPECT_EQ(request.headerLines[1], "sequenceid: " + facts.sequenceId);
  EXPECT_EQ(request.headerLines[2],
            "Authorization: " + AuthorizationValue("KHD_002", facts.secret, SignedText(digest, facts.dateMs, facts.url)));
  EXPECT_EQ(request.headerLines[3], "Date: " + std::to_string(facts.dateMs));
  std::string text;
  ReplyFailure failure;
  // The request body is bare Base64 while the reply decoder wants it in double quotes, so they are
  // added to use that decoder as the inverse of the coding.
  ASSERT_TRUE(DecodeReplyBody("\"" + request.codedBody + "\"", kGateway, facts.key, text, failure));
  EXPECT_EQ(text, facts.body);
}

class GatewayBodyTest : public ::testing::Test {
protected:
  std::string File(const std::string& name) const { return folder_.File(name); }
  rtl::testing::TempFolder folder_;
};

// A body whose gzip is a whole number of blocks gets a whole block of padding; openssl removes it and
// gzip restores the body.
TEST_F(GatewayBodyTest, CodedBodyDecryptsWithOpensslAndGunzips) {
  // The loop lengthens the value until the gzip of the finished text, closing characters included,
  // is a multiple of 16 bytes. The letters vary with the length so that the compressed size keeps
  // changing, and the same text must give the same gzip size each time.
  std::string body = R"({"data":")";
  while (GzipBytes(body + "\"}").size() % 16 != 0) body += static_cast<char>('a' + body.size() % 23);
  body += "\"}";
  const std::string coded = EncodeRequestBody(body, kGateway, AesKeyFromText(kKeyText));
  // A gzip of 48 bytes, for example, must become 64 bytes of cipher. Text that is not Base64
  // counts as size 0 and fails the check.
  EXPECT_EQ(rtl::Base64Decode(coded).value_or("").size(), GzipBytes(body).size() + 16);

  rtl::testing::WriteBytes(File("coded.txt"), coded);
  const std::string plain = Output("base64 -d " + ShellQuote(File("coded.txt")) + " | openssl enc -d -aes-128-cbc -K " +
                                   KeyHex() + " -iv 00000000000000000000000000000000 | gzip -dc");
  EXPECT_EQ(plain, body);
}

TEST_F(GatewayBodyTest, ReplyMadeWithTheCommandsDecodes) {
  const std::string reply = R"({"type":"SUCCESS","data":"受理成功","errorCode":null,"errorMessage":"","reason":""})";
  rtl::testing::WriteBytes(File("reply.json"), reply);
  // Base64 has to stay on one line (-w0), since the text is put between quotes as it is; -n keeps
  // a name and time out of the gzip header.
  const std::string coded =
      Output("gzip -n < " + ShellQuote(File("reply.json")) + " | openssl enc -aes-128-cbc -K " + KeyHex() +
             " -iv 00000000000000000000000000000000 | base64 -w0");
  std::string text;
  ReplyFailure failure;
  ASSERT_TRUE(DecodeReplyBody("\"" + coded + "\"", kGateway, AesKeyFromText(kKeyText), text, failure))
      << failure.text;
  EXPECT_EQ(text, reply);
  GatewayReply parsed;
  ASSERT_TRUE(ParseGatewayReply(text, parsed));
  EXPECT_EQ(parsed.type, "SUCCESS");
  EXPECT_EQ(parsed.data, "受理成功");
  // A JSON null is read as an empty string, the same as an empty text.
  EXPECT_EQ(parsed.errorCode, "");
}

TEST(GatewayReplyTest, BrokenRepliesGetTheirTexts) {
  const AesKey key = AesKeyFromText(kKeyText);
  const auto quoted = [](const std::string& bytes) { return "\"" + rtl::Base64Encode(bytes) + "\""; };
  const std::string gzipped = GzipBytes(R"({"type":"SUCCESS"})");
  const std::string good = quoted(AesEncrypt(gzipped, key));
  // Each case stops at a different step. The @ case replaces four characters behind the opening
  // quote and so keeps the length. The truncated gzip loses 6 bytes of its 8-byte trailer before
  // it is encrypted, so the decryption succeeds and only the unpacking can notice. The last case
  // is sound in every step but exceeds the size limit, and has a text of its own.
  struct Case {
    const char* what;
    std::string reply;
    const char* text;
  } cases[] = {
      {"empty", "", "反馈报文为空"},
      {"not quoted", rtl::Base64Encode(AesEncrypt(gzipped, key)), "反馈报文解压失败！"},
      {"characters outside Base64", "\"@@@@" + good.substr(5), "反馈报文解压失败！"},
      {"wrong key", quoted(AesEncrypt(gzipped, AesKeyFromText("AAAAAAAAAAAAAAAAAAAAAA=="))), "反馈报文解压失败！"},
      {"truncated gzip", quoted(AesEncrypt(gzipped.substr(0, gzipped.size() - 6), key)), "反馈报文解压失败！"},
      {"unpacks past the cap", quoted(AesEncrypt(testing::GzipBombPastTheCap(), key)), kReplyTooLargeText},
  };
  for (const Case& c : cases) {
    // The preset value shows that a failed decoding leaves the caller's text untouched.
    std::string text = "kept";
    ReplyFailure failure;
    EXPECT_FALSE(DecodeReplyBody(c.reply, kGateway, key, text, failure)) << c.what;
    EXPECT_EQ(failure.text, c.text) << c.what;
    EXPECT_EQ(text, "kept") << c.what;
  }
  std::string text;
  ReplyFailure failure;
  ASSERT_TRUE(DecodeReplyBody(good, kGateway, key, text, failure));
  // A cipher cut inside a block is no failure of a step: the decryption raises.
  for (const std::string& cut : {quoted(AesEncrypt(gzipped, key).substr(0, 17)), std::string("\"@@@@\"")}) {
    // Callers have to expect both outcomes: false with a failure text, and this exception. The
    // first input is 17 bytes long, one block and one byte.
    EXPECT_THROW(DecodeReplyBody(cut, kGateway, key, text, failure), rtl::EConvertError) << cut;
  }

  // Decoded, yet no JSON object.
  GatewayReply parsed;
  EXPECT_FALSE(ParseGatewayReply("not json", parsed));
  EXPECT_FALSE(ParseGatewayReply("[1]", parsed));
  EXPECT_STREQ(kReplyNotReadable, "服务端反馈信息有误。");
}

TEST(GatewayReplyTest, BusyReplyAndFeedbackBody) {
  GatewayReply busy;
  // The busy text made on the client's side must parse like a gateway reply, so that both can take
  // the same route.
  ASSERT_TRUE(ParseGatewayReply(BusyReplyText(), busy));
  EXPECT_EQ(busy.type, "ERROR");
  EXPECT_EQ(busy.errorCode, "-10008");
  EXPECT_EQ(busy.errorMessage, "系统忙，请稍候重试...");
  EXPECT_EQ(busy.reason, "系统忙，请稍候重试...");
  EXPECT_EQ(busy.data, "");
  // The quote inside the value must come out escaped, or it would end the JSON string early.
  EXPECT_EQ(FeedbackBody("yblsh", "A1\"B"), R"({"yblsh": "A1\"B"})");
}

}  // namespace
}  // namespace carravel
