#pragma once
// Test support for the assessed declaration view: the host's services, the regional and system switches
// in fakes, the company, and the scripted declaration manager and company service seeded from JSON as a
// scenario seeds them; the view opened by its menu code (or in the detail dialog) and driven as a person.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/host_protocol.h"
#include "common/tests/fake_kjywr_info.h"
#include "common/tests/fake_syspzxx.h"
#include "grid/adv_string_grid.h"
#include "grid/tests/grid_test_support.h"
#include "host/scripted/call_journal.h"
#include "host/scripted/scripted_company_service.h"
#include "host/scripted/scripted_hdsb_mgr.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/graphics/surface.h"
#include "vcl/testing/test_driver.h"
#include "velquor/core/tests/fake_differ.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/core/view_registry.h"
#include "velquor/declaration/hdsbbbtx/hdsbbbtx_view.h"

namespace velquor::testing {

// One undeclared item as a scenario row.
inline nlohmann::json DeclItemRow(const std::string& dwbh, const std::string& ssq, const std::string& merge,
                                  double jfjs, double zje) {
  return {{"swjgDm", "14403050000"}, {"sbjbjgDm", "440305000"}, {"dwbh", dwbh}, {"ssqq", ssq}, {"ssqz", ssq},
          {"zsxmDm", "10201"}, {"zspmDm", "102010700"}, {"zszmDm", "102010701"}, {"xzlxDm", "110"},
          {"sylxDm", "01"}, {"sjly", "01"}, {"jhsx", "00"}, {"tslbxx", "1"}, {"mergeText", merge},
          {"jfrs", 3}, {"zggzze", jfjs}, {"jfjs", jfjs}, {"fl", 0.16}, {"zje", zje}, {"jmfe", 0}, {"ybtfe", zje}};
}

class DeclViewWorld {
public:
  DeclViewWorld() {
    for (const char* code : kHdsbMenuCodes) RegisterViewClass(&TfrmHdsbbbtx::StaticClass(), ViewId(code));
    services.library->Register(common::ISysDifferService::IID, differ.Get());
    services.library->Register(common::ISyspzxxIntf::IID, syspzxx.Get());
    services.library->Register(common::IKjywrInfo::IID, static_cast<common::IKjywrInfo*>(company.Get()));
    services.library->Register(host::IHdsbMgr::IID, manager.Get());
    services.library->Register(host::ICompanyService::IID, companyService.Get());
    company->SetDjxh("10114403000046211548");
    company->SetZgswjg("14403050000");
    services.host.platform->SetAreaCode("4403");
    differ->values["4403/sfyxdcsbyclxx"] = "01";
    companyService->Script().Load(
        {{"GetSbjbjgList", {{"result", true}, {"out", {{"list", {"440305000", "440304000"}}}}}},
         {"GetDwbhList", {{"out", {{"list", {"DW001", "DW002"}}}}}}},
        "companyService", {});
  }
  ~DeclViewWorld() {
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }

  // The manager's script and data, as the scenario member "hdsbMgr" gives them; without a balance query
  // of its own the company has no deductible balance.
  void Script(nlohmann::json member) {
    if (!member.contains("QueryKdjye")) member["QueryKdjye"] = {{"result", true}};
    manager->Load(member, "hdsbMgr");
  }

  // Opens the view by its menu code with the host's parameters and waits for its first load.
  void Open(const std::string& params = "sbtype=0") {
    view = testing::MenuView<TfrmHdsbbbtx>(kHdsbMenuCodes[0], params);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1392, 700);
    view->Show();
    driver.WaitUntil([&] { return !manager_calls("DownloadUndeclaredItems").empty() || closed(); }, 2000);
    driver.WaitUntil([] { return false; }, 300);
  }
  bool closed() const { return view != nullptr && !view->Visible(); }

  std::vector<host::RecordedCall> manager_calls(const std::string& operation) const {
    return journal->CallsOf("IHdsbMgr." + operation);
  }
  grid::TAdvStringGrid& Grid() { return *view->Grid(); }
  // Rows below the header that show (an empty grid keeps one row of no height).
  static int DataRows(grid::TAdvStringGrid& grid) { return grid.RowHeights(1) == 0 ? 0 : grid.RowCount() - 1; }
  void ClickCell(int col, int row) { grid::testing::ClickCellCentre(Grid(), col, row); }
  // Whether the grid as drawn shows the colour somewhere in the cell (the grid's pictures are in the
  // house blue, its texts not).
  bool CellShowsColour(int col, int row, vcl::TColor colour) {
    return grid::testing::CellShowsColour(Grid(), col, row, colour);
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& record : services.host.ui->Journal()) texts.push_back(record.text);
    services.host.ui->ClearJournal();
    return texts;
  }

  ViewServices services;
  std::shared_ptr<host::CallJournal> journal = std::make_shared<host::CallJournal>();
  rtl::ComPtr<host::ScriptedHdsbMgr> manager = rtl::MakeCom<host::ScriptedHdsbMgr>(journal);
  rtl::ComPtr<host::ScriptedCompanyService> companyService = rtl::MakeCom<host::ScriptedCompanyService>(journal);
  rtl::ComPtr<FakeDiffer> differ = rtl::MakeCom<FakeDiffer>();
  rtl::ComPtr<common::testing::FakeSyspzxx> syspzxx = rtl::MakeCom<common::testing::FakeSyspzxx>();
  rtl::ComPtr<common::testing::FakeKjywrInfo> company = rtl::MakeCom<common::testing::FakeKjywrInfo>();
  vcl::driver::TestDriver driver;
  TfrmHdsbbbtx* view = nullptr;
};

}  // namespace velquor::testing
