// The voucher print records: listed after the view is shown, narrowed by print dates, a record's lines
// fetched once, and a voucher printed again on a hidden voucher view with the next print count.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/host_protocol.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "dialogs/customed_dlg.h"
#include "grid/adv_string_grid.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/controls/label.h"
#include "vcl/kernel/application.h"
#include "velquor/certificate/dzjfpz/dzjfpz_dy_view.h"
#include "velquor/certificate/dzjfpz/dzjfpz_dyjl_view.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/tests/pdf_probe.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/tests/payment_test_world.h"
#include "velquor/widgets/tests/header_outlines.h"
#include "win/shell.h"

namespace velquor {
namespace {

using nlohmann::json;

// The tax office name is empty on purpose, which sends the reprint through the lookup by the code
// in "zsjgDm".
json DyjlLine(const std::string& slip, const std::string& amount) {
  return {{"dzsphm", slip},        {"qfje", amount},       {"skssqq", "2023-01-01"}, {"skssqz", "2023-01-31"},
          {"jksj", "2023-02-10"},  {"zsxmdm", "10201"},    {"zspmdm", "102010700"},  {"skgkDm", "GK4403"},
          {"skgkMc", "深圳国库"},  {"zsjgDm", "14403050000"}, {"zsswjgMc", ""},       {"jkzh", "6222"},
          {"yhyywdMc", "工商银行"}};
}

// The two lines add up to 100.50, the sum the reprint test looks for in capitals.
json DyjlRecord(const std::string& no, const std::string& day, int count) {
  return {{"no", no}, {"dysj", day}, {"dycs", count}, {"sign", "AQID"}, {"skgkDm", "GK4403"},
          {"list", {DyjlLine("3440362401", "100"), DyjlLine("3440362401", "0.5")}}};
}

// Opens the records view against a scripted payment manager holding three records. The clock
// members are declared before the world, so the world is built and torn down under the virtual
// time.
class DzjfpzDyjlViewTest : public ::testing::Test {
protected:
  DzjfpzDyjlViewTest() {
    RegisterViewClass(&TFrmDzjfpzDyjl::StaticClass(), ViewId(kDzjfpzDyjlMenuCode));
    RegisterViewClass(&TFrmDzjfpzDy::StaticClass(), ViewId(kDzjfpzDyMenuCode));
    common::ReleaseServiceAccessors();
    // Area 44 takes the PDF way, which needs the plain template in the sub-application's folder.
    // The 4403 test adds its own.
    world.SetArea("44");
    std::filesystem::copy_file(std::string(M7_SOURCE_DIR) + "/resources/mirex/Templates/print/电子缴费凭证.fr3",
                               world.SubAppFolder() + "Templates/print/电子缴费凭证.fr3");
    // Keeps the targets instead of starting a reader, so a test can read the PDF that would have
    // been opened.
    win::SetShellOpener([this](const win::ShellRequest& request) {
      opened.push_back(request.target);
      return true;
    });
    Script({{"records",
             {DyjlRecord("2023071800000001", "2023-07-18", 2), DyjlRecord("2023071900000002", "2023-07-19", 1),
              DyjlRecord("2023072000000003", "2023-07-20", 1)}}});
  }
  ~DzjfpzDyjlViewTest() override {
    // The view goes first, while the host services are still there for its clean-up.
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }

  // A later call adds to the scenario: the failure test scripts a save error and still finds the
  // three records given by the constructor.
  void Script(const json& store) { world.services.host.components.LoadScenario({{"voucherStore", store}}); }
  std::vector<host::RecordedCall> Calls(const std::string& operation) const {
    return world.services.host.components.journal->CallsOf("IPaymentMgr." + operation);
  }
  void Open() {
    view = testing::MenuView<TFrmDzjfpzDyjl>(kDzjfpzDyjlMenuCode);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1200, 600);
    view->Show();
    // FormShow only posts the message for the first search, so the list stays empty until the
    // queue is run. Answers for that search must be scripted before Open.
    vcl::Application->ProcessMessages();
  }
  std::vector<std::string> Messages() { return world.services.TakeMessages(); }

  // The day of the virtual clock is the print date a successful reprint must show.
  rtl::VirtualClock clock{rtl::EncodeDateTime(2023, 7, 20, 10, 0, 0, 0)};
  rtl::ScopedClock scopedClock{clock};
  testing::PaymentWorld world;
  std::vector<std::string> opened;
  TFrmDzjfpzDyjl* view = nullptr;
};

TEST_F(DzjfpzDyjlViewTest, ShownItListsEveryRecordAndTheDatesNarrowTheQuery) {
  Open();
  ASSERT_EQ(Calls("CountDzjfpzDyjl").size(), 1u);
  // The single argument is an empty object, as unset dates are left out of the query and not sent
  // as empty text.
  EXPECT_EQ(Calls("CountDzjfpzDyjl")[0].arguments, json({json::object()}));
  ASSERT_EQ(Calls("QueryDzjfpzDyjl").size(), 1u);
  EXPECT_EQ(Calls("QueryDzjfpzDyjl")[0].arguments[1], 1);  // page 1
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共3条记录");
  auto* grid = view->Grid();
  ASSERT_EQ(grid->RowCount(), 4);
  EXPECT_EQ(grid->Cells(0, 1), "2023071800000001");
  EXPECT_EQ(grid->Cells(1, 1), "2023-07-18");
  EXPECT_EQ(grid->Cells(2, 1), "2");
  EXPECT_EQ(grid->Cells(3, 1), "查看");
  EXPECT_EQ(grid->Cells(4, 1), "重新打印");

  view->dtDyrqq->SetText("2023-07-19");
  view->btnSearchClick(nullptr);
  EXPECT_EQ(Calls("CountDzjfpzDyjl")[1].arguments, json({{{"dyrqq", "2023-07-19"}}}));
  // The records of the 19th and the 20th remain, which with the header makes three rows.
  EXPECT_EQ(grid->RowCount(), 3);
  view->dtDyrqz->SetText("2023-07-18");
  view->btnSearchClick(nullptr);
  EXPECT_EQ(Messages(), std::vector<std::string>{"开具日期起不能大于开具日期止。"});
  // The refused range never reached the store, so the number of counts stays at two.
  EXPECT_EQ(Calls("CountDzjfpzDyjl").size(), 2u);
  view->btnResetClick(nullptr);
  EXPECT_TRUE(view->dtDyrqq->Text().empty());
  EXPECT_TRUE(view->dtDyrqz->Text().empty());
}

TEST_F(DzjfpzDyjlViewTest, TheQueryPanelIsFramedAndFoldsToTheButtonsFrame) {
  Open();
  testing::ExpectHeaderFramesFold(world.driver, *view->pnlHead, *view->lblExpand, 55,
                                  M7_BIN_DIR "/certificate_voucher_records_conditions.png");
}

TEST_F(DzjfpzDyjlViewTest, LinesShownOnceAreNotFetchedForTheReprintAndTheCountBecomesThree) {
  Open();
  int shown = 0;
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    ++shown;
    auto& dialog = dynamic_cast<dialogs::Tfrm_CustomedDlg&>(form);
    EXPECT_EQ(dialog.lblSysTitle->Caption(), "查看明细");
    form.SetModalResult(vcl::mrOk);
  });
  // Viewing the lines leaves them in the record's "list", and the reprint further down must take
  // them from there without a second call to the store.
  view->GridClickCell(1, 3);
  EXPECT_EQ(shown, 1);
  ASSERT_EQ(Calls("GetDzjfpzDyjlLines").size(), 1u);

  // The answer is set before the click, because the hint is modal and the click returns only after
  // it is closed.
  world.driver.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrOk); });  // the reader hint
  view->GridClickCell(1, 4);
  EXPECT_EQ(Calls("GetDzjfpzDyjlLines").size(), 1u);
  // The count goes from 2 to 3 and the day from the 18th to the clock's 20th; the same count has
  // to stand in the PDF's text.
  EXPECT_EQ(view->Grid()->Cells(2, 1), "3");
  EXPECT_EQ(view->Grid()->Cells(1, 1), "2023-07-20");
  ASSERT_EQ(opened.size(), 1u);
  const std::string text = testing::PdfText(opened[0]);
  EXPECT_NE(text.find("第 3 次打印"), std::string::npos) << text;
  EXPECT_NE(text.find("No.2023071800000001"), std::string::npos) << text;
  // The capitals for 100 + 0.5 = 100.50.
  EXPECT_NE(text.find("壹佰元零伍角整"), std::string::npos) << text;
  // The store keeps the new count for the same record.
  EXPECT_EQ(world.services.host.components.voucherStore->Records()[0]["dycs"], 3);
}

TEST_F(DzjfpzDyjlViewTest, AFailedReprintKeepsTheCountAndSaysWhy) {
  // The failure is scripted at the save, so by then the record already carries count 3 and the new
  // day. The checks below show both put back in the record and the grid, and the store unchanged.
  Script({{"SaveDzjfpzPdf", {{"result", false}, {"error", "凭证保存失败"}}}});
  Open();
  view->GridClickCell(1, 4);
  EXPECT_EQ(Messages(), std::vector<std::string>{"凭证保存失败"});
  EXPECT_EQ(view->Grid()->Cells(2, 1), "2");
  EXPECT_EQ(view->Grid()->Cells(1, 1), "2023-07-18");
  EXPECT_EQ(view->Records()[0]["dycs"], 2);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(world.services.host.components.voucherStore->Records()[0]["dycs"], 2);
}

TEST_F(DzjfpzDyjlViewTest, InArea4403TheReprintIsPreviewedAndCounted) {
  world.SetArea("4403");
  std::filesystem::copy_file(std::string(M7_SOURCE_DIR) + "/resources/mirex/Templates/print/电子缴费凭证_4403.fr3",
                             world.SubAppFolder() + "Templates/print/电子缴费凭证_4403.fr3");
  Open();
  // The preview is closed without printing, and the reprint still counts: the second record goes
  // from 1 to 2.
  world.driver.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrCancel); });
  view->GridClickCell(2, 4);
  ASSERT_EQ(Calls("SaveDzjfpzReprint").size(), 1u);
  // The argument is the id of the record in grid row 2.
  EXPECT_EQ(Calls("SaveDzjfpzReprint")[0].arguments, json({2}));
  EXPECT_EQ(view->Grid()->Cells(2, 2), "2");
  EXPECT_TRUE(opened.empty());
  // In this area no PDF is saved or opened.
  EXPECT_TRUE(Calls("SaveDzjfpzPdf").empty());
}

}  // namespace
}  // namespace velquor
