#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/intf/sys_differ_service_intf.h"
#include "common/intf/tzgg_intf.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "dialogs/msg_info.h"
#include "ostrane/modules/tests/startup_host.h"
#include "ostrane/modules/notices/msg_list_dialog.h"
#include "ostrane/modules/notices/notice_exports.h"
#include "ostrane/modules/notices/notice_title.h"
#include "rtl/interfaced_object.h"
#include "vcl/controls/image.h"
#include "vcl/controls/label.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/layout/layout_library.h"
#include "vcl/testing/test_driver.h"
#include "win/shell.h"

namespace ostrane {
namespace {

// The local notices, newest first, as the notice service pages them; notes what is stored.
class PagedNoticeService : public rtl::InterfacedObject<common::ITzggService> {
public:
  // Pages count from 1: page 2 of 5 starts at index 5, so eight notices give it three entries. A
  // page past the end returns true with an empty list, which is how the later pages come out
  // blank, while a failure returns false with an error text.
  bool getData(common::TTzggEntities& list, std::string& error, int32_t page, int32_t pageSize) override {
    list.clear();
    if (failing) {
      error = "数据库不可用";
      return false;
    }
    for (size_t i = static_cast<size_t>((page - 1) * pageSize); i < held.size() && list.size() < static_cast<size_t>(pageSize); ++i) {
      list.push_back(held[i]);
    }
    return true;
  }
  int32_t getCount() override { return static_cast<int32_t>(held.size()); }
  bool addOrUpdateData(const common::TTzggEntities& list, std::string&) override {
    // Only recorded: held keeps its old read flag, so a test that clicks twice sees whether the
    // form itself remembers that the notice was read.
    stored.insert(stored.end(), list.begin(), list.end());
    return true;
  }
  bool getLatestData(common::TTzggEntity&, std::string&) override { return false; }
  bool updateData(const std::string&, std::string&) override { return false; }
  void startAutoUpdate() override {}
  bool getLatestValidData(common::TTzggEntity&, std::string&, const std::string&) override { return false; }

  common::TTzggEntities held;
  common::TTzggEntities stored;
  bool failing = false;
};

class CzscDiffer : public rtl::InterfacedObject<common::ISysDifferService> {
public:
  void GetDifferValue(const std::string& name, const std::string&, std::string& value) override {
    // Any other setting name yields an empty value, and the caller's default is ignored.
    value = name == "czsc_url" ? url : "";
  }
  std::string url;
};

// 26 characters, one more than a row shows whole, so it is the shortest length that must be cut.
const std::string kTitle26 = "关于二零二六年度社会保险费缴费基数申报工作安排的通知";

common::TTzggEntity NoticeNumbered(int n, const std::string& title, int read) {
  common::TTzggEntity notice;
  notice.bt = title;
  // Ids run opposite to the numbers: notice 2 is "XX98", which the click test expects. The date
  // for 2 is "2026-12-12 09:30:00".
  notice.xxId = "XX" + std::to_string(100 - n);
  notice.fbgxsj = "2026-12-" + std::to_string(10 + n) + " 09:30:00";
  notice.sfyd = read;
  return notice;
}

// One service for the file: Ostrane's accessors keep the first instance they are handed.
PagedNoticeService& TheNotices() {
  static rtl::ComPtr<PagedNoticeService> service = rtl::MakeCom<PagedNoticeService>();
  return *service;
}
CzscDiffer& TheDiffer() {
  static rtl::ComPtr<CzscDiffer> differ = rtl::MakeCom<CzscDiffer>();
  return *differ;
}

class NoticeListTest : public ::testing::Test {
protected:
  NoticeListTest() {
    testing::StartupHost& host = testing::TheStartupHost();
    host.library->instances[{common::ITzggService::IID, ""}] =
        rtl::ComPtr<rtl::IInterface>(static_cast<common::ITzggService*>(&TheNotices()));
    host.library->instances[{common::ISysDifferService::IID, ""}] =
        rtl::ComPtr<rtl::IInterface>(static_cast<common::ISysDifferService*>(&TheDiffer()));
    // previousForms is a member initializer, so it has already saved the old folder when this body
    // replaces it; the destructor puts it back.
    vcl::LayoutLibrary::Global().SetFolder(M7_SOURCE_DIR "/resources/forms");
    TheNotices().held.clear();
    TheNotices().stored.clear();
    TheNotices().failing = false;
    TheDiffer().url.clear();
  }
  ~NoticeListTest() override { vcl::LayoutLibrary::Global().SetFolder(previousForms); }

  void HoldEight() {
    for (int n = 1; n <= 8; ++n) {
      // Notice 2 is both too long and unread, as even numbers give a read flag of 0 and odd ones
      // 1. The tests lean on that pairing.
      const std::string title = n == 2 ? kTitle26 : "社保通知第" + std::to_string(n) + "号";
      TheNotices().held.push_back(NoticeNumbered(n, title, n % 2));
    }
  }
  TfrmMsgList& Open() {
    form.reset(vcl::Create<TfrmMsgList>(nullptr));
    // Replaces the opening of the notice window with a record of the id, so a click in a test does
    // not wait in a modal window. It is set before Show, and a test that wants the real window
    // must not use Open.
    form->openNotice = [this](const common::TTzggEntity& notice) { opened.push_back(notice.xxId); };
    form->Show();
    return *form;
  }

  std::string previousForms = vcl::LayoutLibrary::Global().Folder().string();
  std::unique_ptr<TfrmMsgList, vcl::Freer> form;
  std::vector<std::string> opened;
  vcl::driver::TestDriver driver;
};

TEST(NoticeRowTitleTest, CutsAtTwentyFiveGbkBytesWithoutSplittingACharacter) {
  // Exactly 25 characters, the limit, so it is shown whole although it takes 50 GBK bytes: the
  // length is judged in characters and only the cut is made in bytes. One more character leaves 12
  // of them, 24 bytes, since byte 25 would split the thirteenth.
  const std::string chinese25 = "一二三四五六七八九十一二三四五六七八九十一二三四五";
  const struct {
    std::string title;
    std::string shown;
  } cases[] = {
      {"", ""},
      {chinese25, chinese25},
      {chinese25 + "六", "一二三四五六七八九十一二...", },
      {std::string(26, 'a'), std::string(25, 'a') + "..."},
      {"a" + chinese25, "a一二三四五六七八九十一二..."},
      // Characters GBK cannot hold are counted, then become "?" as the 8-bit conversion makes them.
      {"通知😀" + chinese25, "通知?一二三四五六七八九十..."},
      {"短😀", "短😀"},
      {std::string("\xff") + "abc", "?abc"},
  };
  // With a leading "a" the cut uses all 25 bytes, 1 + 12 * 2. With the emoji it is 4 bytes for the
  // first two characters, 1 for "?" and 20 for ten more. The "\xff" case is joined from two
  // literals because the letters of "abc" would otherwise be read as part of the hex escape.
  for (const auto& c : cases) EXPECT_EQ(NoticeRowTitle(c.title), c.shown) << c.title;
}

TEST_F(NoticeListTest, PagesShowNumbersBoldUnreadTitlesAndDates) {
  HoldEight();
  // A date text shorter than the ten characters of a full date; the row is expected to show it
  // unchanged.
  TheNotices().held[4].fbgxsj = "2026-1";
  TfrmMsgList& list = Open();
  EXPECT_EQ(list.lblNO[0]->Caption(), "1");
  EXPECT_EQ(list.lblTitle[1]->Caption(), "关于二零二六年度社会保险...");
  EXPECT_TRUE(list.lblTitle[1]->Font().Style().Contains(vcl::TFontStyle::fsBold));  // unread
  EXPECT_FALSE(list.lblTitle[0]->Font().Style().Contains(vcl::TFontStyle::fsBold));
  EXPECT_EQ(list.lblDate[0]->Caption(), "2026-12-11");
  EXPECT_EQ(list.lblDate[4]->Caption(), "2026-1");
  EXPECT_EQ(list.lblTitle[1]->Font().Color(), 6710886);
  EXPECT_FALSE(list.btnPrev->Enabled());
  // Hovering changes colour and underline only, and leaving must restore both without losing the
  // bold that marks the notice as unread.
  list.lblTitleMouseEnter(list.lblTitle[1]);
  EXPECT_EQ(list.lblTitle[1]->Font().Color(), 16024898);
  EXPECT_TRUE(list.lblTitle[1]->Font().Style().Contains(vcl::TFontStyle::fsUnderline));
  list.lblTitleMouseLeave(list.lblTitle[1]);
  EXPECT_EQ(list.lblTitle[1]->Font().Color(), 6710886);
  EXPECT_FALSE(list.lblTitle[1]->Font().Style().Contains(vcl::TFontStyle::fsUnderline));
  EXPECT_TRUE(list.lblTitle[1]->Font().Style().Contains(vcl::TFontStyle::fsBold));
  vcl::RenderToSurface(list).SavePng(std::string(M7_BIN_DIR) + "/notice_list_page1.png");

  driver.Click(list, "btnPage2");
  EXPECT_EQ(list.CurrentPage(), 2);
  // The numbering runs on across pages: row 2 of page 2 is notice 5 + 2 = 7. Rows 4 and 5 have no
  // notice and must be blanked, not keep the texts of page 1.
  EXPECT_EQ(list.lblNO[1]->Caption(), "7");
  EXPECT_EQ(list.lblTitle[1]->Caption(), "社保通知第7号");
  EXPECT_EQ(list.lblNO[3]->Caption(), "");
  EXPECT_EQ(list.lblTitle[4]->Caption(), "");
  EXPECT_TRUE(list.btnPrev->Enabled());
  // The current page's button has the normal kind and the one just left has the cancel kind.
  EXPECT_EQ(list.btnPage[1]->ButtonKind(), vcl::mbkNormal);
  EXPECT_EQ(list.btnPage[0]->ButtonKind(), vcl::mbkCancel);

  // Three steps lead from page 2 to page 5, where Next is disabled, although the eight notices
  // fill only two pages.
  driver.Click(list, "btnNext");
  driver.Click(list, "btnNext");
  driver.Click(list, "btnNext");
  EXPECT_EQ(list.CurrentPage(), 5);
  EXPECT_FALSE(list.btnNext->Enabled());
  EXPECT_TRUE(list.pnlList->Visible());  // empty later pages keep the list
  driver.Click(list, "btnPrev");
  EXPECT_EQ(list.CurrentPage(), 4);
}

TEST_F(NoticeListTest, ClickingAnUnreadTitleStoresItAsReadOnlyOnce) {
  HoldEight();
  TfrmMsgList& list = Open();
  // Label names count from 1 and the arrays from 0, so "lblTitle2" is lblTitle[1], the unread
  // notice with the long title.
  driver.Click(list, "lblTitle2");
  ASSERT_EQ(opened, std::vector<std::string>{"XX98"});
  ASSERT_EQ(TheNotices().stored.size(), 1u);
  EXPECT_EQ(TheNotices().stored[0].xxId, "XX98");
  EXPECT_EQ(TheNotices().stored[0].sfyd, 1);
  EXPECT_EQ(TheNotices().stored[0].bt, kTitle26);  // the whole title, not the cut one
  EXPECT_FALSE(list.lblTitle[1]->Font().Style().Contains(vcl::TFontStyle::fsBold));

  // Both clicks still open their notice, making three in all, but neither stores anything: the
  // first title was marked read above and the other came in as read.
  driver.Click(list, "lblTitle2");
  driver.Click(list, "lblTitle1");  // read already
  EXPECT_EQ(opened.size(), 3u);
  EXPECT_EQ(TheNotices().stored.size(), 1u);
}

TEST_F(NoticeListTest, TheNoticeOpensInTheNoticeWindowWithItsWholeTitle) {
  HoldEight();
  // Created without Open so that openNotice keeps the form's own behaviour and the real window
  // appears.
  form.reset(vcl::Create<TfrmMsgList>(nullptr));
  form->Show();
  std::string windowTitle;
  // The answer has to be queued before the click, because the modal window runs inside it. The
  // reference cast throws if another kind of window turns up.
  driver.OnNextModal([&](vcl::TCustomForm& window) {
    windowTitle = dynamic_cast<dialogs::TfrmMsgInfo&>(window).lblSysTitle->Caption();
    driver.Close(window);
  });
  driver.Click(*form, "lblTitle2");
  EXPECT_EQ(windowTitle, kTitle26);
  // Zero pending answers proves that the window did open and used the queued one.
  EXPECT_EQ(driver.PendingModalAnswers(), 0u);
}

TEST_F(NoticeListTest, NoNoticesOrAFailingServiceShowOnlyThePicture) {
  testing::StartupHost& host = testing::TheStartupHost();
  const std::string previousFolder = host.platform->subAppFolder;
  // Points the platform at the folder the default picture is loaded from; the old folder is put
  // back at the end because the host is shared by the tests.
  host.platform->subAppFolder = M7_SOURCE_DIR "/resources/mirex/";
  // The first round has a working service with no notices, the second a failing one, and both must
  // look the same. Open replaces the form each time.
  for (bool failing : {false, true}) {
    TheNotices().failing = failing;
    TfrmMsgList& list = Open();
    EXPECT_TRUE(list.imgDefault->Visible());
    EXPECT_EQ(list.imgDefault->Picture().Width(), 120);
    EXPECT_FALSE(list.pnlList->Visible());
    EXPECT_FALSE(list.pnl_bottom->Visible());
  }
  vcl::RenderToSurface(*form).SavePng(std::string(M7_BIN_DIR) + "/notice_list_empty.png");
  host.platform->subAppFolder = previousFolder;
}

TEST_F(NoticeListTest, ChannelVisibilityIsAShortParameterText) {
  char buffer[kCzscVisibleMaxBytes];
  char* vector[] = {buffer};
  // The fixture has cleared the address, so the first answer is "0".
  isCzscVisible(0, 1, reinterpret_cast<intptr_t>(vector));
  EXPECT_STREQ(buffer, "ChannelCanVisible=0");
  TheDiffer().url = "https://czsc.example.org/";
  isCzscVisible(0, 1, reinterpret_cast<intptr_t>(vector));
  EXPECT_STREQ(buffer, "ChannelCanVisible=1");
  isCzscVisible(0, 1, 0);  // no vector: nothing written, no crash
  char* empty[] = {nullptr};
  isCzscVisible(0, 1, reinterpret_cast<intptr_t>(empty));
}

TEST_F(NoticeListTest, TheChannelOpensOnlyWebAddresses) {
  std::vector<std::string> shellTargets;
  // Catches the shell requests so that no browser starts. The lambda refers to the local list, so
  // it is removed again before the test returns.
  win::SetShellOpener([&](const win::ShellRequest& request) {
    shellTargets.push_back(request.target + "|" + request.parameters);
    return true;
  });
  TheDiffer().url = "https://czsc.example.org/a b";
  showCzsc(0, 0, 0);
  TheDiffer().url = "/usr/bin/xterm";
  showCzsc(0, 0, 0);
  win::SetShellOpener(nullptr);
  // Only the https address arrives, its space unchanged and with no parameters after the bar; the
  // file path never reaches the shell.
  EXPECT_EQ(shellTargets, std::vector<std::string>{"https://czsc.example.org/a b|"});
}

}  // namespace
}  // namespace ostrane
