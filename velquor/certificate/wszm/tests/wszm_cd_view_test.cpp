// The certificate re-issue view: the search with the voided-certificates dialog first, the re-issue's
// print count on every certificate, "sfhbbz" choosing merged lines, and the first failing certificate
// stopping the rest.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/host_protocol.h"
#include "controls/date_edit.h"
#include "grid/adv_string_grid.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/testing/file_dialog_answers.h"
#include "velquor/certificate/wszm/wszm_cd_view.h"
#include "velquor/certificate/wszm/yzf_wszm_xx_dialog.h"
#include "velquor/certificate/tax_office_lookup.h"
#include "velquor/certificate/tests/fake_wszm_service.h"
#include "velquor/core/tests/fake_seal_service.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/tests/pdf_probe.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/tests/payment_test_world.h"

namespace velquor {
namespace {

// Rows and certificate detail lines share this slip. It sorts before 544036240900000009, and the
// ordering check depends on that.
constexpr char kReissueSlip[] = "344036240900001234";

// Amount and date go in raw, so the grid has to format them: "1234.5" is expected as "1,234.50"
// and "2026-11-02 10:00:00" as "2026-11-02". Rows with the same slip must end up under one link.
nlohmann::json ReissueRow(const std::string& slip, const std::string& pzhm, const std::string& merged) {
  return {{"dzsphm", slip}, {"hjje", "1234.5"}, {"tfrq", "2026-11-02 10:00:00"}, {"kpjgdm", "14403050000"},
          {"pzhm", pzhm},   {"sfhbbz", merged}};
}

nlohmann::json ReprintedCertificate(const std::string& serial) {
  return {{"xtsphm", serial},
          {"nsrsbh", "91440300MA5TEST01X"},
          {"nsrmc", "深圳测试有限公司"},
          {"hjjenum", "1,234.50"},
          {"mxlb", nlohmann::json::array({{{"dzsphm", kReissueSlip}, {"sjtje", "1234.50"}, {"skssq", "2026-01-01至2026-01-31"}},
                                          {{"dzsphm", kReissueSlip}, {"sjtje", "0"}, {"skssq", "2026-02-01至2026-02-28"}}})}};
}

// The constructor body runs once the members exist, so the fakes can be registered there, before a
// test creates the view. The destructor body runs while the members are still alive, so the view
// is freed before the fakes, clock and world it was using go away.
class WszmCdViewTest : public ::testing::Test {
protected:
  WszmCdViewTest() {
    RegisterViewClass(&TFrmWszmCd::StaticClass(), ViewId(kWszmReissueMenuCode));
    world.services.library->Register(common::IWszmService::IID, certificates.Get());
    world.services.library->Register(common::ISealService::IID, seals.Get());
    common::ReleaseServiceAccessors();
    std::filesystem::create_directories(world.SubAppFolder() + "Temp");
    // copy_file creates no directories and throws when the source is missing or the target exists,
    // so Templates/print must already be in the world's folder.
    std::filesystem::copy_file(std::string(M7_SOURCE_DIR) + "/resources/mirex/Templates/print/完税证明.fr3",
                               world.SubAppFolder() + "Templates/print/完税证明.fr3");
    ForgetTaxOffices();
  }
  ~WszmCdViewTest() override {
    // The pointer stays null when a test ends before the view is created.
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }
  void Open() {
    view = testing::MenuView<TFrmWszmCd>(kWszmReissueMenuCode);
    // ASSERT macros can only be used in a function returning void, so the view is left in a member
    // and not returned.
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1305, 675);
    view->Show();
  }
  void Search() {
    view->dtKjrqq->SetText("2026-11-01");
    view->dtKjrqz->SetText("2026-11-30");
    view->SearchReissueRows();
  }
  std::string Output(const std::string& name) const { return world.services.folder.Path() + "/" + name; }

  testing::PaymentWorld world;
  rtl::VirtualClock clock;
  // Holds a reference to the clock above, so it must be declared after it and is destroyed before
  // it.
  rtl::ScopedClock scopedClock{clock};
  vcl::driver::TFileDialogAnswers files;
  rtl::ComPtr<testing::FakeWszmService> certificates = rtl::MakeCom<testing::FakeWszmService>();
  rtl::ComPtr<testing::FakeSealService> seals = rtl::MakeCom<testing::FakeSealService>();
  TFrmWszmCd* view = nullptr;
};

TEST_F(WszmCdViewTest, VoidedCertificatesAreShownBeforeTheListSortedBySlip) {
  // The larger slip is given first; after sorting, kReissueSlip takes grid rows 1 and 2 and the
  // other slip row 3.
  certificates->reissueRows = {ReissueRow("544036240900000009", "P9", "N"), ReissueRow(kReissueSlip, "P1", "N"),
                               ReissueRow(kReissueSlip, "P2", "N")};
  // The voiding person arrives as the text "NULL" and must be shown as an empty cell.
  certificates->voided = {{{"dzsphm", "1"}, {"pzhm", "V1"}, {"kpjg_dm", "14403050000"}, {"zfr_xm", "NULL"},
                           {"zfrq", "2026-11-03 09:00:00"}, {"zfyy", "重复开具"}}};
  Open();
  std::vector<std::string> dialogRows;
  // Starts at a value the check below rejects, so the test also fails if the dialog never opens.
  size_t rowsWhenShown = 99;
  // The answer must be queued before Search, because the dialog opens and closes inside that call.
  // At that moment the view must still hold no rows.
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TfrmYzfWszmXx&>(form);
    rowsWhenShown = view->Rows().size();
    for (int col = 0; col < 7; ++col) dialogRows.push_back(dialog.Grid()->Cells(col, 1));
    dialog.btnOkClick(nullptr);
  });
  Search();
  EXPECT_EQ(rowsWhenShown, 0u);
  ASSERT_EQ(dialogRows.size(), 7u);
  dialogRows.erase(dialogRows.begin() + 3);  // the office's name comes from the code table
  EXPECT_EQ(dialogRows, (std::vector<std::string>{"1", "1", "V1", "", "2026-11-03", "重复开具"}));
  EXPECT_EQ(certificates->CallsOf("synCxYzfWszmXx"),
            std::vector<std::string>{
                "synCxYzfWszmXx|10114403000046211548|10114403000046211548|2026-11-01|2026-11-30"});
  ASSERT_EQ(view->Rows().size(), 3u);
  grid::TAdvStringGrid& grid = *view->Grid();
  EXPECT_EQ(grid.Cells(2, 1), kReissueSlip);
  EXPECT_EQ(grid.Cells(3, 1), "1,234.50");
  EXPECT_EQ(grid.Cells(4, 1), "2026-11-02");
  // One link cell covers both rows of the first slip, so the next link is in row 3.
  EXPECT_EQ(grid.CellSpan(0, 1).Y, 2);
  EXPECT_EQ(grid.Cells(0, 3), "补开");
}

TEST_F(WszmCdViewTest, AFailedSearchTellsTheTextAndSkipsTheVoidedQuery) {
  certificates->failures["synCxWszmBdxx"] = "查询失败";
  Open();
  // Reading the messages also empties the list, so the check after the search sees only what the
  // search itself said.
  world.Messages();
  Search();
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"查询失败"});
  EXPECT_TRUE(certificates->CallsOf("synCxYzfWszmXx").empty());
  // Only the heading row is left.
  EXPECT_EQ(view->Grid()->RowCount(), 1);
}

TEST_F(WszmCdViewTest, ASearchThatRaisesTakesItsWaitHintAway) {
  certificates->raising.insert("synCxWszmBdxx");
  Open();
  EXPECT_THROW(Search(), rtl::Exception);
  // The hint's text proves it was shown before the exception; the next check proves it was hidden
  // while the exception passed through.
  EXPECT_EQ(world.platform->WaitHint().shown.back(), "正在查询完税证明补打费款信息");
  EXPECT_FALSE(world.platform->WaitHint().visible);
}

TEST_F(WszmCdViewTest, ReissuePrintsTheRepliesCountAndMergesWhenTheSlipWasMerged) {
  // One row of the slip has a lower-case "y" and the other "N"; a single marked row is enough to
  // merge, whatever the case of the letter.
  certificates->reissueRows = {ReissueRow(kReissueSlip, "P1", "y"), ReissueRow(kReissueSlip, "P2", "N")};
  seals->picture = testing::kSealPng;
  certificates->reissueReply = {{"dycs", "3"}, {"list", {ReprintedCertificate("A1"), ReprintedCertificate("A2")}}};
  Open();
  Search();
  world.Messages();
  files.Choose(Output("补.pdf"));
  world.driver.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrOk); });
  // The arguments are row, then column, the reverse of Cells. Row 2 is the lower half of the
  // merged link and still acts for the whole slip.
  view->GridClickCell(2, 0);
  EXPECT_EQ(certificates->CallsOf("synBdwszm"),
            std::vector<std::string>{"synBdwszm|10114403000046211548|14403050000|[]|2"});
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"补开成功。"});
  ASSERT_EQ(world.opened.size(), 2u);
  EXPECT_EQ(world.opened[1], Output("补(1).pdf"));
  EXPECT_NE(testing::PdfText(Output("补.pdf")).find("第 3 次打印"), std::string::npos);
  // Merging runs once for each of the two certificates in the reply.
  EXPECT_EQ(certificates->CallsOf("MergeWszmDy").size(), 2u);
  // Area 4403 while "zjdzqz" is off: no title picture, the seal is the printed picture.
  EXPECT_EQ(testing::PdfImageCount(Output("补.pdf")), 1);
}

TEST_F(WszmCdViewTest, TheFirstFailingCertificateStopsTheRest) {
  world.SetArea("45");  // sealing fails: the gateway names no seal
  certificates->reissueRows = {ReissueRow(kReissueSlip, "P1", "N")};
  // Two certificates are returned so that stopping after the first can be seen: one seal call, not
  // two. The count "x" is not a number, yet the run still gets as far as sealing.
  certificates->reissueReply = {{"dycs", "x"}, {"list", {ReprintedCertificate("A1"), ReprintedCertificate("A2")}}};
  Open();
  Search();
  world.Messages();
  files.Choose(Output("停.pdf"));
  view->GridClickCell(1, 0);
  const std::vector<std::string> messages = world.Messages();
  ASSERT_EQ(messages.size(), 1u);
  // rfind with position 0 tests for a prefix; the reason after it is checked separately.
  EXPECT_EQ(messages[0].rfind("补开失败，失败原因：", 0), 0u);
  EXPECT_NE(messages[0].find("找不到对应的签章信息。"), std::string::npos);
  EXPECT_EQ(seals->calls.size(), 1u);
  EXPECT_TRUE(world.opened.empty());
  EXPECT_FALSE(std::filesystem::exists(Output("停.pdf")));
  // The working files of the failed certificate must be removed too.
  EXPECT_TRUE(std::filesystem::is_empty(world.SubAppFolder() + "Temp"));
}

TEST_F(WszmCdViewTest, AFailedReissueRequestSaysWhy) {
  certificates->reissueRows = {ReissueRow(kReissueSlip, "P1", "N")};
  certificates->failures["synBdwszm"] = "证明已作废";
  Open();
  Search();
  world.Messages();
  files.Choose(Output("x.pdf"));
  view->GridClickCell(1, 0);
  // The service's own text follows the fixed prefix unchanged.
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"补开失败，失败原因：证明已作废"});
}

}  // namespace
}  // namespace velquor
