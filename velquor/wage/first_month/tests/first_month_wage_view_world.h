/*
 * Gives tests of either first-month view a ready world and short helpers to drive it. The
 * constructor registers the view class and loads the scenario, Open shows the view and waits for
 * its start, and the test then clicks through the driver and reads back what the journal and the
 * platform recorded. The destructor takes it all down again, so each test begins with its own
 * stores and view.
 */
#pragma once
// Test support: the first-month wage views over the wage services' stand-in, on a virtual clock at
// 2026-12-15. P1 and P4 have first-month wages in every type, P2 only in 110 (insured in 110 and 210),
// P3 none; the unit has the types 110, 210 and 310.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/host_protocol.h"
#include "controls/intelligent_search_ex.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "host/scripted/first_month_book.h"
#include "host/scripted/scripted_first_month_wages.h"
#include "host/scripted/wage_store.h"
#include "rtl/json_parse.h"
#include "vcl/controls/open_dialog.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/tests/employee_view_world.h"
#include "velquor/core/tests/memory_group_service.h"
#include "velquor/wage/tests/new_hire_wage_view_world.h"

namespace velquor::testing {

// P2 gives the three cell states of the type grid in one row: 110 has a wage, 210 is insured
// without one, and 310 is not insured. P1's month is 2026-11 while the others have the clock's own
// month, and the three wages differ, so a mixed-up person shows in the numbers. Only P1 has a
// group, which lets a group filter tell it from the rest.
constexpr char kFirstMonthScenario[] = R"({
  "persons": [
    {"personId": "P1", "name": "张三", "idType": "201", "idNumber": "110101199001011234", "group": "研发部"},
    {"personId": "P2", "name": "李四", "idType": "201", "idNumber": "110101199202022345", "types": ["110", "210"]},
    {"personId": "P3", "name": "王五", "idType": "201", "idNumber": "110101199303033456"},
    {"personId": "P4", "name": "赵六", "idType": "201", "idNumber": "110101199404044567"}],
  "firstMonths": [
    {"personId": "P1", "month": "2026-11", "wage": 5200, "typeWages": {"110": 5200, "210": 5200, "310": 5200}},
    {"personId": "P2", "month": "2026-12", "wage": 4800, "typeWages": {"110": 4800}},
    {"personId": "P4", "month": "2026-12", "wage": 6000, "typeWages": {"110": 6000, "210": 6000, "310": 6000}}],
  "typeCodes": ["110", "210", "310"]})";

// View is the first-month view under test; its menu code opens it. refreshes: a start without "nohint" first
// shows the refresh of the employees' data.
template <class View>
class FirstMonthViewTest : public ::testing::Test, public WageViewClock, public EmployeeViewWorld {
protected:
  // Everything is registered and loaded before a view exists, because the view reaches for its
  // services as it opens. The wage store and the first-month book load the same scenario, so their
  // person ids agree.
  FirstMonthViewTest(const char* menuCode, bool refreshes) : menuCode_(menuCode), refreshes_(refreshes) {
    RegisterViewClass(&View::StaticClass(), ViewId(menuCode));
    services.library->Register(common::IGroupService::IID, groups.Get());
    syspzxx->xtcs["ZGCBDJXX_FORCE_UPDATE"] = "N";
    services.host.platform->SetAreaCode("44");
    const nlohmann::json scenario = rtl::ParseJson(kFirstMonthScenario);
    Store().Load(scenario, "wageServices");
    services.host.components.firstMonthBook->Load(scenario, "wageServices");
  }
  // The view is freed before the host protocol is finalized, since it may still hold service
  // references. It is null when a test never called Open. The file dialog hook is global and would
  // otherwise reach into the next test.
  ~FirstMonthViewTest() override {
    vcl::SetFileDialogHook(nullptr);
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }
  host::WageStore& Store() { return *services.host.components.wageStore; }
  // A failed assertion here only leaves Open; the calling test goes on unless it checks for the
  // failure itself.
  void Open(const std::string& params = "") {
    view = testing::MenuView<View>(menuCode_, params);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1400, 700);
    if (refreshes_ && params.find("nohint") == std::string::npos) {
      // Queued before Show, because the dialog blocks the start while it is up. With "nohint"
      // nothing is queued, so no handler is left over for a later dialog.
      driver.OnNextModal([](vcl::TCustomForm&) {});  // the refresh question runs by itself
    }
    view->Show();
    // The view turns this timer off as its start begins, which makes it the sign that the start
    // was reached; the messages still waiting are handled afterwards.
    ASSERT_TRUE(driver.WaitUntil([&] { return !view->tmrInit->Enabled(); }, 5000));
    vcl::Application->ProcessMessages();
  }
  // The operations the component got, in order.
  std::vector<std::string> Calls(const std::string& component) const {
    std::vector<std::string> names;
    for (const auto& call : services.host.components.journal->Calls()) {
      if (call.component == component) names.push_back(call.operation);
    }
    return names;
  }
  size_t CallCount(const std::string& component, const std::string& operation) const {
    // The journal looks calls up by component and operation joined with a dot.
    return services.host.components.journal->CallsOf(component + "." + operation).size();
  }
  std::vector<std::pair<std::string, std::string>> Opened() const {
    return services.host.platform->Requests().openedFunctions;
  }
  // These are grid rows, so 1 is the first person and 0 the header box. The click goes through the
  // grid's own handlers, as a user's would.
  void TickRows(std::initializer_list<int> rows) {
    for (int row : rows) driver.ClickCell(*view, "gridWage", 0, row);
  }
  // Puts the import template where the export can copy it from. A file already there is kept, so a
  // test may call this more than once. The returned path ends with a slash.
  std::string ErrorTemplateFolder() {
    const std::string imports = services.folder.Path() + "/M7/Templates/Import/";
    std::filesystem::create_directories(imports);
    std::filesystem::copy_file(M7_SOURCE_DIR "/resources/mirex/Templates/Import/新参保职工缴费工资导入模板.xlsx",
                               imports + "新参保职工缴费工资导入模板.xlsx", std::filesystem::copy_options::skip_existing);
    return imports;
  }

  rtl::ComPtr<MemoryGroupService> groups = rtl::MakeCom<MemoryGroupService>();
  View* view = nullptr;

private:
  // Only the pointer is kept, so the code passed in must outlive the fixture, as a string literal
  // does.
  const char* menuCode_;
  bool refreshes_;
};

}  // namespace velquor::testing
