// The home page as the host shows it: the first load, the item lists and bells, the unit switch, the
// wage-check report, the welcome question, the idle logout and the messages it ignores.

#include <fstream>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "common/idle_logout_watch.h"
#include "controls/brel_panel.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/encoding.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "vcl/controls/scroll_bar.h"
#include "vcl/graphics/form_renderer.h"
#include "velquor/home/homepage/home_items.h"
#include "velquor/home/homepage/tests/homepage_world.h"
#include "win/input_info.h"
#include "win/message_queue.h"
#include "win/messages.h"

namespace velquor {
namespace {

using nlohmann::json;

// Drives a complete home page through the window messages, copied data and control events it gets
// from the host. Messages 0x8511 and 0x8512 carry items for the to-do and the reminder list,
// 0x8306 triggers a unit load, and the tests then compare the lists, the controls built from them
// and the calls in the host's journal. Posted work is done when Settle runs, so the checks come
// after it. Switches, the layout file and the logout time must be set before Open, which reads
// them during the first load.
constexpr char kEmployeeItem[] = "M7300-01-02-01-00";

class HomePageViewTest : public ::testing::Test {
protected:
  std::vector<std::string> ItemCodes(const json& items) {
    std::vector<std::string> codes;
    for (const auto& item : items) codes.push_back(item["funccode"].get<std::string>());
    return codes;
  }
  // Gives null both for a missing name and for a component that is no control, so a null check
  // also proves that a control was removed.
  vcl::TControl* Control(vcl::TComponent* owner, const std::string& name) {
    return dynamic_cast<vcl::TControl*>(owner->FindComponent(name));
  }
  testing::HomePageWorld world;
};

TEST_F(HomePageViewTest, FirstLoadChoosesTheRegistrationLaysOutSixTilesAndRaisesTheEmployeeReminder) {
  // Both functions are set before Open, since the list of load hooks checked below depends on
  // which ones are on.
  world.config->enabledFunctions.insert("NONFUNCTION003");
  world.config->enabledFunctions.erase("M7300-01-12-01-00");
  world.Open();
  EXPECT_EQ(world.unit->GetZgswjg(), testing::kUnitOffice);
  EXPECT_EQ(world.unit->GetZgswjgmc(), "国家税务总局深圳市南山区税务局");
  ASSERT_EQ(world.view->Tiles().size(), 6u);
  std::vector<int> lefts;
  for (const HomeTile& tile : world.view->Tiles()) lefts.push_back(tile.left);
  // The tiles stand in one row at a step of 152 from the layout's left edge: 20, 20 + 152 = 172,
  // and so on to 20 + 5 * 152 = 780.
  EXPECT_EQ(lefts, (std::vector<int>{20, 172, 324, 476, 628, 780}));
  EXPECT_EQ(world.view->pnlFunc->Width(), 936);
  EXPECT_EQ(ItemCodes(world.view->TodoItems()), std::vector<std::string>{kEmployeeItem});
  EXPECT_EQ(world.view->TodoItems()[0]["message"], "您还未下载职工参保数据，请及时下载。");
  auto* line = dynamic_cast<vcl::TLabel*>(Control(world.view->pnlDbMsg, "lblDbsx_0"));
  ASSERT_NE(line, nullptr);
  // The number comes from the index in the list, 0 giving "1. ".
  EXPECT_EQ(line->Caption(), "1. 您还未下载职工参保数据，请及时下载。");
  // The counter is a label, in spite of the prefix of its name.
  EXPECT_EQ(dynamic_cast<vcl::TLabel*>(Control(world.view->pnl1, "img_DbCount"))->Caption(), "1");
  // The picture for an empty list exists just while its list is empty: the to-do panel has an
  // entry and lacks it, the reminder panel has none and shows it.
  EXPECT_EQ(Control(world.view->pnlDbMsg, "img_NoDb"), nullptr);
  EXPECT_NE(Control(world.view->pnlYCMsg, "img_NoYc"), nullptr);
  // The bell of the employee tile rings; the first load opened the reminder centre once.
  EXPECT_TRUE(Control(world.view->pnlFunc, "imgFuncHint_0")->Visible());
  EXPECT_FALSE(Control(world.view->pnlFunc, "imgFuncHint_5")->Visible());
  EXPECT_EQ(world.Count(world.OpenedFunctions(), "M7302-01-01"), 1);
  // Rights twice (without, then with the tax-office filter), the unit's hooks in order.
  EXPECT_EQ(world.rights->applied, 2);
  // The registration applied before the dialog and again by its OK, then the services' load hooks in order:
  // the payment manager's as its function is on, the duplicate registrations' not, as theirs is off.
  const std::set<std::string> hookOperations = {"UnitSwitched", "UnitLoaded",      "UnitLoadedA", "UnitLoadedB",
                                                "HasEmployeeData", "GetUnitLoadTask", "Run", "CheckPendingDeclarations"};
  std::vector<std::string> hooks;
  // The journal holds calls of many kinds; filtering by operation name keeps their recorded order,
  // so the comparison below checks the sequence of the hooks and not just their presence.
  for (const auto& call : world.services.host.components.journal->Calls()) {
    if (hookOperations.count(call.operation) > 0) hooks.push_back(call.component + "." + call.operation);
  }
  EXPECT_EQ(hooks, (std::vector<std::string>{
                       "ICompanyService.UnitSwitched", "ICompanyService.UnitSwitched", "ICompanyService.UnitSwitched",
                       "IFeeInfoQueryService.UnitLoaded", "IHdsbMgr.UnitLoadedA", "IPaymentMgr.UnitLoaded",
                       "_DwtfglServiceIntf.UnitLoaded", "ICompanyService.UnitLoaded", "IEmployeeService.HasEmployeeData",
                       "IEmployeeService.UnitLoadedA", "IEmployeeService.UnitLoadedB", "IHdsbMgr.UnitLoadedB",
                       "InjfgzIntf.UnitLoaded", "InjfgzIntf.GetUnitLoadTask", "IUnitLoadTask.Run",
                       "IHdsbMgr.CheckPendingDeclarations"}));
  // The navigation icon tells of new items.
  const auto nav = world.Calls("IPlatformManager.SetNavItem");
  ASSERT_FALSE(nav.empty());
  // The recorded arguments are JSON text, so the expected array is dumped to text as well.
  EXPECT_EQ(nav.back(), json::array({"Jex-DBMSGLIST", NavMessageIconSettings("M7", true)}).dump());
}

TEST_F(HomePageViewTest, ItemsReplaceDeleteAndRingTheirTilesBell) {
  world.Open();
  world.SendItem(0x8512, R"({"funccode":"jfgzyc4403","funcparam":"","message":"存在缴费工资异常的职工","action":"add"})");
  // The reminder's code is not a function number, yet it rings the bell of tile 5.
  EXPECT_TRUE(Control(world.view->pnlFunc, "imgFuncHint_5")->Visible());
  world.SendItem(0x8511, R"({"funccode":"M7300-01-19-03-00","funcparam":"sdrqq=2026-12-01;","message":"文书","action":"add"})");
  world.SendItem(0x8511, R"({"funccode":"M7300-01-02-01-00","funcparam":"","message":"again","action":"add"})");
  // Sending the employee item again moves it behind the newer one instead of adding a second
  // entry.
  EXPECT_EQ(ItemCodes(world.view->TodoItems()), (std::vector<std::string>{"M7300-01-19-03-00", kEmployeeItem}));
  world.SendItem(0x8511, "not json");
  world.SendItem(0x8511, R"({"funccode":"M7300-01-19-03-00","action":"ADD"})");
  // Neither the broken text nor the upper-case action changed the list or stopped the page from
  // handling later messages.
  EXPECT_EQ(world.view->TodoItems().size(), 2u);
  world.SendItem(0x8512, R"({"funccode":"jfgzyc4403","funcparam":"","message":"","action":"delete"})");
  EXPECT_TRUE(world.view->ReminderItems().empty());
  EXPECT_FALSE(Control(world.view->pnlFunc, "imgFuncHint_5")->Visible());
  // With the last reminder gone the empty picture returns and the counter is removed.
  EXPECT_NE(Control(world.view->pnlYCMsg, "img_NoYc"), nullptr);
  EXPECT_EQ(Control(world.view->pnl2, "img_YcCount"), nullptr);
  for (int i = 0; i < 60; ++i) {
    world.SendItem(0x8512, R"({"funccode":"R)" + std::to_string(i) + R"(","message":"提醒","action":"add"})");
  }
  // Each of the 60 reminders gets a line of its own; those that do not fit are still created.
  EXPECT_NE(Control(world.view->pnlYCMsg, "lblYctx_59"), nullptr);
}

TEST_F(HomePageViewTest, LongListsScrollToTheirLastLineAndANewItemBringsTheTopBack) {
  world.Open();
  struct ListCase {
    win::UINT message;
    const char* bar;
    controls::TBrelPanel* panel;
    const char* label;
    // A reference and not a copy: the loop below needs the size after the items have been sent,
    // which is later than the table is built.
    const json& items;
    int extraBottom;  // below the last line, in the bar's range
  };
  const ListCase cases[] = {
      {0x8511, "ScrDbMsg", world.view->pnlDbMsg, "lblDbsx_", world.view->TodoItems(), 20},
      {0x8512, "ScrYcMsg", world.view->pnlYCMsg, "lblYctx_", world.view->ReminderItems(), 0},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.bar);
    auto* bar = dynamic_cast<vcl::TScrollBar*>(world.view->FindComponent(c.bar));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Parent(), c.panel);
    EXPECT_FALSE(bar->Visible());
    // The bar is 10 wide, keeps 10 free at the right edge and fills the panel's height. It exists
    // from the start and is hidden until the lines outgrow the panel.
    EXPECT_EQ(bar->BoundsRect(), (vcl::TRect{c.panel->Width() - 20, 0, c.panel->Width() - 10, c.panel->Height()}));
    for (int i = 0; i < 20; ++i) {
      const std::string n = std::to_string(i);
      world.SendItem(c.message, R"({"funccode":"F)" + n + R"(","message":"第)" + n + R"(条提醒","action":"add"})");
    }
    auto* last = Control(c.panel, c.label + std::to_string(c.items.size() - 1));
    ASSERT_NE(last, nullptr);
    const int bottom = last->Top() + last->Height();
    EXPECT_GT(bottom, c.panel->Height());
    EXPECT_TRUE(bar->Visible());
    // The range ends at the last line's bottom, plus the list's own extra, so scrolling to the end
    // can bring that line into view.
    EXPECT_EQ(bar->Max(), bottom + c.extraBottom);
    bar->DoScroll(vcl::scBottom);
    world.Settle();
    // The lines move when the list is painted.
    vcl::RenderToPng(*world.view, M7_BIN_DIR "/homepage_long_" + std::string(c.bar) + ".png");
    EXPECT_LE(last->Top() + last->Height(), c.panel->Height());
    EXPECT_GE(last->Top(), 0);
    // The first line has moved above the panel, which shows that the lines scrolled and were not
    // squeezed together.
    EXPECT_LT(Control(c.panel, std::string(c.label) + "0")->Top(), 0);
    // A new item puts the bar back at 0 and the lines from the top.
    world.SendItem(c.message, R"({"funccode":"F0","message":"再次提醒","action":"add"})");
    EXPECT_EQ(bar->Position(), 0);
    EXPECT_EQ(Control(c.panel, std::string(c.label) + "0")->Top(), 10);
  }
  // Another tax office empties both lists: the reminder list's bar goes, the to-do list holds one line.
  world.unit->SetZgswjg("14403060000");
  win::PostMessage(world.view->Handle(), 0x8306, 0, 0);
  world.Settle();
  EXPECT_FALSE(world.view->ScrDbMsg->Visible());
  EXPECT_FALSE(world.view->ScrYcMsg->Visible());
}

// A tile without labels/main/caption ends the layout there: the previous tiles go, those made before it
// stay, and the bells are set again.
TEST(HomePageTilesTest, ABadTileKeepsTheTilesMadeBeforeItAndTheBellsRingAgain) {
  // The second item has a function code but no caption, and the third is well formed, so its
  // absence later shows that building stopped and did not skip ahead.
  const std::string layout = rtl::Utf8ToGbk(R"(<?xml version="1.0" encoding="GBK"?>
<items left="20" top="24">
  <item>
    <image notice="true">Images\homepage\tile_download.png</image>
    <labels><main><caption><default>职工参保</default></caption></main></labels>
    <funccode><default>M7300-01-02-01-00</default></funccode>
  </item>
  <item><funccode><default>M7300-01-01-01-00</default></funccode></item>
  <item><labels><main><caption><default>缴费</default></caption></main></labels></item>
</items>)");
  // Once the file is in place before the page opens, and once it replaces a finished layout of six
  // tiles, where old controls have to be removed as well.
  for (bool firstBuild : {true, false}) {
    SCOPED_TRACE(firstBuild ? "first build" : "rebuild");
    // A new world for each pass, so no controls or settings carry over.
    testing::HomePageWorld world;
    const std::string path = world.services.folder.Path() + "/homepage.xml";
    std::ofstream(path, std::ios::binary) << layout;
    if (firstBuild) world.config->layoutFile = path;
    world.Open();
    if (!firstBuild) {
      ASSERT_EQ(world.view->Tiles().size(), 6u);
      world.config->layoutFile = path;
      world.view->BuildFunctionArea();
    }
    // The list counts the tile that failed, as its data was entered before its caption was needed,
    // while controls exist just for tile 0.
    ASSERT_EQ(world.view->Tiles().size(), 2u);
    EXPECT_EQ(world.view->Tiles()[1].funcCode, "M7300-01-01-01-00");
    EXPECT_NE(world.view->pnlFunc->FindComponent("lblFunc_0"), nullptr);
    // Index 1 is the failed tile, 2 was not reached, and 5 could only be left from the earlier six
    // tiles.
    for (const char* gone : {"lblFunc_1", "lblFunc_2", "lblFunc_5", "imgFunc_5"}) {
      EXPECT_EQ(world.view->pnlFunc->FindComponent(gone), nullptr) << gone;
    }
    auto* bell = dynamic_cast<vcl::TControl*>(world.view->pnlFunc->FindComponent("imgFuncHint_0"));
    ASSERT_NE(bell, nullptr);
    EXPECT_TRUE(bell->Visible());  // the employee-data reminder is pending
  }
}

TEST_F(HomePageViewTest, ItemsPostedFromAnotherThreadArrive) {
  world.Open();
  // As the delivery watcher posts: the text stays valid until the home page has read it.
  static const std::string text = rtl::Utf8ToGbk(
      R"({"funccode":"M7300-01-19-03-00","funcparam":"sdrqq=2026-12-01;sdrqz=2026-12-15;","message":"单位存在送达成功的电子文书，请及时下载查看。","action":"add"})");
  // Fetched on the test's own thread and copied into the lambda, so the watcher does not touch the
  // view.
  const win::HWND home = world.view->Handle();
  std::thread watcher([home] { win::PostMessage(home, 0x8511, 0, reinterpret_cast<win::LPARAM>(text.c_str())); });
  // After the join the message is certain to be in the queue, so a single Settle is enough.
  watcher.join();
  world.Settle();
  ASSERT_EQ(world.view->TodoItems().size(), 2u);
  EXPECT_EQ(world.view->TodoItems()[1]["message"], "单位存在送达成功的电子文书，请及时下载查看。");
  // Comparing to the second works because the world's clock does not advance while the test's
  // thread is working.
  EXPECT_EQ(world.view->TodoItems()[1]["time"], rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", rtl::Now()));
}

TEST_F(HomePageViewTest, OpeningAnItemOpensItsFunctionAndClearsItsRedPointInItsOwnList) {
  world.Open();
  // The same code as the employee item in the to-do list, but with a parameter, so the opened
  // function shows which list's entry was used.
  world.SendItem(0x8512, R"({"funccode":"M7300-01-02-01-00","funcparam":"a=1;","message":"同码提醒","action":"add"})");
  ASSERT_NE(Control(world.view->pnlYCMsg, "lblYctx_0"), nullptr);
  world.view->OpenItem(Control(world.view->pnlYCMsg, "lblYctx_0"));
  world.Settle();
  // The host receives the code and the parameter, joined by a space.
  EXPECT_EQ(world.OpenedFunctions().back(), "M7300-01-02-01-00 a=1;");
  EXPECT_FALSE(world.view->ReminderItems()[0]["isNew"].get<bool>());
  EXPECT_TRUE(world.view->TodoItems()[0]["isNew"].get<bool>());  // the same code in the other list
  // A reminder with a dialog of its own opens that dialog, nothing of the host.
  world.SendItem(0x8512, R"({"funccode":"ltxry_tx","message":"退休","action":"add"})");
  const size_t opened = world.OpenedFunctions().size();
  std::string shown;
  // The handler runs inside OpenItem, so the captured local is still alive and is filled by the
  // time the call returns.
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    shown = form.ClassName();
    form.Close();
  });
  // This reminder was added second, so its line has index 1.
  world.view->OpenItem(Control(world.view->pnlYCMsg, "lblYctx_1"));
  EXPECT_EQ(shown, "TFrmLtxryxx");
  EXPECT_EQ(world.OpenedFunctions().size(), opened);
}

TEST_F(HomePageViewTest, UnchangedUnitKeepsTheListsAndPostsNoReminderCentre) {
  world.Open();
  // An entry that a reload would throw away, used to tell an unchanged unit from a changed one.
  world.SendItem(0x8512, R"({"funccode":"pksb_tx","message":"x","action":"add"})");
  const int rights = world.rights->applied;
  win::PostMessage(world.view->Handle(), 0x8306, 0, 0);
  world.Settle();
  // The rights are applied again even for the same unit, but once and not twice.
  EXPECT_EQ(world.rights->applied, rights + 1);
  EXPECT_EQ(world.view->ReminderItems().size(), 1u);
  EXPECT_EQ(world.Count(world.OpenedFunctions(), "M7302-01-01"), 1);
  // Another tax office reloads: lists emptied, the employee reminder raised again.
  world.unit->SetZgswjg("14403060000");
  // The message is the same as before; the new office alone makes the page treat it as a change.
  win::PostMessage(world.view->Handle(), 0x8306, 0, 0);
  world.Settle();
  EXPECT_TRUE(world.view->ReminderItems().empty());
  EXPECT_EQ(ItemCodes(world.view->TodoItems()), std::vector<std::string>{kEmployeeItem});
  EXPECT_EQ(world.Count(world.OpenedFunctions(), "M7302-01-01"), 2);
  // 0x8509 changes nothing.
  const json before = world.view->TodoItems();
  win::SendMessage(world.view->Handle(), 0x8509, 7, 9);
  EXPECT_EQ(world.view->TodoItems(), before);
}

TEST_F(HomePageViewTest, WageCheckReports) {
  world.Open();
  // A report for another unit number is dropped; the next ones fail as broken text, as empty text
  // and by their type.
  world.SendCopyData(R"({"type":"done","djxh":"99999999999999999999","message":"x"})");
  world.SendCopyData("not json");
  world.SendCopyData("");
  world.SendCopyData(R"({"type":"ERROR","djxh":"10114403000012345678","message":"bad"})");
  EXPECT_TRUE(world.view->ReminderItems().empty());
  world.SendCopyData(std::string(R"({"type":"done","djxh":"10114403000012345678","message":"ok"})") + "\0garbage");
  ASSERT_EQ(world.view->ReminderItems().size(), 1u);
  EXPECT_EQ(world.view->ReminderItems()[0]["funccode"], "jfgzyc4403");
  // The reminder has a fixed wording; the "ok" from the report does not appear in it.
  EXPECT_EQ(world.view->ReminderItems()[0]["message"], "存在缴费工资异常的职工，请及时确认异常的职工缴费工资！");
}

TEST_F(HomePageViewTest, IdleLogoutAfterTheDefaultHour) {
  world.Open();
  EXPECT_TRUE(common::IdleLogoutWatchRunning());
  // SendMessage returns after the handler has finished, so the results can be checked without
  // Settle.
  win::SendMessage(world.view->Handle(), 0x8201, 0, 0);
  // No logout time is configured here, and the text then speaks of 1.0 hours.
  EXPECT_EQ(world.Messages(), std::vector<std::string>{
      "您已经超出1.0小时未进行任何操作，为保障数据安全准确，客户端已自动退出登录。"});
  EXPECT_EQ(world.CallCount("IPlatformManager.PrepareLogout"), 1u);
  EXPECT_EQ(testing::HomePageWorld::frameTexts, std::vector<std::string>{"3026 NeedHint=0;CloseALLDB＝1"});
}

TEST_F(HomePageViewTest, IdleWatchOnTheVirtualClock) {
  // Two minutes, given as text and set before Open because the watch starts during the load.
  world.differ->values["/LogoutMinutes"] = "2";
  world.Open();
  // The world's clock stands still while the test's thread works; the watcher's one-second waits move it
  // while the driver waits.
  win::NoteUserInput();
  // A minute, then input: the two minutes count from there.
  auto loggedOut = [&] { return world.CallCount("IPlatformManager.PrepareLogout") > 0; };
  // The times are milliseconds. After 60 s there is input, 119 s later the limit of 120 s is not
  // yet reached, and the next 3 s cross it, leaving room for the one-second steps.
  EXPECT_FALSE(world.driver.WaitUntil(loggedOut, 60000));
  win::NoteUserInput();
  EXPECT_FALSE(world.driver.WaitUntil(loggedOut, 119000));
  EXPECT_TRUE(world.driver.WaitUntil(loggedOut, 3000));
  // Two minutes are 0.03 hours, which one decimal place shows as 0.0.
  EXPECT_EQ(world.Messages(), std::vector<std::string>{
      "您已经超出0.0小时未进行任何操作，为保障数据安全准确，客户端已自动退出登录。"});
}

TEST_F(HomePageViewTest, LogoutMinutesZeroStartsNoWatch) {
  // Zero means no limit, not an immediate logout.
  world.differ->values["/LogoutMinutes"] = "0";
  world.Open();
  EXPECT_FALSE(common::IdleLogoutWatchRunning());
}

TEST_F(HomePageViewTest, WelcomeQuestion) {
  world.Open();
  // The answer must be queued first, since the question is asked while SendMessage is running.
  world.services.host.ui->QueueAnswer(host::kAnswerYes);
  win::SendMessage(world.view->Handle(), 0x8510, 0, 0);
  EXPECT_EQ(world.OpenedFunctions().back(), "M7300-01-10-01-00");
  world.services.host.ui->QueueAnswer(host::kAnswerNo);
  win::SendMessage(world.view->Handle(), 0x8510, 0, 0);
  win::MSG msg;
  // Answering no posts a quit message. The filter looks for that one alone, and removing it keeps
  // it from ending a later message loop.
  EXPECT_TRUE(win::PeekMessage(&msg, 0, win::WM_QUIT, win::WM_QUIT, win::PM_REMOVE));
}

TEST(HomePageRegistrationTest, FailuresAtTheFirstLoadLogOut) {
  struct Case {
    json step;
    std::vector<std::string> messages;
  };
  // An empty list is an answer and gives one text; a failed query shows its own error first and
  // then a general one.
  const Case cases[] = {
      {{{"out", {{"list", json::array()}}}}, {"不存在有效参保信息，请前往税务大厅咨询。"}},
      {{{"result", false}, {"error", "查询失败：10042"}}, {"查询失败：10042", "单位选择操作失败。"}},
  };
  for (const Case& c : cases) {
    // The registrations are read during the first load, so each case needs a page that has not
    // been opened yet.
    testing::HomePageWorld world;
    world.ScriptRegistrations(c.step);
    world.Open(false);
    EXPECT_EQ(world.Messages(), c.messages);
    EXPECT_EQ(world.CallCount("IPlatformManager.PrepareLogout"), 1u);
    // Both cases end before the registration dialog, as there is nothing to choose from.
    EXPECT_TRUE(world.driver.ModalsShown().empty());
  }
}

}  // namespace
}  // namespace velquor
