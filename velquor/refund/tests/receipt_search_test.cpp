// The steps of a search by tax receipt: receipts under check leave the result whole, declared years are
// loaded once per payer kind, and the matching marks lines valid through the payer kind's component, a
// late fee through its principal, and gives the reason a line cannot be refunded.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/tests/fake_kjywr_info.h"
#include "common/wait_hint.h"
#include "host/scripted/scripted_cjdw_sbf_sb.h"
#include "host/scripted/scripted_hdsb_mgr.h"
#include "host/scripted/scripted_ptqy.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/refund/declared_years.h"
#include "velquor/refund/receipt_matching.h"
#include "velquor/refund/receipt_status_check.h"
#include "velquor/refund/tests/fake_tfgl_service.h"
#include "velquor/refund/zgdjxx_queries.h"

namespace velquor {
namespace {

using Texts = std::vector<std::string>;
using nlohmann::json;

// Calls the search steps directly, without a dialog. The three scripted components share one
// journal, so a test can see which of them was asked and with what arguments.
class ReceiptSearchTest : public ::testing::Test {
protected:
  ReceiptSearchTest() : scopedClock(clock) {
    services.library->Register(common::ITfglServiceIntf::IID, service.Get());
    services.library->Register(common::IKjywrInfo::IID, static_cast<common::IKjywrInfo*>(company.Get()));
    services.library->Register(host::IHdsbMgr::IID, declarations.Get());
    services.library->Register(host::ICjdwSbfSbIntf::IID, special.Get());
    services.library->Register(host::IPtqyIntf::IID, platformKind.Get());
    common::ReleaseServiceAccessors();
    company->SetDjxh("10113101000012345678");
  }

  // Each component's script, as its scenario member gives it.
  void Script(const std::string& jfrlxDm, const json& member) {
    // Kind "4" and kind "C" have components of their own; any other kind is scripted on the
    // declaration manager.
    if (jfrlxDm == "4") special->Script().Load(member, "cjdwSbfSbIntf", {});
    else if (jfrlxDm == "C") platformKind->Script().Load(member, "ptqyIntf", {});
    else declarations->Script().Load(member, "hdsbMgr", {});
  }
  // Takes the name with its interface, as in "IHdsbMgr.MatchReceipt", and returns the arguments of
  // each such call in journal order.
  std::vector<json> Arguments(const std::string& qualifiedOperation) {
    std::vector<json> arguments;
    for (const auto& call : journal->CallsOf(qualifiedOperation)) arguments.push_back(call.arguments);
    return arguments;
  }
  // A row without the key gives an empty text, so the column keeps one entry per row.
  static Texts Column(const json& rows, const char* key) {
    Texts texts;
    for (const auto& row : rows) texts.push_back(row.value(key, ""));
    return texts;
  }

  // The clock is declared before the scope that installs it, and the journal before the components
  // built with it.
  rtl::VirtualClock clock;
  rtl::ScopedClock scopedClock;
  testing::ViewServices services;
  std::shared_ptr<host::CallJournal> journal = std::make_shared<host::CallJournal>();
  rtl::ComPtr<testing::FakeTfglService> service = rtl::MakeCom<testing::FakeTfglService>();
  rtl::ComPtr<common::testing::FakeKjywrInfo> company = rtl::MakeCom<common::testing::FakeKjywrInfo>();
  rtl::ComPtr<host::ScriptedHdsbMgr> declarations = rtl::MakeCom<host::ScriptedHdsbMgr>(journal);
  rtl::ComPtr<host::ScriptedCjdwSbfSb> special = rtl::MakeCom<host::ScriptedCjdwSbfSb>(journal);
  rtl::ComPtr<host::ScriptedPtqy> platformKind = rtl::MakeCom<host::ScriptedPtqy>(journal);
  common::TWaitHint hint{kQueryingHint};
};

json ReceiptLine(const std::string& dzsphm, const std::string& zsuuid) {
  return {{"dzsphm", dzsphm}, {"zsuuid", zsuuid}};
}

// D1 has z2 with hyzt "00", so all its lines go, including z1, which is not in the answer. D2 has
// z3 with "01", which does not count as under check, so both of its lines stay.
TEST_F(ReceiptSearchTest, AReceiptWithOneCheckedLineLeavesTheResultWhole) {
  json lines = json::array({ReceiptLine("D1", "z1"), ReceiptLine("D1", "z2"), ReceiptLine("D2", "z3"),
                            ReceiptLine("D2", "z1b"), ReceiptLine("D1", "z1")});
  service->polls["S1"] = {1, 0, json::array({{{"zsuuid", "z2"}, {"hyzt", "00"}}, {{"zsuuid", "z3"}, {"hyzt", "01"}}})};
  EXPECT_EQ(CheckReceiptStatus(hint, lines, "正在查询"), kQueryFinished);
  // z1 occurs twice in the lines but is sent once; the ids keep the order of their first
  // appearance.
  EXPECT_EQ(service->submits[0]["args"], (json{"z1", "z2", "z3", "z1b"}));
  EXPECT_EQ(Column(lines, "zsuuid"), (Texts{"z3", "z1b"}));
}

// Covers the three ways to end without removing a line: a failed poll, a user who stops waiting,
// and an empty list.
TEST_F(ReceiptSearchTest, AFailedOrAbandonedStatusCheckRemovesNothing) {
  const json original = json::array({ReceiptLine("D1", "z1")});
  json lines = original;
  service->polls["S1"] = {2, -1, json()};
  EXPECT_EQ(CheckReceiptStatus(hint, lines, "正在查询"), kQueryFailed);

  // This poll never finishes, so the wait runs out and the user is asked whether to go on. The
  // queued answer has to be in place before the call, since the question comes up inside it.
  service->polls["S2"] = {-1, 0, json()};
  services.host.ui->QueueAnswer(2);  // no
  EXPECT_EQ(CheckReceiptStatus(hint, lines, "正在查询"), kQueryDeclined);
  EXPECT_EQ(services.host.ui->Journal().back().text, "查询超时，是否继续等待？");
  EXPECT_EQ(lines, original);
  // With no lines there is nothing to ask: the check reports finished and the submit count stays
  // at the two made above.
  json none = json::array();
  EXPECT_EQ(CheckReceiptStatus(hint, none, "正在查询"), kQueryFinished);
  EXPECT_EQ(service->submits.size(), 2u);
}

// The cache starts with 2025. The range 2024-11 to 2026-02 touches 2024, 2025 and 2026, so only
// 2024 and 2026 are loaded and appended behind 2025. The second, wider range touches the same
// years and must not load again, which leaves two calls in total.
TEST_F(ReceiptSearchTest, EachDeclaredYearIsLoadedOncePerPayerKind) {
  struct YearLoading {
    const char* jfrlxDm;
    const char* operation;
    json firstArguments;
  };
  for (const YearLoading& c :
       {YearLoading{"3", "IHdsbMgr.LoadDeclaredYear", {"", "", "", "", "2024-01", "2024-12"}},
        YearLoading{"4", "ICjdwSbfSbIntf.SyncSbjl", {"10113101000012345678", 0, "", "", 0, 0, 0, 0}},
        YearLoading{"C", "IPtqyIntf.SyncSbjl", {"", "", 0, 0, 0, 0}}}) {
    // The journal uses the qualified name but the script wants the bare operation, so the part up
    // to the dot is cut: "IPtqyIntf.SyncSbjl" becomes "SyncSbjl".
    const std::string operation = std::string(c.operation).substr(std::string(c.operation).find('.') + 1);
    // The components report success differently: kind "3" returns a boolean, the others a number,
    // where 5 passes here and -1 is the failure used in the next test.
    Script(c.jfrlxDm, {{operation, {{"result", c.jfrlxDm == std::string("3") ? json(true) : json(5)}}}});
    DeclaredYearCaches caches;
    caches[DeclaredYearCacheIndex(c.jfrlxDm)] = {"2025"};
    std::string error;
    EXPECT_TRUE(LoadDeclaredYears(c.jfrlxDm, "2024-11", "2026-02", caches, error));
    EXPECT_TRUE(LoadDeclaredYears(c.jfrlxDm, "2024-01", "2026-12", caches, error));
    EXPECT_EQ(caches[DeclaredYearCacheIndex(c.jfrlxDm)], (Texts{"2025", "2024", "2026"}));
    const std::vector<json> calls = Arguments(c.operation);
    ASSERT_EQ(calls.size(), 2u) << c.jfrlxDm;
    EXPECT_EQ(calls[0], c.firstArguments);
  }
  // The second call of kind "3" is for 2026, since 2025 was skipped.
  EXPECT_EQ(Arguments("IHdsbMgr.LoadDeclaredYear")[1][5], "2026-12");
  // A start after the end yields no years at all, and not a reversed range.
  EXPECT_EQ(DeclaredYearsBetween("2026-01", "2025-12"), Texts{});
}

// A year counts as loaded only after success. The cache must stay empty here, or a later search
// would skip the year and match against data that never arrived.
TEST_F(ReceiptSearchTest, AYearThatFailsToLoadGivesItsComponentsText) {
  struct YearFailure {
    const char* jfrlxDm;
    json member;
  };
  for (const YearFailure& c :
       {YearFailure{"3", {{"LoadDeclaredYear", {{"result", false}, {"error", "申报清单下载失败"}}}}},
        YearFailure{"4", {{"SyncSbjl", {{"result", -1}, {"error", "申报清单下载失败"}}}}},
        YearFailure{"C", {{"SyncSbjl", {{"result", -1}, {"error", "申报清单下载失败"}}}}}}) {
    Script(c.jfrlxDm, c.member);
    DeclaredYearCaches caches;
    std::string error;
    EXPECT_FALSE(LoadDeclaredYears(c.jfrlxDm, "2026-01", "2026-03", caches, error));
    EXPECT_EQ(error, "申报清单下载失败") << c.jfrlxDm;
    EXPECT_TRUE(caches[DeclaredYearCacheIndex(c.jfrlxDm)].empty());
  }
}

// Arrays in the script answer successive calls in turn. The fetches run from the last serial to
// the first: Y2026 answers 1, meaning not ready, Y2025 answers 0 and is done, and Y2026 is then
// asked again and answers 0.
TEST_F(ReceiptSearchTest, WithTheSwitchOnDeclaredListsAreRequestedAndFetchedLastToFirst) {
  Script("3", {{"RequestDeclaredList", json::array({{{"out", {{"serial", "Y2025"}}}}, {{"out", {{"serial", "Y2026"}}}}})},
               {"FetchDeclaredList", json::array({{{"result", 1}}, {{"result", 0}}, {{"result", 0}}})}});
  DeclaredYearCaches caches;
  std::string error;
  EXPECT_EQ(RequestDeclaredYears(hint, "3", "2025-06", "2026-01", caches, error), kQueryFinished);
  EXPECT_EQ(Arguments("IHdsbMgr.RequestDeclaredList"),
            (std::vector<json>{{"3", "2025-01", "2025-12"}, {"3", "2026-01", "2026-12"}}));
  EXPECT_EQ(Arguments("IHdsbMgr.FetchDeclaredList"),
            (std::vector<json>{{"Y2026", "3"}, {"Y2025", "3"}, {"Y2026", "3"}}));
  EXPECT_EQ(caches[0], (Texts{"2025", "2026"}));
  // Both years are cached by now, so the same range finishes without a new request and the count
  // stays at two.
  EXPECT_EQ(RequestDeclaredYears(hint, "3", "2025-06", "2026-01", caches, error), kQueryFinished);
  EXPECT_EQ(Arguments("IHdsbMgr.RequestDeclaredList").size(), 2u);

  // The script goes to the declaration manager although the kind below is "4", because lists are
  // requested through that component for this kind as well.
  declarations->Script().Load({{"RequestDeclaredList", {{"out", {{"serial", "Y"}}}}},
                               {"FetchDeclaredList", {{"result", -1}, {"error", "清单查询失败"}}}},
                              "hdsbMgr", {});
  EXPECT_EQ(RequestDeclaredYears(hint, "4", "2026-01", "2026-01", caches, error), kQueryFailed);
  EXPECT_EQ(error, "清单查询失败");
  EXPECT_TRUE(caches[1].empty());
}

// Every line has hzmxxh "1", so yzpzxh alone decides which detail it meets. zszmDm holds the text
// "null", not a JSON null.
json PaidLine(const std::string& dzsphm, const std::string& yzpzxh, const std::string& skzlDm,
          const std::string& zsxmDm) {
  return {{"dzsphm", dzsphm}, {"yzpzxh", yzpzxh}, {"hzmxxh", "1"},         {"skzlDm", skzlDm},
          {"zsxmDm", zsxmDm}, {"zspmDm", zsxmDm + "0700"}, {"zszmDm", "null"}, {"skssqq", "2026-01-01"},
          {"skssqz", "2026-01-31"}, {"se", "1000.00"}, {"yzpzzlDm", "BDA0610222"}, {"sbjbjgDm", "JG01"}};
}

// V1 and V3 have a detail and V2 has none, which separates a line without a detail from one that
// is matched but has no fee type.
json DeclaredDetails() {
  return json::array({{{"yzpzxh", "V1"}, {"hzmxxh", "1"}, {"bctdse", "1000.00"}, {"tzqjfjs", "5000"}},
                      {{"yzpzxh", "V3"}, {"hzmxxh", "1"}, {"bctdse", "20.00"}}});
}

// Works through four lines, given unsorted. D3 has a principal and its late fee, D1 only a late
// fee on V2, and D2 a principal whose zsxmDm 10299 leads to no fee type.
TEST_F(ReceiptSearchTest, LateFeesFollowTheirPrincipalAndEachInvalidLineSaysWhy) {
  Script("3", {{"MatchReceipt", {{"out", {{"details", DeclaredDetails()}}}}}});
  json lines = json::array({PaidLine("D1", "V2", "20", "10201"), PaidLine("D3", "V1", "20", "10201"),
                            PaidLine("D2", "V3", "10", "10299"), PaidLine("D3", "V1", "10", "10201")});
  const Texts receipts = MatchReceipts(lines, {"3", false});
  // The returned receipts have an order of their own, while the rows themselves are sorted by
  // receipt, with the principal of D3 ahead of its late fee.
  EXPECT_EQ(receipts, (Texts{"D3", "D1", "D2"}));
  EXPECT_EQ(Column(lines, "dzsphm"), (Texts{"D1", "D2", "D3", "D3"}));

  // A late fee is not looked up by itself; with no valid principal on V2 it gets the same reason
  // as a line without a detail.
  const json& withoutPrincipal = lines[0];
  EXPECT_EQ(withoutPrincipal["valid"], false);
  EXPECT_EQ(withoutPrincipal["errMsg"], kReceiptWithoutDetail);
  const json& withoutFeeType = lines[1];
  EXPECT_EQ(withoutFeeType["valid"], false);
  EXPECT_EQ(withoutFeeType["errMsg"], kReceiptWithoutFeeType);
  // The amount was copied from the detail, so matching succeeded and only the fee type stopped
  // this line.
  EXPECT_EQ(withoutFeeType["bctdse"], "20.00");
  const json& principal = lines[2];
  EXPECT_EQ(principal["skzlDm"], "10");
  EXPECT_EQ(principal["valid"], true);
  EXPECT_EQ(principal["sbfsylx"], "01");
  EXPECT_EQ(principal["tzqjfjs"], "5000");
  EXPECT_EQ(principal["mergeText"], "D3");
  // The late fee is valid through its principal but does not inherit everything: its tzqjfjs is
  // 1000.00 where the principal has 5000, and its three rates are fixed at 0.0005. The xzlxDm is
  // the principal's.
  const json& lateFee = lines[3];
  EXPECT_EQ(lateFee["valid"], true);
  EXPECT_EQ(lateFee["isZnj"], true);
  EXPECT_EQ(lateFee["jfjs"], "1000.00");
  EXPECT_EQ(lateFee["tzqjfjs"], "1000.00");
  for (const char* rate : {"sfl", "tzqfl", "tzhfl"}) EXPECT_EQ(lateFee[rate], "0.0005");
  EXPECT_EQ(lateFee["yzpzzlDm"], "BDA0610222");
  EXPECT_EQ(lateFee["xzlxDm"], principal["xzlxDm"]);
}

// With the switch off each kind asks its own component. With it on, kind "4" moves to the
// declaration manager and a different operation, MatchReceiptByKind.
TEST_F(ReceiptSearchTest, ThePayerKindAndSwitchChooseTheMatchingComponent) {
  struct MatchRoute {
    const char* jfrlxDm;
    bool declaredListSwitch;
    const char* operation;
    json firstArguments;
  };
  for (const MatchRoute& c : {MatchRoute{"3", false, "IHdsbMgr.MatchReceipt", {"V1", "1"}},
                              MatchRoute{"4", false, "ICjdwSbfSbIntf.MatchReceipt", {"V1", "1"}},
                              MatchRoute{"C", false, "IPtqyIntf.MatchReceipt", {"V1", "1"}},
                              MatchRoute{"4", true, "IHdsbMgr.MatchReceiptByKind", {"V1", "1"}}}) {
    // The journal is shared by all cases, so it is cleared to keep calls of an earlier case out of
    // the comparison.
    journal->Clear();
    const std::string operation = std::string(c.operation).substr(std::string(c.operation).find('.') + 1);
    // The script must sit on the component that will be asked, so the switched case loads it on
    // the declaration manager in place of the one for kind "4".
    Script(c.declaredListSwitch ? "3" : c.jfrlxDm, {{operation, {{"out", {{"details", DeclaredDetails()}}}}}});
    json lines = json::array({PaidLine("D1", "V1", "10", "10201")});
    MatchReceipts(lines, {c.jfrlxDm, c.declaredListSwitch});
    EXPECT_EQ(Arguments(c.operation), std::vector<json>{c.firstArguments}) << c.operation;
    EXPECT_EQ(lines[0]["valid"], true) << c.operation;
  }
}

}  // namespace
}  // namespace velquor
