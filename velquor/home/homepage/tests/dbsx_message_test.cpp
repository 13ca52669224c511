// The reminder pop-up over the home page's two lists: exceptions first, a click on a row's text opens the
// item and clears its red point in its own list, the empty area and an absent home page, the wheel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/brel_panel.h"
#include "controls/png_image_button.h"
#include "vcl/controls/label.h"
#include "vcl/controls/scroll_bar.h"
#include "vcl/graphics/form_renderer.h"
#include "velquor/home/homepage/dbsx_message_dialog.h"
#include "velquor/home/homepage/tests/homepage_world.h"

namespace velquor {
namespace {

class DbsxMessageTest : public ::testing::Test {
protected:
  // Runs the pop-up with the steps inside it; whether it was still open after them.
  bool Show(const std::function<void(Tfrm_dbsxMessage&)>& steps) {
    bool open = false;
    world.driver.OnNextModal([&](vcl::TCustomForm& form) {
      auto& popup = dynamic_cast<Tfrm_dbsxMessage&>(form);
      steps(popup);
      open = popup.Visible() && popup.ModalResult() == vcl::mrNone;
      if (open) world.driver.Click(*popup.btn_Close);
    });
    ShowBsxxmessages();
    return open;
  }
  // Each row's three labels: kind, time, content.
  static std::vector<std::vector<vcl::TLabel*>> Rows(Tfrm_dbsxMessage& popup) {
    std::vector<std::vector<vcl::TLabel*>> rows;
    for (int i = 0; i < popup.pnlDbMsg->ControlCount(); ++i) {
      auto* row = dynamic_cast<vcl::TWinControl*>(popup.pnlDbMsg->Controls(i));
      if (row == nullptr || row == static_cast<vcl::TWinControl*>(popup.ScrDbMsg)) continue;
      std::vector<vcl::TLabel*> labels;
      for (int c = 0; c < row->ControlCount(); ++c) {
        if (auto* label = dynamic_cast<vcl::TLabel*>(row->Controls(c))) labels.push_back(label);
      }
      rows.push_back(labels);
    }
    return rows;
  }
  testing::HomePageWorld world;
};

TEST_F(DbsxMessageTest, ExceptionsComeFirstAndARowClickOpensTheItemInItsOwnList) {
  world.Open();
  world.SendItem(0x8511, R"({"funccode":"M7300-01-19-03-00","funcparam":"d=1;","message":"文书待下载","action":"add"})");
  world.SendItem(0x8512, R"({"funccode":"M7300-01-02-01-00","funcparam":"a=1;","message":"异常一","action":"add"})");
  world.SendItem(0x8512, R"({"funccode":"pksb_tx","funcparam":"","message":"异常二","action":"add"})");
  const size_t todoCount = world.view->TodoItems().size();

  const bool stayed = Show([&](Tfrm_dbsxMessage& popup) {
    const auto rows = Rows(popup);
    ASSERT_EQ(rows.size(), 2u + todoCount);
    EXPECT_EQ(popup.RowCount(), static_cast<int>(rows.size()) - 1);  // the bar and the last row aside
    std::vector<std::string> texts;
    for (const auto& row : rows) texts.push_back(row[0]->Caption() + " " + row[2]->Caption());
    EXPECT_EQ(texts[0], "异常提醒 异常一");
    EXPECT_EQ(texts[1], "异常提醒 异常二");
    EXPECT_EQ(texts[2].substr(0, std::string("待办事项").size()), "待办事项");
    EXPECT_EQ(rows[0][0]->Name().rfind("lblYctx_", 0), 0u);
    EXPECT_EQ(rows[2][0]->Name(), "");
    EXPECT_EQ(rows[0][1]->Caption(), world.view->ReminderItems()[0]["time"].get<std::string>());
    vcl::RenderToPng(popup, M7_BIN_DIR "/dbsx_message.png");
    world.driver.Click(*rows[0][2]);
  });
  EXPECT_FALSE(stayed);
  world.Settle();
  EXPECT_EQ(world.OpenedFunctions().back(), "M7300-01-02-01-00 a=1;");
  EXPECT_FALSE(world.view->ReminderItems()[0]["isNew"].get<bool>());
  EXPECT_TRUE(world.view->ReminderItems()[1]["isNew"].get<bool>());
  EXPECT_TRUE(world.view->TodoItems()[0]["isNew"].get<bool>());

  // A to-do row's time label clears the flag in the to-do list.
  Show([&](Tfrm_dbsxMessage& popup) { world.driver.Click(*Rows(popup)[2][1]); });
  world.Settle();
  EXPECT_FALSE(world.view->TodoItems()[0]["isNew"].get<bool>());
  EXPECT_TRUE(world.view->ReminderItems()[1]["isNew"].get<bool>());
}

TEST_F(DbsxMessageTest, TheEmptyAreaOfARowDoesNothing) {
  world.Open();
  world.SendItem(0x8512, R"({"funccode":"pksb_tx","message":"异常","action":"add"})");
  const size_t opened = world.OpenedFunctions().size();
  EXPECT_TRUE(Show([&](Tfrm_dbsxMessage& popup) {
    auto* row = dynamic_cast<vcl::TControl*>(Rows(popup)[0][0]->Parent());
    world.driver.ClickAt(*row, {row->Width() - 8, 2});
  }));
  EXPECT_EQ(world.OpenedFunctions().size(), opened);
  EXPECT_TRUE(world.view->ReminderItems()[0]["isNew"].get<bool>());
}

TEST_F(DbsxMessageTest, ManyRowsShowTheBarAndTheWheelMovesThemTenPixelsANotch) {
  world.Open();
  for (int i = 0; i < 12; ++i) {
    world.SendItem(0x8512, R"({"funccode":"R)" + std::to_string(i) + R"(","message":"提醒","action":"add"})");
  }
  Show([&](Tfrm_dbsxMessage& popup) {
    EXPECT_TRUE(popup.ScrDbMsg->Visible());
    auto* first = Rows(popup)[0][0]->Parent();
    popup.WheelTurned(-120);
    popup.WheelTurned(-120);
    EXPECT_EQ(first->Top(), -20);
    popup.WheelTurned(120);
    EXPECT_EQ(first->Top(), -10);
    // The bar reaches the last row's bottom.
    popup.WheelTurned(-120 * 1000);
    for (int i = 0; i < 100; ++i) popup.WheelTurned(-120);
    const auto rows = Rows(popup);
    auto* last = rows.back()[0]->Parent();
    EXPECT_LE(last->Top() + last->Height(), popup.pnlDbMsg->Height());
  });
}

TEST(DbsxMessageWithoutHomePageTest, OpensEmpty) {
  testing::HomePageWorld world;  // services, no home page opened
  bool shown = false;
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    shown = true;
    EXPECT_EQ(dynamic_cast<Tfrm_dbsxMessage&>(form).pnlDbMsg->ControlCount(), 1);  // the bar alone
    form.Close();
  });
  ShowBsxxmessages();
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace velquor
