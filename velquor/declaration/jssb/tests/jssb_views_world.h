/*
 * Builds the environment in which both settlement views run without a real host. The constructor
 * registers the view classes under their menu codes and puts the scripted services into the
 * library, after which a test seeds the store, opens a view and drives it. Both scripted services
 * write to one journal, which Calls reads back by operation name. Member order matters here,
 * because later members are built from earlier ones and destroyed before them.
 */
#pragma once
// The two settlement views over the settlement component's store, the scripted company service and the
// host's services, on a virtual clock: a store seeded with records and initial details, the views
// opened by menu code or with a parameter string, and what they showed and sent.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/host_protocol.h"
#include "common/tests/fake_kjywr_info.h"
#include "grid/adv_string_grid.h"
#include "host/scripted/call_journal.h"
#include "host/scripted/scripted_company_service.h"
#include "host/scripted/scripted_jssb.h"
#include "rtl/date_time.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/testing/test_driver.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/core/view_registry.h"
#include "velquor/declaration/jssb/jssb_bbtx_view.h"
#include "velquor/declaration/jssb/jssb_sbjl_view.h"

namespace velquor::testing {

inline constexpr char kJssbOffice[] = "14403050000";
inline constexpr char kJssbOtherOffice[] = "14403060000";

// One detail: rate 0.2, wages 10000, fee payable 1800, paid 1500, two increase items and one decrease.
inline nlohmann::json JssbDetail(const std::string& unit) {
  // The amounts are literals and are not computed from one another: changing the rate or the wages
  // leaves the payable fee at 1800. The adjustment items are all 0, in line with their totals.
  return {{"sbjbjgdm", "14403000001"}, {"dwsbbm", unit}, {"zsxmdm", "10210"}, {"zspmdm", "102100100"},
          {"zszmdm", ""}, {"fl", 0.2}, {"jsssqq", "2025-01"}, {"jsssqz", "2025-12"}, {"gzze", 10000.0},
          {"tzxmlb", {{{"xmmc", "奖金"}, {"tzje", 0.0}}, {{"xmmc", "补贴"}, {"tzje", 0.0}}}}, {"tzjehj", 0.0},
          {"tjxmlb", {{{"xmmc", "退费"}, {"tzje", 0.0}}}}, {"tjjehj", 0.0}, {"kkjxmje", 0.0},
          {"ybjfjs", 10000.0}, {"ynfe", 1800.0}, {"yjfe", 1500.0}, {"ybjfe", 1700.0}};
}

inline nlohmann::json JssbMain(int id, const std::string& office, const std::string& year, int sbzt) {
  // The declaration number ends in 10 + id, so id 1 gives "1201101011" and id 3 "1201101013". Only
  // state 2 carries a failure text, and the unit of the single detail is "D" plus the id, which
  // tells the records' details apart.
  return {{"id", id}, {"sbzl", 2}, {"sbdh", "12011010" + std::to_string(10 + id)}, {"swjgdm", office},
          {"jsnf", year}, {"sbzt", sbzt}, {"jkzt", 0}, {"ybjfehj", 1700.0}, {"bz", ""}, {"jhsx", "00"},
          {"sbsj", "2026-12-01 10:00:00"}, {"sbjgxxxx", sbzt == 2 ? "缺少工资总额" : ""},
          {"mxlb", {JssbDetail("D" + std::to_string(id))}}};
}

class JssbViewsWorld : public ::testing::Test {
protected:
  JssbViewsWorld() : scopedClock(clock) {
    RegisterViewClass(&TFrmJssbBbtx::StaticClass(), ViewId(kJssbBbtxMenuCode));
    RegisterViewClass(&TFrmJssbSbjl::StaticClass(), ViewId(kJssbSbjlMenuCode));
    services.library->Register(common::IKjywrInfo::IID, static_cast<common::IKjywrInfo*>(company.Get()));
    services.library->Register(host::IJssbIntf::IID, jssb.Get());
    services.library->Register(host::ICompanyService::IID, companyService.Get());
    company->SetDjxh("10114403000046211548");
    // The company service offers both offices, whichever offices the seeded records name.
    companyService->Script().Load({{"GetSwjgList", {{"out", {{"list", {kJssbOffice, kJssbOtherOffice}}}}}}},
                                  "companyService", {});
  }
  ~JssbViewsWorld() override {
    // The views are freed here, in the destructor's body, while the services, the clock and the
    // driver still exist; those members are destroyed only after the body ends.
    if (form != nullptr) form->Free();
    if (records != nullptr) records->Free();
    common::FinalizeHostProtocol();
  }

  void Seed(const nlohmann::json& member) { jssb->Load(member, "jssbIntf"); }

  template <class View>
  View* OpenView(const char* menuCode, const std::string& params) {
    auto* view = testing::MenuView<View>(menuCode, params);
    // A failed opening is recorded as a test failure and null is returned, so a test that then
    // uses the view pointer has to expect it.
    EXPECT_NE(view, nullptr);
    if (view == nullptr) return nullptr;
    view->SetBounds(0, 0, 1392, 640);
    view->Show();
    return view;
  }
  void OpenForm(const std::string& params = "") { form = OpenView<TFrmJssbBbtx>(kJssbBbtxMenuCode, params); }
  // Meant for one opening per test, as the destructor frees only the view this pointer holds last.
  void OpenRecords() { records = OpenView<TFrmJssbSbjl>(kJssbSbjlMenuCode, ""); }

  std::vector<std::string> Messages() { return services.TakeMessages(); }
  std::vector<host::RecordedCall> Calls(const std::string& operation) const {
    return journal->CallsOf("IJssbIntf." + operation);
  }
  // The record as stored, with its details joined in as "mxlb", since they are fetched by a
  // separate call. The empty condition filters nothing, and an unknown id gives a JSON null.
  nlohmann::json Stored(int id) const {
    for (const auto& record : jssb->Store().Query(nlohmann::json::object(), -1, -1)) {
      if (record["id"] == id) {
        nlohmann::json details;
        jssb->Store().Details(std::to_string(id), details);
        nlohmann::json whole = record;
        whole["mxlb"] = details;
        return whole;
      }
    }
    return nullptr;
  }

  // Stands at 2026-12-15, 09:36 (0.4 of a day), and must be declared before the scoped clock that
  // refers to it and before the services, so that they are built under virtual time.
  rtl::VirtualClock clock{rtl::EncodeDate(2026, 12, 15) + 0.4};
  rtl::ScopedClock scopedClock;
  ViewServices services;
  // Declared ahead of the scripted services because their initialisers take it.
  std::shared_ptr<host::CallJournal> journal = std::make_shared<host::CallJournal>();
  rtl::ComPtr<host::ScriptedJssb> jssb = rtl::MakeCom<host::ScriptedJssb>(journal);
  rtl::ComPtr<host::ScriptedCompanyService> companyService = rtl::MakeCom<host::ScriptedCompanyService>(journal);
  rtl::ComPtr<common::testing::FakeKjywrInfo> company = rtl::MakeCom<common::testing::FakeKjywrInfo>();
  vcl::driver::TestDriver driver;
  TFrmJssbBbtx* form = nullptr;
  TFrmJssbSbjl* records = nullptr;
};

}  // namespace velquor::testing
