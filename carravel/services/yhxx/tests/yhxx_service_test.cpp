/*
 * Runs the bank dictionary service against scripted gateway replies and checks what it sends,
 * keeps and answers. A test queues a JSON reply in the fake net communicator, calls GetYhxxpz to
 * load, then reads the lists and name lookups; posted requests and logged errors are read from the
 * same fixture host. Because a loaded service does not ask again, every test works on a fresh one,
 * and a reply has to be queued before the call that uses it. The list read from an area's file is
 * tested apart and needs no load.
 */
#include "carravel/services/yhxx/yhxx_service.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "carravel/services/tests/position_bar.h"
#include "carravel/services/tests/service_test_support.h"
#include "common/tests/interface_position.h"
#include "rtl/string_list.h"

namespace {

using carravel::testing::ScriptedReply;
using common::http_post_result::kAnswered;
using common::http_post_result::kAnsweredLater;
using json = nlohmann::json;

// Two of the codes derive from the branch code, "B1" giving "QB1" and "KB1", so mixed-up fields
// show in a comparison. The flag is a lower-case "y", which the service has to read as true.
json Branch(const std::string& code, const std::string& bank, const std::string& region, const std::string& regionName,
            const std::string& name = "网点") {
  return {{"yhyywdDm", code},  {"yhyywdMc", name},          {"yhhbDm", bank},  {"qsyhhhDm", "Q" + code},
          {"khyhhhDm", "K" + code}, {"sfzctrdq", "y"}, {"xzqhDm", region}, {"xzqhMc", regionName}};
}

// Holds the three arrays a load needs. The default currency list lets the region and branch tests
// leave it out, and a test can erase one array to get an incomplete reply.
json Reply(json yhhbLb, json yhyywdList, json bzList = json::array({{{"hbszDm", "CNY"}, {"hbMc", "人民币"}}})) {
  return {{"yhhbLb", std::move(yhhbLb)}, {"yhyywdList", std::move(yhyywdList)}, {"bzList", std::move(bzList)}};
}

json BankKind(const std::string& code, const std::string& name) { return {{"yhhbDm", code}, {"yhhbMc", name}}; }


class YhxxServiceTest : public ::testing::Test {
protected:
  YhxxServiceTest() { service_ = carravel::testing::CreateService<common::IYhxxServiceIntf>(carravel::kYhxxServiceImplClass); }

  carravel::testing::FakeNetComm& Comm() { return *fixture_.host.comm; }
  // The error text goes along with successful replies too; the failure test expects it back from
  // GetErrorMsg only for kAnsweredLater.
  void Answer(const json& reply, int32_t result = kAnswered) {
    Comm().replies.push_back(ScriptedReply{.result = result, .data = reply.dump(), .error = "网络不通"});
  }
  bool Load(const json& reply, host::IProgressView* progress = nullptr, int32_t span = 0) {
    Answer(reply);
    return service_->GetYhxxpz("D1", progress, span);
  }
  // Reads the codes in the order the service lists its regions, so a comparison checks sorting and
  // uniqueness at once.
  std::vector<std::string> RegionOrder() {
    std::vector<std::string> codes;
    for (const common::TXzqhInfo* region : service_->GetXzqhInfoList()) codes.push_back(region->xzqhDm);
    return codes;
  }
  std::string Name(void (common::IYhxxServiceIntf::*lookup)(const std::string&, std::string&), const std::string& code) {
    // Starts with a text no dictionary holds: a lookup that finds nothing must clear the caller's
    // string, and one that left it alone would return "left over" and fail the test.
    std::string name = "left over";
    ((*service_).*lookup)(code, name);
    return name;
  }

  // Declared before service_ so that the host exists when the constructor body creates the
  // service, and outlives it: members are destroyed in reverse order.
  carravel::testing::ServiceFixtureHost fixture_;
  rtl::ComPtr<common::IYhxxServiceIntf> service_;
};

TEST_F(YhxxServiceTest, OperationsSitAtTheirPositions) {
  using common::testing::PositionOf;
  // Where a member pointer yields no position there is nothing to compare, so the test is skipped
  // instead of failing. Elsewhere an operation inserted before one of these shifts its number and
  // is caught.
  if (PositionOf(&common::IYhxxServiceIntf::GetErrorMsg) == common::testing::kNoPosition) GTEST_SKIP();
  EXPECT_EQ(PositionOf(&common::IYhxxServiceIntf::GetYhxxpz), 3);
  EXPECT_EQ(PositionOf(&common::IYhxxServiceIntf::GetPkyhhbDmList), 9);
  EXPECT_EQ(PositionOf(&common::IYhxxServiceIntf::GetYhyywdJson), 14);
}

TEST_F(YhxxServiceTest, LoadsOnceWithTheDjxhAloneAndMovesTheBarByTheSpan) {
  auto bar = rtl::MakeCom<carravel::testing::PositionBar>();
  // Empty arrays are enough for a load to count as done: the second call below must post nothing
  // although no dictionary got an entry from the first two lists.
  ASSERT_TRUE(Load(Reply(json::array(), json::array()), bar.Get(), 10));
  ASSERT_EQ(Comm().posted.size(), 1u);
  EXPECT_EQ(Comm().posted[0].taskId, "0125");
  EXPECT_EQ(Comm().posted[0].body, R"({"djxh":"D1"})");  // no "yblsh", no serial number
  EXPECT_EQ(Comm().posted[0].serialNo, "");
  EXPECT_EQ(Comm().posted[0].step, 8);
  EXPECT_EQ(bar->position, 10);  // 8 while posting, 2 after the build

  // Loaded: another company's call sends nothing and moves the bar by the whole span.
  EXPECT_TRUE(service_->GetYhxxpz("OTHER", bar.Get(), 7));
  EXPECT_EQ(Comm().posted.size(), 1u);
  EXPECT_EQ(bar->position, 17);
}

TEST_F(YhxxServiceTest, RegionsOfTheAreaFirstThenItsProvinceThenOthers) {
  // Area 4403 (padded 440300): another province, the same province outside the area, a county of the area,
  // the area itself; a ten-digit code of another province needs a 64-bit key ("1" + code).
  ASSERT_TRUE(Load(Reply(json::array({BankKind("102", "工商银行")}),
                         json::array({Branch("B1", "102", "110101", "东城区"), Branch("B2", "102", "441900", "东莞市"),
                                      Branch("B3", "102", "440305", "南山区"), Branch("B4", "102", "440300", "深圳市"),
                                      Branch("B5", "102", "5000000001", "某地"), Branch("B6", "102", "210000", "辽宁省")}))));
  // Only the area itself gets 0. 441900 shares the "44" and keeps its value, while 110101 becomes
  // 1110101 and 210000 becomes 1210000, so six-digit codes of other provinces land behind the
  // area's own.
  EXPECT_EQ(RegionOrder(), (std::vector<std::string>{"440300", "440305", "441900", "110101", "210000", "5000000001"}));
  const auto& regions = service_->GetXzqhInfoList();
  EXPECT_EQ(regions[0]->sortKey, 0);
  EXPECT_EQ(regions[1]->sortKey, 440305);
  EXPECT_EQ(regions[3]->sortKey, 1110101);
  EXPECT_EQ(regions[5]->sortKey, 15000000001LL);
  // The bank kind's regions follow the same order.
  const common::TYhhbInfo* bank = service_->GetYhhbInfoList().at(0);
  // The size is asserted first because the next lines index the list; a failed ASSERT leaves the
  // test before they run.
  ASSERT_EQ(bank->xzqhs.size(), 6u);
  EXPECT_EQ(bank->xzqhs[0]->xzqhDm, "440300");
  EXPECT_EQ(bank->xzqhs[5]->xzqhDm, "5000000001");
}

TEST_F(YhxxServiceTest, DictionariesJoinBanksBranchesAndRegions) {
  // The bank kinds arrive unsorted, "102" twice; codes compare without case.
  ASSERT_TRUE(Load(Reply(json::array({BankKind("ab1", "乙行"), BankKind("102", "工商银行"), BankKind("AA9", "甲行"),
                                      BankKind("102", "工行重复")}),
                         json::array({Branch("W1", "102", "440300", "深圳市", "福田支行"),
                                      Branch("W2", "ab1", "440300", "深圳市"), Branch("W3", "102", "440300", "深圳市"),
                                      Branch("W4", "999", "440100", "广州市"), Branch("W5", "102", "440100", "广州市")}))));
  json kinds;
  service_->GetYhhbLb(kinds);
  std::vector<std::string> order;
  for (const json& kind : kinds) order.push_back(kind["yhhbDm"]);
  // Both "102" lines stay in the raw list, whereas the list of bank kind objects below has three
  // entries for the four lines. "AA9" comes before "ab1" only because case is ignored and "a"
  // sorts before "b".
  EXPECT_EQ(order, (std::vector<std::string>{"102", "102", "AA9", "ab1"}));
  // Two name lines for "102": the first answers; one object.
  EXPECT_EQ(Name(&common::IYhxxServiceIntf::GetYhhbMc, "102"), "工商银行");
  EXPECT_EQ(Name(&common::IYhxxServiceIntf::GetYhhbMc, "AB1"), "乙行");
  EXPECT_EQ(Name(&common::IYhxxServiceIntf::GetYhhbMc, "777"), "");
  ASSERT_EQ(service_->GetYhhbInfoList().size(), 3u);
  EXPECT_EQ(service_->GetYhhbInfoList()[0]->yhhbDm, "102");

  // The area's region: its branches in arrival order, each bank code once, first seen first.
  const common::TXzqhInfo* area = service_->GetXzqhInfoList().at(0);
  EXPECT_EQ(area->xzqhDm, "440300");
  ASSERT_EQ(area->banks.size(), 3u);
  // W1, W2 and W3 lie in 440300, so index 2 is W3. Bank "102" comes up twice among them, yet the
  // code list names it once.
  EXPECT_EQ(area->banks[2]->yhyywdDm, "W3");
  EXPECT_EQ(area->yhhbDms, (std::vector<std::string>{"102", "ab1"}));
  // "102" has branches in both regions, listed once each; "999" has no bank kind and names no region.
  EXPECT_EQ(service_->GetYhhbInfoList()[0]->xzqhs.size(), 2u);
  // W4 counts as well: a branch whose bank kind is unknown still belongs to the branch list and to
  // its region.
  EXPECT_EQ(service_->GetBankInfoList().size(), 5u);

  EXPECT_EQ(Name(&common::IYhxxServiceIntf::GetYhyywdMc, "W1"), "福田支行");
  EXPECT_EQ(Name(&common::IYhxxServiceIntf::GetYhyywdMc, "w1"), "");  // branch codes compare exactly
  EXPECT_EQ(Name(&common::IYhxxServiceIntf::GetHbMc, "cny"), "人民币");
  json branch;
  service_->GetYhyywdJson("W1", branch);
  // The answer uses its own key names, all in lower case, and "qsyhhhDm" and "khyhhhDm" also lose
  // their ending. Comparing the whole object catches an extra key as well as a missing one.
  EXPECT_EQ(branch, json({{"yhyywddm", "W1"}, {"yhyywdmc", "福田支行"}, {"yhhbdm", "102"}, {"qsyhhh", "QW1"},
                          {"khyhhh", "KW1"}, {"xzqhdm", "440300"}}));
  EXPECT_TRUE(service_->GetBankInfoList()[0]->sfzctrdq);
  service_->GetYhyywdJson("NONE", branch);
  // branch still held W1's object, so null shows that a miss overwrites the caller's value.
  EXPECT_TRUE(branch.is_null());
  json currencies;
  service_->GetBzList(currencies);
  EXPECT_EQ(currencies.size(), 1u);
}

TEST_F(YhxxServiceTest, RegionNamesFallBackToTheCityThenTheProvince) {
  ASSERT_TRUE(Load(Reply(json::array(), json::array({Branch("B1", "102", "440300", "深圳市"),
                                                     Branch("B2", "102", "450000", "广西壮族自治区")}))));
  // 440306 is not in the reply and takes the name of 440300. 450102 finds neither itself nor
  // 450100 and ends at 450000. For 460100 no level has a name, so the result is empty.
  const struct {
    const char* code;
    const char* name;
  } cases[] = {{"440300", "深圳市"}, {"440306", "深圳市"}, {"450102", "广西壮族自治区"}, {"460100", ""}};
  for (const auto& c : cases) EXPECT_EQ(Name(&common::IYhxxServiceIntf::GetXzqhMc, c.code), c.name) << c.code;
}

TEST_F(YhxxServiceTest, BeforeTheFirstLoadLookupsAnswerEmpty) {
  // Starts as an array, so that null can only come from the call.
  json kinds = json::array();
  service_->GetYhhbLb(kinds);
  EXPECT_TRUE(kinds.is_null());
  EXPECT_TRUE(service_->GetXzqhInfoList().empty());
  EXPECT_EQ(Name(&common::IYhxxServiceIntf::GetXzqhMc, "440300"), "");
}

// A build that fails part way keeps nothing, so that no later call answers True from half-built
// dictionaries (a failed load would otherwise pass for a loaded one for the service's whole life).
TEST_F(YhxxServiceTest, FailedLoadsLeaveNothingAndTheNextCallAsksAgain) {
  const json good = Reply(json::array({BankKind("102", "工商银行")}), json::array({Branch("B1", "102", "440300", "深圳市")}));
  // Takes a copy first: good has to stay complete for the transport case and for the successful
  // load at the end.
  json noCurrencies = good;
  noCurrencies.erase("bzList");
  // A region code that is no number, after a good region was built.
  const json badRegion = Reply(json::array({BankKind("102", "工商银行")}),
                               json::array({Branch("B1", "102", "440300", "深圳市"), Branch("B2", "102", "44A1", "某地")}));
  // Each script queues one reply when its turn comes, not when the table is built, so a case uses
  // its own reply. In the broken JSON, eleven ASCII characters precede the Chinese one, which is
  // why the error names byte 12.
  const struct {
    const char* name;
    std::function<void()> script;
    const char* error;
  } cases[] = {
      {"transport", [&] { Answer(good, kAnsweredLater); }, "网络不通"},
      {"no JSON", [&] { Comm().replies.push_back(ScriptedReply{.data = "{\"yhhbLb\":[郑"}); }, "返回报文不是JSON：JSON parse error 101 at byte 12"},
      {"array missing", [&] { Answer(noCurrencies); }, "返回报文缺少bzList字段"},
      {"region no number", [&] { Answer(badRegion); }, "'44A1' is not a valid integer value"},
  };
  // All cases run on the same service. A case that left anything behind would let the next call
  // succeed without a request, and its EXPECT_FALSE would fail.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, since the count of one logged error below would otherwise include
    // those of earlier cases.
    fixture_.host.library->debugger->lines.clear();
    c.script();
    EXPECT_FALSE(service_->GetYhxxpz("D1", nullptr, 0));
    EXPECT_EQ(service_->GetErrorMsg(), c.error);
    json kinds;
    service_->GetYhhbLb(kinds);
    EXPECT_TRUE(kinds.is_null());
    EXPECT_TRUE(service_->GetXzqhInfoList().empty());
    EXPECT_TRUE(service_->GetBankInfoList().empty());
    EXPECT_EQ(Name(&common::IYhxxServiceIntf::GetYhhbMc, "102"), "");
    const std::vector<std::string> errors = fixture_.host.Errors();
    // A transport failure is reported through GetErrorMsg alone; the other three also write one
    // log line with the method's name in front.
    if (std::string(c.name) == "transport") {
      EXPECT_TRUE(errors.empty());
    } else {
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_EQ(errors[0], std::string("[TYhxxServiceImpl.GetYhxxpz]异常：") + c.error);
    }
  }
  // Each failure was a request of its own; the next call asks again and loads.
  EXPECT_TRUE(Load(good));
  // Four failed requests and the successful one.
  EXPECT_EQ(Comm().posted.size(), 5u);
  EXPECT_EQ(Name(&common::IYhxxServiceIntf::GetYhyywdMc, "B1"), "网点");
}

class PkyhhbDmListTest : public YhxxServiceTest {
protected:
  std::vector<std::string> Lines() {
    // The caller owns the returned list, so the lines are copied out before it is freed at the end
    // of the function.
    std::unique_ptr<rtl::StringList> list = service_->GetPkyhhbDmList();
    std::vector<std::string> lines;
    for (int i = 0; i < list->Count(); ++i) lines.push_back((*list)[i]);
    return lines;
  }
};

TEST_F(PkyhhbDmListTest, ReadsTheAreasFileOnlyForAnAreaOfDigits) {
  fixture_.folder.Write("AppComs/Difference/4403/pkyhhbDm.dat", "102\r\n103\r\n");
  // Makes "4403/x" a path that exists: if that area code were put into the file name, the test
  // would read "999" instead of an empty list.
  fixture_.folder.Write("AppComs/Difference/4403/x/pkyhhbDm.dat", "999\r\n");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"102", "103"}));
  fixture_.host.platform->areaCode = "4401";
  EXPECT_TRUE(Lines().empty());  // no file for the area
  // "../Difference/4403" would lead back to the first file, so an empty result shows that the code
  // was refused and not merely that no file was found.
  for (const char* area : {"4403/x", "4403\\x", "../Difference/4403", ""}) {
    fixture_.host.platform->areaCode = area;
    EXPECT_TRUE(Lines().empty()) << area;
  }
}

}  // namespace
