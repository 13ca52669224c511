// The seal service's sealing frame, its plain JSON bodies, the seal-id lookups and the seal picture,
// against the scripted communication object.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "carravel/services/seal/tests/seal_test_support.h"
#include "carravel/transport/gateway/task_table.h"
#include "rtl/base64.h"
#include "rtl/json_parse.h"
#include "rtl/memory_stream.h"

namespace carravel::testing {
namespace {

using json = nlohmann::json;
using Keys = std::vector<std::string>;

constexpr char kKeyWord[] = "税务机关（盖章）";
// JSON text, because the operations take an office list as one string. They parse it and put the
// array into the body.
constexpr char kOffices[] = R"(["14403050000","14403000000"])";

// One sealing operation with a plain JSON body: how it is called, its task and its members in order.
struct SealingCase {
  const char* name;
  const char* task;
  // Wraps each operation's own argument order into one shape, so the test can run every row the
  // same way and vary only the file and the error text.
  std::function<bool(common::ISealService&, const std::string& file, std::string& error)> call;
  Keys keys;
  const char* listKey;  // "" when the body has no office list
  const char* djxh;     // the djxh sent: the argument, or the current company's
};

const std::vector<SealingCase>& SealingCases() {
  using S = common::ISealService;
  // A new plain-body operation needs a row here. The key list must follow the exact order sent,
  // and listKey must keep its spelling, since some bodies use swjgDmLb and others swjgdmLb.
  static const std::vector<SealingCase> cases = {
      {"synQhdzqz", "0069",
       [](S& s, const std::string& f, std::string& e) { return s.synQhdzqz("D1", "14403050000", "", "S1", kKeyWord, f, e); },
       {"yblsh", "djxh", "swjgDm", "pwd", "sealId", "keyWord", "base64Pdf"}, "", "D1"},
      {"synScdzqz", "0066",
       [](S& s, const std::string& f, std::string& e) { return s.synScdzqz("D1", f, kKeyWord, "S1", e); },
       {"yblsh", "djxh", "base64Pdf", "keyWord", "sealId"}, "", "D1"},
      {"synxJJfzmDzqz", "0078",
       [](S& s, const std::string& f, std::string& e) {
         // The third argument is not sent: fileName in the body takes another value, which the
         // next test checks.
         return s.synxJJfzmDzqz("D1", "14403050000", "unused.pdf", f, kKeyWord, e);
       },
       {"yblsh", "djxh", "swjgDm", "fileName", "base64Pdf", "keyWord"}, "", "D1"},
      {"synDzjkgz", "0079",
       [](S& s, const std::string& f, std::string& e) { return s.synDzjkgz("D1", f, kKeyWord, "S1", e); },
       {"yblsh", "djxh", "base64Pdf", "keyWord", "sealId"}, "", "D1"},
      {"synGxDzqz", "0087",
       [](S& s, const std::string& f, std::string& e) { return s.synGxDzqz("D1", f, kKeyWord, "S1", 80, 120, e); },
       {"yblsh", "djxh", "sealId", "sealWidth", "sealHeight", "keyWord", "base64Pdf"}, "", "D1"},
      {"synGzdzqz", "0102",
       [](S& s, const std::string& f, std::string& e) { return s.synGzdzqz("14403050000", "", "S1", kKeyWord, f, "D1", e); },
       {"yblsh", "swjgDm", "pwd", "sealId", "keyWord", "base64Pdf", "djxh"}, "", "D1"},
      {"synBjJfzmDzqz", "0135",
       [](S& s, const std::string& f, std::string& e) {
         // Takes a single office code, yet the body carries it as a list under swjgdmLb.
         return s.synBjJfzmDzqz("D1", "14403050000", "unused.pdf", f, kKeyWord, e);
       },
       {"yblsh", "djxh", "swjgdmLb", "base64Pdf", "keyWord"}, "swjgdmLb", "D1"},
      // JSON objects: members in name order, the current company's djxh.
      {"synHndzqz", "0143", [](S& s, const std::string& f, std::string& e) { return s.synHndzqz(f, kKeyWord, kOffices, e); },
       {"base64Pdf", "djxh", "keyWord", "swjgDmLb", "yblsh"}, "swjgDmLb", kCurrentDjxh},
      {"synZjdzqz", "0170", [](S& s, const std::string& f, std::string& e) { return s.synZjdzqz(f, kKeyWord, kOffices, e); },
       {"base64Pdf", "djxh", "keyWord", "swjgdmLb", "yblsh"}, "swjgdmLb", kCurrentDjxh},
      {"synLndzqz", "0288", [](S& s, const std::string& f, std::string& e) { return s.synLndzqz(f, kKeyWord, kOffices, e); },
       {"base64Pdf", "djxh", "keyWord", "sealHeight", "sealWidth", "swjgDmLb", "yblsh"}, "swjgDmLb", kCurrentDjxh},
      {"synHbdzqz", "0313", [](S& s, const std::string& f, std::string& e) { return s.synHbdzqz(f, kKeyWord, kOffices, e); },
       {"base64Pdf", "djxh", "keyWord", "swjgdmLb", "yblsh"}, "swjgdmLb", kCurrentDjxh},
      {"synJxdzqz", "0319", [](S& s, const std::string& f, std::string& e) { return s.synJxdzqz(f, kKeyWord, kOffices, e); },
       {"base64Pdf", "djxh", "keyWord", "swjgdmLb", "yblsh"}, "swjgdmLb", kCurrentDjxh},
  };
  return cases;
}

using SealServiceTest = SealTest;

TEST_F(SealServiceTest, EachSealingOperationSendsItsTaskAndMembersAndReplacesTheFile) {
  for (const SealingCase& c : SealingCases()) {
    SCOPED_TRACE(c.name);
    // Drops the requests of earlier rows, so exactly one recorded request can be demanded below.
    Comm().Reset();
    const std::string file = File(std::string(c.name) + ".pdf");
    Answer(rtl::Base64Encode(kSealedPdf));
    // A successful call must not write to error, so callers cannot rely on it to clear an old
    // text.
    std::string error = "untouched";
    ASSERT_TRUE(c.call(*service_, file, error));
    EXPECT_EQ(error, "untouched");
    EXPECT_EQ(rtl::testing::ReadBytes(file), kSealedPdf);

    ASSERT_EQ(Comm().posted.size(), 1u);
    const PostedRequest& post = Comm().posted[0];
    EXPECT_EQ(post.taskId, c.task);
    const nlohmann::ordered_json body = Body();
    EXPECT_EQ(Keys(body), c.keys);
    EXPECT_EQ(body["yblsh"], post.serialNo);
    EXPECT_FALSE(post.serialNo.empty());
    EXPECT_EQ(body["djxh"], c.djxh);
    EXPECT_EQ(body["keyWord"], kKeyWord);  // UTF-8 in the body
    EXPECT_EQ(body["base64Pdf"], rtl::Base64Encode(kInputPdf));
    // Tests the first character, so an empty key skips the list check.
    if (*c.listKey) {
      // Task 0135 wraps its one office in an array; the others send the parsed kOffices. The
      // std::string makes this a comparison of text and not of two pointers.
      EXPECT_EQ(body[c.listKey], c.task == std::string("0135") ? json::array({"14403050000"}) : rtl::ParseJson(kOffices));
    }
  }
}

TEST_F(SealServiceTest, MembersThatAreNotPlainArgumentsTakeTheirOwnValues) {
  const std::string file = File("a.pdf");
  std::string error;
  Answer(rtl::Base64Encode(kSealedPdf));
  ASSERT_TRUE(service_->synxJJfzmDzqz("D1", "14403050000", "unused.pdf", file, kKeyWord, error));
  EXPECT_EQ(Body()["fileName"], Comm().posted.back().serialNo);  // the serial number again
  Answer(rtl::Base64Encode(kSealedPdf));
  ASSERT_TRUE(service_->synGxDzqz("D1", file, kKeyWord, "S1", 80, 120, error));  // height, then width
  // The sizes are passed as integers but sent as JSON strings. The different values 80 and 120
  // would reveal a swap of height and width.
  EXPECT_EQ(Body()["sealHeight"], "80");
  EXPECT_EQ(Body()["sealWidth"], "120");
  Answer(rtl::Base64Encode(kSealedPdf));
  ASSERT_TRUE(service_->synLndzqz(file, kKeyWord, kOffices, error));
  // synLndzqz takes no size arguments; both members are fixed at 100.
  EXPECT_EQ(Body()["sealHeight"], "100");
  EXPECT_EQ(Body()["sealWidth"], "100");
}

// The file goes into the body in pieces and the reply is decoded over itself: PDFs of a few pieces,
// sizes no multiple of 3, with every byte value, go out and come back whole.
TEST_F(SealServiceTest, APdfOfSeveralPiecesGoesOutAndComesBackWhole) {
  // Pads a PDF heading to the wanted size with a varying byte pattern. The 14 characters of
  // "%PDF-1.4 input" make the first i 14: 14 * 131 is 1834, shifted right by 3 gives 229. Larger
  // results keep only their low byte.
  const auto pdf = [](std::string bytes, size_t size) {
    for (size_t i = bytes.size(); i < size; ++i) bytes += static_cast<char>(i * 131 >> 3);
    return bytes;
  };
  // 150001 bytes leave one byte over after groups of three, and the 120002 below leave two, so
  // both kinds of Base64 padding occur. The encoded texts are 200004 and 160004 characters long.
  const std::string input = pdf("%PDF-1.4 input", 3 * 50000 + 1);
  const std::string sealed = pdf("%PDF-1.4 sealed", 3 * 40000 + 2);
  const std::string file = File("large.pdf", input);
  Answer(rtl::Base64Encode(sealed));
  std::string error;
  ASSERT_TRUE(service_->synScdzqz("D1", file, kKeyWord, "S1", error)) << error;
  // Compared inside EXPECT_TRUE, so a failure does not print both long texts.
  EXPECT_TRUE(Body()["base64Pdf"] == rtl::Base64Encode(input));
  EXPECT_TRUE(rtl::testing::ReadBytes(file) == sealed);
}

// The parts use integer division, so the sum can fall short of the span. For 7 they are 1, 4 and
// 1, giving positions 1, 5 and 6; for 4 they are 0, 2 and 0. A span of 0 still reports three times
// without moving.
TEST_F(SealServiceTest, ProgressMovesAFifthAroundACallThatSpendsThreeFifths) {
  const std::string file = File("a.pdf");
  std::string error;
  for (const auto& [span, positions] : std::vector<std::pair<int32_t, std::vector<int32_t>>>{
           {7, {1, 5, 6}}, {10, {2, 8, 10}}, {4, {0, 2, 2}}, {0, {0, 0, 0}}}) {
    SCOPED_TRACE(span);
    auto progress = rtl::MakeCom<PositionsProgress>();
    Answer(rtl::Base64Encode(kSealedPdf));
    ASSERT_TRUE(service_->synScdzqz("D1", file, kKeyWord, "S1", error, progress.Get(), span));
    EXPECT_EQ(progress->positions, positions);
    // The call receives its share as a step: 7 * 6 / 10 gives 4.
    EXPECT_EQ(Comm().posted.back().step, span * 6 / 10);
  }
}

TEST_F(SealServiceTest, RefusedCallsLeaveTheFileAsItWas) {
  const std::string file = File("a.pdf");
  struct Case {
    const char* name;
    ScriptedReply reply;
    const char* error;
  };
  // The first row holds a perfectly good PDF but comes as a direct answer, which this operation
  // does not accept, so the reply's own error is passed on. Data that decodes to nothing is
  // reported as an empty file and not as a file that is no PDF.
  const Case cases[] = {
      {"answered directly is not accepted",
       {.result = common::http_post_result::kAnswered, .data = rtl::Base64Encode(kSealedPdf), .error = "直接应答"},
       "直接应答"},
      {"transport failure", {.result = common::http_post_result::kFailed, .error = "网络不通"}, "网络不通"},
      {"no Base64", {.result = common::http_post_result::kAnsweredLater, .data = "%%%"}, "返回的文件为空。"},
      {"no PDF", {.result = common::http_post_result::kAnsweredLater, .data = rtl::Base64Encode("<html>")},
       "返回的文件不是PDF。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Comm().replies = {c.reply};
    std::string error;
    EXPECT_FALSE(service_->synScdzqz("D1", file, kKeyWord, "S1", error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(rtl::testing::ReadBytes(file), kInputPdf);
  }
}

// The missing-file text ends with a full stop in synScdzqz but not in synHbdzqz, and the
// comparison is exact. An office list that is absent, empty or not an array gives one and the same
// text.
TEST_F(SealServiceTest, MissingInputsAreRefusedBeforeAnythingIsSent) {
  const std::string file = File("a.pdf");
  const std::string missing = fixture_.folder.Path() + "none.pdf";
  struct Case {
    const char* name;
    std::function<bool(std::string&)> call;
    std::string error;
  };
  common::ISealService& s = *service_;
  // The value 1440 is valid JSON, so parsing alone is not enough: the list must also be an array
  // with at least one element.
  const Case cases[] = {
      {"file, with full stop", [&](std::string& e) { return s.synScdzqz("D1", missing, kKeyWord, "S1", e); },
       "文件：" + missing + "不存在。"},
      {"file, for a list", [&](std::string& e) { return s.synHbdzqz(missing, kKeyWord, kOffices, e); },
       "文件：" + missing + "不存在"},
      {"keyword", [&](std::string& e) { return s.synJxdzqz(file, "", kOffices, e); }, "请传入关键字"},
      {"empty list", [&](std::string& e) { return s.synZjdzqz(file, kKeyWord, "[]", e); }, "请传入税务机关代码"},
      {"no list", [&](std::string& e) { return s.synLndzqz(file, kKeyWord, "", e); }, "请传入税务机关代码"},
      {"list no array", [&](std::string& e) { return s.synHndzqz(file, kKeyWord, "1440", e); }, "请传入税务机关代码"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(c.call(error));
    EXPECT_EQ(error, c.error);
  }
  // Checked once after the loop, as no row may have posted anything.
  EXPECT_TRUE(Comm().posted.empty());
}

TEST_F(SealServiceTest, TheAnswerReplacesTheFileThroughARenameKeepingAnExistingFilesMode) {
  const std::string file = File("a.pdf");
  ::chmod(file.c_str(), 0640);
  // A second name of the old file keeps the old bytes: the answer went to a new file renamed over it.
  const std::string oldName = fixture_.folder.Path() + "old.pdf";
  // A hard link shares the file's data. Writing into the old file would change both names, while a
  // rename leaves this one with the old bytes.
  ASSERT_EQ(::link(file.c_str(), oldName.c_str()), 0);
  Answer(rtl::Base64Encode(kSealedPdf));
  std::string error;
  ASSERT_TRUE(service_->synDzjkgz("D1", file, kKeyWord, "S1", error));
  EXPECT_EQ(rtl::testing::ReadBytes(file), kSealedPdf);
  EXPECT_EQ(rtl::testing::ReadBytes(oldName), kInputPdf);
  // A renamed file brings its own mode with it, so the old 0640 has to be carried over to the new
  // file.
  EXPECT_EQ(Mode(file), 0640u);
}

// The caller's text is the general sealing one, while the log tag names the operation that failed.
// The exception must not escape, and the file stays as it was.
TEST_F(SealServiceTest, AnExceptionGivesTheSealingTextAndItsLogTag) {
  const std::string file = File("a.pdf");
  Comm().raiseOnPost = "连接中断";
  std::string error;
  EXPECT_FALSE(service_->synGzdzqz("14403050000", "", "S1", kKeyWord, file, "D1", error));
  EXPECT_EQ(error, "电子签章异常：连接中断");
  EXPECT_EQ(Errors().back(), "[TSealService.synGzdzqz]异常：连接中断");
  EXPECT_EQ(rtl::testing::ReadBytes(file), kInputPdf);
}

// --- Seal ids ---

class SealIdTest : public SealTest {
protected:
  // seal.json of the area in the sub-application's folder.
  void WriteSealJson(const std::string& area, const std::string& text) {
    const std::string folder = fixture_.folder.Path() + "AppComs/Difference/" + area;
    std::filesystem::create_directories(folder);
    rtl::testing::WriteBytes(folder + "/seal.json", text);
  }
  // Must run before the first lookup of a service, since the table is read then and kept.
  void UseArea(const std::string& area) { fixture_.host.platform->areaCode = area; }
  std::string SealId(const std::string& code) {
    // Starts with a wrong value, so a code that is not found must actively empty the id.
    std::string id = "stale";
    service_->GetSealId(code, id);
    return id;
  }
};

// The file is rewritten between lookups to prove that the table is kept. Unknown members such as
// mc are ignored, and for a repeated office the last id wins, here C over A.
TEST_F(SealIdTest, TheFileIsReadOnceAndALaterEntryWins) {
  WriteSealJson("4403", R"([{"swjgdm":"14403050000","sealid":"A"},{"swjgdm":"14403000000","sealid":"B","mc":"x"},
                           {"swjgdm":"14403050000","sealid":"C"},{"sealid":"D"}])");
  EXPECT_EQ(SealId("14403050000"), "C");
  EXPECT_EQ(SealId("14403000000"), "B");
  WriteSealJson("4403", R"([{"swjgdm":"14403060000","sealid":"E"}])");
  EXPECT_EQ(SealId("14403060000"), "");  // not read again
  EXPECT_EQ(SealId(""), "D");            // an object without "swjgdm" files its id under ""
  // Only the failed lookup is logged; the lookup of the empty code found D and adds no line.
  EXPECT_EQ(Errors(), std::vector<std::string>{"税务机关代码：14403060000找不到对应印章ID。"});
}

// The code looked up differs from the filed one only in its ninth digit. Three areas fall back to
// the seal filed under the district's code; in any other area the lookup stays empty and is
// logged.
TEST_F(SealIdTest, TheDistrictSealServesInAreas31And45And52Only) {
  for (const auto& [area, expected] :
       std::vector<std::pair<std::string, std::string>>{{"31", "K"}, {"45", "K"}, {"52", "K"}, {"4403", ""}}) {
    SCOPED_TRACE(area);
    WriteSealJson(area, R"([{"swjgdm":"13101050000","sealid":"K"}])");
    UseArea(area);
    // A new service for each area, because the one before keeps the table it has read.
    service_ = CreateService<common::ISealService>(kSealServiceClass);
    fixture_.host.library->debugger->lines.clear();
    EXPECT_EQ(SealId("13101050300"), expected);
    EXPECT_EQ(Errors().empty(), !expected.empty());
  }
}

TEST_F(SealIdTest, AMissingOrBrokenFileIsLoggedOnceAndKeepsWhatWasRead) {
  EXPECT_EQ(SealId("14403050000"), "");
  EXPECT_EQ(SealId("14403050000"), "");
  // The logged path uses backslashes, although the helper creates the same folder with forward
  // slashes.
  const std::string path = fixture_.folder.Path() + "AppComs\\Difference\\4403\\seal.json";
  // The missing file is logged once, at the first lookup, but the unknown code is logged at each
  // lookup.
  EXPECT_EQ(Errors(), (std::vector<std::string>{"缺少文件：" + path, "税务机关代码：14403050000找不到对应印章ID。",
                                                "税务机关代码：14403050000找不到对应印章ID。"}));

  struct Case {
    const char* text;
    const char* logged;
    const char* firstId;
  };
  // A bad element stops the loading but keeps the entries before it, so A is found and B is not.
  // Text that is no complete JSON yields nothing: the second text has 29 bytes, and the error is
  // reported at byte 30, just past its end.
  const Case cases[] = {
      {R"([{"swjgdm":"1","sealid":"A"},"x",{"swjgdm":"2","sealid":"B"}])", "加载印章配置文件异常：数组元素不是JSON对象", "A"},
      {R"([{"swjgdm":"1","sealid":"A"},)", "加载印章配置文件异常：不是JSON：JSON parse error 101 at byte 30", ""},
      {R"({"swjgdm":"1","sealid":"A"})", "加载印章配置文件异常：不是JSON数组", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WriteSealJson("4403", c.text);
    service_ = CreateService<common::ISealService>(kSealServiceClass);
    fixture_.host.library->debugger->lines.clear();
    // The lookup triggers the loading, so it must come before the log is read. The loading error
    // is then the first line, ahead of those for codes not found.
    EXPECT_EQ(SealId("1"), c.firstId);
    EXPECT_EQ(SealId("2"), "");
    EXPECT_EQ(Errors().front(), c.logged);
  }
}

// The helper does write a file for this area, so the empty result shows that it was not read. The
// path in the log line is empty because none is built from such a code.
TEST_F(SealIdTest, AnAreaCodeOfOtherThanDigitsReadsNoFile) {
  WriteSealJson("..", R"([{"swjgdm":"1","sealid":"A"}])");
  UseArea("..");
  EXPECT_EQ(SealId("1"), "");
  EXPECT_EQ(Errors().front(), "缺少文件：");
}

// Points the folder at the resources in the source tree, so this test checks the real file and
// fails when its demo entries change.
TEST_F(SealIdTest, TheDemoAreasFileNamesTheDemoOffices) {
  fixture_.host.platform->folders["M7"] = std::string(M7_SOURCE_DIR) + "/resources/mirex/";
  EXPECT_EQ(SealId("14403050000"), "44030500000000000001");
  EXPECT_EQ(SealId("14403000000"), "44030000000000000001");
  EXPECT_TRUE(Errors().empty());
}

TEST_F(SealServiceTest, SealIdByNetIsAnsweredDirectlyInGbk) {
  auto progress = rtl::MakeCom<PositionsProgress>();
  Answer(R"({"seal_id":"Z1","swjg_dm":"14403000000"})", common::http_post_result::kAnswered);
  std::string sealId, office, error;
  ASSERT_TRUE(service_->GetSealIdByNet(kOffices, "D1", sealId, office, error, progress.Get(), 7));
  EXPECT_EQ(sealId, "Z1");
  EXPECT_EQ(office, "14403000000");
  EXPECT_EQ(Comm().posted.back().taskId, "0119");
  EXPECT_EQ(Comm().posted.back().serialNo, "");
  // The call gets the full 7 as its step, where a sealing operation would get 4.
  EXPECT_EQ(Comm().posted.back().step, 7);  // the whole span, no steps of its own
  EXPECT_EQ(progress->positions, std::vector<int32_t>{7});
  EXPECT_EQ(Body(true), rtl::ParseJson<nlohmann::ordered_json>(R"({"djxh":"D1","swjgdmLb":["14403050000","14403000000"]})"));

  struct Case {
    const char* name;
    ScriptedReply reply;
    bool result;
    const char* error;
  };
  // The word null is accepted in upper case too and means that no seal is configured, which is a
  // success. Bad JSON and refused replies share one prefix in the caller's text.
  const Case cases[] = {
      {"null", {.data = "NULL"}, true, ""},
      {"not SUCCESS", {.type = "ERROR", .code = "E1", .message = "未配置"}, false, "查询签章配置失败：[E1]未配置"},
      {"answer 2 not accepted", {.result = common::http_post_result::kAnsweredLater, .error = "超时"}, false,
       "查询签章配置失败：超时"},
      {"no JSON", {.data = "{x"}, false, "查询签章配置失败：返回报文不是JSON：JSON parse error 101 at byte 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Comm().replies = {c.reply};
    sealId = office = "stale";
    error.clear();
    EXPECT_EQ(service_->GetSealIdByNet(kOffices, "D1", sealId, office, error), c.result);
    EXPECT_EQ(error, c.error);
    // The two outputs are checked only after success; their values after a failure are not fixed
    // by this test.
    if (c.result) {
      EXPECT_EQ(sealId + office, "");
    }
  }
  // The last row is the one with broken JSON, so its line is the newest in the log.
  EXPECT_EQ(Errors().back(), "[TSealService.GetSealIdByNet]异常：返回报文不是JSON：JSON parse error 101 at byte 2");
}

TEST_F(SealServiceTest, SealPictureFillsTheEmptiedStream) {
  rtl::MemoryStream picture;
  // Nine old bytes, longer than the picture, so that appending to them or overwriting only their
  // start would show.
  picture.Write("old bytes", 9);
  Answer(rtl::Base64Encode("\x89PNG"), common::http_post_result::kAnswered);
  std::string error;
  ASSERT_TRUE(service_->getPicSealByNet(kOffices, "D1", &picture, error, "wszm"));
  EXPECT_EQ(picture.Bytes(), "\x89PNG");
  EXPECT_EQ(Comm().posted.back().taskId, "0165");
  EXPECT_EQ(Body(true),
            rtl::ParseJson<nlohmann::ordered_json>(R"({"djxh":"D1","swjgdmLb":["14403050000","14403000000"],"ywlx":"wszm"})"));

  struct Case {
    const char* name;
    ScriptedReply reply;
    const char* error;
  };
  // Both null and empty data mean that the seal does not exist, which is a failure here, whereas
  // GetSealIdByNet takes null as success. Data that decodes to nothing gets a text of its own.
  const Case cases[] = {
      {"null", {.data = "null"}, "查询失败，签章不存在"},
      {"empty", {.data = ""}, "查询失败，签章不存在"},
      {"not SUCCESS", {.type = "FAIL", .code = "E2", .message = "无签章"}, "获取签章失败：[E2]无签章"},
      {"answer 2 not accepted", {.result = common::http_post_result::kAnsweredLater, .error = "超时"}, "获取签章失败：超时"},
      {"decodes to nothing", {.data = "@@@"}, "返回的文件为空。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Comm().replies = {c.reply};
    EXPECT_FALSE(service_->getPicSealByNet(kOffices, "D1", &picture, error, ""));
    EXPECT_EQ(error, c.error);
    // The stream still holds the picture from the first call, so it may be emptied only once the
    // new picture has been decoded.
    EXPECT_EQ(picture.Bytes(), "\x89PNG");
  }
}

// Ties the shipped task table to the service: a true flag marks tasks whose answer is fetched
// later, and those need a second address for that request. The three false ones are answered
// directly. Changing a flag on one side alone would make the service refuse the answers.
TEST(SealTaskTableTest, SealTasksAreEnteredWithTheAnswerTheServiceAccepts) {
  TTaskObj table;
  table.LoadXml(rtl::testing::ReadBytes(std::string(M7_SOURCE_DIR) + "/resources/task/Task.xml"));
  const std::vector<std::pair<const char*, bool>> tasks = {
      {"0066", true}, {"0067", true}, {"0068", true}, {"0069", true}, {"0078", true}, {"0079", true}, {"0087", true},
      {"0091", true}, {"0102", true}, {"0135", true}, {"0143", true}, {"0170", true}, {"0208", true}, {"0288", true},
      {"0313", true}, {"0319", true}, {"0119", false}, {"0138", false}, {"0165", false}};
  for (const auto& [id, later] : tasks) {
    SCOPED_TRACE(id);
    TTaskInfo task;
    ASSERT_TRUE(table.Find(id, task));
    EXPECT_FALSE(task.request.url.empty());
    EXPECT_EQ(task.autoResponse, later);
    if (later) {
      EXPECT_FALSE(task.autoRep.request.url.empty());
    }
  }
}

}  // namespace
}  // namespace carravel::testing
