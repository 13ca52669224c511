// The bank-side voucher records view: the payment-state sync, the operation words by state, the search
// with its period, voiding line by line, paying online and the lines dialog.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/host_protocol.h"
#include "controls/date_edit.h"
#include "grid/adv_string_grid.h"
#include "rtl/tests/test_files.h"
#include "vcl/testing/file_dialog_answers.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/payment/yhjkpz_mx_dialog.h"
#include "velquor/core/tests/fake_sbfjn_service.h"
#include "velquor/core/tests/payment_test_world.h"
#include "velquor/payment/voucher_records/voucher_records_view.h"
#include "velquor/core/debit_state.h"

namespace velquor {
namespace {

// The fee-payment service answering the debit-state query and the payment-record fetch.
class VoucherSbfjn : public testing::FakeSbfjnService {
public:
  // Keeps the slips of each call as one entry, so the size of asked is the number of queries sent,
  // not of vouchers.
  bool synSdqfxxJs_multi(const std::string&, const nlohmann::json& slips, nlohmann::json& result) override {
    asked.push_back(slips);
    result = replies;
    return true;
  }
  // The result is filled even when fetchOk is false, so a failing fetch is told apart by the
  // return value alone.
  bool synJfmxCx(const std::string& djxh, const std::string& from, const std::string& to, const std::string&,
                 const std::string&, const nlohmann::json& kinds, nlohmann::json& result, host::IProgressView*,
                 int32_t step) override {
    fetches.push_back({djxh, from, to, kinds, step});
    result = records;
    return fetchOk;
  }
  // The answers are set by a test before the action that triggers the call; the two lists at the
  // end collect what the view sent.
  nlohmann::json replies = nlohmann::json::array();
  nlohmann::json records = nlohmann::json::array();
  bool fetchOk = true;
  std::vector<nlohmann::json> asked;
  std::vector<nlohmann::json> fetches;
};

// "dysj" is a day number counted from 1899-12-30, so 46000 is 2025-12-09. "zje" is text on
// purpose: the grid has to turn "1234.5" into an amount.
nlohmann::json Voucher(const std::string& slip, int jkzt, int dyzt) {
  return {{"isZynj", false},        {"dzsphm", slip},  {"dysj", 46000.0}, {"fkssqq", "2026-01-01"},
          {"fkssqz", "2026-01-31"}, {"zje", "1234.5"}, {"jkzt", jkzt},    {"dyzt", dyzt}};
}

// Uses the lower-case code keys "zsxmdm" and "zspmdm". Number and office are parameters because
// voiding tells lines apart by these two.
nlohmann::json Line(const std::string& yzpzxh, const std::string& office) {
  return {{"qfje", "100"},        {"skssqq", "2026-01-01"}, {"skssqz", "2026-01-31"},
          {"jkqx", "2026-02-15"}, {"zsxmdm", "10201"},      {"zspmdm", "102010700"},
          {"yzpzxh", yzpzxh},     {"yzpzmxxh", "1"},        {"zsjgDm", office}};
}

class VoucherRecordsViewTest : public ::testing::Test {
protected:
  // The fake is registered first and the accessors are released afterwards, so that the view
  // opened later looks the service up again and finds the fake.
  VoucherRecordsViewTest() {
    RegisterViewClass(&TFrmBankPayment::StaticClass(), ViewId(kVoucherRecordsMenuCode));
    world.services.library->Register(common::ISbfjnService::IID, static_cast<common::ISbfjnService*>(sbfjn.Get()));
    common::ReleaseServiceAccessors();
  }
  // The view goes first, while the host it was opened in is still up. It is null when Open failed
  // or a test freed it itself.
  ~VoucherRecordsViewTest() override {
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }

  // Copies lines into the script, so a test that wants other lines must assign them before calling
  // this. The same rows answer both the page and the list by payment state. A failed ASSERT here
  // leaves only this function, not the calling test.
  void Open(const nlohmann::json& vouchers) {
    world.Script({{"CountYhdjkpz", {{"result", static_cast<int>(vouchers.size())}}},
                  {"LoadYhdjkpzPage", {{"result", true}, {"out", {{"rows", vouchers}}}}},
                  {"ListYhdjkpzByJkzt", {{"result", true}, {"out", {{"rows", vouchers}}}}},
                  {"SetYhdjkpzKkzt", {{"result", true}}},
                  {"SaveJfmx", {{"result", true}}},
                  {"VoidYhdjkpz", {{"result", true}}},
                  {"SaveYlzfResult", {{"result", true}}},
                  {"GetYhdjkpzMx", {{"result", true}, {"out", {{"rows", lines}}}}}});
    view = testing::MenuView<TFrmBankPayment>(kVoucherRecordsMenuCode);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1392, 600);
    view->Show();
    // The page is not taken as loaded once Show returns, so this waits up to three seconds for the
    // first request.
    ASSERT_TRUE(world.driver.WaitUntil([&] { return !world.Calls("LoadYhdjkpzPage").empty(); }, 3000));
  }
  // Columns 7 to 10 hold, in order, view, print or pay, download and void. Row 0 is the heading,
  // so the first voucher is row 1.
  std::vector<std::string> Operations(int row) {
    std::vector<std::string> words;
    for (int col = 7; col <= 10; ++col) words.push_back(view->Grid()->Cells(col, row));
    return words;
  }

  testing::PaymentWorld world;
  rtl::ComPtr<VoucherSbfjn> sbfjn = rtl::MakeCom<VoucherSbfjn>();
  nlohmann::json lines = nlohmann::json::array({Line("Y1", "14403050000")});
  // Freed by the fixture's destructor; a test that frees it must set it to null.
  TFrmBankPayment* view = nullptr;
};

// The codes are compared as text: "01" is state 3, while "1", an empty code and the unlisted "05"
// all give -1.
TEST(DebitCodeTest, BankAnswersMapToPaymentStates) {
  const std::vector<std::pair<std::string, int>> codes = {{"01", 3}, {"02", 4},  {"00", 6}, {"04", 0},
                                                          {"03", 5}, {"05", -1}, {"", -1},  {"1", -1}};
  for (const auto& [code, state] : codes) EXPECT_EQ(PaymentStateOfDebitCode(code), state) << code;
}

// Three replies, one stored: S1 is answered with the known code "01", S2 carries the unknown "09",
// and S3 has a known code but a failing "reCode".
TEST_F(VoucherRecordsViewTest, StateSyncStoresOnlyAnsweredKnownStates) {
  // Switches the state sync on and has to be set before the view opens, as the sync runs while
  // opening.
  world.differ->values["4403/sfktKkjgCx"] = "Y";
  sbfjn->replies = nlohmann::json::array({{{"dzsphm", "S1"}, {"reCode", "000"}, {"reMsg", "成功"}, {"kkztDm", "01"}},
                                          {{"dzsphm", "S2"}, {"reCode", "000"}, {"reMsg", "成功"}, {"kkztDm", "09"}},
                                          {{"dzsphm", "S3"}, {"reCode", "001"}, {"reMsg", "失败"}, {"kkztDm", "02"}}});
  Open(nlohmann::json::array({Voucher("S1", 0, 1), Voucher("S2", 0, 1)}));
  EXPECT_EQ(world.Calls("ListYhdjkpzByJkzt")[0].arguments, nlohmann::json({3, {0, 1, 2, 5, 7, 6}}));
  // Both vouchers travel in a single query.
  ASSERT_EQ(sbfjn->asked.size(), 1u);
  const auto stored = world.Calls("SetYhdjkpzKkzt");
  ASSERT_EQ(stored.size(), 1u);
  // The stored text is "reCode" and "reMsg" joined, and code "01" has become state 3.
  EXPECT_EQ(stored[0].arguments, nlohmann::json({"S1", "000成功", 3}));
  EXPECT_GT(view->Grid()->ColWidths(5), 0);
}

// The pairs are payment state and print state. Printed and unpaid (0, 1) offers everything, print
// state 3 leaves only the view, paid (3, 1) loses voiding, and a failed payment never printed (4,
// 0) can only be viewed or voided.
TEST_F(VoucherRecordsViewTest, OperationWordsFollowThePrintAndPaymentStates) {
  Open(nlohmann::json::array({Voucher("S1", 0, 1), Voucher("S2", 0, 3), Voucher("S3", 3, 1), Voucher("S4", 4, 0)}));
  grid::TAdvStringGrid& grid = *view->Grid();
  ASSERT_EQ(grid.RowCount(), 5);
  EXPECT_EQ(grid.Cells(1, 1), "S1");
  EXPECT_EQ(grid.Cells(2, 1), "2025-12-09");
  EXPECT_EQ(grid.Cells(3, 1), "2026-01-01至2026-01-31");
  EXPECT_EQ(grid.Cells(4, 1), "1,234.50");
  EXPECT_EQ(grid.ColWidths(0), 0);
  // Column 0 is hidden, and column 5 too, because the sync is off in this test; the last check
  // shows that no state list was asked for either.
  EXPECT_EQ(grid.ColWidths(5), 0);
  EXPECT_EQ(Operations(1), (std::vector<std::string>{"查看", "重新打印", "下载", "作废"}));
  EXPECT_EQ(Operations(2), (std::vector<std::string>{"查看", "", "", ""}));              // voided
  EXPECT_EQ(Operations(3), (std::vector<std::string>{"查看", "重新打印", "下载", ""}));  // paid
  EXPECT_EQ(Operations(4), (std::vector<std::string>{"查看", "", "", "作废"}));          // never printed
  EXPECT_TRUE(world.Calls("ListYhdjkpzByJkzt").empty());
}

TEST_F(VoucherRecordsViewTest, VoidingCallsOncePerVoucherNumberAndOffice) {
  // Three lines but two distinct pairs of number and office, so two calls are expected.
  lines = nlohmann::json::array({Line("Y1", "14403050000"), Line("Y1", "14403050000"), Line("Y2", "14403050000")});
  Open(nlohmann::json::array({Voucher("S1", 0, 1)}));
  // Answer 2 declines the question and must leave the voucher alone; answer 1 below confirms it.
  world.services.host.ui->QueueAnswer(2);
  view->GridClickCell(1, 10);
  EXPECT_TRUE(world.Calls("VoidYhdjkpz").empty());
  world.services.host.ui->QueueAnswer(1);
  view->GridClickCell(1, 10);
  const auto voids = world.Calls("VoidYhdjkpz");
  ASSERT_EQ(voids.size(), 2u);
  // Argument 0 is the taxpayer's number and argument 1 the whole line.
  EXPECT_EQ(voids[0].arguments[1]["yzpzxh"], "Y1");
  EXPECT_EQ(voids[1].arguments[1]["yzpzxh"], "Y2");
  EXPECT_EQ(world.Messages().back(), "作废成功。");
  EXPECT_EQ(world.Calls("LoadYhdjkpzPage").size(), 2u);  // the page shown again
}

// Each reading of Messages() yields only what was shown since the previous one, which is why every
// comparison here lists a single message.
TEST_F(VoucherRecordsViewTest, SearchNeedsBothMonthsAndFetchesThePeriodFirst) {
  Open(nlohmann::json::array());
  view->dtFkssqq->SetText("2026-01");
  view->btnSearchClick(nullptr);
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"费款所属期起/止未填写"});
  EXPECT_TRUE(sbfjn->fetches.empty());
  view->dtFkssqz->SetText("2026-02");
  sbfjn->records = nlohmann::json::array({{{"jfmx", 1}}});
  view->btnSearchClick(nullptr);
  ASSERT_EQ(sbfjn->fetches.size(), 1u);
  // The months become whole days: the start is the first of 2026-01 and the end the last of
  // 2026-02, the 28th.
  EXPECT_EQ(sbfjn->fetches[0], nlohmann::json({"10114403000046211548", "2026-01-01", "2026-02-28", {"51", "73"}, 80}));
  EXPECT_EQ(world.Calls("SaveJfmx")[0].arguments[1], "2026-01-01");
  EXPECT_EQ(view->Condition()["fkssqz"], "2026-02-28");
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"未查询到缴费凭证打印记录"});
  // With the fetch failing, the service's error is reported and the message about missing records
  // does not appear.
  sbfjn->fetchOk = false;
  sbfjn->error = "网关超时";
  view->btnSearchClick(nullptr);
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"同步失败：网关超时"});
}

TEST_F(VoucherRecordsViewTest, OnlinePaymentFromThePreviewIsRecordedAndTheFlagCleared) {
  // Turns the second operation from printing into paying; state 3 then reads as paid.
  world.differ->values["4403/sdmsylzf"] = "Y";
  Open(nlohmann::json::array({Voucher("S1", 0, 1), Voucher("S2", 3, 1)}));
  EXPECT_EQ(Operations(1)[1], "缴费");
  EXPECT_EQ(Operations(2)[1], "缴费成功");
  // The preview's pay button is used and the payment confirmed.
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    // The default is the opposite of the expected value, here and in the check after the click, so
    // a flag that was never written would fail the test.
    EXPECT_TRUE(world.SharedValues()->GetBool("yhdjkpzdy", false));
    world.SharedValues()->SetBool("prewviewclickedyljk", true);
    form.Close();
  });
  // Modal answers are used in the order they are queued: the preview first, then the confirmation
  // dialog.
  world.driver.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrOk); });
  view->GridClickCell(1, 8);
  EXPECT_FALSE(world.SharedValues()->GetBool("yhdjkpzdy", true));
  const auto results = world.Calls("SaveYlzfResult");
  ASSERT_EQ(results.size(), 1u);
  // The number comes from the voucher's first line, 3 is the paid state, and S1 is the slip.
  EXPECT_EQ(results[0].arguments, nlohmann::json({"Y1", 3, "S1"}));
  view->GridClickCell(2, 8);  // paid: nothing to do
  EXPECT_EQ(world.Calls("SaveYlzfResult").size(), 1u);
}

// The middle case is the one that matters: a payment started but not confirmed saves nothing, yet
// the page is still loaded again because its state may have changed.
TEST_F(VoucherRecordsViewTest, OnlyAPaymentFromThePreviewShowsThePageAgain) {
  struct {
    const char* name;
    bool paidInPreview;
    bool confirmed;
    size_t saved;
    size_t pagesShownAgain;
  } const previewCases[] = {
      {"preview closed without paying", false, false, 0, 0},
      {"paid, the result not confirmed", true, false, 0, 1},
      {"paid and confirmed", true, true, 1, 1},
  };
  world.differ->values["4403/sdmsylzf"] = "Y";
  for (const auto& c : previewCases) {
    SCOPED_TRACE(c.name);
    Open(nlohmann::json::array({Voucher("S1", 0, 1)}));
    world.driver.OnNextModal([&](vcl::TCustomForm& form) {
      world.SharedValues()->SetBool("prewviewclickedyljk", c.paidInPreview);
      form.Close();
    });
    // Queued only when the confirmation is expected. If it failed to appear, the answer would stay
    // pending and the check after the click would catch it.
    if (c.paidInPreview) {
      world.driver.OnNextModal(
          [&](vcl::TCustomForm& form) { form.SetModalResult(c.confirmed ? vcl::mrOk : vcl::mrCancel); });
    }
    // The call log runs on across the cases, and Open loads a page itself, so the counts are taken
    // after opening and compared as differences.
    const size_t savedBefore = world.Calls("SaveYlzfResult").size();
    const size_t pagesBefore = world.Calls("LoadYhdjkpzPage").size();
    view->GridClickCell(1, 8);
    EXPECT_EQ(world.driver.PendingModalAnswers(), 0u);
    EXPECT_EQ(world.Calls("SaveYlzfResult").size() - savedBefore, c.saved);
    EXPECT_EQ(world.Calls("LoadYhdjkpzPage").size() - pagesBefore, c.pagesShownAgain);
    // Each case opens a view of its own, so this one is freed here and the pointer cleared to keep
    // the destructor from freeing it twice.
    view->Free();
    view = nullptr;
  }
}

TEST_F(VoucherRecordsViewTest, DownloadsAreWrittenAsPdfUnderANewName) {
  Open(nlohmann::json::array({Voucher("S1", 0, 1)}));
  vcl::driver::TFileDialogAnswers files;
  rtl::testing::TempFolder output;
  // The upper-case extension is deliberate: the file must be written and reported as ".pdf".
  files.Choose(output.File("凭证.PDF"));
  view->GridClickCell(1, 9);
  EXPECT_TRUE(std::filesystem::exists(output.File("凭证.pdf")));
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"导出成功：" + output.File("凭证.pdf")});
  // The name now exists, so the second export has to go to "凭证(1).pdf" instead of replacing the
  // first.
  files.Choose(output.File("凭证.pdf"));
  view->GridClickCell(1, 9);
  EXPECT_TRUE(std::filesystem::exists(output.File("凭证(1).pdf")));
  files.Cancel();
  view->GridClickCell(1, 9);
  EXPECT_EQ(world.Messages().size(), 1u);  // the second export only: a cancelled one says nothing
}

TEST_F(VoucherRecordsViewTest, LinesDialogNamesTheLines) {
  Open(nlohmann::json::array({Voucher("S1", 0, 1)}));
  // The handler runs while the dialog is open, so it must also close it. The cast throws if
  // another form comes up.
  world.driver.OnNextModal([](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmYhjkpzMx&>(form);
    // The heading and one line; "qfje" of "100" is shown as "100.00".
    EXPECT_EQ(dialog.Grid()->RowCount(), 2);
    EXPECT_EQ(dialog.Grid()->Cells(0, 1), "100.00");
    EXPECT_EQ(dialog.Grid()->Cells(7, 1), "Y1");
    EXPECT_EQ(dialog.Grid()->ColWidths(4), 0);
    dialog.btnCloseClick(nullptr);
  });
  view->GridClickCell(1, 7);
  EXPECT_EQ(world.Calls("GetYhdjkpzMx")[0].arguments, nlohmann::json({"S1"}));
}

}  // namespace
}  // namespace velquor
