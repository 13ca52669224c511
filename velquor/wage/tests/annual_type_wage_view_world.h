/*
 * The fixture registers the view class and the services it needs, loads the scenario and leaves
 * the opening to each test. A test first changes the store if it needs other data, then calls
 * Open, which returns once the view's start timer is off. After that Grid shows what the user
 * sees, while Staged, Calls and Opened show what reached the services and the platform.
 */
#pragma once
// Test support: the annual by-type wage view over the wage services' stand-in, on the virtual clock at
// 2026-12-31. The unit has three insurance types with wage limits 4000 to 30000 in each; P2 is not
// insured in 210 (the second type). P1, P2 and P3 are staged (P1 with a wage of 6000), P4 is insured
// and not staged.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "common/host_protocol.h"
#include "grid/adv_string_grid.h"
#include "host/scripted/wage_store.h"
#include "rtl/date_time_format.h"
#include "rtl/json_parse.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/tests/fake_differ.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/tests/employee_view_world.h"
#include "velquor/core/tests/memory_group_service.h"
#include "velquor/wage/njfgz/njfgz_nd_axz_form.h"
#include "velquor/wage/wage_type_grid.h"

namespace velquor::testing {

// The key "nd_axz" under "staged" is the one that Staged reads back, so the two must stay equal.
// P2 lists its types to leave out 210; the others list none.
constexpr char kAnnualTypeWageScenario[] = R"({
  "typeCodes": ["110", "210", "310"],
  "typeWageLimits": {"110": {"lower": 4000, "upper": 30000}, "210": {"lower": 4000, "upper": 30000},
                     "310": {"lower": 4000, "upper": 30000}},
  "persons": [
    {"personId": "P1", "name": "张三", "idType": "201", "idNumber": "110101199001011234", "oldWage": 5000},
    {"personId": "P2", "name": "李四", "idType": "201", "idNumber": "110101199202022345", "oldWage": 6000,
     "types": ["110", "310"]},
    {"personId": "P3", "name": "王五", "idType": "201", "idNumber": "110101199303033456", "oldWage": -1},
    {"personId": "P4", "name": "赵六", "idType": "201", "idNumber": "110101199404044567", "oldWage": -1}],
  "staged": {"nd_axz": [{"personId": "P1", "newWage": 6000}, {"personId": "P2"}, {"personId": "P3"}]},
  "submissions": [3]})";

class AnnualTypeWageViewTest : public ::testing::Test, public EmployeeViewWorld {
protected:
  AnnualTypeWageViewTest() {
    RegisterViewClass(&TfrmNjfgz_nd_axz::StaticClass(), ViewId(kNjfgzNdAxzMenuCode));
    services.library->Register(common::IGroupService::IID, groups.Get());
    services.library->Register(common::ISysDifferService::IID, differ.Get());
    services.host.platform->SetAreaCode("44");
    Store().Load(rtl::ParseJson(kAnnualTypeWageScenario), "wageServices");
  }
  // The view is freed while the clock, the groups and the differ still exist, since members are
  // destroyed after this body, and before the host protocol is shut down. A test that never opened
  // the view leaves it null.
  ~AnnualTypeWageViewTest() override {
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }
  host::WageStore& Store() { return *services.host.components.wageStore; }
  std::vector<host::WageTypePerson>& Staged() { return Store().StagedTypes("nd_axz"); }
  // Loads the fee settings and then the base scenario again. This relies on the second load
  // leaving keys it does not name, such as showsFeeAmounts, as they were.
  void WithFeeAmounts() {
    Store().Load(rtl::ParseJson(R"({"showsFeeAmounts": true,
        "feeChoices": {"110": [{"key": "A", "first": "480.00", "second": "按基数"}]}})"),
                 "wageServices");
    Store().Load(rtl::ParseJson(kAnnualTypeWageScenario), "wageServices");
  }
  void Open(const std::string& params = "") {
    view = testing::MenuView<TfrmNjfgz_nd_axz>(kNjfgzNdAxzMenuCode, params);
    // A failed ASSERT ends Open only, not the calling test, which goes on with whatever view
    // holds.
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1400, 700);
    view->Show();
    // The view counts as started when its timer has switched itself off; the messages still queued
    // by then are handled next, before the test looks at the grid.
    ASSERT_TRUE(driver.WaitUntil([&] { return !view->tmrInit->Enabled(); }, 5000));
    vcl::Application->ProcessMessages();
  }
  grid::TAdvStringGrid& Grid() { return view->TypeGrid().Grid(); }
  // Takes the bare operation name and counts its calls on this view's wage interface alone.
  size_t Calls(const std::string& operation) const {
    return services.host.components.journal->CallsOf("Injfgz_nd_axzIntf." + operation).size();
  }
  std::vector<std::pair<std::string, std::string>> Opened() const {
    return services.host.platform->Requests().openedFunctions;
  }

  rtl::VirtualClock clock{rtl::EncodeDateTime(2026, 12, 31, 10, 0, 0, 0)};
  // Takes the clock declared above, so the two must keep this order: members are built from top to
  // bottom and destroyed in reverse.
  rtl::ScopedClock scopedClock{clock};
  rtl::ComPtr<MemoryGroupService> groups = rtl::MakeCom<MemoryGroupService>();
  rtl::ComPtr<FakeDiffer> differ = rtl::MakeCom<FakeDiffer>();
  TfrmNjfgz_nd_axz* view = nullptr;
};

}  // namespace velquor::testing
