/*
 * One fixture serves both views: Open takes the view class as a template argument and also keeps
 * the view under its base class, so that Grid and the destructor work for either. The answers to
 * the start's dialogs are given to Open, because they must be queued before the view is shown.
 * NextDay moves the virtual clock on, which takes a test from the last day of the window to the
 * first day after it.
 */
#pragma once
// Test support: the annual and adjustment by-person wage views over the wage services' stand-in, three
// persons staged for each kind (one with a wage), a fourth insured person, wage limits 4000 to 30000,
// the company at the authority whose annual window is 2026-01-01 to 2026-12-31, and a virtual clock on
// the window's last day.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "common/host_protocol.h"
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
#include "velquor/wage/wage_person_view.h"
#include "velquor/wage/njfgz/njfgz_nd_ary_view.h"
#include "velquor/wage/njfgztz/njfgztz_nd_ary_view.h"
#include "velquor/wage/wage_person_grid.h"

namespace velquor::testing {

// Both kinds stage the same three persons with the same wage, so a test can expect equal rows from
// either view. The period of 2026 runs from 2026-07 to 2027-06 and so crosses into the next year.
constexpr char kAnnualWageScenario[] = R"({
  "persons": [
    {"personId": "P1", "name": "张三", "idType": "201", "idNumber": "110101199001011234", "oldWage": 5000},
    {"personId": "P2", "name": "李四", "idType": "201", "idNumber": "110101199202022345", "oldWage": 6000},
    {"personId": "P3", "name": "王五", "idType": "201", "idNumber": "110101199303033456", "oldWage": -1},
    {"personId": "P4", "name": "赵六", "idType": "201", "idNumber": "110101199404044567", "oldWage": 4800}],
  "staged": {"nd_ary": [{"personId": "P1", "newWage": 6000}, {"personId": "P2"}, {"personId": "P3"}],
             "tz_nd_ary": [{"personId": "P1", "newWage": 6000}, {"personId": "P2"}, {"personId": "P3"}]},
  "annualWageLimits": {"lower": 4000, "upper": 30000},
  "effectivePeriods": {"2026": [{"typeCode": "110", "monthFrom": "2026-07", "monthTo": "2027-06"}]},
  "declaresByType": false})";

class AnnualWageViewTest : public ::testing::Test, public EmployeeViewWorld {
protected:
  AnnualWageViewTest() {
    // Both classes are registered, each under its own menu code, so a test picks its view by the
    // code and class it gives to Open.
    RegisterViewClass(&TfrmNjfgz_nd_ary::StaticClass(), ViewId(kNjfgzNdAryMenuCode));
    RegisterViewClass(&TfrmNjfgztz_nd_ary::StaticClass(), ViewId(kNjfgztzNdAryMenuCode));
    services.library->Register(common::IGroupService::IID, groups.Get());
    services.library->Register(common::ISysDifferService::IID, differ.Get());
    syspzxx->xtcs["ZGCBDJXX_FORCE_UPDATE"] = "N";
    services.host.platform->SetAreaCode("44");
    Store().Load(rtl::ParseJson(kAnnualWageScenario), "wageServices");
    // The same scenario goes to the wage store and to the annual settings, which keeps the persons
    // and the limits of the two in step.
    services.host.components.annualWageSettings->Load(rtl::ParseJson(kAnnualWageScenario), "wageServices");
  }
  ~AnnualWageViewTest() override {
    // The view goes first, while the services and the clock it was opened with are still there;
    // the host protocol is shut down after it.
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }
  host::WageStore& Store() { return *services.host.components.wageStore; }
  // Moves on by 86,400,000 milliseconds, from 10:00 on 2026-12-31 to 10:00 on 2027-01-01.
  void NextDay() { clock.Advance(24ull * 60 * 60 * 1000); }
  // Opens the view of the menu code; before answers the start's dialogs in turn.
  template <class View>
  View* Open(const char* menuCode, const std::string& params = "",
             std::vector<std::function<void(vcl::TCustomForm&)>> dialogs = {}) {
    auto* opened = testing::MenuView<View>(menuCode, params);
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and null is returned by hand; the caller has to test for it.
    EXPECT_NE(opened, nullptr);
    if (opened == nullptr) return nullptr;
    view = opened;
    view->SetBounds(0, 0, 1400, 700);
    // The handlers are queued before Show because the dialogs come up during the start. The first
    // is spent on the refresh question, so the first entry of dialogs answers the second dialog.
    driver.OnNextModal([](vcl::TCustomForm&) {});  // the refresh question runs by itself
    for (auto& dialog : dialogs) driver.OnNextModal(std::move(dialog));
    view->Show();
    // After a timeout the test is marked as failed, but the view is still returned.
    EXPECT_TRUE(driver.WaitUntil([&] { return !view->tmrInit->Enabled(); }, 5000));
    vcl::Application->ProcessMessages();
    return opened;
  }
  // Needs a view that Open has opened, since the pointer is used without a test.
  grid::TAdvStringGrid& Grid() { return view->PersonGrid().Grid(); }
  // The component is named by the caller because this fixture covers two views; the journal key is
  // the component, a dot and the operation.
  size_t Calls(const std::string& component, const std::string& operation) const {
    return services.host.components.journal->CallsOf(component + "." + operation).size();
  }
  std::vector<std::pair<std::string, std::string>> Opened() const {
    return services.host.platform->Requests().openedFunctions;
  }

  rtl::VirtualClock clock{rtl::EncodeDateTime(2026, 12, 31, 10, 0, 0, 0)};
  rtl::ScopedClock scopedClock{clock};
  rtl::ComPtr<MemoryGroupService> groups = rtl::MakeCom<MemoryGroupService>();
  rtl::ComPtr<FakeDiffer> differ = rtl::MakeCom<FakeDiffer>();
  // Holds the last view opened, which is the only one the destructor frees, so a test that opens a
  // second view must free the first itself.
  TWagePersonView* view = nullptr;
};

}  // namespace velquor::testing
