// The fee-payment service's deposit-account reports: the query ("0107") with its only-valid filter and
// the report of one account ("0114"); the service's operation and record positions; its task rows.
#include <gtest/gtest.h>

#include <functional>

#include "carravel/services/sbfjn/tests/sbfjn_fixture.h"
#include "carravel/transport/gateway/task_table.h"
#include "common/tests/interface_position.h"
#include "rtl/base64.h"
#include "rtl/date_time.h"
#include "rtl/json_parse.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"

namespace {

using carravel::testing::kCurrentDjxh;
using carravel::testing::RecordingProgress;
using carravel::testing::TaxMlFixture;
using carravel::testing::TaxMlReplyData;
using common::testing::PositionOf;
using json = nlohmann::json;

// Differs from the current company's number, so a test can see which of the two went into the
// message and which into the body.
constexpr char kQueriedDjxh[] = "10014403000000009";

// The account number is 62220000 followed by the id, so id "A" gives 62220000A. The fixed part is
// what the log check later searches for.
std::string AccountXml(const std::string& id, const std::string& yxbz, const std::string& yxqq,
                       const std::string& yxqz) {
  return "<ckzhzhbgGridlb><ckzhuuid>" + id + "</ckzhuuid><yhzh>62220000" + id + "</yhzh><yxbz>" + yxbz +
         "</yxbz><yxqq>" + yxqq + "</yxqq><yxqz>" + yxqz + "</yxqz></ckzhzhbgGridlb>";
}

std::string AccountsReply(const std::string& rows) {
  return TaxMlReplyData("<taxML><ckzhzhbgGrid>" + rows + "</ckzhzhbgGrid></taxML>");
}

class SbfjnAccountReportsTest : public carravel::testing::SbfjnTest {
protected:
  // Keeps the order of the records, so a comparison also checks that the order was preserved. A
  // record without an id shows up as an empty string.
  std::vector<std::string> Ids(const json& records) {
    std::vector<std::string> ids;
    for (const json& record : records) ids.push_back(record.value("ckzhuuid", ""));
    return ids;
  }
};

TEST_F(SbfjnAccountReportsTest, OperationsAndFieldsSitAtTheirPositions) {
  // Where positions cannot be determined, the test is skipped instead of failing.
  if (PositionOf(&common::ISbfjnService::GetErrorMsg) == common::testing::kNoPosition) GTEST_SKIP();
  // Positions follow the order of the interface's operations; inserting or moving one shifts those
  // after it and breaks callers that go by position.
  EXPECT_EQ(PositionOf(&common::ISbfjnService::synCxnsrckzhbgxx), 3);
  EXPECT_EQ(PositionOf(&common::ISbfjnService::synBcnsrckzhzhbgxx), 6);
  EXPECT_EQ(PositionOf(&common::ISbfjnService::synYhdjfpzyxxCx), 9);
  EXPECT_EQ(PositionOf(&common::ISbfjnService::synSdqfxxJs_multi), 13);
  EXPECT_EQ(PositionOf(&common::ISbfjnService::synZynjgjzhxxCx), 17);
  // Readers then writers, each in the case-blind alphabetical order of the field names.
  const int first = PositionOf(&common::IBusinessObject::IndexOfProp) + 1;
  // The record has 36 fields, so the reader of field k sits at first + k and its writer at first +
  // 36 + k. The last field, zxrq, has k = 35 and is therefore expected at 35 and 71.
  EXPECT_EQ(PositionOf(&common::IDJNsrckzhzhxxVO::Get_bgrq), first);
  EXPECT_EQ(PositionOf(&common::IDJNsrckzhzhxxVO::Get_hbszDm), first + 7);
  EXPECT_EQ(PositionOf(&common::IDJNsrckzhzhxxVO::Get_zxrq), first + 35);
  EXPECT_EQ(PositionOf(&common::IDJNsrckzhzhxxVO::Set_bgrq), first + 36);
  EXPECT_EQ(PositionOf(&common::IDJNsrckzhzhxxVO::Set_zxrq), first + 71);
  // With seven fields the writers start at first + 7, and jbr, the second field, has its writer at
  // first + 8.
  EXPECT_EQ(PositionOf(&common::IShbxfjfrCkzhzhjbxxForm::Get_bgrq1), first);
  EXPECT_EQ(PositionOf(&common::IShbxfjfrCkzhzhjbxxForm::Get_slswjgDm), first + 6);
  EXPECT_EQ(PositionOf(&common::IShbxfjfrCkzhzhjbxxForm::Set_jbr), first + 8);
  // Two readers come first, so the second writer is at first + 3.
  EXPECT_EQ(PositionOf(&common::IJfpzyxxCxjgItem::Set_tzlx_dm), first + 3);
}

TEST_F(SbfjnAccountReportsTest, TheViewsAccessorHandsOutOneServiceMadeByTheLibrary) {
  carravel::testing::ServeClass<common::ISbfjnService, carravel::TSbfjnService>();
  rtl::ComPtr<common::ISbfjnService> service = common::GetISbfjnService();
  ASSERT_NE(service, nullptr);
  // The same pointer on a second request shows that the accessor shares one service and does not
  // make a new one.
  EXPECT_EQ(service.Get(), common::GetISbfjnService().Get());
}

TEST_F(SbfjnAccountReportsTest, EveryTaskIsAnsweredThroughItsFollowUp) {
  carravel::TTaskObj table;
  // Loads the task table from the source tree's resources, so a changed row there can fail this
  // test without a code change.
  table.LoadXml(rtl::testing::ReadBytes(std::string(M7_SOURCE_DIR) + "/resources/task/Task.xml"));
  for (const char* id : {"0107", "0114", "0115", "0116", "0117", "0118", "0148", "0269", "0295", "0312"}) {
    SCOPED_TRACE(id);
    carravel::TTaskInfo task;
    ASSERT_TRUE(table.Find(id, task));
    // A task needs the automatic response switched on, at least one attempt and an address to ask;
    // otherwise its answer could not be fetched.
    EXPECT_TRUE(task.autoResponse);
    EXPECT_GT(task.autoRep.attempt, 0);
    EXPECT_FALSE(task.autoRep.request.url.empty());
  }
}

TEST_F(SbfjnAccountReportsTest, QuerySendsTheMessageInOrderAndKeepsEveryRecord) {
  // The comment between the two accounts must not turn into a record, and the empty dates of A
  // must survive as empty texts.
  Answer(AccountsReply(AccountXml("A", "0", "", "") + "<!-- 备注 -->" + AccountXml("B", "Y", "2020-01-01", "")));
  auto progress = rtl::MakeCom<RecordingProgress>();
  // Filled beforehand to prove that the query replaces the old content and does not append to it.
  json records = json::array({"stale"});
  ASSERT_TRUE(service_->synCxnsrckzhbgxx(kQueriedDjxh, records, false, progress.Get(), 30)) << Error();
  const auto& posted = Comm().posted.back();
  EXPECT_EQ(posted.taskId, "0107");
  EXPECT_EQ(posted.step, 30);
  EXPECT_EQ(posted.progress, progress.Get());
  // The queried company in the message, the current one in the body; members in their order.
  EXPECT_EQ(PostedText(), R"({"yblsh": ")" + posted.serialNo + R"(","djxh": "10014403000000001","data": ")" +
                              rtl::Base64Encode(TaxMlFixture("HXZGDJ00094Request.xml")) + R"("})");
  EXPECT_EQ(Ids(records), (std::vector<std::string>{"A", "B"}));
  // The record is compared whole, so an extra, missing or renamed member fails the test.
  EXPECT_EQ(records[0], json({{"ckzhuuid", "A"}, {"yhzh", "62220000A"}, {"yxbz", "0"}, {"yxqq", ""}, {"yxqz", ""}}));
  // Account numbers must not reach the log.
  ExpectLogWithout({"62220000"});
}

TEST_F(SbfjnAccountReportsTest, OnlyValidKeepsFlaggedRecordsWhoseTermHoldsToday) {
  // Fixes today as 2026-03-09; the added 0.4 of a day makes it 09:36, so a comparison that took
  // the time of day into account would show up in the rows below.
  rtl::VirtualClock clock(rtl::EncodeDate(2026, 3, 9) + 0.4);
  rtl::ScopedClock useClock(clock);
  struct Row {
    const char* id;
    const char* yxbz;
    const char* yxqq;
    const char* yxqz;
    bool kept;
  };
  // The rows pin the filter's edges. Both ends of the term are inclusive (flag-one), an empty
  // start leaves the term open but an empty end drops the record, and "1", "Y" and "y" count as
  // valid. In time-part the start lies later in the day than the clock and the end earlier, yet
  // the record is kept, so dates alone are compared. Compact dates are understood as well.
  const Row rows[] = {
      {"term-holds", "Y", "2026-01-01", "2026-12-31", true},
      {"flag-one", "1", "2026-03-09", "2026-03-09", true},
      {"flag-small-y", "y", "2025-01-01", "9999-12-31", true},
      {"no-start", "Y", "", "2026-12-31", true},
      {"no-end", "Y", "2026-01-01", "", false},
      {"time-part", "Y", "2026-03-09 23:59:59", "2026-03-09 00:00:00", true},
      {"compact", "Y", "20260309", "20260309", true},
      {"compact-later", "Y", "20260310", "20261231", false},
      {"ended-yesterday", "Y", "2026-01-01", "2026-03-08", false},
      {"starts-tomorrow", "Y", "2026-03-10", "2026-12-31", false},
      {"flag-zero", "0", "2026-01-01", "2026-12-31", false},
      {"flag-n", "N", "2026-01-01", "2026-12-31", false},
      {"no-flag", "", "2026-01-01", "2026-12-31", false},
  };
  std::string xml;
  std::vector<std::string> kept;
  for (const Row& row : rows) {
    xml += AccountXml(row.id, row.yxbz, row.yxqq, row.yxqz);
    // The expected ids are collected in row order, so the final comparison checks the order as
    // well as the choice.
    if (row.kept) kept.push_back(row.id);
  }
  Answer(AccountsReply(xml));
  json records;
  ASSERT_TRUE(service_->synCxnsrckzhbgxx(kQueriedDjxh, records, true, nullptr, 0)) << Error();
  EXPECT_EQ(Ids(records), kept);
}

TEST_F(SbfjnAccountReportsTest, QueryFailures) {
  json records;
  FailPost("网络不通");
  EXPECT_FALSE(service_->synCxnsrckzhbgxx(kQueriedDjxh, records, false, nullptr, 0));
  // The transport's text reaches the caller without a prefix.
  EXPECT_EQ(Error(), "网络不通");

  Answer(TaxMlReplyData("<taxML><other/></taxML>"));  // no grid: nothing, and success
  EXPECT_TRUE(service_->synCxnsrckzhbgxx(kQueriedDjxh, records, false, nullptr, 0));
  EXPECT_EQ(records, json::array());

  // Two kinds of unreadable reply: text that is not Base64, and well-coded data whose XML breaks
  // off. Both must give the same opening of the message.
  for (const std::string& data : {std::string("不是Base64"), TaxMlReplyData("<taxML><ckzhzhbgGrid>")}) {
    Answer(data);
    EXPECT_FALSE(service_->synCxnsrckzhbgxx(kQueriedDjxh, records, false, nullptr, 0));
    // Finding the text at position 0 is a prefix test; the rest of the message may vary with the
    // cause.
    EXPECT_EQ(Error().rfind("查询纳税人账户报告信息反馈报文解析异常：返回报文不是", 0), 0u) << Error();
    EXPECT_EQ(fixture_.host.Errors().back().rfind("[TSbfjnService.synCxnsrckzhbgxx.ParseResponse]异常：", 0), 0u);
  }

  Comm().raiseOnPost = "断开";
  EXPECT_FALSE(service_->synCxnsrckzhbgxx(kQueriedDjxh, records, false, nullptr, 0));
  // An exception during the post takes another route than a failed post: the user's text gets the
  // operation's prefix, and the log gets the tag with the same cause.
  EXPECT_EQ(Error(), "查询纳税人账户报告信息失败：断开");
  EXPECT_EQ(fixture_.host.Errors().back(), "[TSbfjnService.synCxnsrckzhbgxx]异常：断开");
}

// The header and the account of the report fixture.
void FillReport(common::IShbxfjfrCkzhzhjbxxForm& form, common::IDJNsrckzhzhxxVO& record) {
  form.Set_nsrsbh("91440300MA5XXXXX0");
  // The ampersand here and the angle brackets in bz make the comparison with the fixture cover the
  // escaping of text as well.
  form.Set_nsrmc("深圳甲乙&丙公司");
  form.Set_bgrq1("2026-01-05");
  form.Set_slswjgDm("14403000000");
  form.Set_jbr("王五");
  record.Set_ckzhuuid("U-1");
  record.Set_djxh(kQueriedDjxh);
  record.Set_zhmc("深圳甲乙&丙公司");
  record.Set_yhhbDm("102");
  record.Set_yhzh("6222000011112222");
  record.Set_yxqq("2026-01-01");
  record.Set_yxqz("9999-12-31");
  record.Set_yxbz("Y");
  record.Set_bz("<备注>");
}

TEST_F(SbfjnAccountReportsTest, ReportPlacesTheAccountInTheGridOfItsKind) {
  rtl::ComPtr<common::IShbxfjfrCkzhzhjbxxForm> form;
  rtl::ComPtr<common::IDJNsrckzhzhxxVO> record;
  service_->NewShbxfjfrCkzhzhjbxxForm(form);
  service_->NewDJNsrckzhzhxxVO(record);
  // A new record starts with empty texts, checked before it is filled.
  EXPECT_EQ(record->Get_yhzh(), "");
  FillReport(*form, *record);
  EXPECT_EQ(record->Get_yhzh(), "6222000011112222");
  EXPECT_EQ(form->Get_jbr(), "王五");

  // Kind 1 and kind 3 send the same account and differ in the expected message: for 3 the fixture
  // is the one without a grid.
  const struct {
    int32_t kind;
    const char* fixture;
  } cases[] = {{1, "HXZGDJ00093Request.xml"}, {3, "HXZGDJ00093RequestNoGrid.xml"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    auto progress = rtl::MakeCom<RecordingProgress>();
    // Starts at 55 so that the 20 seen at the post proves the position was set by the call, not
    // merely advanced from where it stood.
    progress->position = 55;
    // Stays at -1 if the hook does not run, which would fail the check below.
    int32_t positionAtPost = -1;
    // The hook refers to locals of this round, so it must be replaced before a post in a later
    // round; the next round does so.
    Comm().onPost = [&] { positionAtPost = progress->position; };
    // An empty reply is enough for success: the report does not need any data back.
    Answer("");
    ASSERT_TRUE(service_->synBcnsrckzhzhbgxx(kQueriedDjxh, "L1", "14403050100", form.Get(), record.Get(), c.kind,
                                             progress.Get()))
        << Error();
    EXPECT_EQ(positionAtPost, 20);
    const auto& posted = Comm().posted.back();
    EXPECT_EQ(posted.taskId, "0114");
    EXPECT_EQ(posted.step, 0);
    const json body = rtl::ParseJson(PostedText());
    // Compared as JSON, so member order and spacing do not matter here, unlike in the query's
    // test.
    EXPECT_EQ(body, json({{"yblsh", posted.serialNo},
                          {"djxh", kCurrentDjxh},
                          {"data", rtl::Base64Encode(TaxMlFixture(c.fixture))}}));
  }
  EXPECT_EQ(Log().front(), "Enter:TSbfjnService.synBcnsrckzhzhbgxx");
  EXPECT_EQ(Log().back(), "Leave:TSbfjnService.synBcnsrckzhzhbgxx");
  // The account number, the handler's name and the company name must stay out of the log.
  ExpectLogWithout({"6222000011112222", "王五", "深圳甲乙"});
}

TEST_F(SbfjnAccountReportsTest, ReportWithoutProgressFailsBeforeSending) {
  rtl::ComPtr<common::IShbxfjfrCkzhzhjbxxForm> form;
  rtl::ComPtr<common::IDJNsrckzhzhxxVO> record;
  service_->NewShbxfjfrCkzhzhjbxxForm(form);
  service_->NewDJNsrckzhzhxxVO(record);
  FillReport(*form, *record);
  // Without a progress view the call fails with its own message, nothing is posted, and the leave
  // line is still written.
  EXPECT_FALSE(service_->synBcnsrckzhzhbgxx(kQueriedDjxh, "L1", "1", form.Get(), record.Get(), 0, nullptr));
  EXPECT_EQ(Error().rfind("保存纳税人存款账户账号报告信息失败：", 0), 0u) << Error();
  EXPECT_TRUE(Comm().posted.empty());
  EXPECT_EQ(Log().back(), "Leave:TSbfjnService.synBcnsrckzhzhbgxx");

  auto progress = rtl::MakeCom<RecordingProgress>();
  FailPost("网关拒绝");
  EXPECT_FALSE(service_->synBcnsrckzhzhbgxx(kQueriedDjxh, "L1", "1", form.Get(), record.Get(), 2, progress.Get()));
  // With a progress view the call gets as far as the post, whose error text then arrives without
  // the prefix seen above.
  EXPECT_EQ(Error(), "网关拒绝");
  ExpectLogWithout({"6222000011112222", "王五"});
}

}  // namespace
