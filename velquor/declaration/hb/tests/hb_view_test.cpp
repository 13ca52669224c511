// The HB declaration view: its notice (range, text, the five-second button), the download under kind 4
// with the levy-notice criterion by data source, and submitting in mode 4 with a result fetch that stops
// at the first failure.

#include <gtest/gtest.h>

#include "controls/count_down_form.h"
#include "controls/nuv_speed_button.h"
#include "controls/png_image_button.h"
#include "rtl/json_parse.h"
#include "vcl/controls/label.h"
#include "vcl/controls/memo.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/declaration/decl_check_support.h"
#include "velquor/declaration/hdsbfsqr_dialog.h"
#include "velquor/declaration/hb/hb_columns.h"
#include "velquor/declaration/hb/hb_notice_dialog.h"
#include "velquor/declaration/hb/hb_view.h"
#include "velquor/declaration/hdsbbbtx/hdsb_grid_pictures.h"
#include "velquor/declaration/hdsbbbtx/tests/hdsbbbtx_test_world.h"
#include "velquor/widgets/input_combobox.h"

namespace velquor {
namespace {

using testing::DeclItemRow;

nlohmann::json HbRow(const std::string& ssq, const std::string& merge, const std::string& sjly) {
  nlohmann::json row = DeclItemRow("DW001", ssq, merge, 1000, 100);
  row["sjly"] = sjly;
  row["selected"] = true;
  return row;
}

TEST(HbNoticeTest, TheRangeIsComparedAsTextsAndBackslashNBreaksLines) {
  struct NoticeDay {
    const char* range;
    const char* today;
    bool due;
  } const days[] = {
      {"2024-01-01~2024-12-31", "2024-01-01", true},  {"2024-01-01~2024-12-31", "2024-12-31", true},
      {"2024-01-01~2024-12-31", "2025-01-01", false}, {"2024-01-01~2024-12-31", "2023-12-31", false},
      {"2024-01-01#2024-12-31", "2024-06-01", true},  {"2024-01-01~2024-12", "2024-12-05", false},
      {"2024-01-01", "2024-01-01", false},
  };
  for (const NoticeDay& day : days) EXPECT_EQ(HbNoticeDue(day.range, day.today), day.due) << day.range << " " << day.today;
  EXPECT_EQ(HbNoticeText("第一行\\n第二行\\\\n\\"), "第一行\r\n第二行\\\r\n\\");
}

class HbViewTest : public ::testing::Test, public testing::DeclViewWorld {
protected:
  HbViewTest() { RegisterViewClass(&TFrmHdsbHB::StaticClass(), ViewId(kHbMenuCode)); }
  ~HbViewTest() override {
    if (hb != nullptr) hb->Free();
  }
  void ScriptHb(const std::vector<nlohmann::json>& items, nlohmann::json script = nlohmann::json::object()) {
    script["PrepareWorkData"] = {{"result", true}};
    script["CheckSbxx"] = {{"result", true}};
    if (!script.contains("DownloadUndeclaredItems")) script["DownloadUndeclaredItems"] = {{"result", items.size()}};
    script["items"] = items;
    Script(script);
  }
  void OpenHb() {
    hb = testing::MenuView<TFrmHdsbHB>(kHbMenuCode);
    ASSERT_NE(hb, nullptr);
    hb->SetBounds(0, 0, 1392, 700);
    hb->Show();
    driver.WaitUntil([&] { return !manager_calls("DownloadUndeclaredItems").empty(); }, 2000);
    driver.WaitUntil([] { return false; }, 200);
  }

  TFrmHdsbHB* hb = nullptr;
};

TEST_F(HbViewTest, TheNoticeComesFirstAndItsButtonWaitsFiveTicks) {
  syspzxx->xtcs["HBSB_HINT_TIME_RANGE"] = Today("yyyy-mm-dd") + "~" + Today("yyyy-mm-dd");
  syspzxx->xtcs["HBSB_HINT_CONTENT"] = "请注意\\n按时申报";
  ScriptHb({HbRow("2024-05", "G1", "01")});
  std::vector<std::string> captions;
  std::vector<bool> enabled;
  std::string text;
  bool downloadedBefore = true;
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& notice = dynamic_cast<TFrmHBsbDjs&>(form);
    downloadedBefore = !manager_calls("DownloadUndeclaredItems").empty();
    text = notice.mmoText->Text();
    for (int tick = 0; tick <= 5; ++tick) {
      if (tick > 0) notice.tmrCountDownTimer(nullptr);
      captions.push_back(notice.btnOk->Caption());
      enabled.push_back(notice.btnOk->Enabled());
    }
    EXPECT_FALSE(notice.btn_Close->Visible());
    notice.btnOk->Click();
  });
  OpenHb();
  EXPECT_FALSE(downloadedBefore);
  EXPECT_EQ(text, "请注意\r\n按时申报");
  EXPECT_EQ(captions, (std::vector<std::string>{"已阅读并知晓（5S）", "已阅读并知晓（4S）", "已阅读并知晓（3S）",
                                                "已阅读并知晓（2S）", "已阅读并知晓（1S）", "已阅读并知晓"}));
  EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, false, false, true}));
  EXPECT_EQ(manager_calls("DownloadUndeclaredItems")[0].arguments, rtl::ParseJson("[4,null,0,false,0,0,false]"));
  EXPECT_TRUE(manager_calls("SortWsbxx").empty());
  EXPECT_TRUE(manager_calls("QueryKdjye").empty());
}

TEST_F(HbViewTest, TheLevyNoticeCriterionShowsOnlyForSpecialPaymentsOrLevyInformation) {
  for (const char* sjly : {"01", "03"}) {
    ScriptHb({HbRow("2024-06", "G1", "01"), HbRow("2024-05", "G2", sjly)});
    if (hb != nullptr) hb->Free();
    hb = nullptr;
    OpenHb();
    const bool shown = std::string(sjly) == "03";
    EXPECT_EQ(hb->lblZjtzlsh->Visible(), shown) << sjly;
    EXPECT_EQ(hb->ZjtzlshBox()->Visible(), shown) << sjly;
    EXPECT_EQ(hb->Grid()->ColWidths(kHbZjtzlsh), shown ? 200 : 0) << sjly;
    // The manager's order stays.
    EXPECT_EQ(hb->Grid()->Cells(5, 1), "2024-06");
    EXPECT_EQ(hb->lblGx->Caption(), "2");
  }
}

// The details' state on the payer count, the pen on a special payment's remark; the hand over a remark
// only for a special payment that has one; no sort sign in the header.
TEST_F(HbViewTest, ThePicturesAndTheHandMarkWhatTheUserMayOpenOrEdit) {
  nlohmann::json pending = HbRow("2024-06", "G1", "01");
  pending["hasZgmx"] = true;
  pending["bz"] = "补缴";
  nlohmann::json remarked = HbRow("2024-05", "G2", "02");
  remarked["hasZgmx"] = true;
  remarked["zgmxDownloaded"] = true;
  remarked["bz"] = "补缴";
  ScriptHb({pending, remarked, HbRow("2024-04", "G3", "02")});
  OpenHb();
  const int pen = PenPicture(kEditablePenPicture);
  struct Shown {
    int persons;
    int remark;
    bool remarkHand;
  } const rows[] = {{kZgmxPendingPicture, -1, false}, {kZgmxDownloadedPicture, pen, true}, {-1, pen, false}};
  for (int row = 1; row <= 3; ++row) {
    const Shown& want = rows[row - 1];
    EXPECT_EQ(hb->Grid()->ImageIdx(kHbJfrs, row), want.persons) << "row " << row;
    EXPECT_EQ(hb->Grid()->ImageIdx(kHbBz, row), want.remark) << "row " << row;
    EXPECT_EQ(hb->Grid()->CellCursor(kHbBz, row) == vcl::crHandPoint, want.remarkHand) << "row " << row;
  }
  for (int col = 0; col < kHbColumnCount; ++col) EXPECT_EQ(hb->Grid()->ImageIdx(col, 0), -1) << "header " << col;
}

TEST_F(HbViewTest, TheFetchStopsAtTheFirstFailureAfterTheUserStopsDeclaring) {
  differ->values["4403/zdfk_hdsb"] = "true";
  ScriptHb({HbRow("2024-05", "G1", "01"), HbRow("2024-06", "G2", "01")},
           rtl::ParseJson(R"({"SubmitDeclaration": {"result": true},
             "FetchDeclarationResult": [{"result": false, "error": "处理中"}, {"result": true}]})"));
  OpenHb();
  Messages();
  std::vector<std::string> titles;
  auto submitFirst = [&](int answer) {
    services.host.ui->QueueAnswer(answer);  // 还有未申报数据
    driver.OnNextModal([](vcl::TCustomForm& form) { dynamic_cast<TFrmHdsbfsqr&>(form).btnLjtj->Click(); });
    if (answer == host::kAnswerNo) {
      driver.OnNextModal([&](vcl::TCustomForm& form) {
        auto& countDown = dynamic_cast<controls::TFrmCountDown&>(form);
        titles.push_back(countDown.lblSysTitle->Caption());
        countDown.btnOk->Click();
      });
    }
    grid::testing::ClickCellCentre(*hb->Grid(), kHbCheck, 2);
    hb->btnTjsbClick(nullptr);
  };
  // Going on: no fetch, the view stays.
  submitFirst(host::kAnswerYes);
  EXPECT_TRUE(manager_calls("FetchDeclarationResult").empty());
  EXPECT_EQ(manager_calls("SubmitDeclaration")[0].arguments[2], nlohmann::json({{"sbms", 4}}));
  Messages();
  ScriptHb({HbRow("2024-06", "G2", "01"), HbRow("2024-07", "G3", "01")},
           rtl::ParseJson(R"({"SubmitDeclaration": {"result": true},
             "FetchDeclarationResult": [{"result": false, "error": "处理中"}, {"result": true}]})"));
  hb->btnDownloadClick(nullptr);
  submitFirst(host::kAnswerNo);
  ASSERT_EQ(manager_calls("FetchDeclarationResult").size(), 1u);
  EXPECT_EQ(titles, std::vector<std::string>{"反馈提示"});
  EXPECT_EQ(Messages().back(), "获取申报结果失败：处理中");
  ASSERT_EQ(services.host.platform->Requests().openedFunctions.size(), 1u);
  EXPECT_EQ(hb->Results().size(), 2u);
}

}  // namespace
}  // namespace velquor
