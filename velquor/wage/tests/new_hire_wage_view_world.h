#pragma once
// Test support: the new-hire by-person wage view opened over the wage services' stand-in, with four staged
// new hires (one with a wage) and a fifth insured person, on a virtual clock at 2026-12-15.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "common/host_protocol.h"
#include "controls/grid_editors.h"
#include "controls/nuv_speed_button.h"
#include "controls/pop_menu_control.h"
#include "grid/adv_string_grid.h"
#include "host/scripted/wage_store.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/json_parse.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/controls/open_dialog.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/tests/fake_differ.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/tests/employee_view_world.h"
#include "velquor/core/tests/memory_group_service.h"
#include "velquor/wage/njfgz/njfgz_rc_ary_view.h"
#include "velquor/wage/wage_person_grid.h"

namespace velquor::testing {

using nlohmann::json;

// Four new hires staged, one with a wage; P5 is insured but not staged and has a former wage.
constexpr char kNewHireWageScenario[] = R"({
  "persons": [
    {"personId": "P1", "name": "张三", "idType": "201", "idNumber": "110101199001011234", "oldWage": -1},
    {"personId": "P2", "name": "李四", "idType": "201", "idNumber": "110101199202022345", "oldWage": -1},
    {"personId": "P3", "name": "王五", "idType": "201", "idNumber": "110101199303033456", "oldWage": -1},
    {"personId": "P4", "name": "赵六", "idType": "201", "idNumber": "110101199404044567", "oldWage": -1},
    {"personId": "P5", "name": "钱七", "idType": "201", "idNumber": "110101199505055678", "oldWage": 4800}],
  "staged": {"rc_ary": [{"personId": "P1", "newWage": 6000, "monthFrom": "2026-12"},
                        {"personId": "P2", "monthFrom": "2026-12"},
                        {"personId": "P3", "monthFrom": "2026-12"},
                        {"personId": "P4", "monthFrom": "2026-12"}]},
  "submissions": [3]})";

struct WageViewClock {
  rtl::VirtualClock clock{rtl::EncodeDateTime(2026, 12, 15, 10, 0, 0, 0)};
  rtl::ScopedClock scopedClock{clock};
};

class NjfgzRcAryViewTest : public ::testing::Test, public WageViewClock, public EmployeeViewWorld {
protected:
  NjfgzRcAryViewTest() {
    RegisterViewClass(&TfrmNjfgz_rc_ary::StaticClass(), ViewId(kNjfgzRcAryMenuCode));
    services.library->Register(common::IGroupService::IID, groups.Get());
    services.library->Register(common::ISysDifferService::IID, differ.Get());
    syspzxx->xtcs["ZGCBDJXX_FORCE_UPDATE"] = "N";
    services.host.platform->SetAreaCode("44");
    Store().Load(rtl::ParseJson(kNewHireWageScenario), "wageServices");
  }
  ~NjfgzRcAryViewTest() override {
    vcl::SetFileDialogHook(nullptr);
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }
  host::WageStore& Store() { return *services.host.components.wageStore; }
  // startPrompt answers a dialog of the start after the refresh question (the empty-wage prompt).
  void Open(const std::string& params = "", std::function<void(vcl::TCustomForm&)> startPrompt = nullptr) {
    view = testing::MenuView<TfrmNjfgz_rc_ary>(kNjfgzRcAryMenuCode, params);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1400, 700);
    driver.OnNextModal([](vcl::TCustomForm&) {});  // the refresh question runs by itself
    if (startPrompt) driver.OnNextModal(std::move(startPrompt));
    view->Show();
    ASSERT_TRUE(driver.WaitUntil([&] { return !view->tmrInit->Enabled(); }, 5000));
    vcl::Application->ProcessMessages();
  }
  grid::TAdvStringGrid& Grid() { return view->PersonGrid().Grid(); }
  size_t Calls(const std::string& operation) const {
    return services.host.components.journal->CallsOf("Injfgz_rc_aryIntf." + operation).size();
  }
  std::vector<std::pair<std::string, std::string>> Opened() const {
    return services.host.platform->Requests().openedFunctions;
  }
  // Picks the month in the cell's month editor, as a person does in its calendar.
  bool PickMonth(int col, int row, int year, int month) {
    EXPECT_TRUE(Grid().EditCell(col, row));
    auto* months = dynamic_cast<controls::TGridjwQuillonDateEdit*>(Grid().CellEditor(grid::edjwQuillonDateEdit));
    bool canSelect = true;
    months->OnSelectDate(months, rtl::EncodeDateTime(year, month, 1, 0, 0, 0, 0), canSelect);
    vcl::Application->ProcessMessages();
    return canSelect;
  }
  void TickRows(std::initializer_list<int> rows) {
    for (int row : rows) driver.ClickCell(*view, "gridWage", 0, row);
  }

  rtl::ComPtr<MemoryGroupService> groups = rtl::MakeCom<MemoryGroupService>();
  rtl::ComPtr<FakeDiffer> differ = rtl::MakeCom<FakeDiffer>();
  TfrmNjfgz_rc_ary* view = nullptr;
};

}  // namespace velquor::testing
