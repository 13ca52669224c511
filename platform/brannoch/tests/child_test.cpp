// The child's own rules: its pipe name from "pid=", and the answers of its method table.

#include <gtest/gtest.h>

#include "brannoch/child_session.h"
#include "brannoch/method_table.h"
#include "brannoch/wire_codec.h"

namespace brannoch {
namespace {

// Builds an argv with the program name in front. The insert has to come before the pointers are
// taken, since it moves the strings they would point into.
std::string NameFrom(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "brannoch");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  return PipeNameFromArguments(static_cast<int>(argv.size()), argv.data());
}

// The cases also fix that the key matches in either letter case, that ";" separates pairs within
// one argument, and that "&eq%" and "&lim%" stand for "=" and ";" inside a value.
TEST(ChildTest, ThePipeNameComesFromThePidPair) {
  struct Case {
    std::vector<std::string> arguments;
    std::string name;
  } cases[] = {
      {{"pid=TRSAStrEncrypt_140"}, "TRSAStrEncrypt_140"},
      {{"mode=1;PID=abc;x=y"}, "abc"},
      {{"pid=", "other=1", "pid=second"}, "second"},  // the first value that is not empty
      {{"pid=a&eq%b&lim%c"}, "a=b;c"},
      {{"pipe=x", "nopid"}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NameFrom(c.arguments), c.name) << c.arguments.front();
  }
}

TEST(ChildTest, UnknownMethodsAndBadRequestsAreAnsweredWithAnError) {
  const MethodTable methods = StandardMethods();
  MethodOutcome unknown = methods.Call("sys.nothing", "");
  EXPECT_EQ(unknown.errorCode, kUnknownMethod);
  EXPECT_EQ(unknown.errorText, "未实现方法：sys.nothing");
  EXPECT_FALSE(unknown.exitAfterReply);

  // Ten bytes end before the record does, so RsaStringEncrypt gives up at TakeRecord and no key is
  // read.
  MethodOutcome truncated = methods.Call("RSAPrc.RSAStringEncrypt", std::string(10, '\0'));
  EXPECT_NE(truncated.errorCode, 0);

  // One 2048-bit OAEP block holds at most 190 bytes.
  WireRecord request = WireRecord::Empty(kRsaLayout);
  // One byte over the limit: 256 bytes of block less two 32-byte SHA-256 hashes and 2 more bytes
  // leave 190.
  request.texts[1] = std::string(191, 'a');
  std::string payload;
  AppendRecord(payload, request);
  MethodOutcome tooLong = methods.Call("RSAPrc.RSAStringEncrypt", payload);
  EXPECT_NE(tooLong.errorCode, 0);
  EXPECT_EQ(tooLong.errorText.find(std::string(10, 'a')), std::string::npos);  // never the text

  EXPECT_TRUE(methods.Call("sys.exitApp", "").exitAfterReply);
}

TEST(ChildTest, AReplyCarriesTheRequestsHeaderAndTheOutcome) {
  MessageHeader request;
  request.method = "idHttp.Get_URL";
  request.number = 41;
  request.pipe = 7;
  request.senderProcessId = 1234;
  WireRecord answer = WireRecord::Empty(kHttpResponseLayout);
  answer.texts[1] = "OK";
  // Longer than the 65535 that two bytes can count, so the length has to survive in the full
  // four-byte word.
  answer.texts[7] = std::string(70000, 'b');
  // Offset 64 lies right behind eight slots of 8 bytes, so writing the text lengths does not
  // overwrite it.
  answer.SetInt(64, 200);
  WireRecord empty = WireRecord::Empty(kHttpResponseLayout);
  struct Case {
    const char* name;
    MethodOutcome outcome;
  } cases[] = {
      {"record with a body", {0, "", "", answer}},
      {"record without a body", {0, "", "", empty}},
      {"error with a payload", {-1, "连接失败", std::string(12, '\0'), std::nullopt}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string reply = ReplyTo(request, c.outcome);
    size_t offset = 0;
    std::optional<MessageHeader> header = TakeHeader(reply, &offset);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->kind, 3);
    EXPECT_EQ(header->number, 41);
    EXPECT_EQ(header->pipe, 7);
    EXPECT_EQ(header->senderProcessId, 1234);
    EXPECT_EQ(header->method, request.method);
    EXPECT_EQ(header->errorCode, c.outcome.errorCode);
    // The header carries the text in the pipe's encoding, so the expected text is converted before
    // it is compared.
    EXPECT_EQ(header->errorText, PipeText(c.outcome.errorText));
    if (!c.outcome.record) {
      // Without a record, what follows the header must be the payload byte for byte.
      EXPECT_EQ(reply.substr(offset), c.outcome.payload);
      continue;
    }
    std::optional<WireRecord> record = TakeRecord(reply, &offset, kHttpResponseLayout);
    ASSERT_TRUE(record);
    EXPECT_EQ(offset, reply.size());
    // The fixed parts are not compared as a whole: encoding writes the text lengths into the sent
    // copy, while the outcome's own record keeps zeros there.
    EXPECT_EQ(record->texts, c.outcome.record->texts);
    EXPECT_EQ(record->Int(64), c.outcome.record->Int(64));
    // Split for the pipe, the body is sent from the outcome's own text.
    const ReplyParts parts = SplitReplyTo(request, c.outcome);
    EXPECT_EQ(parts.head.size() + parts.tail.size(), reply.size());
    // Equal addresses, not just equal contents, show that the body was not copied. The outcome
    // must therefore outlive the parts.
    EXPECT_EQ(parts.tail.data(), c.outcome.record->texts.back().data());
  }
}

}  // namespace
}  // namespace brannoch
