/*
 * Builds the fixture in dependency order: the clock first, then the employee world, then the
 * scripted service, which the constructor registers with the host library before it loads the
 * company's answers. Tests take mapping and records from the static builders, then read back the
 * service calls and the message texts.
 */
#pragma once
// Test support for the levy-notice entry view and its record dialog: the employee views' world (company,
// scripted company service, host services) with the scripted levy-notice service filed, on a virtual
// clock at 2026-12-15 12:00.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/service_accessors.h"
#include "host/scripted/scripted_zjxxlr.h"
#include "rtl/date_time.h"
#include "rtl/json_parse.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "velquor/core/tests/employee_view_world.h"

namespace velquor::testing {

struct LevyNoticeClock {
  // Half a day added to the date makes it noon. The clock is declared before scopedClock, which is
  // built from it and must be destroyed first.
  rtl::VirtualClock clock{rtl::EncodeDate(2026, 12, 15) + 0.5};
  rtl::ScopedClock scopedClock{clock};
};

// The clock is the first base so that the fixed time already holds while EmployeeViewWorld is
// built, and until it is gone.
struct LevyNoticeWorld : LevyNoticeClock, EmployeeViewWorld {
  LevyNoticeWorld() {
    services.library->Register(host::IZjxxlrServiceIntf::IID, service.Get());
    common::ReleaseServiceAccessors();
    // Two agencies of the company; 440304000 also in the mapping, 440306000 not.
    companyService->Script().Load({{"GetSbjbjgCodes", {{"out", {{"codes", {"440305000", "440306000", "440304000"}}}}}},
                                   {"GetDwbhList", {{"out", {{"list", {"DW001", "DW002"}}}}}}},
                                  "companyService", {});
  }

  static nlohmann::json Mapping() {
    return rtl::ParseJson(R"([
        {"sbjbjgDm": "440305000", "xzlxDm": "110", "sfygrjnbf": "Y"},
        {"sbjbjgDm": "440305000", "xzlxDm": "410", "sfygrjnbf": "N"},
        {"sbjbjgDm": "440304000", "xzlxDm": "110", "sfygrjnbf": "Y"}])");
  }
  // The amounts agree with each other: 100000 at 0.16 gives 16000, and at 0.08 gives 8000. The one
  // month fills both ends of the period, and only state 2 carries a failure reason.
  static nlohmann::json Record(int id, const std::string& agency, const std::string& unit, const std::string& type,
                               const std::string& month, int zt) {
    return {{"id", id},          {"lrrq", "2026-12-01 09:00:00"}, {"selected", false}, {"zt", zt},
            {"cljg", ""},        {"sbyy", zt == 2 ? "人数不符" : ""}, {"sbjbjgDm", agency}, {"dwbh", unit},
            {"xzlx_dm", type},   {"fkssqq", month},               {"fkssqz", month},    {"jflx_dm", "00"},
            {"jfrs", 12},        {"zggzze", 120000.0},            {"dwjfjsze", 100000.0}, {"swjffl", 0.16},
            {"dwjfje", 16000.0}, {"grjfjsze", 100000.0},          {"grjffl", 0.08},     {"grjfje", 8000.0},
            {"znj", 0.0},        {"lx", 12.5},                    {"jfxxscrq", "2026-12-01"}, {"zjyxrq", ""}};
  }
  std::vector<host::RecordedCall> ServiceCalls(const std::string& operation) const {
    return journal->CallsOf("IZjxxlrServiceIntf." + operation);
  }
  // Reading empties the journal, so each call returns only the texts shown since the one before.
  std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& record : services.host.ui->Journal()) texts.push_back(record.text);
    services.host.ui->ClearJournal();
    return texts;
  }

  // Shares the world's journal, which is where ServiceCalls finds its calls.
  rtl::ComPtr<host::ScriptedZjxxlr> service = rtl::MakeCom<host::ScriptedZjxxlr>(journal);
};

}  // namespace velquor::testing
