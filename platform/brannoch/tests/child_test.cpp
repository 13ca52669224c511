// The child's own rules: its pipe name from "pid=", and the answers of its method table.

#include <gtest/gtest.h>

#include "child_session.h"
#include "method_table.h"
#include "wire_codec.h"

namespace brannoch {
namespace {

std::string NameFrom(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "brannoch");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  return PipeNameFromArguments(static_cast<int>(argv.size()), argv.data());
}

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

  MethodOutcome truncated = methods.Call("RSAPrc.RSAStringEncrypt", std::string(10, '\0'));
  EXPECT_NE(truncated.errorCode, 0);

  // One 2048-bit OAEP block holds at most 190 bytes.
  WireRecord request = WireRecord::Empty(kRsaLayout);
  request.texts[1] = std::string(191, 'a');
  std::string payload;
  AppendRecord(payload, request);
  MethodOutcome tooLong = methods.Call("RSAPrc.RSAStringEncrypt", payload);
  EXPECT_NE(tooLong.errorCode, 0);
  EXPECT_EQ(tooLong.errorText.find(std::string(10, 'a')), std::string::npos);  // never the text

  EXPECT_TRUE(methods.Call("sys.exitApp", "").exitAfterReply);
}

}  // namespace
}  // namespace brannoch
