/*
 * Gives the tests of the by-type new-hire wage view a ready fixture and the helpers to drive it.
 * The constructor registers the view class and the services and loads the scenario into the wage
 * store, and Open then creates the view, shows it and waits for its start to finish. From there a
 * test acts on the grid and checks the outcome in the store or in the journal of service calls,
 * both of which belong to the shared services. A test that needs other data or another area has to
 * change it between construction and Open.
 */
#pragma once
// Test support: the new-hire by-type wage view opened over the wage services' stand-in, on the virtual
// clock at 2026-12-15. The unit has three insurance types; P2 is not insured in 210 (the second type).
// P1, P2 and P3 are staged (P1 with a wage), P4 is a new hire not staged, P5 has a former wage.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "controls/grid_editors.h"
#include "grid/adv_string_grid.h"
#include "host/scripted/wage_store.h"
#include "rtl/json_parse.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/tests/fake_differ.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/tests/employee_view_world.h"
#include "velquor/core/tests/memory_group_service.h"
#include "velquor/wage/njfgz/njfgz_rc_axz_view.h"
#include "velquor/wage/tests/new_hire_wage_view_world.h"
#include "velquor/wage/wage_type_grid.h"

namespace velquor::testing {

constexpr char kNewHireTypeWageScenario[] = R"({
  "typeCodes": ["110", "210", "310"],
  "persons": [
    {"personId": "P1", "name": "张三", "idType": "201", "idNumber": "110101199001011234", "oldWage": -1},
    {"personId": "P2", "name": "李四", "idType": "201", "idNumber": "110101199202022345", "oldWage": -1,
     "types": ["110", "310"]},
    {"personId": "P3", "name": "王五", "idType": "201", "idNumber": "110101199303033456", "oldWage": -1},
    {"personId": "P4", "name": "赵六", "idType": "201", "idNumber": "110101199404044567", "oldWage": -1},
    {"personId": "P5", "name": "钱七", "idType": "201", "idNumber": "110101199505055678", "oldWage": 4800}],
  "staged": {"rc_axz": [{"personId": "P1", "newWage": 6000, "monthFrom": "2026-12"},
                        {"personId": "P2", "monthFrom": "2026-12"},
                        {"personId": "P3", "monthFrom": "2026-12"}]},
  "submissions": [1]})";

// The clock base comes before the world base, so virtual time is already in force when the world
// is built and stays in force until the world is gone.
class NjfgzRcAxzViewTest : public ::testing::Test, public WageViewClock, public EmployeeViewWorld {
protected:
  // The registration has to precede Open, which asks for the view by its menu code.
  NjfgzRcAxzViewTest() {
    RegisterViewClass(&TfrmNjfgz_rc_axz::StaticClass(), ViewId(kNjfgzRcAxzMenuCode));
    services.library->Register(common::IGroupService::IID, groups.Get());
    services.library->Register(common::ISysDifferService::IID, differ.Get());
    services.host.platform->SetAreaCode("44");
    Store().Load(rtl::ParseJson(kNewHireTypeWageScenario), "wageServices");
  }
  // The view goes first, while the services, the clock and the members below still exist. The null
  // check covers tests that never opened a view.
  ~NjfgzRcAxzViewTest() override {
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }
  host::WageStore& Store() { return *services.host.components.wageStore; }
  std::vector<host::WageTypePerson>& Staged() { return Store().StagedTypes("rc_axz"); }
  // Returns void because the ASSERT macros need that. A failed one ends Open but not the calling
  // test.
  void Open(const std::string& params = "") {
    view = testing::MenuView<TfrmNjfgz_rc_axz>(kNjfgzRcAxzMenuCode, params);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1400, 700);
    view->Show();
    // The start counts as done once its timer is switched off. Messages still queued after that
    // are processed before the test looks at the view.
    ASSERT_TRUE(driver.WaitUntil([&] { return !view->tmrInit->Enabled(); }, 5000));
    vcl::Application->ProcessMessages();
  }
  grid::TAdvStringGrid& Grid() { return view->TypeGrid().Grid(); }
  // The operations of the by-type service, in the order they were called.
  std::vector<std::string> Operations() const {
    std::vector<std::string> names;
    for (const auto& call : services.host.components.journal->Calls()) {
      if (call.component == "Injfgz_rc_axzIntf") names.push_back(call.operation);
    }
    return names;
  }
  size_t Calls(const std::string& operation) const {
    return services.host.components.journal->CallsOf("Injfgz_rc_axzIntf." + operation).size();
  }
  // Opens the cell's editor and calls its select handler directly, with the first day of the
  // month. The handler gets canSelect by reference, so the result is false when the view refuses
  // the month.
  bool PickMonth(int col, int row, int year, int month) {
    EXPECT_TRUE(Grid().EditCell(col, row));
    auto* months = dynamic_cast<controls::TGridjwQuillonDateEdit*>(Grid().CellEditor(grid::edjwQuillonDateEdit));
    bool canSelect = true;
    months->OnSelectDate(months, rtl::EncodeDateTime(year, month, 1, 0, 0, 0, 0), canSelect);
    vcl::Application->ProcessMessages();
    return canSelect;
  }

  rtl::ComPtr<MemoryGroupService> groups = rtl::MakeCom<MemoryGroupService>();
  rtl::ComPtr<FakeDiffer> differ = rtl::MakeCom<FakeDiffer>();
  // Freed by the destructor, so a test that frees the view itself must set this back to null.
  TfrmNjfgz_rc_axz* view = nullptr;
};

}  // namespace velquor::testing
