// The certificate service's small operations: sorting, the collecting tax offices, voided certificates,
// the detail-row limit with its cache, and the merges of fee and detail rows.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "carravel/plugin/service_catalogue.h"
#include "carravel/services/wszm/tests/wszm_fixture.h"
#include "carravel/transport/gateway/task_table.h"
#include "rtl/encoding.h"
#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"

namespace {

using carravel::testing::kCurrentDjxh;
using json = nlohmann::json;

// Calls the certificate service's smaller operations on the scripted communication object and
// checks what they post, return and log. Operations that talk to the gateway need a reply queued
// with Answer beforehand, and replies are used up in the order queued, which is how a test shows
// whether a second call posted again or used the cache. Sorting and merging work on JSON rows
// alone and need no reply. The class adds nothing to its fixture; it gives the tests their suite
// name.
class WszmServiceTest : public carravel::testing::WszmFixture {};

TEST(WszmTaskTableTest, EveryCertificateTaskIsAnsweredLater) {
  carravel::TTaskObj table;
  // Reads the task table from the source tree, so the entries checked are the ones in the resource
  // file itself.
  table.LoadXml(rtl::testing::ReadBytes(std::string(M7_SOURCE_DIR) + "/resources/task/Task.xml"));
  for (const char* id : {"0074", "0075", "0076", "0077", "0104", "0120", "0144", "0171", "0172", "0173", "0253"}) {
    carravel::TTaskInfo task;
    ASSERT_TRUE(table.Find(id, task)) << id;
    EXPECT_FALSE(task.request.url.empty()) << id;
    // An answer that comes later needs both the flag and a second address to fetch it from, so the
    // two are checked together.
    EXPECT_TRUE(task.autoResponse) << id;
    EXPECT_FALSE(task.autoRep.request.url.empty()) << id;
  }
}

// The bodies written piece by piece: members in their order, one blank after each colon, none after the
// commas, whichever way the task goes out.
TEST_F(WszmServiceTest, ConcatenatedBodiesHaveABlankAfterEachColon) {
  const json certificate = rtl::ParseJson(R"({"nsrsbh":"N1","mxlb":[]})");
  // Each call drops its return value and results, because only the body that went out matters
  // here. A label ending in "sent" marks the call whose body lands in the sent list instead of the
  // posted one.
  const struct {
    const char* task;
    std::function<void(std::string& error)> call;
  } cases[] = {
      {"0074", [&](std::string& error) {
         json rows;
         service_->synCxSswszm(kCurrentDjxh, "2023-01-01", "2023-12-31", "S01", rows, error, nullptr, 0, "", "N");
       }},
      {"0074 sent", [&](std::string& error) {
         std::string serial;
         service_->synCxSswszmRquest(kCurrentDjxh, "2023-01-01", "2023-12-31", "S01", serial, error, "", "N");
       }},
      {"0075", [&](std::string& error) {
         json rows;
         service_->synCxWszmBdxx(kCurrentDjxh, "2023-01-01", "2023-06-30", rows, error, nullptr, 0, "");
       }},
      {"0104", [&](std::string& error) {
         service_->synSdwszmdyDzqz(kCurrentDjxh, "1", "14403000000", "税务局", "1", "1", "unused.pdf", certificate,
                                   error, nullptr, 0);
       }},
      {"0120", [&](std::string& error) {
         json result;
         service_->queryZsswjgdms(kCurrentDjxh, "1,2", result, error);
       }},
  };
  for (const auto& c : cases) {
    // Clears what the previous case recorded; otherwise the check for exactly one message would
    // fail from the second case on.
    Comm().Reset();
    Answer("");
    std::string error;
    c.call(error);
    const bool sent = std::string(c.task).ends_with("sent");
    ASSERT_EQ((sent ? Comm().sent.size() : Comm().posted.size()), 1u) << c.task;
    const std::string body = rtl::GbkToUtf8(sent ? Comm().sent[0].body : Comm().posted[0].body);
    // An ordered parse keeps the members as written, so the expected text follows the body's own
    // order and only the spacing is put to the test.
    const auto members = rtl::ParseJson<nlohmann::ordered_json>(body);
    std::string expected;
    for (const auto& member : members.items()) {
      // Builds the expected text member by member: a body with a and b becomes {"a": "1","b":
      // "2"}. Values are dumped compactly, so a nested value has no blanks of its own.
      expected += (expected.empty() ? "{" : ",") + json(member.key()).dump() + ": " + member.value().dump();
    }
    EXPECT_EQ(body, expected + "}") << c.task;
  }
}

TEST_F(WszmServiceTest, SortingByAKeyIgnoresAsciiCase) {
  json rows = rtl::ParseJson(R"([{"dzsphm":"b","n":1},{"dzsphm":"A","n":2},{"dzsphm":"a","n":3}])");
  service_->SortByKey(rows, "dzsphm");
  std::vector<int> order;
  for (const json& row : rows) order.push_back(row["n"]);
  // Row 1 with "b" moves to the end, while rows 2 and 3, which differ only in case, keep the order
  // they came in.
  EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
  // A list of one row has nothing to compare and must come back unchanged.
  json single = json::array({{{"dzsphm", "z"}}});
  service_->SortByKey(single, "dzsphm");
  EXPECT_EQ(single[0]["dzsphm"], "z");
}

TEST_F(WszmServiceTest, TheCollectingOfficesAreAskedWithoutDataAndTheReplyIsLogged) {
  const std::string reply = R"([{"dzsphm":"1","zsswjgdm":"14403000000","zsswjgmc":"国家税务总局深圳市税务局"}])";
  Answer(reply);
  json result;
  std::string error;
  ASSERT_TRUE(service_->queryZsswjgdms(kCurrentDjxh, "1,2", result, error)) << error;
  EXPECT_EQ(Comm().posted[0].taskId, "0120");
  EXPECT_EQ(Comm().posted[0].progress, nullptr);
  // The body has no data member; the certificate numbers travel as one comma-separated text.
  EXPECT_EQ(BodyKeys(), (std::vector<std::string>{"yblsh", "djxh", "dzsphm"}));
  EXPECT_EQ(Body()["dzsphm"], "1,2");
  EXPECT_EQ(result, rtl::ParseJson(reply));
  // The whole reply is written to the error log even though the call succeeded.
  EXPECT_EQ(Errors().back(), "[TWszmService.queryZsswjgdms]返回：" + reply);

  Answer("{broken");
  EXPECT_FALSE(service_->queryZsswjgdms(kCurrentDjxh, "1", result, error));
  // Byte 2 is the b after the opening brace, counted from 1. The caller's text gets a prefix
  // naming the operation, while the log names the method.
  EXPECT_EQ(error, "查询征收税务机关失败：返回报文不是JSON：JSON parse error 101 at byte 2");
  EXPECT_EQ(Errors().back(), "[TWszmService.queryZsswjgdms]异常：返回报文不是JSON：JSON parse error 101 at byte 2");
}

TEST_F(WszmServiceTest, VoidedCertificatesPassTheCallersProgressAndStep) {
  auto window = rtl::MakeCom<host::ProgressWindow>();
  Answer(R"([{"dzsphm":"9"}])");
  json result;
  std::string error;
  ASSERT_TRUE(service_->synCxYzfWszmXx("D1", "D2", "2023-01-01", "2023-12-31", result, error, window.Get(), 30));
  EXPECT_EQ(Comm().posted[0].taskId, "0171");
  // The step arrives undivided: the post gets all 30, unlike the sealing, which keeps part of its
  // total back.
  EXPECT_EQ(Comm().posted[0].step, 30);
  EXPECT_EQ(Comm().posted[0].progress, static_cast<host::IProgressView*>(window.Get()));
  // The serial number differs from call to call, so it is taken from the recorded post. Both sides
  // are parsed, so the order of members does not matter here.
  EXPECT_EQ(Body(), rtl::ParseJson(R"({"yblsh":")" + Comm().posted[0].serialNo +
                                R"(","djxh":"D1","tokenDjxh":"D2","kjrqq":"2023-01-01","kjrqz":"2023-12-31"})"));
  EXPECT_EQ(result, rtl::ParseJson(R"([{"dzsphm":"9"}])"));

  // Well-formed data does not help when the result is not the accepted one; the call fails with
  // the communication object's text.
  Answer("[]", common::http_post_result::kAnswered);
  EXPECT_FALSE(service_->synCxYzfWszmXx("D1", "D2", "", "", result, error, nullptr, 0));
  EXPECT_EQ(error, "网络连接失败");
}

TEST_F(WszmServiceTest, TheRowLimitIsCachedPerTaxOfficeAlone) {
  // Two rows with different limits show that the first one counts. The empty array after it is for
  // the second office.
  Answer(R"([{"zddyts":"7"},{"zddyts":"9"}])");
  Answer("[]");
  int32_t count = -1;
  std::string error;
  ASSERT_TRUE(service_->synGetWszmkjMxMaxCount("D1", "14403000000", "000005013", "LCSXA071006005", count, error));
  EXPECT_EQ(count, 7);
  EXPECT_EQ(Comm().posted[0].taskId, "0253");
  EXPECT_EQ(Body(), rtl::ParseJson(R"({"yblsh":")" + Comm().posted[0].serialNo +
                                R"(","djxh":"D1","swjgDm":"14403000000","pzzlDm":"000005013","lcswsxDm":"LCSXA071006005"})"));
  // Reset so that the 7 below has to come from this call. Its other two codes differ from the
  // first call, yet the number of posts stays at 1, because the office code alone decides.
  count = -1;
  ASSERT_TRUE(service_->synGetWszmkjMxMaxCount("D1", "14403000000", "other", "other", count, error));
  EXPECT_EQ(count, 7);
  EXPECT_EQ(Comm().posted.size(), 1u);

  // A new office posts again. An empty array is a valid answer meaning 0, and that 0 is cached as
  // well: the repeat below leaves the posts at 2.
  ASSERT_TRUE(service_->synGetWszmkjMxMaxCount("D1", "14403050000", "000005013", "", count, error));
  EXPECT_EQ(count, 0);
  ASSERT_TRUE(service_->synGetWszmkjMxMaxCount("D1", "14403050000", "000005013", "", count, error));
  EXPECT_EQ(count, 0);
  EXPECT_EQ(Comm().posted.size(), 2u);
}

TEST_F(WszmServiceTest, ARowLimitReplyThatIsNoArrayFailsAndCachesNothing) {
  // The same member as in a good reply, but in a bare object instead of an array.
  Answer(R"({"zddyts":"7"})");
  Answer(R"([{"zddyts":"x"}])");
  int32_t count = -1;
  std::string error;
  EXPECT_FALSE(service_->synGetWszmkjMxMaxCount("D1", "1", "", "", count, error));
  // The count is set to 0 on failure too, so the caller's -1 does not survive.
  EXPECT_EQ(count, 0);
  EXPECT_EQ(error, "返回报文不是JSON数组");
  EXPECT_EQ(Errors().back(), "[TWszmService.synGetWszmkjMxMaxCount]异常：返回报文不是JSON数组");
  // The same office posts a second time, which shows that the failure was not remembered.
  ASSERT_TRUE(service_->synGetWszmkjMxMaxCount("D1", "1", "", "", count, error));
  EXPECT_EQ(count, 0);  // "x" is no number
  EXPECT_EQ(Comm().posted.size(), 2u);
}

// The id makes both identifiers, so "1" gives Z1 and S1, and using an id twice makes a repeat.
// Item and entry date are the same for all rows, so they can merge unless a test changes them.
json Fee(const std::string& id, const std::string& from, const std::string& to, const std::string& amount) {
  return {{"zsuuid", "Z" + id}, {"spuuid", "S" + id}, {"zsxmdm", "10702"}, {"zspmdm", "107020100"},
          {"rkrq", "2023-03-10"},  {"skssqq", from},     {"skssqz", to},       {"sjje", amount}};
}

TEST_F(WszmServiceTest, FeeRowsOfBorderingMonthsMergeInEitherOrder) {
  const json jan = Fee("1", "2023-01-01", "2023-01-31", "100");
  const json feb = Fee("2", "2023-02-01", "2023-02-28", "200.5");
  for (const json& rows : {json::array({jan, feb}), json::array({feb, jan})}) {
    json merged;
    std::string error;
    ASSERT_TRUE(service_->MergeWszmKj(rows, merged, error)) << error;
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged[0]["skssqq"], "2023-01-01");
    EXPECT_EQ(merged[0]["skssqz"], "2023-02-28");
    // 100 and 200.5 are added as numbers and written without trailing zeros.
    EXPECT_EQ(merged[0]["sjje"], "300.5");
    const bool janFirst = rows[0] == jan;
    // The identifiers are joined in the order of the rows, whereas the period always runs from the
    // earlier start to the later end.
    EXPECT_EQ(merged[0]["zsuuid"], janFirst ? "Z1,Z2" : "Z2,Z1");
    EXPECT_EQ(merged[0]["spuuid"], janFirst ? "S1,S2" : "S2,S1");
    EXPECT_EQ(rows[0]["sjje"], janFirst ? "100" : "200.5");  // the input is left alone
  }
}

TEST_F(WszmServiceTest, FeeRowsThatRepeatDoNotBorderOrSpanYearsStayApart) {
  json other = Fee("5", "2023-02-01", "2023-02-28", "x");
  other["rkrq"] = "2023-04-01";
  // Six rows give five. The second repeats the identifiers of the first and is dropped, though its
  // February would border January. December 2022 also borders January but lies in another year,
  // and the fifth row itself crosses a year end.
  const json rows = json::array({Fee("1", "2023-01-01", "2023-01-31", "100"), Fee("1", "2023-02-01", "2023-02-28", "5"),
                                 Fee("2", "2022-12-01", "2022-12-31", "1"), Fee("3", "2023-03-01", "2023-03-31", "200"),
                                 Fee("4", "2023-12-01", "2024-01-31", "7"), other});
  json merged;
  std::string error;
  ASSERT_TRUE(service_->MergeWszmKj(rows, merged, error));
  ASSERT_EQ(merged.size(), 5u);
  EXPECT_EQ(merged[0]["skssqz"], "2023-01-31");  // the repeat (Z1, S1) was dropped, March does not border January
  EXPECT_EQ(merged[0]["sjje"], "100");
  EXPECT_EQ(merged[1]["zsuuid"], "Z2");
  EXPECT_EQ(merged[2]["zsuuid"], "Z3");
  // Rows that join nothing come through unchanged; the index is one lower than in the input
  // because of the dropped repeat.
  EXPECT_EQ(merged[3], rows[4]);
  EXPECT_EQ(merged[4], other);

  // A February of another entry date joins nothing; in the same entry date it would join January.
  const json sameDay = json::array({Fee("1", "2023-01-01", "2023-01-31", "100"), Fee("6", "2023-02-01", "2023-02-28", "x")});
  // merged still holds the five rows from above; the call replaces them and does not append.
  ASSERT_TRUE(service_->MergeWszmKj(sameDay, merged, error));
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_EQ(merged[0]["sjje"], "100");  // "x" counts 0
}

TEST_F(WszmServiceTest, AFeeDateWithoutAMonthFailsTheMerge) {
  // Two rows are given, the second with no digits where the month belongs, so its bounds cannot be
  // compared with January.
  const json rows = json::array({Fee("1", "2023-01-01", "2023-01-31", "1"), Fee("2", "2023-xx", "2023-yy", "1")});
  json merged = "unset";
  std::string error;
  EXPECT_FALSE(service_->MergeWszmKj(rows, merged, error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(merged, "unset");
  // This merge reports only through error and logs nothing, whereas the merge of detail rows logs
  // its failure.
  EXPECT_TRUE(Errors().empty());
}

// Rows share number, item and entry date by default; a different dzsphm is enough to keep a row
// apart.
json Detail(const std::string& period, const std::string& amount, const std::string& dzsphm = "D1") {
  return {{"dzsphm", dzsphm}, {"zsxmdm", "10702"}, {"zspmdm", "107020100"},
          {"rtkrq", "2023-03-10"}, {"skssq", period}, {"sjtje", amount}};
}

TEST_F(WszmServiceTest, DetailRowsMergeTheirPeriodsAndAmountsWritten) {
  // The first two rows merge although the later month comes first and has blanks around its
  // period. The third has another number, the fourth crosses a year end and the fifth has no full
  // period, so four rows remain.
  const json rows = json::array({Detail(" 2023-02-01至2023-02-28 ", "2,000.00"), Detail("2023-01-01至2023-01-31", "1,000.00"),
                                 Detail("2023-01-01至2023-01-31", "5", "D2"), Detail("2022-12-01至2023-01-31", "3"),
                                 Detail("2023-01", "4")});
  json merged;
  std::string error;
  ASSERT_TRUE(service_->MergeWszmDy(rows, merged, error)) << error;
  ASSERT_EQ(merged.size(), 4u);
  EXPECT_EQ(merged[0]["skssq"], "2023-01-01至2023-02-28");
  EXPECT_EQ(merged[0]["skssqq"], "2023-01-01");
  EXPECT_EQ(merged[0]["skssqz"], "2023-02-28");
  // The thousands separators are taken out before adding: "2,000.00" and "1,000.00" give 3000.
  EXPECT_EQ(merged[0]["sjtje"], "3000");
  EXPECT_EQ(merged[1]["dzsphm"], "D2");
  // A row that merges with nothing still gains the two separate period ends, while its period text
  // and amount stay as given.
  EXPECT_EQ(merged[2], [] {
    json row = Detail("2022-12-01至2023-01-31", "3");
    row["skssqq"] = "2022-12-01";
    row["skssqz"] = "2023-01-31";
    return row;
  }());
  EXPECT_EQ(merged[3]["skssqq"], "2023-01");  // under ten characters: both ends are the whole text
  EXPECT_EQ(merged[3]["skssqz"], "2023-01");
  EXPECT_EQ(rows[0]["skssq"], " 2023-02-01至2023-02-28 ");

  // An empty period fails the whole merge, even with a good row before it.
  EXPECT_FALSE(service_->MergeWszmDy(json::array({Detail("2023-01-01至2023-01-31", "1"), Detail("", "1")}), merged,
                                     error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Errors().back(), "[TWszmService.MergeWszmDy]异常：" + error);
}

TEST_F(WszmServiceTest, TheServiceIsFiledUnderItsInterface) {
  const auto catalogue = carravel::ServiceCatalogue();
  // The class is compared by address, so the catalogue must refer to the same object the fixture
  // creates its service from.
  const bool filed = std::any_of(catalogue.begin(), catalogue.end(), [](const auto& row) {
    return row.iid == common::IWszmService::IID && row.serviceClass == &carravel::kWszmServiceClass;
  });
  EXPECT_TRUE(filed);
  rtl::ComPtr<common::IErrorInfo> first, second;
  service_->GetErrorInfo(first);
  service_->GetErrorInfo(second);
  // Both pointers are still held, so equal addresses mean one shared object and not a new one for
  // each call.
  EXPECT_EQ(first.Get(), second.Get());
}

}  // namespace
