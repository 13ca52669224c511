/*
 * Prepares what the retirees' wage view tests run on: one JSON scenario loaded into both the
 * scripted retiree service and the wage store, company answers that fit it, the export template in
 * the test's folder and a hook that answers file dialogs. A fixture derives from the world next to
 * ::testing::Test. ChooseFile has to be called before the click that opens a dialog; its answer
 * then holds for later dialogs too, until it is replaced or the world is destroyed.
 */
#pragma once
// Test support: the retirees' wage views over the retirees' stand-in, on a virtual clock at 2026-12-15.
// 王五 has two wage lines (agency 440305000, unit DW001, types 110 and 310), 赵六 one (440304000, DW002);
// the declaration "WG-R4" (type 4, periods 2026-01;2026-12) holds both of 赵六's and 王五's 110 lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/host_protocol.h"
#include "host/scripted/scripted_retiree_wages.h"
#include "rtl/json_parse.h"
#include "vcl/controls/open_dialog.h"
#include "velquor/core/tests/employee_view_world.h"
#include "velquor/wage/tests/new_hire_wage_view_world.h"

namespace velquor::testing {

// The serial number "WG-R4" ties the record to its declared rows, and employeeCount 2 matches
// their number, so a change to one part needs the same change in the other.
constexpr char kRetireeWageScenario[] = R"({
  "retirees": {
    "persons": [
      {"name": "王五", "idType": "201", "idNumber": "110101195501011234",
       "lines": [{"agency": "440305000", "unitNumber": "DW001", "personNumber": "R001", "typeCode": "110"},
                 {"agency": "440305000", "unitNumber": "DW001", "personNumber": "R001", "typeCode": "310"}]},
      {"name": "赵六", "idType": "201", "idNumber": "110101195602022345",
       "lines": [{"agency": "440304000", "unitNumber": "DW002", "personNumber": "R002", "typeCode": "110"}]}],
    "declared": [{"yblsh": "WG-R4", "rows": [
      {"name": "王五", "idType": "201", "idNumber": "110101195501011234", "agency": "440305000",
       "unitNumber": "DW001", "personNumber": "R001", "typeCode": "110", "wage": 3000},
      {"name": "赵六", "idType": "201", "idNumber": "110101195602022345", "agency": "440304000",
       "unitNumber": "DW002", "personNumber": "R002", "typeCode": "110", "wage": 3300}]}]},
  "records": [{"yblsh": "WG-R4", "declareTime": "2026-03-01 09:30:00", "type": 4, "state": 4,
               "employeeCount": 2, "periods": "2026-01;2026-12"}]})";

// The clock is the first base, so it is constructed before the view world and destroyed after it.
class RetireeWageWorld : public WageViewClock, public EmployeeViewWorld {
protected:
  RetireeWageWorld() {
    const nlohmann::json scenario = rtl::ParseJson(kRetireeWageScenario);
    Retirees().Load(scenario, "wageServices");
    services.host.components.wageStore->Load(scenario, "wageServices");
    // The codes and unit numbers are those of the scenario's lines, so both retirees belong to
    // known agencies and units.
    companyService->Script().Load(rtl::ParseJson(R"({
        "GetSbjbjgCodes": {"out": {"codes": ["440305000", "440304000"]}},
        "GetUnitNumberList": {"out": {"list": ["DW001", "DW002"]}}})"),
                                  "companyService", {});
    const std::string exports = services.folder.Path() + "/M7/Templates/Export/";
    std::filesystem::create_directories(exports);
    // Without skip_existing, copy_file would throw if the template were already in the folder.
    std::filesystem::copy_file(M7_SOURCE_DIR "/resources/mirex/Templates/Export/通用导出模板.xlsx",
                               exports + "通用导出模板.xlsx", std::filesystem::copy_options::skip_existing);
  }
  // The hook is set outside this object and would otherwise answer a later test's dialogs with a
  // path in this test's folder.
  ~RetireeWageWorld() { vcl::SetFileDialogHook(nullptr); }

  host::ScriptedRetireeWages& Retirees() { return *services.host.components.retireeWages; }
  // The journal is keyed by interface and operation, so "ExportRows" counts the calls of
  // "IhntxzggzIntf.ExportRows".
  size_t RetireeCalls(const std::string& operation) const {
    return services.host.components.journal->CallsOf("IhntxzggzIntf." + operation).size();
  }
  // The next save or open dialog answers with that file in the test's folder.
  std::string ChooseFile(const std::string& name) {
    const std::string file = services.folder.Path() + "/" + name;
    // The path is captured by value because the dialog opens after this method has returned.
    vcl::SetFileDialogHook([file](vcl::TOpenDialog& dialog) {
      dialog.SetFileName(file);
      return true;
    });
    return file;
  }
};

}  // namespace velquor::testing
