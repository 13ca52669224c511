// The electronic payment voucher view: the fee lines of the months listed with one check box per e-tax
// slip, the ticked lines gathered into numbered and signed vouchers, each rendered to a PDF and handed to
// the voucher store (area 4403: one preview, every voucher recorded), the counts reported and the PDFs
// opened five seconds apart.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/host_protocol.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "host/base_funcs.h"
#include "host/text_signing_intf.h"
#include "rtl/interfaced_object.h"
#include "report/preview_form.h"
#include "rtl/scoped_clock.h"
#include "rtl/tests/test_files.h"
#include "rtl/virtual_clock.h"
#include "vcl/controls/label.h"
#include "velquor/certificate/dzjfpz/dzjfpz_dy_view.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/tests/pdf_probe.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/tests/payment_test_world.h"
#include "velquor/widgets/tests/header_outlines.h"
#include "win/shell.h"

namespace velquor {
namespace {

using nlohmann::json;

// Signs with fixed bytes and keeps the texts it was given.
class DzjfpzSigner : public rtl::InterfacedObject<host::ITextSigning> {
public:
  void SignText(const std::string& text, std::string& signature) override {
    texts.push_back(text);
    // The length is given so that exactly these three bytes are returned; their Base64 form is
    // "AQID", which the numbering test expects as "sign".
    signature = std::string("\x01\x02\x03", 3);
  }
  std::vector<std::string> texts;
};

// The host's base functions whose signing face is the test's signer.
class DzjfpzSigningFuncs : public host::BaseFuncs {
public:
  // Takes a shared reference to the signer, so the fixture can read the texts it was given while
  // the host functions hand it out.
  DzjfpzSigningFuncs(host::HostConfig config, rtl::ComPtr<DzjfpzSigner> signer)
      : host::BaseFuncs(std::move(config)), signer_(std::move(signer)) {}
  rtl::HResult QueryInterface(const rtl::Guid& iid, void** out) override {
    // Requests for another interface, or with a null out pointer, take the base class's way.
    if (out == nullptr || iid != host::ITextSigning::IID) return host::BaseFuncs::QueryInterface(iid, out);
    // COM leaves the caller one reference to release, so it is added before the pointer is handed
    // out. The cast makes sure the pointer is that of the interface asked for.
    signer_->AddRef();
    *out = static_cast<host::ITextSigning*>(signer_.Get());
    return rtl::S_OK;
  }

private:
  rtl::ComPtr<DzjfpzSigner> signer_;
};

// Slip, account and amount are the parameters; the other members are equal in each line, so
// differences in grouping come from the parameters alone.
json DzjfpzLine(const std::string& slip, const std::string& account, const std::string& amount) {
  return {{"dzsphm", slip},          {"qfje", amount},         {"skssqq", "2023-01-01"},
          {"skssqz", "2023-01-31"},  {"jksj", "2023-02-10 09:30:00"}, {"xzlxDm", "1"},
          {"sylxDm", "01"},          {"zsxmdm", "10201"},      {"zspmdm", "102010700"},
          {"skgkDm", "GK4403"},      {"skgkMc", "深圳国库"},   {"zsjgDm", "14403050000"},
          {"zsswjgMc", "南山区税务局"}, {"jkzh", account},     {"yhyywdMc", "工商银行深圳分行"}};
}

// Opens the voucher view with scripted fee lines, a signer with known output and a clock under the
// test's control. The clock members come first, so they outlive the world and the view's clean-up.
class DzjfpzViewTest : public ::testing::Test {
protected:
  DzjfpzViewTest() {
    RegisterViewClass(&TFrmDzjfpzDy::StaticClass(), ViewId(kDzjfpzDyMenuCode));
    baseFuncs = rtl::MakeCom<DzjfpzSigningFuncs>(world.services.Config(), signer);
    // Registered under the default name before the accessors are released, so accessors taken from
    // then on find the functions with the test's signer.
    world.services.library->NamedRegister(host::IBaseFuncs::IID, "Default", static_cast<host::IBaseFuncs*>(baseFuncs.Get()));
    common::ReleaseServiceAccessors();
    world.SetArea("44");
    // Both templates are copied, since most tests print in area 44 and one switches to 4403.
    for (const char* name : {"电子缴费凭证.fr3", "电子缴费凭证_4403.fr3"}) {
      std::filesystem::copy_file(std::string(M7_SOURCE_DIR) + "/resources/mirex/Templates/print/" + name,
                                 world.SubAppFolder() + "Templates/print/" + name);
    }
    win::SetShellOpener([this](const win::ShellRequest& request) {
      // The time is read from the virtual clock, which lets a test measure the gaps between
      // openings.
      openings.push_back({request.target, rtl::Now()});
      return true;
    });
  }
  ~DzjfpzViewTest() override {
    // Freed before the host protocol is shut down, while its services can still be used.
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }

  void Script(const json& store) { world.services.host.components.LoadScenario({{"voucherStore", store}}); }
  std::vector<host::RecordedCall> Calls(const std::string& operation) const {
    return world.services.host.components.journal->CallsOf("IPaymentMgr." + operation);
  }
  void Open(const json& lines) {
    // The query answer is scripted before the view exists, because showing it already runs the
    // first query. Settings from an earlier Script call, such as the counter, stay in force.
    Script({{"QueryDzjfpz", {{"out", {{"lines", lines}}}}}});
    view = testing::MenuView<TFrmDzjfpzDy>(kDzjfpzDyMenuCode);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1200, 600);
    view->Show();
  }
  void Tick(int row) {
    view->Grid()->SetCheckBoxState(0, row, true);
    // Setting the state changes the box alone; the handler is called by hand, as a user's click
    // would, to extend the tick to the slip's run and update the print button.
    view->Grid()->OnCheckBoxClick(view->Grid(), 0, row, true);
  }
  // Answers yes to the question and closes the reader hint.
  void Print() {
    // Both answers are prepared before the click, because the question and the hint come up while
    // btnPrintClick is still running.
    world.services.host.ui->QueueAnswer(host::kAnswerYes);
    world.driver.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrOk); });
    view->btnPrintClick(nullptr);
  }
  std::vector<std::string> Messages() { return world.services.TakeMessages(); }
  const json& Records() { return world.services.host.components.voucherStore->Records(); }

  struct Opening {
    std::string path;
    // A date-time value counted in days, so a difference times 86400 gives seconds.
    double when;
  };

  rtl::VirtualClock clock{rtl::EncodeDateTime(2023, 7, 20, 10, 0, 0, 0)};
  rtl::ScopedClock scopedClock{clock};
  testing::PaymentWorld world;
  rtl::ComPtr<DzjfpzSigner> signer = rtl::MakeCom<DzjfpzSigner>();
  rtl::ComPtr<DzjfpzSigningFuncs> baseFuncs;
  std::vector<Opening> openings;
  TFrmDzjfpzDy* view = nullptr;
};

TEST_F(DzjfpzViewTest, ATickTakesTheSlipsRunAndTheAccountsCutItIntoVouchers) {
  // Equal accounts share a voucher only when they are neighbours: 6222, 7333, 6222 makes three
  // vouchers of one line, not two.
  const struct {
    const char* name;
    std::vector<std::string> accounts;
    std::vector<size_t> voucherLines;
  } cases[] = {{"one", {"6222", "6222", "6222"}, {3}},
               {"two", {"6222", "6222", "7333"}, {2, 1}},
               {"three", {"6222", "7333", "6222"}, {1, 1, 1}}};
  for (const auto& c : cases) {
    json lines = json::array();
    for (const auto& account : c.accounts) lines.push_back(DzjfpzLine("3440362401", account, "10.00"));
    // A second slip that is never ticked; its line must not turn up in a voucher.
    lines.push_back(DzjfpzLine("3440362402", "6222", "5.00"));
    Open(lines);
    // Three lines of the first slip, one of the second and the header make five rows.
    ASSERT_EQ(view->Grid()->RowCount(), 5) << c.name;
    // The slip's check box cell spans its three rows, so one tick stands for all of them.
    EXPECT_EQ(view->Grid()->CellSpan(0, 1).Y, 3) << c.name;
    EXPECT_FALSE(view->btnPrint->Enabled());
    Tick(1);
    EXPECT_TRUE(view->btnPrint->Enabled());
    const json vouchers = view->MakeVouchers();
    ASSERT_EQ(vouchers.size(), c.voucherLines.size()) << c.name;
    for (size_t i = 0; i < vouchers.size(); ++i) EXPECT_EQ(vouchers[i]["list"].size(), c.voucherLines[i]) << c.name;
    // The next case opens a view of its own. Clearing the pointer keeps the destructor from
    // freeing this one twice.
    view->Free();
    view = nullptr;
  }
}

// Each line's members in their columns: the amount written as an amount, the codes as their names.
TEST_F(DzjfpzViewTest, TheGridShowsEachLinesColumns) {
  json lines = {DzjfpzLine("3440362401", "6222", "1234.5"), DzjfpzLine("3440362402", "6222", "5")};
  // The second line gets another pair of codes, so each name has to come from its own line's
  // codes.
  lines[1]["zsxmdm"] = "10202";
  lines[1]["zspmdm"] = "102020700";
  Open(lines);
  ASSERT_EQ(view->Grid()->RowCount(), 3);
  std::vector<std::string> shown;
  for (int row = 1; row <= 2; ++row) {
    // Starts at column 1, since column 0 holds the check boxes.
    for (int col = 1; col < view->Grid()->ColCount(); ++col) shown.push_back(view->Grid()->Cells(col, row));
  }
  // The payment world's type table has no name for these insurance types.
  EXPECT_EQ(shown, (std::vector<std::string>{"3440362401", "1,234.50", "2023-01-01", "2023-01-31", "2023-02-10 09:30:00",
                                             "", "企业职工基本养老保险费", "企业职工基本养老保险（单位缴纳）",
                                             "3440362402", "5.00", "2023-01-01", "2023-01-31", "2023-02-10 09:30:00",
                                             "", "失业保险费", "失业保险（单位缴纳）"}));
}

TEST_F(DzjfpzViewTest, TheQueryPanelIsFramedAndFoldsToTheButtonsFrame) {
  Open(json::array());
  testing::ExpectHeaderFramesFold(world.driver, *view->pnlHead, *view->lblExpand, 55,
                                  M7_BIN_DIR "/certificate_voucher_conditions.png");
}

TEST_F(DzjfpzViewTest, TwentyLinesOfOneSlipPrintAsSixteenAndFour) {
  json lines = json::array();
  // A voucher holds at most sixteen lines, so twenty equal ones split into 16 and 4, with totals
  // of 16 × 1.05 = 16.80 and 4 × 1.05 = 4.20.
  for (int i = 0; i < 20; ++i) lines.push_back(DzjfpzLine("3440362401", "6222", "1.05"));
  Open(lines);
  Tick(1);
  const json vouchers = view->MakeVouchers();
  ASSERT_EQ(vouchers.size(), 2u);
  EXPECT_EQ(vouchers[0]["list"].size(), 16u);
  EXPECT_DOUBLE_EQ(vouchers[0]["zje"].get<double>(), 16.80);
  EXPECT_EQ(vouchers[1]["list"].size(), 4u);
  EXPECT_DOUBLE_EQ(vouchers[1]["zje"].get<double>(), 4.20);
}

TEST_F(DzjfpzViewTest, ThreeVouchersAreNumberedFromTheSeedSignedPrintedAndOpenedFiveSecondsApart) {
  // The last number used is 41, so the first voucher gets 42. The number is the day, 20230720,
  // followed by the count in eight digits, 00000042.
  Script({{"counter", "41"}});
  Open({DzjfpzLine("3440362401", "6222", "100.00"), DzjfpzLine("3440362402", "6222", "0.50"),
        DzjfpzLine("3440362403", "6222", "1234.56")});
  // Three different slips, so each needs its own tick.
  for (int row = 1; row <= 3; ++row) Tick(row);
  Print();
  EXPECT_EQ(Messages(), (std::vector<std::string>{"是否确认打印电子缴费凭证？", "打印成功。"}));
  ASSERT_EQ(Records().size(), 3u);
  EXPECT_EQ(Records()[0]["no"], "2023072000000042");
  EXPECT_EQ(Records()[1]["no"], "2023072000000043");
  EXPECT_EQ(Records()[2]["no"], "2023072000000044");
  // The counter kept is the last number given out, from which the next print goes on.
  EXPECT_EQ(world.services.host.components.voucherStore->Counter(), "44");
  // The first voucher signs its keys, the time and its number in GBK; "sign" is the signature in Base64.
  ASSERT_EQ(signer->texts.size(), 3u);
  // The parts are the treasury code, the office code, the account, the bank's name in GBK, the
  // time to the millisecond (20230720100000000) and the number. The literal is split after the GBK
  // bytes because a hex escape would otherwise swallow the digits behind it.
  EXPECT_EQ(signer->texts[0], "GK4403144030500006222\xb9\xa4\xc9\xcc\xd2\xf8\xd0\xd0\xc9\xee\xdb\xda\xb7\xd6\xd0\xd0"
                              "202307201000000002023072000000042");
  // The last sixteen characters are the voucher's number, so the third text must end in 44.
  EXPECT_EQ(signer->texts[2].substr(signer->texts[2].size() - 16), "2023072000000044");
  const std::string sign = "AQID";
  EXPECT_EQ(Records()[0]["sign"], sign);
  // Neither the signature nor the account reaches the log.
  const std::string logged = rtl::testing::ReadBytes(world.services.library->Log().LogFileFor(rtl::Now()));
  EXPECT_EQ(logged.find(sign), std::string::npos);
  EXPECT_EQ(logged.find("6222"), std::string::npos);
  EXPECT_EQ(Records()[0]["dycs"], 1);
  // Three PDFs opened 5 s apart, each a voucher with its number and its amount in capitals.
  ASSERT_EQ(openings.size(), 3u);
  // The difference is in days; the tolerance of 0.2 seconds allows for rounding and small steps of
  // the clock.
  EXPECT_NEAR((openings[1].when - openings[0].when) * 86400.0, 5.0, 0.2);
  EXPECT_NEAR((openings[2].when - openings[1].when) * 86400.0, 5.0, 0.2);
  // The stored path is brought to its canonical form before it is compared with the one opened.
  EXPECT_EQ(openings[0].path, std::filesystem::weakly_canonical(Records()[0]["pdfFile"].get<std::string>()).string());
  const std::string text = testing::PdfText(openings[0].path);
  EXPECT_NE(text.find("No.2023072000000042"), std::string::npos) << text;
  EXPECT_NE(text.find("壹佰元整"), std::string::npos) << text;
  EXPECT_NE(text.find("第 1 次打印"), std::string::npos) << text;
  // The voucher names an account, and its file must not be readable by other users.
  EXPECT_EQ(std::filesystem::status(openings[0].path).permissions() & std::filesystem::perms::others_read,
            std::filesystem::perms::none);
  // The grid was listed again.
  EXPECT_EQ(Calls("QueryDzjfpz").size(), 2u);
}

TEST_F(DzjfpzViewTest, TwoOfThreeSavedAreCountedAndOnlyTheirPdfsOpen) {
  // The saves are answered in order: kept, refused, kept. The refused voucher has used up number
  // 2, so the records carry 1 and 3.
  Script({{"counter", "abc"},
          {"SaveDzjfpzPdf", json::array({json::object(), {{"result", false}, {"error", "保存失败"}}, json::object()})}});
  Open({DzjfpzLine("3440362401", "6222", "1"), DzjfpzLine("3440362402", "6222", "2"),
        DzjfpzLine("3440362403", "6222", "3")});
  view->Grid()->OnCheckBoxClick(view->Grid(), 0, 0, true);  // the header box ticks all
  Print();
  EXPECT_EQ(Messages(), (std::vector<std::string>{"是否确认打印电子缴费凭证？", "共打印3份，成功2份"}));
  ASSERT_EQ(Records().size(), 2u);
  EXPECT_EQ(Records()[0]["no"], "2023072000000001");  // an unreadable seed counts from 0
  EXPECT_EQ(Records()[1]["no"], "2023072000000003");
  ASSERT_EQ(openings.size(), 2u);
  EXPECT_NEAR((openings[1].when - openings[0].when) * 86400.0, 5.0, 0.2);  // only opened ones wait
}

TEST_F(DzjfpzViewTest, NoneSavedWarnsAndNeitherListsAgainNorOpens) {
  Script({{"SaveDzjfpzPdf", {{"result", false}, {"error", "保存失败"}}}});
  // json::array makes this a list of one line; plain braces around a single JSON value can be
  // taken as a copy of the line itself.
  Open(json::array({DzjfpzLine("3440362401", "6222", "1")}));
  Tick(1);
  Print();
  EXPECT_EQ(Messages(), (std::vector<std::string>{"是否确认打印电子缴费凭证？", "打印失败。"}));
  EXPECT_TRUE(openings.empty());
  // The one query is that of the opening. As the list is not loaded again, the tick remains and
  // the print button stays enabled for another try.
  EXPECT_EQ(Calls("QueryDzjfpz").size(), 1u);
  EXPECT_TRUE(view->btnPrint->Enabled());
}

TEST_F(DzjfpzViewTest, InArea4403OnePreviewRecordsEveryVoucherWithoutAPdf) {
  world.SetArea("4403");
  Open({DzjfpzLine("3440362401", "6222", "1"), DzjfpzLine("3440362402", "6222", "2")});
  Tick(1);
  Tick(2);
  // Print() is not used here, because its modal handler would answer for the reader hint, while in
  // this area the modal is the preview.
  world.services.host.ui->QueueAnswer(host::kAnswerYes);
  int previews = 0;
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    ++previews;
    EXPECT_NE(dynamic_cast<report::TfrxPreviewForm*>(&form), nullptr);
    // Closing the preview without printing still records both vouchers, as the two calls below
    // show.
    form.SetModalResult(vcl::mrCancel);  // closed without printing
  });
  view->btnPrintClick(nullptr);
  EXPECT_EQ(previews, 1);
  EXPECT_EQ(Calls("SaveDzjfpzPreview").size(), 2u);
  EXPECT_TRUE(Calls("SaveDzjfpzPdf").empty());
  EXPECT_TRUE(openings.empty());
  // The Temp folder may be missing or present, but it must hold no file.
  EXPECT_FALSE(std::filesystem::exists(world.SubAppFolder() + "Temp") &&
               !std::filesystem::is_empty(world.SubAppFolder() + "Temp"));
}

TEST_F(DzjfpzViewTest, TheMonthsAreCheckedAndSentAsFirstAndLastDays) {
  Open(json::array());
  ASSERT_EQ(Calls("QueryDzjfpz").size(), 1u);
  // With the clock in July 2023 the view starts on that month, sent as its first and last day.
  EXPECT_EQ(Calls("QueryDzjfpz")[0].arguments, json({{{"fkssqq", "2023-07-01"}, {"fkssqz", "2023-07-31"}}}));
  // Drops what has been said up to here, so each case sees its own warning alone.
  Messages();
  const struct {
    const char* start;
    const char* end;
    const char* warning;
  } cases[] = {{"", "2024-02", "请选择起始日期"},
               {"2024-02", "", "请选择结束日期"},
               {"2024-03", "2024-02", "起始日期不能大于结束日期。"}};
  for (const auto& c : cases) {
    view->dtFkssqq->SetText(c.start);
    view->dtFkssqz->SetText(c.end);
    view->btnSearchClick(nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{c.warning}) << c.start << "-" << c.end;
  }
  // None of the three refused ranges got to the payment manager.
  EXPECT_EQ(Calls("QueryDzjfpz").size(), 1u);
  view->dtFkssqq->SetText("2024-02");
  view->dtFkssqz->SetText("2024-02");
  view->btnSearchClick(nullptr);
  ASSERT_EQ(Calls("QueryDzjfpz").size(), 2u);
  // The last day follows the calendar: 2024 is a leap year, so February ends on the 29th.
  EXPECT_EQ(Calls("QueryDzjfpz")[1].arguments, json({{{"fkssqq", "2024-02-01"}, {"fkssqz", "2024-02-29"}}}));
}

}  // namespace
}  // namespace velquor
