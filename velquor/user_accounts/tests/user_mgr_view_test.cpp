// The user-accounts view over a users-and-rights service kept in memory: account names, the list with
// its links by state, the picture of its header, loading failures, and add, edit, enable, disable and
// reset with the answers a person gives.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/host_protocol.h"
#include "common/service_accessors.h"
#include "common/tests/fake_kjywr_info.h"
#include "controls/nuv_combo_box.h"
#include "grid/adv_string_grid.h"
#include "grid/tests/grid_test_support.h"
#include "vcl/graphics/canvas.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/testing/test_driver.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/user_accounts/pwd_util.h"
#include "velquor/core/tests/fake_user_rights.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/user_accounts/user_mgr_view.h"
#include "velquor/core/view_registry.h"
#include "win/copy_data.h"
#include "win/window.h"

namespace velquor {
namespace {

// The names probe both length limits and both messages: "张三李四王五赵六" is 8 characters but 16 GBK
// bytes and so too long, while "张三" is 4 bytes, long enough, and fails on its characters.
TEST(PwdUtilTest, AccountNamesAreFourToTwelveDigitsOrLettersWithTwoMessages) {
  const std::string length = "请输入4-12位数字、字母的账号。";
  const std::string kind = "请输入4-12位数字、字母的账号";
  struct Case {
    const char* name;
    bool ok;
    const std::string* message;
  } cases[] = {
      {"abc", false, &length},         {"abcdefghijklm", false, &length}, {"ab_cd", false, &kind},
      {"张三", false, &kind},           {"张三李四王五赵六", false, &length}, {"Ab12", true, nullptr},
      {"123456789012", true, nullptr}, {"", false, &length},
  };
  for (const Case& c : cases) {
    // Starts with text in it, so that a valid name passes only if the check clears the message.
    std::string message = "old";
    EXPECT_EQ(TPwdUtil::CheckAccountName(c.name, message), c.ok) << c.name;
    EXPECT_EQ(message, c.message ? *c.message : "") << c.name;
  }
}

// The dwData of each WM_COPYDATA that reached FrameProc, oldest first. It outlives a single test,
// so the fixture's constructor empties it.
std::vector<uintptr_t> copyDataIds;

// Plays the main frame: notes the command of a copy-data message and answers 1, leaving other
// messages to the default procedure.
win::LRESULT FrameProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  if (message == win::WM_COPYDATA) {
    copyDataIds.push_back(reinterpret_cast<const win::COPYDATASTRUCT*>(lParam)->dwData);
    return 1;
  }
  return win::DefWindowProc(hwnd, message, wParam, lParam);
}

// Gives each test fake services, a window of the main frame's class name and a driver. A test
// fills rights first and then calls Open, because the load takes its users from there; the view is
// freed in the destructor.
class UserMgrViewTest : public ::testing::Test {
protected:
  UserMgrViewTest() {
    // Each test has its own class repository: the plug-in's registration went to the first one.
    RegisterViewClass(&TfrmUserMgr::StaticClass(), ViewId(kUserMgrMenuCode));
    services.library->Register(common::IUserRightsService::IID, rights.Get());
    company->SetDjxh("10114403000012345678");
    services.library->Register(common::IKjywrInfo::IID, static_cast<common::IKjywrInfo*>(company.Get()));
    rights->AddRole("01", "管理员");
    rights->AddRole("02", "申报员");
    win::WNDCLASS wc;
    wc.lpfnWndProc = &FrameProc;
    wc.lpszClassName = "Tfrm_MainFrame";
    win::RegisterClass(wc);
    frame = win::CreateWindowEx(0, "Tfrm_MainFrame", "", 0, 0, 0, 10, 10, 0, 0, 0, nullptr);
    copyDataIds.clear();
  }
  ~UserMgrViewTest() override {
    // The view goes first, while the fake services and the frame window still exist.
    if (view != nullptr) view->Free();
    win::DestroyWindow(frame);
    win::UnregisterClass("Tfrm_MainFrame", 0);
    common::FinalizeHostProtocol();
  }

  // Opens the view by its menu code, shows it and waits for its list.
  void Open() {
    view = testing::MenuView<TfrmUserMgr>(kUserMgrMenuCode);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1000, 600);
    view->Show();
    // FormShow switches tmrInit on and its first tick switches it off in the handler that also
    // loads and fills the list, so a disabled timer marks the load as run.
    ASSERT_TRUE(driver.WaitUntil([&] { return !view->tmrInit->Enabled(); }, 10000));
  }
  grid::TAdvStringGrid& Grid() { return *view->Grid(); }
  std::vector<std::string> Row(int row) {
    std::vector<std::string> cells;
    for (int c = 0; c < Grid().ColCount(); ++c) cells.push_back(Grid().Cells(c, row));
    return cells;
  }
  void ClickCell(int col, int row) { grid::testing::ClickCellCentre(Grid(), col, row); }
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    // Reading also empties the journal, so each call returns the texts shown since the one before;
    // questions are among them.
    for (const auto& record : services.host.ui->Journal()) texts.push_back(record.text);
    services.host.ui->ClearJournal();
    return texts;
  }

  testing::ViewServices services;
  rtl::ComPtr<testing::FakeUserRights> rights = rtl::MakeCom<testing::FakeUserRights>();
  rtl::ComPtr<common::testing::FakeKjywrInfo> company = rtl::MakeCom<common::testing::FakeKjywrInfo>();
  vcl::driver::TestDriver driver;
  win::HWND frame = 0;
  TfrmUserMgr* view = nullptr;
};

using Cells = std::vector<std::string>;

TEST_F(UserMgrViewTest, ListsUsersWithLinksByStateUnderAMergedHeader) {
  // One user of each kind: in use (Y), stopped (N) and an unknown state (X). The fixture adds no
  // role 09, so its name comes out empty.
  rights->atAuthority = {{"zhangsan", "01", "Y", "财务"}, {"lisi", "09", "N", ""}, {"wangwu", "02", "X", "?"}};
  Open();
  EXPECT_EQ(rights->calls, (std::vector<std::string>{"synGetUserRoleList", "synGetUserList"}));
  EXPECT_EQ(services.host.platform->WaitHint().shown, (std::vector<std::string>{"获取用户权限列表", "获取用户列表"}));
  EXPECT_FALSE(services.host.platform->WaitHint().visible);
  ASSERT_EQ(Grid().RowCount(), 4);
  EXPECT_EQ(Row(0), (Cells{"序号", "用户名", "功能权限", "用户状态", "备注", "操作", "操作", "操作"}));
  EXPECT_EQ(Row(1), (Cells{"1", "zhangsan", "管理员", "正常", "财务", "修改", "停用", "重置密码"}));
  EXPECT_EQ(Row(2), (Cells{"2", "lisi", "", "停用", "", "", "启用", ""}));
  // A state other than Y counts as not in use, so X gets the link to enable but no state text.
  EXPECT_EQ(Row(3), (Cells{"3", "wangwu", "申报员", "", "?", "", "启用", ""}));
  // The merge starts at column 5 and spans 3 columns, so column 7 belongs to it.
  EXPECT_TRUE(Grid().IsMergedCell(7, 0));
  EXPECT_EQ(Grid().CellSpan(5, 0).X, 3);
  EXPECT_EQ(Grid().ColWidths(4), 200);
  EXPECT_EQ(Grid().RowHeights(1), 40);
  EXPECT_EQ(Grid().CellCursor(6, 2), vcl::crHandPoint);
  EXPECT_NE(Grid().CellCursor(4, 2), vcl::crHandPoint);
  EXPECT_TRUE(copyDataIds.empty());

  // The header is one light strip over the three links; the links are drawn in the link colour, and only
  // the columns of their cells carry a line on the right.
  vcl::Surface picture = vcl::RenderToSurface(Grid());
  vcl::TRect header = Grid().CellRect(5, 0);
  // The merged title takes the three link columns together: 50 + 50 + 66 = 166 pixels with the
  // widths of the title table.
  EXPECT_EQ(header.Right - header.Left, Grid().ColWidths(5) + Grid().ColWidths(6) + Grid().ColWidths(7));
  // "重置密码" fits its column inside the cell's padding and line.
  vcl::TCanvas measure(picture);
  measure.Font().Assign(Grid().Font());
  // 2 pixels of padding on either side and 1 for the line take 5, which leaves 61 of a 66-pixel
  // column for the text.
  EXPECT_LE(measure.TextWidth("重置密码") + 2 * 2 + 1, Grid().ColWidths(7));
  // Pixels 49 and 99 are the last ones of the first two 50-pixel link columns; the header's colour
  // there shows that no line cuts through the merged title.
  EXPECT_EQ(picture.Pixel(header.Left + 49, header.Top + 3), vcl::TColor(15789033));
  EXPECT_EQ(picture.Pixel(header.Left + 99, header.Top + 3), vcl::TColor(15789033));
  // The state is a link in its blue (16024898) on the white cell: its glyphs' pixels, however the house
  // font anti-aliases them, lean to blue.
  vcl::TRect state = Grid().CellRect(6, 1);
  int linkPixels = 0;
  // The last column and row of pixels are left out, since edge lines are drawn there.
  for (int x = state.Left; x < state.Right - 1; ++x) {
    for (int y = state.Top; y < state.Bottom - 1; ++y) {
      const vcl::TColor pixel = picture.Pixel(x, y);
      // The link colour 16024898 has blue 244 and red 66, a difference of 178; white or grey has
      // 0, so 60 tells blue-leaning pixels from the background.
      linkPixels += vcl::GetBValue(pixel) - vcl::GetRValue(pixel) > 60 ? 1 : 0;
    }
  }
  EXPECT_GT(linkPixels, 0);
  EXPECT_EQ(picture.Pixel(state.Left - 1, state.Top + 3), vcl::clWhite);   // none between edit and state
  EXPECT_EQ(picture.Pixel(state.Right - 1, state.Top + 3), vcl::clWhite);  // none between state and reset
  // The bottom line runs under the link cells too, unlike the right line, which edit and state go
  // without.
  EXPECT_EQ(picture.Pixel(state.Left + 3, state.Bottom - 1), vcl::TColor(13885144));
  vcl::TRect remark = Grid().CellRect(4, 1);
  EXPECT_EQ(picture.Pixel(remark.Right - 1, remark.Top + 3), vcl::TColor(13885144));
}

TEST_F(UserMgrViewTest, AnEmptyListShowsTheHeaderOnly) {
  Open();
  EXPECT_EQ(Grid().RowCount(), 2);
  EXPECT_EQ(Grid().RowHeights(1), 0);
  EXPECT_EQ(Row(1), Cells(8, ""));
  // The handler turns the click away, as row 1 is beyond a user count of 0.
  ClickCell(6, 1);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(UserMgrViewTest, AFailedLoadIsToldAndReportedToTheMainFrame) {
  rights->atAuthority = {{"zhangsan", "01", "Y", ""}};
  rights->Fail("synGetUserList", "[E01]网络超时");
  Open();
  EXPECT_EQ(Messages(), (std::vector<std::string>{"获取用户列表失败：[E01]网络超时"}));
  EXPECT_EQ(copyDataIds, (std::vector<uintptr_t>{TfrmUserMgr::kLoadFailedCommand}));
  EXPECT_EQ(Grid().RowCount(), 2);
  EXPECT_EQ(Grid().RowHeights(1), 0);
  EXPECT_FALSE(services.host.platform->WaitHint().visible);
}

TEST_F(UserMgrViewTest, FailingRolesStopTheLoadBeforeTheUsers) {
  rights->Fail("synGetUserRoleList", "[E02]无权限");
  Open();
  // The user list is not asked for once the roles fail, since LoadUsers returns at the first
  // failure.
  EXPECT_EQ(rights->calls, (std::vector<std::string>{"synGetUserRoleList"}));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"获取用户权限列表失败：[E02]无权限"}));
  // Written as a number, so that a changed kLoadFailedCommand is noticed here.
  EXPECT_EQ(copyDataIds, (std::vector<uintptr_t>{1316}));
}

TEST_F(UserMgrViewTest, LinksDisableEnableAndResetWithTheAnswersGiven) {
  rights->atAuthority = {{"zhangsan", "01", "Y", ""}, {"lisi", "02", "N", ""}};
  Open();
  auto& ui = *services.host.ui;

  // Answers are queued before the click, because the question is asked while the click is being
  // handled.
  ui.QueueAnswer(host::kAnswerNo);
  ClickCell(TfrmUserMgr::kColState, 1);  // not confirmed: nothing asked of the service
  EXPECT_TRUE(rights->changes.empty());
  ui.QueueAnswer(host::kAnswerYes);
  ClickCell(TfrmUserMgr::kColState, 1);
  ASSERT_EQ(rights->changes.size(), 1u);
  // ChangeState sends operation "3" with the new state already in the item.
  EXPECT_EQ(rights->changes[0].czlx, "3");
  EXPECT_EQ(rights->changes[0].yxbz, "N");
  EXPECT_EQ(rights->changes[0].djxh, "10114403000012345678");
  EXPECT_EQ(Row(1), (Cells{"1", "zhangsan", "管理员", "停用", "", "", "启用", ""}));
  // One question from the refused click and one from the confirmed click; a successful change
  // shows no text of its own.
  EXPECT_EQ(Messages(), (std::vector<std::string>{"确定停用该用户？", "确定停用该用户？"}));

  // A stopped user: the empty cells do nothing; a failed enable is told and the state stays stopped.
  ClickCell(TfrmUserMgr::kColEdit, 2);
  ClickCell(TfrmUserMgr::kColReset, 2);
  EXPECT_TRUE(Messages().empty());
  // Makes the next call fail and no later one: the same click further down succeeds.
  rights->Fail("synModifyUser", "[E03]失败");
  ui.QueueAnswer(host::kAnswerYes);
  ClickCell(TfrmUserMgr::kColState, 2);
  // The fake records the failed request as well, with Y in it, while the item itself is back at N.
  EXPECT_EQ(rights->changes.back().yxbz, "Y");
  EXPECT_EQ(view->Users()->GetUserItem(1)->GetYxbz(), "N");
  EXPECT_EQ(Row(2)[6], "启用");
  EXPECT_EQ(Messages(), (std::vector<std::string>{"确定启用该用户？", "启用失败：[E03]失败"}));
  ui.QueueAnswer(host::kAnswerYes);
  ClickCell(TfrmUserMgr::kColState, 2);
  EXPECT_EQ(Row(2), (Cells{"2", "lisi", "申报员", "正常", "", "修改", "停用", "重置密码"}));

  ui.QueueAnswer(host::kAnswerYes);
  ClickCell(TfrmUserMgr::kColReset, 2);
  EXPECT_EQ(rights->changes.back().czlx, "4");
  EXPECT_EQ(rights->changes.back().username, "lisi");
  // Drops the texts of the successful reset, so that the next comparison sees those of the failing
  // one alone.
  Messages();
  rights->Fail("synModifyUser", "[E04]重置失败");
  ui.QueueAnswer(host::kAnswerYes);
  ClickCell(TfrmUserMgr::kColReset, 2);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"确定重置密码？", "重置密码失败：[E04]重置失败"}));
  EXPECT_FALSE(services.host.platform->WaitHint().visible);
}

TEST_F(UserMgrViewTest, ResetTellsTheNewPassword) {
  rights->atAuthority = {{"zhangsan", "01", "Y", ""}};
  Open();
  services.host.ui->QueueAnswer(host::kAnswerYes);
  ClickCell(TfrmUserMgr::kColReset, 1);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"确定重置密码？", "重置成功，重置后的用户密码为用户名"}));
  EXPECT_EQ(services.host.platform->WaitHint().shown.back(), "正在重置密码");
}

TEST_F(UserMgrViewTest, AddingChecksTheNameAndAppendsTheUser) {
  Open();
  std::vector<std::string> seen;
  // Set up before the button is clicked, as the dialog is modal and the click does not return
  // until it closes.
  driver.OnNextModal([&](vcl::TCustomForm& dialog) {
    EXPECT_EQ(driver.Find<controls::TNuvComboBox>(dialog, "cbbGnqx").Text(), "管理员");
    driver.Click(dialog, "btnOk");  // the placeholder is no name
    driver.Type(dialog, "edtUsername", "ab");
    driver.Click(dialog, "btnOk");
    driver.Type(dialog, "edtUsername", "ab_cd");
    driver.Click(dialog, "btnOk");
    driver.Type(dialog, "edtUsername", "wangwu01");
    driver.Pick(dialog, "cbbGnqx", "申报员");
    driver.Type(dialog, "mmoBz", "  出纳 ");
    rights->Fail("synAddUser", "[E05]用户已存在");
    driver.Click(dialog, "btnOk");
    // A failed call sets no modal result, so the dialog stays open with its input and OK can be
    // pressed again.
    EXPECT_EQ(dialog.ModalResult(), vcl::mrNone);
    driver.Click(dialog, "btnOk");
  });
  driver.Click(*view, "btnAddUser");
  EXPECT_EQ(Messages(), (std::vector<std::string>{"请输入用户名", "请输入4-12位数字、字母的账号。",
                                                  "请输入4-12位数字、字母的账号", "新增用户失败：[E05]用户已存在",
                                                  "新增成功，初始用户密码为用户名"}));
  // The refused attempt is recorded too, so the user really added is at index 1.
  ASSERT_EQ(rights->changes.size(), 2u);
  EXPECT_EQ(rights->changes[1].username, "wangwu01");
  EXPECT_EQ(rights->changes[1].role, "02");
  EXPECT_EQ(rights->changes[1].bz, "出纳");
  EXPECT_EQ(Grid().RowHeights(1), 40);
  EXPECT_EQ(Row(1), (Cells{"1", "wangwu01", "申报员", "正常", "出纳", "修改", "停用", "重置密码"}));

  driver.OnNextModal([&](vcl::TCustomForm& dialog) { driver.Click(dialog, "btnCancel"); });
  driver.Click(*view, "btnAddUser");
  EXPECT_EQ(Grid().RowCount(), 2);
  EXPECT_EQ(rights->changes.size(), 2u);
}

TEST_F(UserMgrViewTest, EditingChangesRoleAndRemarkOfAUserInUse) {
  rights->atAuthority = {{"zhangsan", "01", "Y", "旧"}};
  Open();
  driver.OnNextModal([&](vcl::TCustomForm& dialog) {
    EXPECT_EQ(driver.Find<controls::TNuvComboBox>(dialog, "cbbGnqx").Text(), "管理员");
    EXPECT_EQ(driver.Find<vcl::TControl>(dialog, "edtUsername").Enabled(), false);
    driver.Pick(dialog, "cbbGnqx", "申报员");
    driver.Click(dialog, "btnOk");
  });
  ClickCell(TfrmUserMgr::kColEdit, 1);
  ASSERT_EQ(rights->changes.size(), 1u);
  EXPECT_EQ(rights->changes[0].czlx, "2");
  EXPECT_EQ(rights->changes[0].role, "02");
  // The remark was not touched in the dialog, so the text it was filled with goes back unchanged.
  EXPECT_EQ(rights->changes[0].bz, "旧");
  EXPECT_EQ(Row(1)[2], "申报员");
  EXPECT_EQ(Messages(), (std::vector<std::string>{"修改成功"}));
}

}  // namespace
}  // namespace velquor
