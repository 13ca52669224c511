/*
 * Checks how the scripted components are registered, seeded and journalled as a group.
 * Registration hands each instance to a callback, which the helper struct records by interface id;
 * the tests then reach components through that map or through the returned group. Loading a
 * scenario passes its members on to the components by name, and a member of the wrong type fails
 * with its path. Calls on different components end up in one journal, in the order they were made.
 */
#include "host/scripted/scripted_components.h"

#include <map>

#include <gtest/gtest.h>

#include "host/scripted/tests/failure_text.h"
#include "rtl/json_parse.h"

namespace {

// byId has to be declared before components: Register runs the callback while components is being
// initialised, and the callback writes into the map.
struct FiledComponents {
  std::map<std::string, rtl::IInterface*> byId;  // GUID text -> instance, all under the empty name
  host::ScriptedComponents components = host::ScriptedComponents::Register(
      [this](const rtl::Guid& iid, const std::string& name, rtl::IInterface* instance) {
        EXPECT_EQ(name, "");
        // Stores a bare pointer and takes no reference. A second instance under the same id would
        // overwrite the first.
        byId[iid.ToString()] = instance;
      });
};

TEST(ScriptedComponentsTest, EachComponentIsFiledUnderItsInterfaceId) {
  FiledComponents filed;
  for (const rtl::Guid& iid : {host::ICompanyService::IID, host::IHdsbMgr::IID, host::IPaymentMgr::IID,
                               host::IFpsbIntf::IID, host::IJssbIntf::IID, host::ICjdwSbfSbIntf::IID,
                               host::IPtqyIntf::IID, host::ISxZynjjktzdService::IID, host::IDwcbxxService::IID,
                               host::InjfgzIntf::IID, host::IHdsbDAO::IID, host::IPaymentDAO::IID,
                               host::IContributionInfoService::IID, host::ICfcbdjService::IID,
                               host::IZgjfdjMgr::IID, host::IFeeInfoQueryService::IID, host::IArrivedFeeQuery::IID,
                               host::IEmployeeFeeQueries::IID}) {
    EXPECT_EQ(filed.byId.count(iid.ToString()), 1u) << iid.ToString();
  }
  // Stops the test if the id is absent, because operator[] on the next line would otherwise insert
  // a null pointer and return it.
  ASSERT_EQ(filed.byId.count(host::IHdsbMgr::IID.ToString()), 1u);
  rtl::ComPtr<rtl::IInterface> manager(filed.byId[host::IHdsbMgr::IID.ToString()]);
  // Both sides are brought to IHdsbMgr pointers first. An object with several interfaces can have
  // a different address for each, so comparing unlike pointer types would not prove identity.
  EXPECT_EQ(manager.As<host::IHdsbMgr>().Get(), static_cast<host::IHdsbMgr*>(filed.components.hdsbMgr.Get()));
  rtl::ComPtr<rtl::IInterface> refunds(filed.byId[host::_DwtfglServiceIntf::IID.ToString()]);
  EXPECT_NE(refunds.As<host::_DwtfglServiceIntf>(), nullptr);
}

TEST(ScriptedComponentsTest, TheScenarioSeedsEveryComponentOneJournalForAll) {
  FiledComponents filed;
  // The company service is seeded from two places, its own top-level member and its entry under
  // hostComponents. Both answers must be usable afterwards, so loading one must not discard the
  // other.
  filed.components.LoadScenario(rtl::ParseJson(R"({
    "companyService": {"GetSbjbjgList": {"result": true, "out": {"list": ["14403050000"]}}},
    "paymentMgr": {"StartArrearsQuery": {"out": {"token": "q1"}}, "PollArrearsQuery": [{"polls": 1, "result": 0}]},
    "hostComponents": {"companyService": {"GetErrorText": {}, "StartCollectionModes": {"result": false, "error": "无"}}}
  })"));
  host::CodeList agencies;
  EXPECT_TRUE(filed.components.companyService->GetSbjbjgList("1", "2", "", agencies));
  EXPECT_EQ(agencies, host::CodeList{"14403050000"});
  std::string token;
  EXPECT_FALSE(filed.components.companyService->StartCollectionModes(token));
  EXPECT_TRUE(filed.components.paymentMgr->StartArrearsQuery(token));
  EXPECT_EQ(token, "q1");
  // With "polls": 1 the first poll answers 1, still running, and the next one gives the scripted
  // result 0.
  EXPECT_EQ(filed.components.paymentMgr->PollArrearsQuery(token), 1);
  EXPECT_EQ(filed.components.paymentMgr->PollArrearsQuery(token), 0);
  std::vector<std::string> order;
  for (const auto& call : filed.components.journal->Calls()) order.push_back(call.component + "." + call.operation);
  // Calls to the two components appear in one sequence, which separate journals could not show.
  EXPECT_EQ(order, (std::vector<std::string>{"ICompanyService.GetSbjbjgList", "ICompanyService.StartCollectionModes",
                                             "IPaymentMgr.StartArrearsQuery", "IPaymentMgr.PollArrearsQuery",
                                             "IPaymentMgr.PollArrearsQuery"}));
}

TEST(ScriptedComponentsTest, AMemberOfTheWrongTypeIsNamed) {
  struct WrongComponentMember {
    const char* scenario;
    const char* failure;
  };
  // The failure texts are compared whole, so the path is part of the contract: a nested member is
  // named from the scenario's root, as in hostComponents.njfgzIntf.QueryJfgzSqjl.
  const WrongComponentMember cases[] = {
      {R"({"paymentMgr": []})", "Scenario member \"paymentMgr\" must be an object"},
      {R"({"hostComponents": []})", "Scenario member \"hostComponents\" must be an object"},
      {R"({"hostComponents": {"njfgzIntf": {"QueryJfgzSqjl": 1}}})",
       "Scenario member \"hostComponents.njfgzIntf.QueryJfgzSqjl\" must be an object"},
      {R"({"hdsbMgr": {"records": "none"}})", "Scenario member \"hdsbMgr.records\" must be an array"},
  };
  for (const WrongComponentMember& entry : cases) {
    // Built anew for each case, so a load that failed halfway cannot affect the next one.
    FiledComponents filed;
    EXPECT_EQ(host::testing::FailureText([&] { filed.components.LoadScenario(rtl::ParseJson(entry.scenario)); }),
              entry.failure);
  }
}

}  // namespace
