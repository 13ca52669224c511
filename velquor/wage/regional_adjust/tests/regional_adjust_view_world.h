/*
 * Builds the surroundings in which the regional wage adjustment view can run without real
 * services, and opens it for a test. The constructor registers the view class, loads the scenario
 * into the scripted services and puts the export template in the test's folder; Open then creates
 * the view and waits for its start to finish. Between the two a test may change what the services
 * answer, which the start then sees. The scripted services are reached through the journal they
 * share, and that journal also supplies the call counts. File dialogs are answered by a
 * process-wide hook, which the destructor removes before it frees the view.
 */
#pragma once
// Test support: the regional wage adjustment view over the adjustment service's stand-in, on a virtual
// clock at 2026-12-15. A public institution: 周一 (establishment staff, E1) has two periods with a
// social and a medical wage, the social fee of the first declared at 5000.00; 吴二 (non-establishment,
// N1) one period with a single wage of 4000.00; 郑三 (retiree, R1) a disability-allowance row. All are
// staged; 王四 (establishment, E2) is declared only, for the picker.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "common/host_protocol.h"
#include "host/scripted/journal_registry.h"
#include "host/scripted/scripted_portal_components.h"
#include "host/scripted/scripted_public_institution.h"
#include "host/scripted/scripted_regional_adjust.h"
#include "host/scripted/scripted_regional_settings.h"
#include "rtl/json_parse.h"
#include "vcl/controls/open_dialog.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/tests/employee_view_world.h"
#include "velquor/wage/regional_adjust/jfgz_nd_3300_tz_view.h"
#include "velquor/wage/tests/new_hire_wage_view_world.h"

namespace velquor::testing {

// Staged rows are what the view lists and declared rows are what a restage and the picker draw on,
// so most people appear in both with matching part keys. The declared fee of E1's first social
// wage is marked in the declared copy only. A former wage of -1 goes with a wage that cannot be
// adjusted. R1's allowance row has equal former and new wages and no adjustable mark.
constexpr char kRegionalViewScenario[] = R"({
  "staged": [
    {"personKey": "E1", "name": "周一", "idTypeCode": "201", "idNumber": "330102198001011111",
     "monthFrom": "2026-01", "monthTo": "2026-06",
     "social": {"part": "S1", "declared": "S1", "oldWage": 5000, "adjustable": true},
     "medical": {"part": "M1", "declared": "M1", "oldWage": 5000, "adjustable": true}},
    {"personKey": "E1", "name": "周一", "idTypeCode": "201", "idNumber": "330102198001011111",
     "monthFrom": "2026-07", "monthTo": "2026-12",
     "social": {"part": "S2", "declared": "S2", "oldWage": 5200, "adjustable": true},
     "medical": {"part": "M2", "declared": "", "oldWage": -1, "adjustable": false}},
    {"personKey": "N1", "name": "吴二", "idTypeCode": "201", "idNumber": "330102199002022222",
     "monthFrom": "2026-01", "monthTo": "2026-12",
     "total": {"part": "Z1", "declared": "Z1", "oldWage": 4000, "adjustable": true}},
    {"personKey": "R1", "name": "郑三", "idTypeCode": "201", "idNumber": "330102195503033333",
     "monthFrom": "2026-01", "monthTo": "2026-12", "retiree": true, "disabilityAllowance": true,
     "social": {"part": "S3", "declared": "S3", "oldWage": 3500, "newWage": 3500}}],
  "declared": {
    "establishment": {
      "E1": [{"personKey": "E1", "name": "周一", "idTypeCode": "201", "idNumber": "330102198001011111",
              "monthFrom": "2026-01", "monthTo": "2026-06",
              "social": {"part": "S1", "declared": "S1", "oldWage": 5000, "feeDeclared": 1, "adjustable": true},
              "medical": {"part": "M1", "declared": "M1", "oldWage": 5000, "adjustable": true}},
             {"personKey": "E1", "name": "周一", "idTypeCode": "201", "idNumber": "330102198001011111",
              "monthFrom": "2026-07", "monthTo": "2026-12",
              "social": {"part": "S2", "declared": "S2", "oldWage": 5200, "adjustable": true},
              "medical": {"part": "M2", "declared": "", "oldWage": -1, "adjustable": false}}],
      "E2": [{"personKey": "E2", "name": "王四", "idTypeCode": "201", "idNumber": "330102198504044444",
              "monthFrom": "2026-01", "monthTo": "2026-12",
              "social": {"part": "S4", "declared": "S4", "oldWage": 6100, "adjustable": true},
              "medical": {"part": "M4", "declared": "M4", "oldWage": 6100, "adjustable": true}}]},
    "nonEstablishment": {
      "N1": [{"personKey": "N1", "name": "吴二", "idTypeCode": "201", "idNumber": "330102199002022222",
              "monthFrom": "2026-01", "monthTo": "2026-12",
              "total": {"part": "Z1", "declared": "Z1", "oldWage": 4000, "adjustable": true}}]},
    "retirees": {
      "R1": [{"personKey": "R1", "name": "郑三", "idTypeCode": "201", "idNumber": "330102195503033333",
              "monthFrom": "2026-01", "monthTo": "2026-12", "retiree": true, "disabilityAllowance": true,
              "social": {"part": "S3", "declared": "S3", "oldWage": 3500, "newWage": 3500}}]}}})";

// Bases are built from left to right, so the clock is in place before the employee world is set up
// and is taken down after it.
class RegionalAdjustWorld : public WageViewClock, public EmployeeViewWorld {
protected:
  // Everything here must be ready before Open, since the view's start reads the services at once.
  RegionalAdjustWorld() {
    RegisterViewClass(&TfrmJfgz_Nd_3300_TZ::StaticClass(), ViewId(kJfgzNd3300TzMenuCode));
    syspzxx->xtcs["ZGCBDJXX_FORCE_UPDATE"] = "N";
    Adjust().Load(rtl::ParseJson(kRegionalViewScenario), "regionalAdjustment");
    Institution().Set(true);
    // An empty step answers success, so preparing the insurance data does not hold up the start.
    services.host.components.contributionInfo->Script().Load(rtl::ParseJson(R"({"PrepareInsuranceInfo": {}})"),
                                                            "contributionInfoService", {});
    // The export looks for its template below the test's folder, so the real one is copied there;
    // a copy already present is kept.
    const std::string exports = services.folder.Path() + "/M7/Templates/Export/";
    std::filesystem::create_directories(exports);
    std::filesystem::copy_file(M7_SOURCE_DIR "/resources/mirex/Templates/Export/通用导出模板.xlsx",
                               exports + "通用导出模板.xlsx", std::filesystem::copy_options::skip_existing);
  }
  // The hook is global and would otherwise answer dialogs of later tests. The view is freed here,
  // while the services in the base classes still exist, because base destructors run after this
  // body. A test that never opened the view has none to free.
  ~RegionalAdjustWorld() {
    vcl::SetFileDialogHook(nullptr);
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }

  const host::CallJournal& Journal() const { return *services.host.components.journal; }
  host::ScriptedRegionalAdjust& Adjust() { return *host::JournalRegistry<host::ScriptedRegionalAdjust>::Of(Journal()); }
  host::ScriptedRegionalSettings& Settings() {
    return *host::JournalRegistry<host::ScriptedRegionalSettings>::Of(Journal());
  }
  host::ScriptedPublicInstitution& Institution() {
    return *host::JournalRegistry<host::ScriptedPublicInstitution>::Of(Journal());
  }
  size_t AdjustCalls(const std::string& operation) const {
    return Journal().CallsOf("IJfgztz_Nd_3300_ServiceIntf." + operation).size();
  }

  // Opens the view and lets its start run.
  void Open() {
    view = testing::MenuView<TfrmJfgz_Nd_3300_TZ>(kJfgzNd3300TzMenuCode);
    ASSERT_NE(view, nullptr);
    // A fixed size keeps the rendered pictures comparable from run to run.
    view->SetBounds(0, 0, 1400, 700);
    // Registered before Show, because the start timer can fire as soon as messages are processed.
    driver.OnNextModal([](vcl::TCustomForm&) {});  // the refresh of the employees' data runs by itself
    view->Show();
    // The start is over once its timer is switched off; the messages it posted are handled
    // afterwards, so the grid and labels are filled when a test reads them.
    ASSERT_TRUE(driver.WaitUntil([&] { return !view->tmrInit->Enabled(); }, 5000));
    vcl::Application->ProcessMessages();
  }
  // The next save or open dialog answers with that file in the test's folder.
  std::string ChooseFile(const std::string& name) {
    const std::string file = services.folder.Path() + "/" + name;
    // The path is captured by value because the hook outlives this call. It stays in force until
    // the next ChooseFile or the destructor, so repeated exports meet the same file; returning
    // true means the dialog was accepted.
    vcl::SetFileDialogHook([file](vcl::TOpenDialog& dialog) {
      dialog.SetFileName(file);
      return true;
    });
    return file;
  }

  // Null until Open has run.
  TfrmJfgz_Nd_3300_TZ* view = nullptr;
};

}  // namespace velquor::testing
