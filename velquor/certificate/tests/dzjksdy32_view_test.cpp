// The e-payment document view: the span of fee months sent as first and last days, the page's ticked
// lines printed by the payment-document component, and the document saved under the user's name (the
// overwrite question, the temporary file removed on every way out).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/host_protocol.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "grid/adv_string_grid.h"
#include "rtl/scoped_clock.h"
#include "rtl/tests/test_files.h"
#include "rtl/virtual_clock.h"
#include "vcl/controls/label.h"
#include "vcl/testing/file_dialog_answers.h"
#include "velquor/certificate/dzjksdy32_view.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/tests/pdf_probe.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/tests/payment_test_world.h"
#include "velquor/widgets/tests/header_outlines.h"
#include "win/shell.h"

namespace velquor {
namespace {

using nlohmann::json;

// A listed payment record whose slip number and amount both carry n, so a test can tell which
// record reached the grid, the print call or the PDF. For n = 4 the slip is 344036240104 and the
// amount text is "4000.5".
json DzjksRecord(int n) {
  return {{"dzsphm", "34403624010" + std::to_string(n)}, {"zsxmmc", "基本养老保险费"}, {"zspmmc", "职工基本养老保险"},
          {"ybtse", std::to_string(n) + "000.5"},         {"skssqq", "2024-02-01"},      {"skssqz", "2024-02-29"},
          {"yzfsrq", "2024-03-10"}};
}

class Dzjksdy32ViewTest : public ::testing::Test {
protected:
  Dzjksdy32ViewTest() {
    RegisterViewClass(&TFrmDzjksdy32::StaticClass(), ViewId(kDzjksdy32MenuCode));
    common::ReleaseServiceAccessors();
    // Replaces the shell's opener, so that opening a document only records its target and no
    // external program starts.
    win::SetShellOpener([this](const win::ShellRequest& request) {
      opened.push_back(request.target);
      return true;
    });
  }
  // The view is freed in the destructor body, while the world and the clock it was created under
  // still exist. Members are destroyed after this body has run.
  ~Dzjksdy32ViewTest() override {
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }

  void Script(const json& member) { world.services.host.components.LoadScenario({{"dzjks32Service", member}}); }
  std::vector<host::RecordedCall> Calls(const std::string& operation) const {
    return world.services.host.components.journal->CallsOf("IDzjks32Service." + operation);
  }
  void Open() {
    view = testing::MenuView<TFrmDzjksdy32>(kDzjksdy32MenuCode);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1200, 600);
    view->Show();
  }
  // Calls the button's handler directly after setting both months as "yyyy-mm" text.
  void Search(const std::string& start, const std::string& end) {
    view->dtFkssqq->SetText(start);
    view->dtFkssqz->SetText(end);
    view->btnSearchClick(nullptr);
  }
  // The gateway's answer has to be scripted before the search runs. Afterwards the view lists five
  // records, numbered 1 to 5.
  void ListFive() {
    Script({{"QueryDzjks", {{"out", {{"result", {DzjksRecord(1), DzjksRecord(2), DzjksRecord(3), DzjksRecord(4),
                                                 DzjksRecord(5)}}}}}}});
    Open();
    Search("2024-02", "2024-02");
  }
  // Sets the box first and then calls the click event by hand, so the view's handler meets the
  // state a user's click would leave. Row 0 is the header, records start at row 1.
  void Tick(int row, bool checked = true) {
    view->Grid()->SetCheckBoxState(0, row, checked);
    view->Grid()->OnCheckBoxClick(view->Grid(), 0, row, checked);
  }
  bool Ticked(int row) {
    bool state = false;
    return view->Grid()->GetCheckBoxState(0, row, state) && state;
  }
  std::vector<std::string> Messages() { return world.services.TakeMessages(); }
  std::string TempFolder() { return world.SubAppFolder() + "TEMP"; }
  // The folder may not exist yet when nothing has been written. Asking is_empty about a missing
  // path would throw, so existence is tested first.
  bool TempEmpty() { return !std::filesystem::exists(TempFolder()) || std::filesystem::is_empty(TempFolder()); }

  // The fixed time makes the default months predictable: in March 2024 the view opens with 2024-02
  // and 2024-03. It stands before scopedClock, which takes a reference to it, and before the
  // world, since members are built in the order of declaration.
  rtl::VirtualClock clock{rtl::EncodeDateTime(2024, 3, 15, 10, 0, 0, 0)};
  rtl::ScopedClock scopedClock{clock};
  testing::PaymentWorld world;
  vcl::driver::TFileDialogAnswers files;
  std::vector<std::string> opened;
  TFrmDzjksdy32* view = nullptr;
};

TEST_F(Dzjksdy32ViewTest, TheMonthsGoAsTheFirstAndLastDaysOfTheSpan) {
  Script({{"QueryDzjks", {{"out", {{"result", json::array()}}}}}});
  Open();
  EXPECT_EQ(view->dtFkssqq->Text(), "2024-02");  // shown: the previous and the current month
  EXPECT_EQ(view->dtFkssqz->Text(), "2024-03");
  const struct {
    const char* start;
    const char* end;
    // February 2024 has 29 days, so the second span shows that the last day comes from the
    // calendar and not from a fixed length.
    const char* first;
    const char* last;
  } spans[] = {{"2024-02", "2024-03", "2024-02-01", "2024-03-31"}, {"2024-02", "2024-02", "2024-02-01", "2024-02-29"}};
  for (const auto& s : spans) {
    Search(s.start, s.end);
    // The journal keeps the calls of earlier rounds, so the newest one is read from the back.
    const auto calls = Calls("QueryDzjks");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().arguments[2], s.first);
    EXPECT_EQ(calls.back().arguments[3], s.last);
    // An empty result is a successful query with its own message. Messages() takes the texts away,
    // so each check sees just those of its own search.
    EXPECT_EQ(Messages(), std::vector<std::string>{"未查询到缴费清单信息，请尝试更换费款所属期起止查询条件。"});
  }
  Search("2024-03", "2024-02");
  EXPECT_EQ(Messages(), std::vector<std::string>{"费款所属期起必须小于等于费款所属期止，请核对后重新输入。"});
  Search("", "2024-02");
  EXPECT_EQ(Messages(), std::vector<std::string>{"请输入费款所属期后查询。"});
  // The two calls are those of the spans above. The reversed span and the empty start month were
  // refused before the gateway was asked.
  EXPECT_EQ(Calls("QueryDzjks").size(), 2u);
  Script({{"QueryDzjks", {{"result", false}, {"error", "网关不可用"}}}});
  Search("2024-02", "2024-02");
  EXPECT_EQ(Messages(), std::vector<std::string>{"查询失败，失败原因：网关不可用"});
}

TEST_F(Dzjksdy32ViewTest, TheQueryPanelIsFramedAndFoldsToTheButtonsFrame) {
  Open();
  testing::ExpectHeaderFramesFold(world.driver, *view->pnlHead, *view->lblExpand, 55,
                                  M7_BIN_DIR "/certificate_payment_document_conditions.png");
}

TEST_F(Dzjksdy32ViewTest, TicksFollowTheHeaderAndPageTwoMapsToItsOwnRecords) {
  Open();
  // Nothing listed: the check boxes cannot be edited and the header ticks nothing.
  bool canEdit = true;
  // This event takes the row before the column, unlike SetCheckBoxState and OnCheckBoxClick, which
  // take the column first.
  view->Grid()->OnCanEditCell(view->Grid(), 1, 0, canEdit);
  EXPECT_FALSE(canEdit);
  view->Grid()->OnCheckBoxClick(view->Grid(), 0, 0, true);
  EXPECT_TRUE(view->ChosenRecords().empty());
  // ListFive opens a second view and overwrites the pointer, so the first one has to be freed
  // here.
  view->Free();
  view = nullptr;

  ListFive();
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共5条记录");
  // Five records and the header row.
  ASSERT_EQ(view->Grid()->RowCount(), 6);
  EXPECT_EQ(view->Grid()->Cells(4, 1), "1,000.50");
  view->Grid()->SetCheckBoxState(0, 0, true);
  view->Grid()->OnCheckBoxClick(view->Grid(), 0, 0, true);
  // The handler of the header box passes its state on to every row of the page.
  for (int row = 1; row <= 5; ++row) EXPECT_TRUE(Ticked(row)) << row;
  Tick(3, false);
  // Clearing one row also clears the header, which stands for the whole page being ticked.
  EXPECT_FALSE(Ticked(0));

  // With two records a page, page 2 holds records 3 and 4. Its second row is therefore record 4,
  // which a lookup by grid row alone would confuse with record 2. A single chosen record also
  // shows that the ticks set on the earlier page no longer count.
  view->FPageSize = 2;
  view->CalcPageCount();
  view->GotoPage(2);
  ASSERT_EQ(view->Grid()->RowCount(), 3);
  Tick(2);
  const json chosen = view->ChosenRecords();
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0]["dzsphm"], "344036240104");
}

TEST_F(Dzjksdy32ViewTest, NoToOverwriteLeavesTheFileAndNoTemporary) {
  ListFive();
  Tick(1);
  const std::string target = world.services.folder.Path() + "/电子缴款书.pdf";
  rtl::testing::WriteBytes(target, "old");
  files.Choose(target);
  // The answer is queued before the click, because the question is asked while the handler is
  // still running.
  world.services.host.ui->QueueAnswer(host::kAnswerNo);
  view->btnPrintClick(nullptr);
  // The order matters: the document is printed first, and the question about the existing file
  // comes after that. By then a temporary file may exist, so declining must clean it up too.
  EXPECT_EQ(Messages(), (std::vector<std::string>{"打印成功。", "\"" + target + "\"已经存在，确定覆盖吗？"}));
  EXPECT_EQ(rtl::testing::ReadBytes(target), "old");
  EXPECT_TRUE(TempEmpty());
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(Calls("PrintDzjks").size(), 1u);
  EXPECT_EQ(Calls("PrintDzjks")[0].arguments[0], json({DzjksRecord(1)}));
}

TEST_F(Dzjksdy32ViewTest, YesReplacesTheFileAndOpensTheDocument) {
  ListFive();
  Tick(2);
  const std::string target = world.services.folder.Path() + "/document";
  // The existing file carries the extension while the dialog answers without it. The question can
  // only come up if ".pdf" is added before the check for an existing file.
  rtl::testing::WriteBytes(target + ".pdf", "old");
  files.Choose(target);  // ".pdf" is added
  world.services.host.ui->QueueAnswer(host::kAnswerYes);
  world.driver.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrOk); });  // the reader hint
  view->btnPrintClick(nullptr);
  const std::string text = testing::PdfText(target + ".pdf");
  // The PDF's text carries the slip number of the ticked second record, so the old bytes were
  // replaced by the right document.
  EXPECT_NE(text.find("344036240102"), std::string::npos) << text;
  EXPECT_TRUE(TempEmpty());
  ASSERT_EQ(opened.size(), 1u);
  // The opener receives the resolved path, so the expected path is resolved in the same way before
  // the comparison.
  EXPECT_EQ(opened[0], std::filesystem::weakly_canonical(target + ".pdf").string());
}

TEST_F(Dzjksdy32ViewTest, AFailedPrintSaysTheComponentsTextAlone) {
  ListFive();
  // With no box ticked the view asks for a choice and prints nothing.
  view->btnPrintClick(nullptr);
  EXPECT_EQ(Messages(), std::vector<std::string>{"请选择需要打印的数据。"});
  Script({{"PrintDzjks", {{"result", false}, {"error", "生成失败"}}}});
  Tick(1);
  view->btnPrintClick(nullptr);
  // Unlike a failed query, whose reason follows a fixed prefix, a failed print shows the
  // component's text with nothing in front.
  EXPECT_EQ(Messages(), std::vector<std::string>{"生成失败"});
  EXPECT_TRUE(opened.empty());
}

}  // namespace
}  // namespace velquor
