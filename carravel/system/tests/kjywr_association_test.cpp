// Association registration at the gateway: units not yet associated, submitting applications with
// their materials, approval results; over the scripted communication object and its batches.

#include <filesystem>

#include "carravel/system/tests/kjywr_fixture.h"
#include "rtl/base64.h"
#include "rtl/date_time.h"
#include "rtl/scoped_clock.h"
#include "rtl/tests/reason_text.h"
#include "rtl/virtual_clock.h"

namespace {

using namespace carravel::testing;

std::string Unit(const std::string& dwbh, int insurances, const std::string& skip = "") {
  std::string unit = "<dw><dwbh>" + dwbh + "</dwbh>";
  for (const char* name : {"shxyDm", "zzjgDm", "dwMc", "djxh", "sbywxtbm", "pplx", "xzqhDm", "xzqhMc", "lxrxm", "lxdh",
                           "lxdz", "yzbm", "tsdwlbDm", "tsdwlbMc"}) {
    if (name != skip) unit += std::string("<") + name + ">" + dwbh + "-" + name + "</" + name + ">";
  }
  unit += "<dwCbxxList>";
  for (int i = 1; i <= insurances; ++i) {
    const std::string n = std::to_string(i);
    unit += "<cb><sbjbjgDm>J" + n + "</sbjbjgDm><sbjbjgMc>所" + n + "</sbjbjgMc><xzlxDm>X" + n +
            "</xzlxDm><tcqbm>T</tcqbm><dwcbrq>2020-01-01</dwcbrq><dwcbjfztDm>1</dwcbjfztDm></cb>";
  }
  return unit + "</dwCbxxList></dw>";
}

std::string WithoutInsuranceKind(std::string unit) {
  const std::string kind = "<xzlxDm>X1</xzlxDm>";
  return unit.erase(unit.find(kind), kind.size());
}

std::string Units(const std::string& units) {
  return ReplyMessage("<code>00000</code><dwJcxxList>" + units + "</dwJcxxList>");
}

class AssociationTest : public KjywrServiceTest {
protected:
  nlohmann::json result_;
  std::string error_;
};

TEST_F(AssociationTest, UnitNumbersAreAskedAsABatchAndKeepOnlyTheirOwnUnits) {
  host_.comm->answerBatchLastFirst = true;
  Reply(kAnswered, Units(Unit("U1", 2) + Unit("U9", 1)));
  Reply(kAnswered, Units(Unit("U9", 1)));
  ASSERT_TRUE(service_->synDwwglcbxxCx("", {"U1", " ", " U2 "}, result_, error_));
  ASSERT_EQ(host_.comm->posted.size(), 2u);
  EXPECT_EQ(host_.comm->posted[0].tag, 0);
  EXPECT_EQ(host_.comm->posted[1].tag, 2);
  EXPECT_NE(MessageOf(host_.comm->posted[1].body).find("\n<dwbh>U2</dwbh>\n</taxML>"), std::string::npos);
  EXPECT_EQ(host_.comm->clearedBatches.size(), 1u);
  EXPECT_EQ(host_.comm->emptyFetches, 0);  // no fetch beyond the two requests

  const nlohmann::json& u1 = result_["U1"];
  EXPECT_EQ(u1["isOK"], true);
  ASSERT_EQ(u1["Data"].size(), 2u);
  for (const auto& row : u1["Data"]) {
    EXPECT_EQ(row["dwbh"], "U1");
    EXPECT_EQ(row["lxdh"], "U1-lxdh");
    EXPECT_EQ(row["xzlxMc"], "");  // may be missing
    EXPECT_EQ(row["tcqMc"], "");
  }
  EXPECT_EQ(u1["Data"][1]["sbjbjgMc"], "所2");
  EXPECT_EQ(result_["U2"], (nlohmann::json{{"isOK", false}, {"Err", "获取单位信息失败,未查询到此单位编号!"}}));
}

TEST_F(AssociationTest, RepliesOfTheCompanysUnitsAreReadOrRefused) {
  struct Row {
    const char* name;
    std::string data;
    bool result;
    ::testing::Matcher<std::string> error;
  };
  const std::vector<Row> rows = {
      {"every unit", Units(Unit("U1", 1) + Unit("U9", 1)), true, ""},
      {"nothing to associate", ReplyMessage("<code>2C006</code><message>无未关联单位</message>"), true,
       "[2C006]无未关联单位"},
      {"refused", ReplyMessage("<code>E1</code>"), false, "[E1]"},
      {"no code", ReplyMessage("<message>x</message>"), false, "反馈报文解析异常：缺少Code"},
      {"no unit list", ReplyMessage("<code>00000</code>"), false, "反馈报文解析异常：缺少dwJcxxList"},
      {"unit member missing", Units(Unit("U1", 1, "lxdh")), false, "反馈报文解析异常：未找到节点lxdh"},
      {"a bare unit", Units("<dw><dwbh>U1</dwbh></dw>"), false, "反馈报文解析异常：未找到节点shxyDm"},
      {"insurance kind missing", Units(WithoutInsuranceKind(Unit("U1", 1))), false,
       "反馈报文解析异常：未找到节点xzlxDm"},
      {"not XML", rtl::Base64Encode("<a>"), false, rtl::testing::OursThenAReason("反馈报文解析异常：返回报文不是XML：")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    result_ = nullptr;
    error_.clear();
    Reply(kAnsweredLater, row.data);
    EXPECT_EQ(service_->synDwwglcbxxCx("D&1", {}, result_, error_), row.result);
    EXPECT_THAT(error_, row.error);
    EXPECT_EQ(result_["D&1"]["isOK"], error_.empty());
    if (!error_.empty()) {
      EXPECT_EQ(result_["D&1"]["Err"], error_);
    }
  }
  EXPECT_EQ(result_.size(), 1u);
}

TEST_F(AssociationTest, ABatchThatCannotStartOrTimesOutIsCleared) {
  host_.comm->refuseAsynAfter = 1;
  EXPECT_FALSE(service_->synDwwglcbxxCx("", {"U1", "U2"}, result_, error_));
  EXPECT_EQ(error_, "获取未关联参保信息失败");
  EXPECT_EQ(host_.comm->clearedBatches.size(), 1u);
  EXPECT_EQ(result_["U2"]["Err"], "网络通讯异常");

  host_.comm->Reset();
  host_.comm->raiseOnFetch = "请求反馈超时!";
  EXPECT_THROW(service_->synDwwglcbxxCx("", {"U1"}, result_, error_), rtl::Exception);
  EXPECT_EQ(host_.comm->clearedBatches.size(), 1u);

  nlohmann::json applications = {{{"dwbh", "U1"}, {"sbjbjg", "J1"}, {"DataState", 1}}};
  EXPECT_FALSE(service_->synDwgldjsqtj("甲", "138", "D1", applications, result_, error_));
  EXPECT_EQ(error_, "提交关联申请失败：请求反馈超时!");
  host_.comm->Reset();
  host_.comm->refuseAsynAfter = 0;
  EXPECT_FALSE(service_->synDwgldjsqtj("甲", "138", "D1", applications, result_, error_));
  EXPECT_EQ(error_, "提交关联参保信息失败!");
  EXPECT_EQ(host_.comm->clearedBatches.size(), 1u);
}

class SubmissionTest : public AssociationTest {
protected:
  SubmissionTest() {
    folder_.Write("pics/a&b c.PNG", "QUJD");
    folder_.Write("pics/d.jpg", "REVG");
    folder_.Write("pics/bad.png", "\x89PNG");
  }
  nlohmann::json Application(const std::string& dwbh, int dataState, const std::string& gldjsqb) {
    const std::string pics = folder_.FullPath("pics") + "/";
    return {{"sbywxtbm", "Y1"}, {"dwbh", dwbh},       {"sbjbjg", "J1"},         {"DataState", dataState},
            {"picPath1", pics}, {"gldjsqb", gldjsqb}, {"picPath2", pics},       {"yyzz", ""},
            {"picPath3", pics}, {"shbxdj", " d.jpg "}, {"tjzt", 0},             {"sqdh", ""}};
  }
  rtl::VirtualClock clock_{rtl::EncodeDateTime(2026, 7, 1, 8, 30, 5, 0)};
  rtl::ScopedClock installed_{clock_};
};

TEST_F(SubmissionTest, EachApplicationIsSentWithItsMaterialsAndMarkedByItsReply) {
  nlohmann::json applications = {Application(" U1 ", 1, "a&b c.PNG| |"), Application("U2", 3, "a&b c.PNG"),
                                 Application("U3", 1, "lost.png"),     Application("U4", 0, ""),
                                 Application("U5", 1, "../x.png"),      Application("U6", 1, "bad.png")};
  host_.comm->answerBatchLastFirst = true;
  Reply(kAnswered, ReplyMessage("<code>00000</code><cbxxList><!-- c --><cb><code>00000</code><message>ok</message>"
                                "<sqdh>SQ1</sqdh></cb></cbxxList>"));
  Reply(kAnswered, ReplyMessage("<code>E9</code><message>单位不存在</message>"));
  ASSERT_TRUE(service_->synDwgldjsqtj("张 三&", "138#", "D1", applications, result_, error_)) << error_;
  ASSERT_EQ(host_.comm->posted.size(), 2u);
  EXPECT_EQ(MessageOf(host_.comm->posted[0].body), Fixture("0123_request.xml"));
  EXPECT_EQ(host_.comm->posted[0].tag, 0);
  EXPECT_EQ(host_.comm->posted[1].tag, 3);

  EXPECT_EQ(result_["U1_J1"], (nlohmann::json{{"isOK", true}, {"sqdh", "SQ1"}}));
  EXPECT_EQ(applications[0]["tjzt"], 1);
  EXPECT_EQ(applications[0]["sqdh"], "SQ1");
  EXPECT_EQ(applications[0]["sbyy"], "");
  EXPECT_EQ(applications[0]["tjsj"], "2026-07-01 08:30:05");
  EXPECT_EQ(applications[0]["DataState"], 1);
  EXPECT_FALSE(applications[1].contains("sbyy"));  // to be deleted: not sent
  EXPECT_EQ(result_["U3_J1"]["Err"], "提交失败：文件：[lost.png]丢失，请重新上传！");
  EXPECT_EQ(applications[2]["sbyy"], "提交失败：文件：[lost.png]丢失，请重新上传！");
  EXPECT_EQ(applications[2]["tjzt"], 2);
  EXPECT_EQ(result_["U4_J1"]["Err"], "[E9]单位不存在");
  EXPECT_EQ(applications[3]["DataState"], 2);
  EXPECT_EQ(applications[3]["spzt"], 0);
  EXPECT_EQ(applications[3]["sbyy"], "[E9]单位不存在");
  // A name that leaves its folder and content that is no Base64 text are refused before sending.
  EXPECT_EQ(result_["U5_J1"]["Err"], "提交失败：文件：[../x.png]名称不合法，请重新上传！");
  EXPECT_EQ(result_["U6_J1"]["Err"], "提交失败：文件：[bad.png]不是Base64编码，请重新上传！");
}

TEST_F(SubmissionTest, RepliesWithoutTheirElementsStillMarkTheApplication) {
  nlohmann::json applications = {Application("U1", 1, ""), Application("U2", 1, "")};
  Reply(kAnswered, ReplyMessage("<code>00000</code>"));
  Reply(kAnswered, ReplyMessage("<message>x</message>"));
  EXPECT_TRUE(service_->synDwgldjsqtj("甲", "138", "D1", applications, result_, error_));
  EXPECT_EQ(applications[0]["sbyy"], "反馈报文解析异常：缺少cbxxList");
  EXPECT_EQ(applications[1]["sbyy"], "反馈报文解析异常：缺少Code");
  EXPECT_EQ(result_["U2_J1"]["isOK"], false);

  // No reading found a code: nothing was submitted.
  host_.comm->Reset();
  Reply(kAnswered, "");
  EXPECT_FALSE(service_->synDwgldjsqtj("甲", "138", "D1", applications, result_, error_));
}

TEST_F(AssociationTest, ApprovalResultsAreReadPerApplicationNumber) {
  Reply(kAnswered, ReplyMessage("<code>00000</code><sqxxList>"
                                "<sq><sqdh>S1</sqdh><cljgcode>00000</cljgcode><spjg>1</spjg><shyj>同意</shyj></sq>"
                                "<sq><sqdh>S2</sqdh><cljgcode>E1</cljgcode><sbyy>材料不全</sbyy></sq></sqxxList>"));
  ASSERT_TRUE(service_->synDwgldjspjgCx({"S1", "S2"}, result_, error_));
  EXPECT_EQ(result_, (nlohmann::json{{"S1", {{"isOk", true}, {"spjg", "1"}, {"spyj", "同意"}}},
                                     {"S2", {{"isOk", false}, {"sbyy", "[E1]材料不全"}, {"spyj", "[E1]材料不全"}}}}));

  struct Row {
    std::string data;
    bool result;
    std::string error;
  };
  for (const Row& row : std::vector<Row>{
           {ReplyMessage("<code>E2</code>"), true, "[E2]"},
           {ReplyMessage("<code>00000</code>"), true, "反馈报文解析异常：缺少sqxxList"},
           {ReplyMessage("<code>00000</code><sqxxList><sq><cljgcode>1</cljgcode></sq></sqxxList>"), true,
            "反馈报文解析异常：未找到节点sqdh"},
           {ReplyMessage("<x/>"), false, "反馈报文解析异常：缺少Code"},
       }) {
    SCOPED_TRACE(row.error);
    error_.clear();
    Reply(kAnsweredLater, row.data);
    EXPECT_EQ(service_->synDwgldjspjgCx({"S1"}, result_, error_), row.result);
    EXPECT_EQ(error_, row.error);
    EXPECT_EQ(result_, nlohmann::json::object());
  }
  Reply(kFailed);
  EXPECT_FALSE(service_->synDwgldjspjgCx({"S1"}, result_, error_));
  EXPECT_EQ(error_, "网络连接失败");
}

}  // namespace
