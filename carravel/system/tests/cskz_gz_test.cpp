/*
 * Runs the rule service against a scripted host. A test lays out rule files, creates the service,
 * queues replies and then checks the values looked up, the request posted and the file left
 * behind. A lookup answers from the rules the service holds, or with the caller's default. A
 * refresh posts the stamp of those rules, and a reply with a new set replaces both the file and
 * the rules held. Files therefore go in before the service is created, and each reply before the
 * refresh that takes it.
 */
#include "carravel/system/cskz_gz.h"

#include <gtest/gtest.h>

#include "carravel/system/message_convert.h"
#include "carravel/system/tests/rule_fixture.h"
#include "host/progress_view.h"

namespace {

using carravel::testing::CreateService;
using carravel::testing::RuleFolder;
using carravel::testing::ScriptedReply;
using carravel::testing::ServiceHost;

constexpr char kCskzRuleFile[] = "Dictionary/CskzGz.dat";
constexpr char kCskzDjxh[] = "10114403000046211548";
// The stamp inside the sample rule file. The first refresh after loading that file has to send
// exactly this text, so the two change together.
constexpr char kSampleMd5[] = "8c1f0b6e3a4d2f9e7b5c1a0d3e6f9b2c";

// Builds the whole expected request as text, because the tests compare it byte for byte. The two
// spaces before "gzwjLb" and the order of the keys belong to the expected form. An empty md5 still
// gives the entry, with "md5":"".
std::string RefreshBody(const std::string& md5) {
  return R"({"swjgdm":"00000000000","djxh":"10114403000046211548",  "gzwjLb":[{"name":"cskzGz","md5":")" + md5 +
         R"("}]})";
}

class CskzGzTest : public ::testing::Test {
protected:
  CskzGzTest() {
    // Files a factory, not an instance, so a message converter is made only when the service asks
    // the library for one.
    host_.library->makers[common::IMessageConvertService::IID.ToString()] = [] {
      return rtl::ComPtr<rtl::IInterface>(carravel::kMessageConvertClass.Create());
    };
  }
  void Load() { service_ = CreateService<common::ICskzGzService>(carravel::kCskzGzImplClass); }
  std::string Value(const std::string& name, const std::string& defaultValue = "01") {
    // The output starts with a foreign text, so a lookup that left it untouched would fail even
    // where the expected value is empty.
    std::string value = "left over";
    service_->GetCskzValue(name, defaultValue, value);
    return value;
  }
  bool Update(std::string& error, host::IProgressView* progress = nullptr, int32_t weight = 0) {
    return service_->UpdateCskzGz(kCskzDjxh, error, progress, weight);
  }

  RuleFolder folder_;
  ServiceHost& host_ = ServiceHost::Instance();
  rtl::ComPtr<common::ICskzGzService> service_;
};

TEST_F(CskzGzTest, RulesAreLookedUpByTheirExactName) {
  folder_.Install("CskzGz.dat", kCskzRuleFile);
  Load();
  EXPECT_EQ(Value("sbmmcsh"), "02");  // named twice: the first rule stands
  EXPECT_EQ(Value("zdsbts"), "申报期最后三天请勿集中申报");
  // Upper case finds nothing and gives the default "01", so names are compared with case.
  EXPECT_EQ(Value("SBMMCSH"), "01");
  EXPECT_EQ(Value("nosuch"), "01");
  EXPECT_EQ(Value("nosuch", ""), "");
}

TEST_F(CskzGzTest, WithoutAFileEveryRuleGivesItsDefaultAndTheRefreshSendsNoStamp) {
  Load();
  EXPECT_EQ(Value("sbmmcsh"), "01");
  host_.comm->replies.push_back(ScriptedReply{.data = "{}"});
  std::string error = "left over";
  EXPECT_TRUE(Update(error));
  ASSERT_EQ(host_.comm->posted.size(), 1u);
  EXPECT_EQ(host_.comm->posted[0].taskId, "0002");
  EXPECT_EQ(host_.comm->posted[0].body, RefreshBody(""));
  EXPECT_EQ(folder_.Read(kCskzRuleFile), "");  // no file written
}

TEST_F(CskzGzTest, ANewRuleSetReplacesTheFileAndTheRulesHeld) {
  folder_.Install("CskzGz.dat", kCskzRuleFile);
  Load();
  const std::string data = R"({"cskzGz":{"md5":"0d9c47a1","gzLb":[{"mc":"sbmmcsh","swjgdm":"14403000000","nr":"缴费"}]}})";
  host_.comm->replies.push_back(ScriptedReply{.data = data});
  std::string error;
  ASSERT_TRUE(Update(error));
  // The request is built from the stamp held before the reply arrives, here that of the sample
  // file.
  EXPECT_EQ(host_.comm->posted[0].body, RefreshBody(kSampleMd5));
  EXPECT_EQ(Value("sbmmcsh"), "缴费");
  EXPECT_EQ(Value("zdsbts"), "01");  // the old set is gone
  // Stored as it came, in GBK ("缴费" is BD C9 B7 D1).
  EXPECT_EQ(folder_.Read(kCskzRuleFile),
            R"({"cskzGz":{"md5":"0d9c47a1","gzLb":[{"mc":"sbmmcsh","swjgdm":"14403000000","nr":")"
            "\xBD\xC9\xB7\xD1"
            R"("}]}})");

  // The next refresh sends the new stamp.
  host_.comm->replies.push_back(ScriptedReply{.data = "{}"});
  ASSERT_TRUE(Update(error));
  EXPECT_EQ(host_.comm->posted[1].body, RefreshBody("0d9c47a1"));
}

TEST_F(CskzGzTest, AReplyWithoutARuleSetMeansTheRulesHeldAreCurrent) {
  folder_.Install("CskzGz.dat", kCskzRuleFile);
  const std::string sample = folder_.Read(kCskzRuleFile);
  Load();
  // Two replies without a "cskzGz" member: an object whose "gzLb" lies at the top level, which
  // must not be taken for a rule set, and a plain null. Both count as success and leave file and
  // rules alone.
  for (const char* data : {R"({"gzLb":[]})", "null"}) {
    host_.comm->replies.push_back(ScriptedReply{.data = data});
    std::string error;
    EXPECT_TRUE(Update(error)) << data;
  }
  EXPECT_EQ(folder_.Read(kCskzRuleFile), sample);
  EXPECT_EQ(Value("sbmmcsh"), "02");
}

TEST_F(CskzGzTest, FailuresAreReportedThroughTheErrorText) {
  folder_.Install("CskzGz.dat", kCskzRuleFile);
  folder_.Install("CodeMessage.dat", "Dictionary/CodeMessage.dat");
  Load();
  std::string error;

  // A call that fails below the gateway's answer: its own error text is passed on unchanged,
  // without a code in brackets.
  host_.comm->replies.push_back(ScriptedReply{.result = -1, .error = "系统异常，请稍后再试"});
  EXPECT_FALSE(Update(error));
  EXPECT_EQ(error, "系统异常，请稍后再试");

  // The gateway's code in brackets, then the code's text, else the gateway's message.
  host_.comm->replies.push_back(ScriptedReply{.type = "ERROR", .code = "E0105", .message = "密码错误"});
  EXPECT_FALSE(Update(error));
  EXPECT_EQ(error, "[E0105]登录密码错误，请重新输入");
  // The type is in lower case here and upper case above, and both are treated as errors. This code
  // gets no text from the installed table, so the reply's own message follows the bracket.
  host_.comm->replies.push_back(ScriptedReply{.type = "error", .code = "30001", .message = "规则文件不存在"});
  EXPECT_FALSE(Update(error));
  EXPECT_EQ(error, "[30001]规则文件不存在");

  // A success whose data is no JSON: the log names the fault and its place, never the data.
  host_.comm->replies.push_back(ScriptedReply{.data = R"({"cskzGz":{"md5":"440301199001011234)"});
  EXPECT_FALSE(Update(error));
  EXPECT_EQ(error, "系统异常，请稍后再试。");
  // One line for the whole test: the three failures before this one were reported to the caller
  // without an error in the log.
  ASSERT_EQ(host_.Errors().size(), 1u);
  EXPECT_EQ(host_.Errors()[0], "[TCskzGzImpl.UpdateCskzGz]异常：JSON parse error 101 at byte 37");

  EXPECT_EQ(Value("sbmmcsh"), "02");
}

TEST_F(CskzGzTest, TheProgressMovesByATenthBeforeAndFourFifthsThroughThePost) {
  Load();
  auto window = rtl::MakeCom<host::ProgressWindow>();
  window->ShowProgress("正在更新参数控制规则", 200, "");
  window->SetPosition(5);
  // The lead is a tenth of the weight with the fraction dropped, and the step four fifths,
  // rounded. Weight 7 gives 0.7 and 5.6, so 0 and 6; weight 25 gives 2 and 20. Starting from 5,
  // the four cases end at 95, 101, 123 and 123, within the range of 200.
  const struct {
    int32_t weight;
    int32_t lead;
    int32_t step;
  } cases[] = {{100, 10, 80}, {7, 0, 6}, {25, 2, 20}, {0, 0, 0}};
  for (const auto& c : cases) {
    // Emptied so that index 0 below is the request of this case.
    host_.comm->posted.clear();
    host_.comm->replies.push_back(ScriptedReply{.data = "{}"});
    const int32_t start = window->GetPosition();
    std::string error;
    ASSERT_TRUE(Update(error, window.Get(), c.weight));
    ASSERT_EQ(host_.comm->posted.size(), 1u);
    // The cast yields the interface pointer that the service was given, so both sides of the
    // comparison have the same type.
    EXPECT_EQ(host_.comm->posted[0].progress, static_cast<host::IProgressView*>(window.Get()));
    EXPECT_EQ(host_.comm->posted[0].step, c.step) << c.weight;
    EXPECT_EQ(window->GetPosition(), start + c.lead + c.step) << c.weight;
  }
}

TEST_F(CskzGzTest, AFileThatIsNoRuleSetLeavesNoRules) {
  // The last text is valid JSON with a stamp outside "cskzGz". That stamp must not be picked up:
  // the refresh after the loop, made by the service that read this file, sends an empty one.
  for (const char* text : {R"({"cskzGz":"x"})", "not json", R"({"md5":"1"})"}) {
    host_.library->debugger->lines.clear();
    folder_.Write(kCskzRuleFile, text);
    Load();
    EXPECT_EQ(Value("sbmmcsh"), "01") << text;
    ASSERT_EQ(host_.Errors().size(), 1u) << text;
    // A search with rfind from position 0 can only match at the start, so this checks the prefix
    // and leaves the wording of the fault open.
    EXPECT_EQ(host_.Errors()[0].rfind("[TCskzGzImpl.LoadCskzGz]异常：", 0), 0u) << host_.Errors()[0];
  }
  // The stamp went with the rules.
  host_.comm->replies.push_back(ScriptedReply{.data = "{}"});
  std::string error;
  ASSERT_TRUE(Update(error));
  EXPECT_EQ(host_.comm->posted.back().body, RefreshBody(""));
}

TEST_F(CskzGzTest, AFileInUtf16IsRead) {
  // FF FE, then {"cskzGz":{"md5":"a1","gzLb":[{"mc":"sbmmcsh","nr":"03"}]}} in UTF-16LE.
  std::string bytes = "\xFF\xFE";
  for (char c : std::string(R"({"cskzGz":{"md5":"a1","gzLb":[{"mc":"sbmmcsh","nr":"03"}]}})")) {
    // The low byte comes first and the high byte is zero, so "{" becomes 7B 00. This holds because
    // the text is pure ASCII.
    bytes += std::string{c, '\0'};
  }
  folder_.Write(kCskzRuleFile, bytes);
  Load();
  EXPECT_EQ(Value("sbmmcsh"), "03");
}

}  // namespace
