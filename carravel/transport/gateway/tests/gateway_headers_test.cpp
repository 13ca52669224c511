/*
 * Checks the header lines made for a gateway request and the copies that WriteCopy puts on disk.
 * The header tests start from one filled set of facts, change some values and compare what
 * GatewayHeaderLines returns or throws; the bsryxx value is read back with openssl, so the coding
 * is not checked against itself. The copy tests go from name parts made safe, through the folder
 * and file names built of them, to the written file, its mode and a write cut short. Tests that
 * touch the disk each have their own temporary folder.
 */
#include "carravel/transport/gateway/gateway_headers.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "carravel/transport/gateway/gateway_copies.h"
#include "rtl/date_time.h"
#include "rtl/encoding.h"
#include "rtl/exception.h"
#include "rtl/tests/command_line.h"
#include "rtl/tests/test_files.h"

namespace carravel {
namespace {

// Fills every fact that gives one of the 14 expected lines; tests clear or spoil single fields of
// the returned copy. A field added here also changes the line counts expected below.
GatewayHeaderFacts FullFacts() {
  GatewayHeaderFacts facts;
  facts.cookie = "JSESSIONID=abc";
  facts.sequenceId = "0123456789ABCDEF0123456789ABCDEF";
  facts.authorization = "KHD_001:c2ln";
  facts.dateMs = 1700000000123;
  facts.djxh = "10114403000046211548";
  facts.nsrsbh = "91440300MA5FXK7Q2B";
  facts.version = "V1.0.021";
  facts.appId = "KHD_001";
  facts.requestEncryption = "AES";
  facts.requestZip = "gzip";
  facts.swjgdm = "14403000000";
  facts.mac = "00-11-22-33-44-55";
  facts.bsryxx = "YnNy";
  facts.token = "tok";
  return facts;
}

TEST(GatewayHeadersTest, HeadersInTheGatewaysOrder) {
  const std::vector<std::string> expected{
      "Cookie:JSESSIONID=abc", "sequenceid: 0123456789ABCDEF0123456789ABCDEF", "Authorization: KHD_001:c2ln",
      "Date: 1700000000123",   "djxh: 10114403000046211548",                    "nsrsbh: 91440300MA5FXK7Q2B",
      "version: V1.0.021",     "reqsource: KHD_001",                            "REQ-ENCRYPTION: AES",
      "REQ-ZIP: gzip",         "swjgdm: 14403000000",                           "mac: 00-11-22-33-44-55",
      "bsryxx: YnNy",          "token: tok"};
  // Comparing whole vectors holds order, count and spacing at once: the cookie line has no space
  // after its colon, the other lines have one.
  EXPECT_EQ(GatewayHeaderLines(FullFacts()), expected);
}

TEST(GatewayHeadersTest, EmptyValuesAreLeftOutButTheCookieLineStays) {
  GatewayHeaderFacts facts = FullFacts();
  facts.cookie.clear();
  facts.djxh.clear();
  facts.nsrsbh.clear();
  facts.swjgdm.clear();
  facts.token.clear();
  const std::vector<std::string> lines = GatewayHeaderLines(facts);
  EXPECT_EQ(lines.front(), "Cookie:");
  for (const std::string& line : lines) {
    for (const char* absent : {"djxh:", "nsrsbh:", "swjgdm:", "token:", "ip:"}) {
      // rfind with position 0 looks only at the start of the line, so a name occurring inside a
      // value does not count. FullFacts sets no ip, hence its place among the absent names.
      EXPECT_NE(line.rfind(absent, 0), 0u) << line;
    }
  }
  // Four of the 14 lines go (djxh, nsrsbh, swjgdm, token); the emptied cookie still gives its
  // line, which leaves 10.
  EXPECT_EQ(lines.size(), 10u);
}

TEST(GatewayHeadersTest, LineBreakInAValueRefusesTheRequestWithoutShowingIt) {
  // The cookie, whose line is written even when empty, is tried as well as two fields from the
  // later lines.
  for (std::string GatewayHeaderFacts::*field : {&GatewayHeaderFacts::cookie, &GatewayHeaderFacts::token,
                                                 &GatewayHeaderFacts::mac}) {
    // A bare line feed must be refused as well as the CR LF pair.
    for (const char* injected : {"x\r\nEvil: 1", "x\ny"}) {
      GatewayHeaderFacts facts = FullFacts();
      facts.*field = std::string("secret-") + injected;
      try {
        GatewayHeaderLines(facts);
        ADD_FAILURE() << injected;
      } catch (const rtl::EConvertError& error) {
        // The "secret-" mark stands in front of the break, so finding it in the message would mean
        // that the value had leaked into the error text.
        EXPECT_EQ(std::string(error.what()).find("secret"), std::string::npos) << error.what();
      }
    }
  }
}

// The tax-handling person's header deciphers with openssl to the GBK JSON.
TEST(GatewayHeadersTest, BsryxxIsTheAesCodedJsonInGbk) {
  rtl::testing::TempFolder folder;
  struct Case {
    const char* name;
    const char* json;
  } cases[] = {{"张三", R"({"dzdah":"000000000","xm":"张三"})"},
               {"李\xF0\x9F\x98\x80", R"({"dzdah":"000000000","xm":"李?"})"}};  // no GBK for the emoji
  for (const Case& c : cases) {
    const std::string value = BsryxxValue(c.name, AesKeyFromText("y0XjKiBB9gwhHmcAU3/w+r=="));
    rtl::testing::WriteBytes(folder.File("v.txt"), value);
    // openssl takes the key in hex, and it has to be the same 16 bytes as the Base64 key text
    // above; change both together.
    const auto run = rtl::testing::RunCommand("base64 -d " + rtl::testing::ShellQuote(folder.File("v.txt")) +
                                              " | openssl enc -d -aes-128-cbc -K cb43f03b3210d27ca55239122f5fdefb"
                                              " -iv 00000000000000000000000000000000");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, rtl::Utf8ToGbk(c.json)) << c.json;
  }
}

TEST(GatewayCopiesTest, NamesKeepOnlySafeCharacters) {
  struct Case {
    const char* text;
    const char* name;
  } cases[] = {{"10114403000046211548", "10114403000046211548"},
               {"../../etc", "....etc"},
               {"..", "_"},
               {"", "_"},
               {"a b/c\\d:e", "abcde"},
               {"wszm_kj-1.x", "wszm_kj-1.x"},
               {"张三", "_"}};
  // Unsafe characters are dropped, not replaced: "../../etc" loses its slashes and becomes
  // "....etc". A result that is empty or just ".." becomes "_", so a part never names the parent
  // folder or vanishes from the path.
  for (const Case& c : cases) EXPECT_EQ(SafeNamePart(c.text), c.name) << c.text;

  EXPECT_EQ(CopyFolder("T\\", "../x", "202612", "Request"), "T\\..x\\202612\\Request\\");
  const rtl::TDateTime time = rtl::EncodeDateTime(2026, 12, 13, 9, 5, 7, 42);
  // The milliseconds are padded to three digits (42 gives 042), and the flag chooses "s" or "r".
  // Only the last segment of the URL is used; in the next case it is "..", which turns into "_"
  // after the separator, hence "r__".
  EXPECT_EQ(CopyFileName(time, true, "https://h/dkdj/wszm/wszmkj", "ABC"), "2026-12-13 09_05_07_042_s_wszmkj.ABC");
  EXPECT_EQ(CopyFileName(time, false, "https://h/dkdj/a/..", "ABC"), "2026-12-13 09_05_07_042_r__.ABC");
}

TEST(GatewayCopiesTest, CopiesAreTheUsersOnly) {
  rtl::testing::TempFolder folder;
  const std::string copies = CopyFolder(folder.Path() + "/", "1011", "202612", "Response");
  ASSERT_TRUE(WriteCopy(copies, "a.ABC", "body"));
  const std::string file = folder.Path() + "/1011/202612/Response/a.ABC";
  EXPECT_EQ(rtl::testing::ReadBytes(file), "body");
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // The mask drops the file type bits, leaving the permissions.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat((folder.Path() + "/1011").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// WriteCopy in a child process whose files may grow to `limit` bytes, as on a disk that fills: a write past
// it fails (EFBIG, the signal ignored). The child's exit code is 1 when WriteCopy said it wrote, 0 when not,
// 2 when it could not be set up.
int WriteCopyWithFileSizeLimit(const std::string& folder, const std::string& name, const std::string& bytes,
                               rlim_t limit) {
  // The limit is set in a child because a lowered hard limit would otherwise stay with the test
  // process. The child leaves by _exit, so it neither runs the parent's exit handlers nor flushes
  // its copied output buffers.
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit size{limit, limit};
    if (::setrlimit(RLIMIT_FSIZE, &size) != 0) ::_exit(2);
    ::_exit(WriteCopy(folder, name, bytes) ? 1 : 0);
  }
  int status = 0;
  // A failed fork, a failed wait or a child ended by a signal gives -1, which matches neither
  // result the tests expect.
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(GatewayCopiesTest, ACopyThatCannotBeWrittenWholeIsRemoved) {
  rtl::testing::TempFolder folder;
  const std::string copies = CopyFolder(folder.Path() + "/", "1011", "202612", "Response");
  const std::string dir = folder.Path() + "/1011/202612/Response";
  ASSERT_TRUE(WriteCopy(copies, "made.ABC", ""));  // the folders exist before the disk fills
  const std::string body(4096, 'b');
  // With 0 bytes of room the first write already fails; with 1000 a part of the 4096 bytes can
  // land before the failure, so there is a partial file to remove.
  for (rlim_t room : {rlim_t{0}, rlim_t{1000}}) {
    const std::string name = "cut" + std::to_string(room) + ".ABC";
    EXPECT_EQ(WriteCopyWithFileSizeLimit(copies, name, body, room), 0) << room;
    EXPECT_FALSE(std::filesystem::exists(dir + "/" + name)) << room;
  }
  // A limit of exactly the body's size lets the whole copy through, which shows that the refusals
  // above come from the missing room and not from the child setup.
  EXPECT_EQ(WriteCopyWithFileSizeLimit(copies, "whole.ABC", body, body.size()), 1);
  EXPECT_EQ(rtl::testing::ReadBytes(dir + "/whole.ABC"), body);
}

}  // namespace
}  // namespace carravel
