// The program as the run script uses it: started as a process with a scenario, it writes its ready file,
// answers a signed post with the scripted reply under the settings' keys, and stops on SIGTERM.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "gateway/gateway_coding.h"
#include "gateway/gateway_post_check.h"
#include "gateway_keys.h"
#include "ready_file.h"
#include "rtl/base64.h"
#include "rtl/digest.h"
#include "rtl/json_parse.h"
#include "rtl/tests/await_file.h"
#include "rtl/tests/command_line.h"
#include "rtl/tests/test_files.h"

namespace m7gateway {
namespace {

// The one task is keyed by the same path that Post appends to the ready file's url, so the two
// must change together. Its list holds one entry, yet the test expects that answer again for each
// application's valid post.
constexpr char kScenario[] = R"({"company": {"djxh": "1"}, "gateway": {"tasks": {
  "dkdj/xtgl/cwxxzh": [{"answer": {"type": "SUCCESS", "data": "已转换的提示", "errorCode": ""}}]}}})";

// Runs the gateway as a child process for one test. The folder holds the scenario, the ready file
// and the bodies passed to and from curl; pid tells TearDown whether there is still a child to
// end. A test that waits for the child itself must set pid back to -1.
class M7GatewayTest : public ::testing::Test {
protected:
  void SetUp() override {
    rtl::testing::WriteBytes(folder.Path() + "/scenario.json", kScenario);
    readyFile = folder.Path() + "/ready";
    // The scenario is on disk before the fork, so the child finds it however soon it starts.
    pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The argument list of execl is variadic, so its end needs a null of pointer type; the cast
      // gives it one.
      execl(M7_BIN_DIR "/m7gateway", "m7gateway", "--scenario", (folder.Path() + "/scenario.json").c_str(),
            "--ready", readyFile.c_str(), static_cast<char*>(nullptr));
      // Reached only when execl fails. _exit ends the child at once; returning would let a second
      // copy of the test program run on through the remaining tests.
      _exit(127);
    }
  }

  void TearDown() override {
    // With pid -1, kill would signal every process the user may signal, so the guard covers both a
    // failed fork and a child already waited for.
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }

  // The ready file's facts, once the program has written them (whole: it renames the file into place).
  ReadyFacts AwaitReady() { return rtl::testing::AwaitFile(readyFile) ? ReadReadyFile(readyFile) : ReadyFacts{}; }

  // Posts the body as the client codes it and returns the HTTP status and the reply's bytes.
  std::pair<std::string, std::string> Post(const ReadyFacts& ready, const GatewayKeys& keys, const std::string& body,
                                           const std::string& secret) {
    // The same url text is signed and requested.
    const std::string url = ready.url + "dkdj/xtgl/cwxxzh";
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();
    // The milliseconds are turned to text once, as the signature and the Date header must carry
    // identical digits.
    const std::string date = std::to_string(now);
    // The signature covers the plain body, taken before packing and encryption.
    const std::string authorization =
        keys.appId + ":" + rtl::Base64Encode(rtl::HmacSha256(secret, gateway::SignedText(body, date, url)));
    const auto key = gateway::AesKeyFromBase64(keys.aesKeyText);
    // Packed, then encrypted, then coded as Base64; the reply is undone in the reverse order
    // below.
    rtl::testing::WriteBytes(folder.Path() + "/body", rtl::Base64Encode(gateway::AesEncrypt(gateway::Gzip(body), key)));
    // The reply's body goes to a file through -o, which leaves the status code from -w alone on
    // the output.
    const std::string status = rtl::testing::RunCommand(
        "curl -s -o " + folder.Path() + "/reply -w '%{http_code}' --cacert " + ready.caFile +
        " -H 'Content-Type: application/json' -H 'Authorization: " + authorization + "' -H 'Date: " + date +
        "' -H 'reqsource: " + keys.appId + "' -H 'REQ-ENCRYPTION: AES' -H 'REQ-ZIP: gzip' --data-binary @" +
        folder.Path() + "/body '" + url + "'").output;
    std::string reply = rtl::testing::ReadBytes(folder.Path() + "/reply");
    // Too short to hold the two enclosing characters cut off next; substr's length would wrap
    // below zero for an empty reply.
    if (reply.size() < 2) return {status, reply};
    // Drops the first and last character, so "QUJD" in quotes becomes QUJD before decoding.
    auto cipher = rtl::Base64Decode(reply.substr(1, reply.size() - 2));
    auto packed = cipher ? gateway::AesDecrypt(*cipher, key) : std::nullopt;
    // A reply that does not decode or decrypt gives an empty text, and the status is still
    // returned.
    return {status, packed ? gateway::Gunzip(*packed).value_or("") : ""};
  }

  rtl::testing::TempFolder folder;
  std::string readyFile;
  pid_t pid = -1;
};

TEST_F(M7GatewayTest, ServesTheScenarioUnderTheSettingsKeysUntilSigterm) {
  const ReadyFacts ready = AwaitReady();
  ASSERT_FALSE(ready.url.empty()) << "no ready file";
  EXPECT_EQ(ready.url.rfind("https://127.0.0.1:", 0), 0u) << ready.url;
  struct stat mode {};
  ASSERT_EQ(stat(readyFile.c_str(), &mode), 0);
  // The mask drops the file type bits; what remains must be reading and writing for the owner
  // alone.
  EXPECT_EQ(mode.st_mode & 0777, 0600u);

  const std::vector<GatewayKeys> keys = ReadGatewayKeys(M7_BIN_DIR "/carravel.ini", M7_BIN_DIR "/resources/config/host.ini");
  ASSERT_FALSE(keys.empty());
  for (const GatewayKeys& app : keys) {
    auto [status, text] = Post(ready, app, R"({"code":"E1","module":"dkdj/a"})", app.secret);
    EXPECT_EQ(status, "200") << app.appId;
    nlohmann::json answer = rtl::ParseJsonOrDiscarded(text);
    EXPECT_EQ(answer.value("data", ""), "已转换的提示") << app.appId;
    // Only the signature differs here: the body is still encrypted under the application's own
    // key, so the 401 is about the secret.
    EXPECT_EQ(Post(ready, app, "{}", "not the secret").first, "401") << app.appId;
  }

  ASSERT_EQ(kill(pid, SIGTERM), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // The child has been waited for and its number may be given to another process, so TearDown must
  // not signal it.
  pid = -1;
  // Death by an unhandled SIGTERM would fail WIFEXITED; the program has to catch the signal and
  // return 0.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_NE(access(readyFile.c_str(), F_OK), 0);
  EXPECT_NE(access(ready.caFile.c_str(), F_OK), 0);
}

TEST(M7GatewayKeysTest, TheSettingsKeysDecodeToSixteenByteKeysForBothApplications) {
  const std::vector<GatewayKeys> keys = ReadGatewayKeys(M7_BIN_DIR "/carravel.ini", M7_BIN_DIR "/resources/config/host.ini");
  // Stops the test before keys[0] and keys[1] are read from a shorter list.
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].appId, "KHD_001");
  EXPECT_EQ(keys[0].secret.size(), 14u);
  EXPECT_EQ(keys[1].appId, "KHD_002");
  EXPECT_EQ(keys[1].secret.size(), 15u);
  // Text that is not Base64 counts as size 0 and fails too. Sixteen bytes is the AES-128 key
  // length.
  for (const GatewayKeys& app : keys) EXPECT_EQ(rtl::Base64Decode(app.aesKeyText).value_or("").size(), 16u);
}

}  // namespace
}  // namespace m7gateway
