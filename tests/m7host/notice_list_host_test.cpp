// The notice list end to end: the base-services plug-in loaded by the host's loader keeps the demo
// scenario's eight notices in the demo company's database; the base-views export shows them five a page
// with the unread ones bold and the long title cut, and a click stores the notice as read in the table.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "carravel/data/company_database.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/intf/tzgg_intf.h"
#include "common/service_accessors.h"
#include "dialogs/msg_info.h"
#include "in_process_host.h"
#include "common/base_view_accessors.h"
#include "ostrane/modules/notices/msg_list_dialog.h"
#include "ostrane/modules/notices/notice_exports.h"
#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"
#include "vcl/controls/label.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/graphics/font.h"
#include "vcl/testing/test_driver.h"
#include "win/shell.h"

namespace {

// The suite starts one host, builds the demo company's database from the template and, before each
// test, makes that company current and writes the scenario's notices through the notice service.
// One test drives the list through answers queued before the modal form opens, then reads the
// table back through the same service. The other replaces the shell opener and calls the channel
// exports directly. Both work on the same host and the same database file, so SetUp has to run
// before the stored notices are relied on.
constexpr char kDemoCompany[] = "10114403000046211548";
constexpr char kCzscAddress[] = "https://czsc.example.org/4403/";

// Members are read with at(), so a scenario notice that lacks one throws here instead of reaching
// the service half filled. The order of the scenario is kept.
common::TTzggEntities DemoNotices() {
  const nlohmann::json scenario = rtl::ParseJson(rtl::testing::ReadBytes(M7_SOURCE_DIR "/resources/scenarios/demo.json"));
  common::TTzggEntities notices;
  for (const nlohmann::json& each : scenario.at("notices")) {
    common::TTzggEntity notice;
    notice.xxId = each.at("xxId");
    notice.bt = each.at("bt");
    notice.lx = each.at("lx");
    notice.nr = each.at("nr");
    notice.fbgxsj = each.at("fbgxsj");
    notice.yxqq = each.at("yxqq");
    notice.yxqz = each.at("yxqz");
    notice.sfyd = each.at("sfyd");
    notices.push_back(notice);
  }
  return notices;
}

bool Bold(const vcl::TLabel& label) { return label.Font().Style().Contains(vcl::TFontStyle::fsBold); }

class NoticeListHostTest : public m7test::LastingHostSuite {
protected:
  static void SetUpTestSuite() {
    // The channel address is set for this host alone, so the browser test knows exactly which
    // target to expect.
    StartHost({.hostScenario = M7_SOURCE_DIR "/resources/scenarios/demo.json",
               .gatewayScenario = M7_SOURCE_DIR "/resources/scenarios/demo.json",
               .plugins = {"libcarravel.so"},
               .differs = {{"czsc_url", kCzscAddress}}});
    // The database has to exist before the first SetUp stores notices in it; it is made with the
    // host's own key and at the path the host's configuration gives for this company.
    const host::HostConfig& config = host_->Application().Config();
    carravel::CreateCompanyDatabase(config.appFolder + carravel::kTemplateDatabaseFile,
                                    config.DatabaseFile(kDemoCompany), config.databaseKey);
  }
  void SetUp() override {
    ASSERT_TRUE(host_->Switched()) << host_->PluginStatuses();
    // The company comes first: the notices written next go to the current company's database.
    common::GetIKjywrInfo()->SetDjxh(kDemoCompany);
    std::string error;
    ASSERT_TRUE(common::GetITzggService()->addOrUpdateData(DemoNotices(), error)) << error;
  }

  // The stored notice of the id, as the list's next load reads it.
  common::TTzggEntity Stored(const std::string& xxId) {
    common::TTzggEntities all;
    std::string error;
    EXPECT_TRUE(common::GetITzggService()->getData(all, error, -1, 0)) << error;
    for (const common::TTzggEntity& notice : all) {
      if (notice.xxId == xxId) return notice;
    }
    // A missing id is recorded as a failure and an empty notice returned, so the caller's
    // comparisons go on without a crash.
    ADD_FAILURE() << "no notice " << xxId;
    return {};
  }

  vcl::driver::TestDriver driver_;
};

TEST_F(NoticeListHostTest, PagesOfTheDemoNoticesAndAClickStoresTheNoticeAsRead) {
  // The notice must start unread, or the stored 1 at the end would prove nothing about the click.
  ASSERT_EQ(Stored("2026127").sfyd, 0);
  std::vector<std::string> page1Titles, page1Numbers;
  std::vector<bool> page1Bold;
  std::string page2Row2Number, windowTitle;
  // The handler is queued before the export is called, because showMsgList returns after the list
  // has closed. What the form shows is copied into locals, since the form is finished by the time
  // they are compared.
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    auto& list = dynamic_cast<ostrane::TfrmMsgList&>(form);
    EXPECT_EQ(list.lblSysTitle->Caption(), "通知公告");
    for (int row = 0; row < ostrane::TfrmMsgList::kPageSize; ++row) {
      page1Numbers.push_back(list.lblNO[row]->Caption());
      page1Titles.push_back(list.lblTitle[row]->Caption());
      page1Bold.push_back(Bold(*list.lblTitle[row]));
    }
    vcl::RenderToPng(list, M7_BIN_DIR "/notice_list_demo.png");
    // This answer is queued inside the first one, before the click that opens the message window;
    // the click comes back once that window is closed.
    driver_.OnNextModal([&](vcl::TCustomForm& window) {
      windowTitle = dynamic_cast<dialogs::TfrmMsgInfo&>(window).lblSysTitle->Caption();
      driver_.Close(window);
    });
    // Control names count from 1 and the arrays from 0, so lblTitle2 is lblTitle[1]. Its bold is
    // gone while the list is still open, without a new load.
    driver_.Click(list, "lblTitle2");
    EXPECT_FALSE(Bold(*list.lblTitle[1]));
    driver_.Click(list, "btnPage2");
    // Numbers run on across pages: five on page 1, so the second row of page 2 is 7.
    page2Row2Number = list.lblNO[1]->Caption();
    driver_.Close(list);
  });
  EXPECT_EQ(showMsgList(0, 0, 0), -1);

  EXPECT_EQ(page1Numbers, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(page1Titles, (std::vector<std::string>{"关于做好二零二六年度社会保险费申报工作的通知",
                                                   "关于二零二六年度社会保险...", "系统升级维护公告",
                                                   "关于调整职工社会保险缴费基数上下限的通知",
                                                   "电子税务局社保费缴纳操作指引"}));
  // These were taken before the click, so the second title still counts as unread here.
  EXPECT_EQ(page1Bold, (std::vector<bool>{false, true, false, true, true}));
  EXPECT_EQ(windowTitle, "关于二零二六年度社会保险费缴费基数申报工作安排的通知");
  EXPECT_EQ(page2Row2Number, "7");
  EXPECT_EQ(Stored("2026127").sfyd, 1);
  // The list cuts the title for display; storing the read mark must not write the cut text back.
  EXPECT_EQ(Stored("2026127").bt, "关于二零二六年度社会保险费缴费基数申报工作安排的通知");
}

TEST_F(NoticeListHostTest, TheAreaHasAChannelAndItsPageOpensInTheBrowser) {
  char buffer[kCzscVisibleMaxBytes] = {};
  // The export takes the address of an array of char pointers as an integer and writes its answer
  // into the first one, which needs kCzscVisibleMaxBytes of room.
  char* vector[] = {buffer};
  isCzscVisible(0, 1, reinterpret_cast<intptr_t>(vector));
  EXPECT_STREQ(buffer, "ChannelCanVisible=1");
  std::vector<std::string> opened;
  win::SetShellOpener([&](const win::ShellRequest& request) {
    opened.push_back(request.verb + " " + request.target);
    return true;
  });
  showCzsc(0, 0, 0);
  // The opener holds a reference to the local list, so it is removed before the test returns.
  win::SetShellOpener(nullptr);
  EXPECT_EQ(opened, std::vector<std::string>{std::string("open ") + kCzscAddress});
}

}  // namespace
