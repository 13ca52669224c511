// The function rights of the home page, from the show and hide calls the configuration service records.

#include <gtest/gtest.h>

#include "common/tests/fake_kjywr_info.h"
#include "host/platform_manager.h"
#include "host/scripted/scripted_home_host.h"
#include "rtl/json_parse.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/home/homepage/function_rights.h"
#include "velquor/home/homepage/tests/recording_syspzxx.h"

namespace velquor {
namespace {

using nlohmann::json;

class FunctionRightsTest : public ::testing::Test {
protected:
  FunctionRightsTest() {
    unit->SetDjxh("10114403000012345678");
    unit->SetZgswjg("14403050000");
    services.library->Register(common::IKjywrInfo::IID, static_cast<common::IKjywrInfo*>(unit.Get()));
    services.library->Register(common::ISyspzxxIntf::IID, static_cast<common::ISyspzxxIntf*>(config.Get()));
    services.library->Register(common::IUserRightsService::IID, static_cast<common::IUserRightsService*>(rights.Get()));
    // Area 4403 is the starting point of each test; the tests about area 32 call UseArea again.
    UseArea("4403");
  }
  // The body runs before the members are destroyed, so the accessors are let go while the services
  // and the registered objects still exist.
  ~FunctionRightsTest() override { common::ReleaseServiceAccessors(); }

  // The area is part of the platform manager's configuration, so changing it means a new manager
  // under the same name "Default". The accessors are released last, so that one fetched earlier
  // does not keep serving the previous area.
  void UseArea(const std::string& area) {
    host::HostConfig hostConfig = services.Config();
    hostConfig.areaCode = area;
    platform = rtl::MakeCom<host::PlatformManager>(hostConfig);
    services.library->NamedRegister(host::IPlatformManager::IID, "Default", platform.Get());
    common::ReleaseServiceAccessors();
  }
  // The company service's script, as the scenario member "companyService" gives it to both its parts.
  void Script(const std::string& text) {
    services.host.components.companyService->Script().Load(rtl::ParseJson(text), "companyService", {});
    host::HomeHostOf(*services.host.components.journal)->company->Script().Load(rtl::ParseJson(text), "companyService", {});
  }
  // Clearing first keeps calls of an earlier run out of the result, and returning a copy lets a
  // test hold one run's list while it starts the next.
  std::vector<std::string> Run(bool filter = false) {
    config->calls.clear();
    ApplyFunctionRights(filter);
    return config->calls;
  }
  // Drops as many leading calls as head has entries. The texts of head are not compared, just its
  // length counts, and calls must be at least that long because erasing past the end is undefined.
  static std::vector<std::string> Tail(std::vector<std::string> calls, const std::vector<std::string>& head) {
    calls.erase(calls.begin(), calls.begin() + static_cast<long>(head.size()));
    return calls;
  }

  // Declared first and therefore destroyed last: the fixture's own references below are dropped
  // before the library and the host go.
  velquor::testing::ViewServices services;
  rtl::ComPtr<common::testing::FakeKjywrInfo> unit = rtl::MakeCom<common::testing::FakeKjywrInfo>();
  rtl::ComPtr<velquor::testing::RecordingSyspzxx> config = rtl::MakeCom<velquor::testing::RecordingSyspzxx>();
  rtl::ComPtr<velquor::testing::CountingUserRights> rights = rtl::MakeCom<velquor::testing::CountingUserRights>();
  // Empty until the constructor calls UseArea; each further call replaces the manager held here.
  rtl::ComPtr<host::PlatformManager> platform;
};

TEST_F(FunctionRightsTest, StepsInOrderWithEmptyListsNeverSent) {
  // The trailing line break is deliberate input: the visible list is passed on as it stands, so
  // the expected show call ends with the same break.
  config->visible = "M7300-01-05-01-00\n";
  const auto calls = Run();
  // Kind 0 without "NONFUNCTION001" available shows nothing; employee data kept: the two employee
  // functions are not available either, only the old query is hidden.
  EXPECT_EQ(calls, (std::vector<std::string>{"clear", "show M7300-01-05-01-00\n", "hide M7300-01-06-13-00",
                                             "by payer kind"}));
  // One run applies the user rights once, however many show and hide calls it makes.
  EXPECT_EQ(rights->applied, 1);
}

TEST_F(FunctionRightsTest, UnitKindTwoHidesTheDeclarationGroupOutsideArea32) {
  Script(R"({"GetUnitKind": {"result": 2}})");
  const std::string group =
      "hide NONFUNCTION001,M7300-01-03-01-01,M7300-01-03-01-02,M7300-01-03-02-00,M7300-01-03-01-05,"
      "M7300-01-32-01-01,M7300-01-32-02-01,M7300-01-32-03-01,M7300-01-32-04-01";
  // Index 0 is "clear", so index 1 is the first decision of the run, here the one about the
  // declaration group.
  EXPECT_EQ(Run()[1], group);
  UseArea("32");
  // Just this exact group text is ruled out for area 32; other hide calls may still occur there.
  for (const std::string& call : Run()) EXPECT_NE(call, group);
}

TEST_F(FunctionRightsTest, KindZeroShowsTheAvailableDeclarationFunctionsOfTheSwitch) {
  // Codes of both declaration families are available, so the switch alone decides which of them
  // the show call names.
  config->enabledFunctions = {"NONFUNCTION001", "M7300-01-03-01-01", "M7300-01-03-02-00", "M7300-01-32-02-01"};
  EXPECT_EQ(Run()[1], "show NONFUNCTION001,M7300-01-03-01-01,M7300-01-03-02-00");
  // With "Y" the show call moves from the M7300-01-03 codes to the M7300-01-32 code, while
  // NONFUNCTION001 stays in front in both results.
  config->xtcs["COMPATIBLE_SBFGL_042"] = "Y";
  EXPECT_EQ(Run()[1], "show NONFUNCTION001,M7300-01-32-02-01");
}

TEST_F(FunctionRightsTest, EmployeeFunctions) {
  // Two employee functions are available, so they are joined by a comma into a single show call,
  // ahead of the hide of the old query.
  config->enabledFunctions = {"M7300-01-02-01-00", "M7300-01-06-12-00"};
  EXPECT_EQ(Run(), (std::vector<std::string>{"clear", "show M7300-01-02-01-00,M7300-01-06-12-00",
                                             "hide M7300-01-06-13-00", "by payer kind"}));
  Script(R"({"EmployeeListOff": {"result": true}})");
  // With the list switched off, neither the show call nor the hide of M7300-01-06-13-00 is sent,
  // although the same functions are still available.
  EXPECT_EQ(Run(), (std::vector<std::string>{"clear", "hide M7300-01-02-01-00", "by payer kind"}));
  const auto asked = services.host.components.journal->CallsOf("ICompanyService.EmployeeListOff");
  ASSERT_FALSE(asked.empty());
  // The question is asked with the unit's number and its tax office, in that order, both as the
  // constructor set them. The last recorded call is the one looked at.
  EXPECT_EQ(asked.back().arguments, json::array({"10114403000012345678", "14403050000"}));
}

TEST_F(FunctionRightsTest, UnitNatures) {
  config->xtcs["ENABLE_QUERY_DWXZ"] = "Y";
  // All three functions are available, so a hide in the results below comes from the unit's nature
  // and not from a missing function.
  config->enabledFunctions = {"M7300-01-04-01-00", "M7300-01-04-01-02", "M7300-01-04-01-03"};
  // The two calls that precede the nature rule in these runs; Tail cuts them off.
  const std::vector<std::string> head{"clear", "hide M7300-01-06-13-00"};
  struct Case {
    const char* natures;
    std::vector<std::string> calls;
  };
  // "02" hides the first function and shows the other two, "01" does the reverse, "03" hides just
  // the middle one, and "09" shows all three. Each function gets a call of its own, in a fixed
  // order.
  const Case cases[] = {
      {"02", {"hide M7300-01-04-01-00", "show M7300-01-04-01-02", "show M7300-01-04-01-03"}},
      {"01", {"show M7300-01-04-01-00", "hide M7300-01-04-01-02", "hide M7300-01-04-01-03"}},
      {"03", {"show M7300-01-04-01-00", "hide M7300-01-04-01-02", "show M7300-01-04-01-03"}},
      {"09", {"show M7300-01-04-01-00", "show M7300-01-04-01-02", "show M7300-01-04-01-03"}},
  };
  for (const Case& c : cases) {
    // The nature is spliced between two raw strings; for "02" the script reads {"GetUnitNatures":
    // {"out": {"natures": "02"}}}.
    Script(std::string(R"({"GetUnitNatures": {"out": {"natures": ")") + c.natures + R"("}}})");
    std::vector<std::string> expected = c.calls;
    expected.push_back("by payer kind");
    EXPECT_EQ(Tail(Run(), head), expected) << c.natures;
  }
}

// The call is searched for anywhere in the list, because unit kind 2 also produces other hide
// calls and its position is not what matters here.
TEST_F(FunctionRightsTest, QueryOnlyUnitsLoseTheEmployeeFunctions) {
  config->xtcs["ENABLE_QUERY_DWXZ"] = "Y";
  Script(R"({"GetUnitKind": {"result": 2}})");
  const auto calls = Run();
  EXPECT_NE(std::find(calls.begin(), calls.end(),
                      "hide M7300-01-02-01-00,M7300-01-06-11-00,M7300-01-06-12-00,M7300-01-06-17-00"),
            calls.end());
}

// Two inputs decide: the compatibility switch picks the family of codes, and the flag picks within
// it. With "N" the flag swaps M7300-01-03-01-01 and M7300-01-03-01-05 while M7300-01-03-01-02 is
// shown either way; with "Y" it decides about M7300-01-32-01-01 alone.
TEST_F(FunctionRightsTest, Area32Table) {
  UseArea("32");
  config->enabledFunctions = {"M7300-01-03-01-01", "M7300-01-03-01-02", "M7300-01-03-01-05", "M7300-01-32-01-01",
                              "M7300-01-32-02-01", "M7300-01-32-03-01"};
  const std::vector<std::string> head{"clear", "hide M7300-01-06-13-00"};
  struct Case {
    const char* compatible;
    bool flag;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"N", true, {"show M7300-01-03-01-01,M7300-01-03-01-02", "hide M7300-01-03-01-05"}},
      {"N", false, {"show M7300-01-03-01-02,M7300-01-03-01-05", "hide M7300-01-03-01-01"}},
      {"Y", true, {"show M7300-01-32-01-01,M7300-01-32-02-01,M7300-01-32-03-01"}},
      {"Y", false, {"show M7300-01-32-02-01,M7300-01-32-03-01", "hide M7300-01-32-01-01"}},
  };
  for (const Case& c : cases) {
    config->xtcs["COMPATIBLE_SBFGL_042"] = c.compatible;
    Script(c.flag ? R"({"Area32Flag": {"result": true}})" : R"({"Area32Flag": {"result": false}})");
    // The expected list must match in full, so for "Y" with the flag set the absence of a hide
    // call is checked too.
    std::vector<std::string> expected = c.calls;
    expected.push_back("by payer kind");
    EXPECT_EQ(Tail(Run(), head), expected) << c.compatible << c.flag;
  }
}

TEST_F(FunctionRightsTest, WageTypeRule) {
  // The rule compares these codes with the part before the equals sign in the unit's insurance
  // list.
  config->xtcs["YDJFGZSB_XZLX"] = "410,510";
  Script(R"({"GetInsuranceTypes": {"out": {"list": ["110=养老", "210=失业"]}}})");
  auto calls = Run();
  // The last call is "by payer kind", so the rule's call is the one before it. The unit has 110
  // and 210, neither of which is in "410,510", and the function is hidden.
  EXPECT_EQ(calls[calls.size() - 2], "hide M7300-01-03-01-01");
  Script(R"({"GetInsuranceTypes": {"out": {"list": ["110=养老", "510=工伤"]}}})");
  calls = Run();
  // Now 510 matches, no hide is added, and the place before the last falls to the old query's
  // hide.
  EXPECT_EQ(calls[calls.size() - 2], "hide M7300-01-06-13-00");
}

TEST_F(FunctionRightsTest, TaxOfficeFilterOnlyWithTheFilterAndWithTheUnitsOwnOffice) {
  // Two payer kinds give two entries in the filter text, in this order.
  unit->SetJfrlx("3,C");
  Script(R"({"GetTaxOfficesKind3": {"out": {"codes": ["14403060000", "14403050000"]}},
             "GetTaxOfficesKindC": {"out": {"codes": ["14403990000"]}}})");
  const auto without = Run(false);
  EXPECT_EQ(without.back(), "by payer kind");
  // The answer for kind 3 is cut down to the unit's own office 14403050000, so 14403060000
  // disappears. Kind C does not contain that office and keeps its entry with an empty list instead
  // of being left out.
  EXPECT_EQ(Run(true).back(),
            R"(by tax office [{"jfrlx":"3","swjgDmLb":["14403050000"]},{"jfrlx":"C","swjgDmLb":[]}])");
  EXPECT_EQ(services.host.components.journal->CallsOf("ICompanyService.GetTaxOfficesKind3").back().arguments,
            json::array({"Y"}));
}

}  // namespace
}  // namespace velquor
