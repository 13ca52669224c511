/*
 * Checks the service operations from the request to the list handed back. Small functions run one
 * operation each, so that tables can pair an operation with a request fixture or a reply code. A
 * test queues its replies, runs the call, then looks at the recorded post, the error text, the log
 * or the progress object. The later tests read whole reply trees and pin which entries are kept at
 * which level. The flat-row tests run on a virtual clock because their query refreshes the rules
 * first on a new day.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "carravel/services/cbjfxxgl/cbjfxxgl_call.h"
#include "carravel/services/cbjfxxgl/tests/cbjfxxgl_fixture.h"
#include "common/error_info.h"
#include "rtl/exception.h"
#include "rtl/base64.h"
#include "rtl/date_time.h"
#include "rtl/encoding.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"

namespace {

using carravel::testing::CbjfxxglTest;
using carravel::testing::RecordingProgress;
using carravel::testing::ScriptedReply;
using carravel::testing::CodedTaxMlReplyData;

using Operation = std::function<bool(common::ICbjfxxglIntf&)>;

// The number in the name is the task id the operation posts. The list is dropped on return, since
// the tables look at the answer and the recorded post.
bool Query0001(common::ICbjfxxglIntf& s) {
  rtl::ComPtr<common::IDwdjxxItems> list;
  return s.synDwDjCbxxXz("10014403000000001", list, nullptr);
}
bool Query0169(common::ICbjfxxglIntf& s) {
  rtl::ComPtr<common::IGcxmdjxxItems> list;
  return s.synGcxmgsbxcbdjxxCx("10014403000000001", list, nullptr);
}
bool Query0203(common::ICbjfxxglIntf& s) {
  rtl::ComPtr<common::IPtqydjxxItems> list;
  return s.synPtqyZyshbzCbdjxxCx("10014403000000001", list, nullptr);
}
bool Query0242(common::ICbjfxxglIntf& s) {
  rtl::ComPtr<common::IDwwgljcxxItems> list;
  return s.synYrdwwglcbxxCx("10014403000000001", list, nullptr);
}
bool Query0245(common::ICbjfxxglIntf& s) {
  rtl::ComPtr<common::IGcxmwgljcxxItems> list;
  return s.synGcxmgsbxwglcbxxCx("10014403000000001", list, nullptr);
}
// U1 alone gets a section, so the fixture covers both a filled and an empty zgswksDm.
rtl::ComPtr<common::IDwgltjItems> Dwgltj(common::ICbjfxxglIntf& s, std::initializer_list<std::string> cbuuids) {
  auto list = s.NewDwgltjItems();
  for (const std::string& cbuuid : cbuuids) {
    auto item = s.NewDwgltjItem();
    item->SetZgswjgDm("14403050000");
    item->SetZgswksDm(cbuuid == "U1" ? "14403050100" : "");
    item->SetCbuuid(cbuuid);
    list->Add(item.Get());
  }
  return list;
}
bool Submit0243(common::ICbjfxxglIntf& s) {
  // The temporary list lives to the end of the full expression, so the raw pointer stays good
  // throughout the call.
  return s.synYrdwcbjfxxgltj("10014403000000001", Dwgltj(s, {"U1", "U2"}).Get(), nullptr);
}
// An empty list is not short-cut: the request is posted all the same and has its own fixture.
bool Submit0243Empty(common::ICbjfxxglIntf& s) {
  return s.synYrdwcbjfxxgltj("10014403000000001", s.NewDwgltjItems().Get(), nullptr);
}
bool Submit0244(common::ICbjfxxglIntf& s) {
  auto list = s.NewDwjcgltjItems();
  auto item = s.NewDwjcgltjItem();
  item->SetSbywxtbm("S1");
  // The ampersand must be escaped in XML, which the comparison with 0244.xml puts to the test.
  item->SetDwbh("D&1");
  item->SetSbjbjgDm("44030001");
  list->Add(item.Get());
  return s.synYrdwcbjfxxgljctj("10014403000000001", list.Get(), nullptr);
}
bool Submit0246(common::ICbjfxxglIntf& s) {
  auto list = s.NewGcxmgltjItems();
  auto item = s.NewGcxmgltjItem();
  item->SetZgswjgDm("14403050000");
  item->SetZgswksDm("14403050100");
  item->SetSbywxtbm("S1");
  item->SetDwbh("D1");
  item->SetSbjbjgDm("44030001");
  item->SetGcxmId("G1");
  list->Add(item.Get());
  return s.synGcxmgldjsqxxtj("10014403000000001", list.Get(), nullptr);
}
bool Submit0247(common::ICbjfxxglIntf& s) {
  auto list = s.NewGcxmjcgltjItems();
  auto item = s.NewGcxmjcgltjItem();
  item->SetSbywxtbm("S1");
  item->SetDwbh("D1");
  item->SetSbjbjgDm("44030001");
  item->SetGcxmid("G1");
  list->Add(item.Get());
  return s.synGcxmjcglsqxxtj("10014403000000001", list.Get(), nullptr);
}

TEST_F(CbjfxxglTest, EveryTaxMlRequestEqualsItsFixtureAndTheBodyHoldsOnlySerialAndData) {
  // Task 0001 is absent because its body has plain JSON keys in place of a TaxML message under
  // data; the JSON-body test has it.
  const struct {
    const char* task;
    Operation run;
    const char* fixture;
  } cases[] = {
      {"0169", Query0169, "0169.xml"},
      {"0203", Query0203, "0203.xml"},
      {"0242", Query0242, "0242.xml"},
      {"0243", Submit0243, "0243.xml"},
      {"0243", Submit0243Empty, "0243_empty.xml"},
      {"0244", Submit0244, "0244.xml"},
      {"0245", Query0245, "0245.xml"},
      {"0246", Submit0246, "0246.xml"},
      {"0247", Submit0247, "0247.xml"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    Answer(CodedTaxMlReplyData("00000"));
    EXPECT_TRUE(c.run(*service_)) << Error();
    EXPECT_EQ(host_.comm->posted.back().taskId, c.task);
    const nlohmann::json body = Body();
    EXPECT_EQ(body.size(), 2u);
    // The serial number in the body has to be the one the post itself was made with.
    EXPECT_EQ(body["yblsh"], host_.comm->posted.back().serialNo);
    // Compared byte for byte, so element order and whitespace of the message count too.
    EXPECT_EQ(Message(), Fixture(c.fixture));
  }
}

TEST_F(CbjfxxglTest, JsonBodiesHoldTheOperationsKeysInTheLocalCodePage) {
  Answer(CodedTaxMlReplyData("00000"));
  EXPECT_TRUE(Query0001(*service_));
  EXPECT_EQ(host_.comm->posted.back().taskId, "0001");
  // The registration queries keep their keys in this order: the serial number first.
  EXPECT_EQ(host_.comm->posted.back().body,
            R"({"yblsh":")" + host_.comm->posted.back().serialNo + R"(","kjywrdjxh":"10014403000000001"})");

  Answer("[]");
  rtl::ComPtr<common::IGcxmwgljcxxItems> list;
  EXPECT_TRUE(service_->synGcxmgsbxdglcbxxCx("D1", "合同1", list, nullptr));
  EXPECT_EQ(host_.comm->posted.back().taskId, "0292");
  // Here the serial number comes last, and the Chinese text of the second argument goes out in
  // GBK, so the expected text is converted before the comparison.
  EXPECT_EQ(host_.comm->posted.back().body,
            rtl::Utf8ToGbk(R"({"dwbh":"D1","xmhtbh":"合同1","yblsh":")" + host_.comm->posted.back().serialNo + "\"}"));
}

TEST_F(CbjfxxglTest, ProgressIsShownSteppedAndClosedOnceOnEveryPath) {
  // One progress object serves three calls, so closed counts up 1, 2, 3: a path that skips the
  // close or closes twice breaks the sequence.
  auto progress = rtl::MakeCom<RecordingProgress>();
  rtl::ComPtr<common::IDwdjxxItems> list;
  Answer(CodedTaxMlReplyData("00000"));
  EXPECT_TRUE(service_->synDwDjCbxxXz("1", list, progress.Get()));
  EXPECT_EQ(progress->shown, std::vector<std::string>{"正在查询用人单位登记及参保信息，请稍等|100|进度"});
  EXPECT_EQ(progress->position, 120);  // 20 first, then the post's range of 100
  EXPECT_EQ(host_.comm->posted.back().step, 100);
  EXPECT_EQ(progress->closed, 1);
  EXPECT_EQ(Log(),
            (std::vector<std::string>{"Enter:TCbjfxxglImpl.synDwDjCbxxXz", "Leave:TCbjfxxglImpl.synDwDjCbxxXz"}));

  // Refused by the transport: its text, no exit line.
  host_.library->debugger->lines.clear();
  // kAnswered with an error text is the refusal: the text reaches GetErrorInfo as it is, without
  // the code brackets of a coded reply.
  host_.comm->replies.push_back(ScriptedReply{.result = common::http_post_result::kAnswered, .error = "网络异常"});
  EXPECT_FALSE(service_->synDwDjCbxxXz("1", list, progress.Get()));
  EXPECT_EQ(Error(), "网络异常");
  EXPECT_EQ(progress->closed, 2);
  EXPECT_EQ(Log(), std::vector<std::string>{"Enter:TCbjfxxglImpl.synDwDjCbxxXz"});

  // An exception while posting.
  host_.library->debugger->lines.clear();
  // The exception does not leave the service: the call answers false, closes the progress and logs
  // one error line that names the method.
  host_.comm->raiseOnPost = "连接中断";
  rtl::ComPtr<common::IDwwgljcxxItems> records;
  EXPECT_FALSE(service_->synYrdwwglcbxxCx("1", records, progress.Get()));
  host_.comm->raiseOnPost = nullptr;
  EXPECT_EQ(Error(), "连接中断");
  EXPECT_EQ(progress->closed, 3);
  EXPECT_EQ(host_.Errors(), std::vector<std::string>{"[TCbjfxxglImpl.synYrdwwglcbxxCx]异常：连接中断"});

  // No progress object: a default one stands in.
  Answer(CodedTaxMlReplyData("00000"));
  EXPECT_TRUE(service_->synDwDjCbxxXz("1", list, nullptr));
  EXPECT_EQ(host_.comm->posted.back().progress != nullptr, true);
}

// The progress closes before the exit line of a success, and after the error line of an exception.
TEST_F(CbjfxxglTest, ProgressClosesBetweenTheReplyAndTheLogLines) {
  auto progress = rtl::MakeCom<RecordingProgress>();
  std::vector<std::string> logAtClose;
  std::vector<std::string> errorsAtClose;
  // Takes copies of both logs at the moment of closing, which is how the order of close and log
  // lines becomes visible afterwards.
  progress->onClose = [&] {
    logAtClose = Log();
    errorsAtClose = host_.Errors();
  };
  rtl::ComPtr<common::IDwdjxxItems> list;
  Answer(CodedTaxMlReplyData("00000"));
  EXPECT_TRUE(service_->synDwDjCbxxXz("1", list, progress.Get()));
  EXPECT_EQ(logAtClose, std::vector<std::string>{"Enter:TCbjfxxglImpl.synDwDjCbxxXz"});
  EXPECT_EQ(Log().back(), "Leave:TCbjfxxglImpl.synDwDjCbxxXz");

  host_.comm->raiseOnPost = "连接中断";
  EXPECT_FALSE(service_->synDwDjCbxxXz("1", list, progress.Get()));
  host_.comm->raiseOnPost = nullptr;
  // Here the error line already exists at the close, so the exception is logged before the
  // progress is closed.
  EXPECT_EQ(errorsAtClose, std::vector<std::string>{"[TCbjfxxglImpl.synDwDjCbxxXz]异常：连接中断"});
  EXPECT_EQ(progress->closed, 2);
}

TEST_F(CbjfxxglTest, AcceptedCodesPerOperationInAnyLetterCase) {
  // The queries differ in the extra code they accept: 20001 for the first three, 3C069 for 0242
  // and 2C006 for 0245, which takes "2c006" too. 3C069 is refused by 0001, and the two submissions
  // tried here refuse the queries' codes.
  const struct {
    Operation run;
    const char* code;
    bool accepted;
  } cases[] = {
      {Query0001, "20001", true},   {Query0169, "20001", true},   {Query0203, "20001", true},
      {Query0242, "3C069", true},   {Query0245, "2c006", true},   {Query0001, "3C069", false},
      {Submit0243, "20001", false}, {Submit0246, "2C006", false}, {Query0242, "00000", true},
      {Query0245, "e0001", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    Answer(CodedTaxMlReplyData(c.code));
    EXPECT_EQ(c.run(*service_), c.accepted);
    if (!c.accepted) {
      EXPECT_EQ(Error(), std::string("【") + c.code + "】说明");
    }
  }
  // No code at all is an empty code; a later success leaves the message.
  Answer(rtl::Base64Encode("<taxML><message>无代码</message></taxML>"));
  EXPECT_FALSE(Query0001(*service_));
  EXPECT_EQ(Error(), "【】无代码");
  Answer(CodedTaxMlReplyData("00000"));
  EXPECT_TRUE(Query0001(*service_));
  EXPECT_EQ(Error(), "【】无代码");
  // Data that is no TaxML.
  Answer("!!");
  // !! cannot be read as a reply, so this fails by an exception in the reading step, and the log
  // names that step as parseResp.
  EXPECT_FALSE(Query0169(*service_));
  EXPECT_EQ(Error().rfind("反馈报文异常：", 0), 0u);
  EXPECT_EQ(host_.Errors().back().rfind("[TCbjfxxglImpl.synGcxmgsbxcbdjxxCx.parseResp]异常：", 0), 0u);
}

// A failure while reading the lists keeps the answer it came at: False before the code was accepted,
// True after, the entries read so far kept.
TEST_F(CbjfxxglTest, AReadingFailureKeepsTheAnswerOfTheCodeCheck) {
  const struct {
    std::string data;
    bool answer;
  } cases[] = {{CodedTaxMlReplyData("00000"), true}, {CodedTaxMlReplyData("20001"), true}, {"!!", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    auto error = common::NewErrorInfo();
    std::vector<std::string> read;
    // Calls the reader directly so that the callback can throw after its first entry. The callback
    // runs once the code is accepted, 00000 or the extra 20001, and by then the answer is settled
    // as true; for !! it is not reached.
    const bool answer = carravel::ReadTaxMlReply(*error, "synDwDjCbxxXz", c.data, "20001", [&](const carravel::TaxMlReply&) {
      read.push_back("first entry");
      throw rtl::Exception("第二条记录有误");
    });
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(read.size(), c.answer ? 1u : 0u);
    EXPECT_EQ(error->GetMessage().rfind("反馈报文异常：", 0), 0u);
    EXPECT_EQ(host_.Errors().back().rfind("[TCbjfxxglImpl.synDwDjCbxxXz.parseResp]异常：", 0), 0u);
  }
}

TEST_F(CbjfxxglTest, QueriesHandBackANewListEvenOnFailureAndClearAFilledOne) {
  rtl::ComPtr<common::IDwdjxxItems> list;
  // Even a failed post must leave a usable list, as the next lines add to it without making one.
  host_.comm->replies.push_back(ScriptedReply{.result = -1, .error = "失败"});
  EXPECT_FALSE(service_->synDwDjCbxxXz("1", list, nullptr));
  ASSERT_NE(list, nullptr);
  list->Add(service_->NewDwdjxxItem().Get());
  auto same = list;
  // The entry's tag is a here and DwDjxx in the employing-unit test: entries are taken whatever
  // their tag.
  Answer(CodedTaxMlReplyData("00000", "<dwDjxxList><a><zgswjgDm>1</zgswjgDm></a></dwDjxxList>"));
  EXPECT_TRUE(service_->synDwDjCbxxXz("1", list, nullptr));
  EXPECT_EQ(list.Get(), same.Get());
  ASSERT_EQ(list->GetCount(), 1);
  EXPECT_EQ(list->GetDwdjxxItem(0)->GetZgswjgDm(), "1");
}

TEST_F(CbjfxxglTest, EmployingUnitTreeKeepsOnlyValidInsuranceRegistrations) {
  // Of the first unit's registrations, the ones with yxbz y and with none are dropped, and Y
  // stays: unlike CountValid, this filter heeds letter case. The XML comment ahead of the first
  // unit is not taken for an entry.
  Answer(CodedTaxMlReplyData("00000", R"(<dwDjxxList><!-- c --><DwDjxx>
      <zgswjgDm>14403050000</zgswjgDm><zgswjgMc>南山区税务局</zgswjgMc><zgswksDm>K</zgswksDm><jfrztDm>03</jfrztDm>
      <dwlxDm>1</dwlxDm><dwCbxxList>
        <c><yxbz>y</yxbz><dwsbbm>lower</dwsbbm><dwCbxzlist><t><zsxmDm>X</zsxmDm></t></dwCbxzlist></c>
        <c><dwsbbm>none</dwsbbm></c>
        <c><yxbz>Y</yxbz><dwsbbm>0100</dwsbbm><lxrxm>张三</lxrxm><sbjbjgDm>44030001</sbjbjgDm>
          <dwCbxzlist><t><zsxmDm>10210</zsxmDm><tcqBm>440300</tcqBm><ksjfyf>202401</ksjfyf></t><t/></dwCbxzlist></c>
      </dwCbxxList></DwDjxx><DwDjxx><zgswjgDm>2</zgswjgDm><dwCbxxList><c><yxbz/></c></dwCbxxList></DwDjxx></dwDjxxList>)"));
  rtl::ComPtr<common::IDwdjxxItems> list;
  ASSERT_TRUE(service_->synDwDjCbxxXz("1", list, nullptr)) << Error();
  ASSERT_EQ(list->GetCount(), 2);
  auto first = list->GetDwdjxxItem(0);
  EXPECT_EQ(first->GetZgswjgMc(), "南山区税务局");
  EXPECT_EQ(first->GetZgswksMc(), "");
  EXPECT_EQ(first->GetJfrztDm(), "03");
  EXPECT_EQ(first->GetDwlxDm(), "1");
  ASSERT_EQ(first->GetDwCbxxList()->GetCount(), 1);
  auto insurance = first->GetDwCbxxList()->GetDwcbxxItem(0);
  EXPECT_EQ(insurance->GetDwsbbm(), "0100");
  EXPECT_EQ(insurance->GetLxrxm(), "张三");
  // The empty second type counts as well; there is no filter at this level.
  ASSERT_EQ(insurance->GetDwCbxzlist()->GetCount(), 2);
  EXPECT_EQ(insurance->GetDwCbxzlist()->GetDwcbxzItem(0)->GetTcqBm(), "440300");
  EXPECT_EQ(insurance->GetDwCbxzlist()->GetDwcbxzItem(0)->GetKsjfyf(), "202401");
  EXPECT_EQ(insurance->GetDwCbxzlist()->GetDwcbxzItem(0)->GetCbxzId(), "");
  // Its one registration has an empty yxbz and is dropped, but the unit itself stays with an empty
  // list.
  EXPECT_EQ(list->GetDwdjxxItem(1)->GetDwCbxxList()->GetCount(), 0);
  for (const std::string& line : Log()) EXPECT_EQ(line.find("张三"), std::string::npos) << line;
}

// Fixture for the row-based registration query, which posts a rule request before its own on a new
// day. The clock is virtual so that no test depends on the real date or on a refresh done by
// another test.
class FlatRowsTest : public CbjfxxglTest {
protected:
  // Each test its own day, so that the rules are refreshed (task "0002") before the query.
  FlatRowsTest() : clock_(rtl::EncodeDate(2026, 3, 1 + Day()) + 0.5), useClock_(clock_) {}
  // Counts up per constructed fixture: the first gets 1 March 2026, the second 2 March. On a
  // shared day the second test would see no refresh, and its queued rule reply would go to the
  // query.
  static int Day() {
    static int day = 0;
    return day++;
  }
  void AnswerRules() {
    // Goes into the queue before the row data, since the refresh posts first. The lists turn codes
    // into names: 14403050000 is an office, 14403050100 a section and 44030001 an agency.
    host_.comm->replies.push_back(ScriptedReply{.data = R"({"swjgGz":{"md5":"a","gzLb":[
        {"dm":"14403050000","mc":"南山区税务局"},{"dm":"14403050100","mc":"南山第一税务所"}]},
        "sbjbjgGz":{"md5":"b","gzLb":[{"dm":"44030001","mc":"深圳市社保中心"}]}})"});
  }
  // extra is pasted in as raw JSON and must begin with a comma when it is given.
  static std::string Row(const std::string& zgswjg, const std::string& dwsbbm, const std::string& cbxzId,
                         const std::string& extra = "") {
    return R"({"zgswjg_dm":")" + zgswjg + R"(","zgswks_dm":"14403050100","sbjbjg_dm":"44030001","dwsbbm":")" + dwsbbm +
           R"(","cbxz_id":")" + cbxzId + "\"" + extra + "}";
  }

  // Has to stand before useClock_: members are built in the order of declaration, and useClock_ is
  // built from it.
  rtl::VirtualClock clock_;
  rtl::ScopedClock useClock_;
};

TEST_F(FlatRowsTest, RowsMergeIntoOneTreeAfterTheRuleRefreshFirstRowWinning) {
  AnswerRules();
  // Six rows give two units. Rows 1 and 2 share office and dwsbbm and become one registration with
  // types X1 and X2; row 3 repeats X1 and is ignored. Row 4 has an empty cbxz_id and row 5 an
  // empty office, and neither leaves an entry. Row 6 makes the second unit.
  Answer("[" + Row("14403050000", "0100", "X1", R"(,"xzlx_dm":"110","lxrxm":"李四","sbdjxh":"SB1")") + "," +
         Row("14403050000", "0100", "X2", R"(,"xzlx_dm":"410","lxrxm":"王五")") + "," +
         Row("14403050000", "0100", "X1", R"(,"xzlx_dm":"999")") + "," + Row("13300000000", "0200", "") + "," +
         Row("", "0300", "X3") + "," + Row("19900000000", "0400", "X4", R"(,"xzcbzt":"1","ksjfrq":"202401")") + "]");
  rtl::ComPtr<common::IDwdjxxItems> list;
  ASSERT_TRUE(service_->synDwDjCbxxXz2("10014403000000001", list, nullptr)) << Error();
  ASSERT_EQ(host_.comm->posted.size(), 2u);
  EXPECT_EQ(host_.comm->posted[0].taskId, "0002");
  EXPECT_EQ(host_.comm->posted[1].taskId, "0254");
  EXPECT_EQ(host_.comm->posted[1].body,
            R"({"yblsh":")" + host_.comm->posted[1].serialNo + R"(","kjywrdjxh":"10014403000000001"})");
  ASSERT_EQ(list->GetCount(), 2);
  auto nanshan = list->GetDwdjxxItem(0);
  EXPECT_EQ(nanshan->GetZgswjgMc(), "南山区税务局");
  EXPECT_EQ(nanshan->GetZgswksMc(), "南山第一税务所");
  ASSERT_EQ(nanshan->GetDwCbxxList()->GetCount(), 1);
  auto insurance = nanshan->GetDwCbxxList()->GetDwcbxxItem(0);
  EXPECT_EQ(insurance->GetSbjbjgMc(), "深圳市社保中心");
  // Row 2 names another contact for the same registration; the one from row 1 stands.
  EXPECT_EQ(insurance->GetLxrxm(), "李四");
  EXPECT_EQ(insurance->GetSbdjxh(), "SB1");
  ASSERT_EQ(insurance->GetDwCbxzlist()->GetCount(), 2);
  EXPECT_EQ(insurance->GetDwCbxzlist()->FindByCbxzId("X1")->GetXzlxDm(), "110");
  auto unknown = list->GetDwdjxxItem(1);
  EXPECT_EQ(unknown->GetZgswjgDm(), "19900000000");
  // An office the rules do not know keeps its code and gets an empty name.
  EXPECT_EQ(unknown->GetZgswjgMc(), "");
  auto type = unknown->GetDwCbxxList()->GetDwcbxxItem(0)->GetDwCbxzlist()->GetDwcbxzItem(0);
  // xzcbzt and ksjfrq of the row end up in the type under other names.
  EXPECT_EQ(type->GetDwcbjfztDm(), "1");
  EXPECT_EQ(type->GetKsjfyf(), "202401");
  for (const std::string& line : Log()) EXPECT_EQ(line.find("李四"), std::string::npos) << line;
}

// Data that is no JSON array, broken text included, is how the gateway answers "none" to both row queries.
TEST_F(FlatRowsTest, RepliesThatHoldNoRows) {
  AnswerRules();  // refreshed before the first query of the day only
  // The last value is cut off in mid-row, so even a row that has begun yields nothing.
  for (const char* data : {"{}", "", "null", "[]", R"("text")", R"([{"lxrxm":"赵六")"}) {
    SCOPED_TRACE(data);
    Answer(data);
    rtl::ComPtr<common::IDwdjxxItems> units;
    EXPECT_TRUE(service_->synDwDjCbxxXz2("1", units, nullptr)) << Error();
    EXPECT_EQ(units->GetCount(), 0);
    Answer(data);
    rtl::ComPtr<common::IGcxmwgljcxxItems> projects;
    EXPECT_TRUE(service_->synGcxmgsbxdglcbxxCx("D", "H", projects, nullptr)) << Error();
    EXPECT_EQ(projects->GetCount(), 0);
  }
  // Six values times two queries make 12 posts, plus the one rule refresh.
  EXPECT_EQ(host_.comm->posted.size(), 13u);
  EXPECT_EQ(Error(), "");
  for (const std::string& line : Log()) EXPECT_EQ(line.find("parseResp"), std::string::npos) << line;
}

TEST_F(CbjfxxglTest, ConstructionProjectTreeListsEveryProjectFourLevelsDeep) {
  // Project registrations are not filtered by yxbz: the N entry and the nearly empty Y entry both
  // stay, and CountValid tells the caller how many are valid.
  Answer(CodedTaxMlReplyData("00000", R"(<GcxmDjxxList><r><zgswjgDm>A</zgswjgDm><GcxmCbxxList>
      <p><yxbz>N</yxbz><gcxmId>G12</gcxmId><gcxmMc>桥</gcxmMc><xmfzrMc>负责人</xmfzrMc><GcxmCbxzList>
        <t><xzlxDm>410</xzlxDm><jfbl>0.5</jfbl><GcxmCbxzJeList><j><zjjeId>J1</zjjeId><gczzj>100</gczzj></j></GcxmCbxzJeList></t>
      </GcxmCbxzList></p><p><yxbz>Y</yxbz></p></GcxmCbxxList></r><r><zgswjgDm>A</zgswjgDm></r></GcxmDjxxList>)"));
  rtl::ComPtr<common::IGcxmdjxxItems> list;
  ASSERT_TRUE(service_->synGcxmgsbxcbdjxxCx("1", list, nullptr)) << Error();
  ASSERT_EQ(list->GetCount(), 2);
  auto projects = list->GetGcxmdjxxItem(0)->GetGcxmCbxxList();
  ASSERT_EQ(projects->GetCount(), 2);
  EXPECT_EQ(projects->CountValid(), 1);
  auto project = projects->GetGcxmcbxxItem(0);
  EXPECT_EQ(project->GetXmfzrMc(), "负责人");
  auto type = project->GetGcxmCbxzList()->GetGcxmcbxzItem(0);
  EXPECT_EQ(type->GetJfbl(), "0.5");
  EXPECT_EQ(type->GetGcxmCbxzJeList()->GetGcxmcbxzjeItem(0)->GetGczzj(), "100");
  EXPECT_EQ(list->FindByTaxOffice("A").Get(), list->GetGcxmdjxxItem(1).Get());
}

TEST_F(CbjfxxglTest, PlatformEnterpriseTreeFiltersRegistrationsButNotTheirTypes) {
  // The registration with N goes, while the type with N inside the valid registration stays, so a
  // caller who needs valid types has to look at their yxbz itself.
  Answer(CodedTaxMlReplyData("00000", R"(<PtqyDjxxList><r><zgswjgDm>A</zgswjgDm><PtqyCbxxList>
      <c><yxbz>N</yxbz><dwbh>gone</dwbh></c>
      <c><yxbz>Y</yxbz><dwbh>D1</dwbh><lxdhhm>13800000000</lxdhhm><PtqyCbxzList><t><xzlxDm>510</xzlxDm><yxbz>N</yxbz></t></PtqyCbxzList></c>
      </PtqyCbxxList></r></PtqyDjxxList>)"));
  rtl::ComPtr<common::IPtqydjxxItems> list;
  ASSERT_TRUE(service_->synPtqyZyshbzCbdjxxCx("1", list, nullptr)) << Error();
  auto registrations = list->GetPtqydjxxItem(0)->GetPtqyCbxxList();
  ASSERT_EQ(registrations->GetCount(), 1);
  EXPECT_EQ(registrations->GetPtqycbxxItem(0)->GetLxdhhm(), "13800000000");
  auto type = registrations->GetPtqycbxxItem(0)->GetPtqyCbxzList()->GetPtqycbxzItem(0);
  EXPECT_EQ(type->GetXzlxDm(), "510");
  EXPECT_EQ(type->GetYxbz(), "N");
}

}  // namespace
