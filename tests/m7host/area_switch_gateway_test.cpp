// The area switch end to end with the start-up demo's gateway: the base-services plug-in loaded by the
// host's loader asks the gateway simulator in this process, where each area has a gateway of its own (its
// regional "base.host" under a path of its own, "areaGateways"); the dialog is the base views' own,
// compiled into this program. A switch rewrites the
// client's area code, stores the chosen registration, adds the host's company and asks the host's main
// frame to close its databases; the dialog ended otherwise puts the communication object back.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "carravel/data/company_database.h"
#include "common/intf/kjywr_service_intf.h"
#include "common/intf/syspzxx_intf.h"
#include "common/service_accessors.h"
#include "controls/brel_panel.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "demo_company.h"
#include "grid/adv_string_grid.h"
#include "host/main_frame.h"
#include "in_process_host.h"
#include "ostrane/company/area/switch_area_dialog.h"
#include "ostrane/company/area/switch_area.h"
#include "rtl/ini_file.h"
#include "rtl/json_parse.h"
#include "transport_area.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/testing/test_driver.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

namespace fs = std::filesystem;

using m7test::demo::kNsrsbh;
constexpr char kMergedDjxh[] = "10113301000046211548";  // payer types 3 and C
constexpr char kCloseDatabases[] = "NeedHint=0;CloseALLDB\xEF\xBC\x9D" "1";  // full-width equals sign

class AreaSwitchGatewayTest : public m7test::LastingHostSuite {
protected:
  static void SetUpTestSuite() {
    StartHost({.hostScenario = M7_SOURCE_DIR "/resources/scenarios/demo.json",
               .gatewayScenario = M7_SOURCE_DIR "/resources/scenarios/startup_demo.json",
               .plugins = {"libcarravel.so"},
               .differs = {}});
    // The current company's own file exists, as its login leaves it.
    const host::HostConfig& config = host_->Application().Config();
    carravel::CreateCompanyDatabase(config.appFolder + carravel::kTemplateDatabaseFile,
                                    config.DatabaseFile(config.djxh), config.databaseKey);
    // The current area's menus, which keep the platform-enterprise registrations in the queries.
    common::GetISyspzxxIntf()->synSyspzxxCx(nullptr, true);
  }
  void SetUp() override {
    ASSERT_TRUE(host_->Switched()) << host_->PluginStatuses();
    ASSERT_TRUE(m7host::SwitchTransportArea(host_->Application()));
    host_->RestartScenario();
    host_->Application().Services().ui->ClearJournal();
    posted_ = host_->Gateway().Posts().size();
    commands_ = host_->Application().MainFrame().Commands().size();
    WriteStaticArea("4403");
  }

  const host::HostConfig& Config() { return host_->Application().Config(); }
  std::string StaticFile() { return Config().appFolder + "AppComs/Main/JexStatic.cfg"; }
  std::string RuleFile() { return Config().SubAppFolder("M7") + "Dictionary/规则文件.dat"; }
  void WriteStaticArea(const std::string& area) {
    fs::create_directories(fs::path(StaticFile()).parent_path());
    rtl::IniFile(StaticFile()).WriteString("StaticInfo", "areacode", area);
  }
  std::string StaticArea() { return rtl::IniFile(StaticFile()).ReadString("StaticInfo", "areacode", "(none)"); }
  std::vector<std::string> Warnings() {
    std::vector<std::string> texts;
    for (const host::MessageRecord& record : host_->Application().Services().ui->Journal()) {
      if (record.kind == host::MessageKind::Warning) texts.push_back(record.text);
    }
    return texts;
  }
  std::vector<std::string> Posted() { return host_->PostedPaths(posted_); }
  std::vector<host::FrameCommand> Commands() {
    const std::vector<host::FrameCommand>& all = host_->Application().MainFrame().Commands();
    return {all.begin() + static_cast<std::ptrdiff_t>(commands_), all.end()};
  }
  // Where the communication object posts now: the path of a configuration query.
  std::string ConfigurationPath() {
    const size_t before = host_->Gateway().Posts().size();
    nlohmann::json ignored;
    common::GetISyspzxxIntf()->synGetXtpzxx("menuLb", ignored);
    const std::vector<std::string> paths = host_->PostedPaths(before);
    return paths.empty() ? "(none)" : paths.back();
  }
  void Pick(vcl::TCustomForm& form, const std::string& area) { driver_.Pick(form, "pnlBody.cbbAreas", area); }
  // A click on the radio button of the grid's row.
  void ChooseRow(vcl::TCustomForm& form, int row) {
    grid::TAdvStringGrid& grid = *Dialog(form).Grid();
    const vcl::TRect cell = grid.CellRect(0, row);
    driver_.ClickAt(grid, {(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
  }
  static ostrane::TFrmSwitchArea& Dialog(vcl::TCustomForm& form) { return dynamic_cast<ostrane::TFrmSwitchArea&>(form); }

  vcl::driver::TestDriver driver_;
  size_t posted_ = 0;
  size_t commands_ = 0;
};

TEST_F(AreaSwitchGatewayTest, ChoosingARegistrationSwitchesTheClientToItsArea) {
  rtl::testing::WriteBytes(RuleFile(), R"({"gxsj":"2026-12-14","swjgGz":{"md5":"1"}})");
  const int exits = host_->Application().Services().platform->Requests().exitNotices;
  host_->Application().Services().ui->QueueAnswer(host::kAnswerYes);
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    ostrane::TFrmSwitchArea& dialog = Dialog(form);
    EXPECT_EQ(dialog.lblCurrArea->Caption(), "广东省深圳市");
    const rtl::StringList& items = dialog.cbbAreas->Items();
    ASSERT_EQ(items.Count(), 36);  // "请选择" and every area but the current one
    EXPECT_EQ(items[0], "请选择");
    EXPECT_EQ(items[1], "北京市");
    EXPECT_EQ(items[23], "广东省");
    EXPECT_EQ(items[24], "广西壮族自治区");  // 广东省深圳市 left out
    EXPECT_EQ(items.IndexOf("广东省深圳市"), -1);
    EXPECT_TRUE(dialog.lblNull->Visible());
    EXPECT_FALSE(dialog.Grid()->Visible());
    vcl::RenderToPng(form, M7_BIN_DIR "/area_switch_none.png");

    Pick(form, "浙江省");
    grid::TAdvStringGrid& grid = *dialog.Grid();
    ASSERT_EQ(grid.RowCount(), 3);  // the registration of payer type 3 alone is left out
    EXPECT_EQ(grid.Cells(1, 1), kNsrsbh);
    EXPECT_EQ(grid.Cells(8, 1), "用人单位\n平台企业");
    EXPECT_EQ(grid.RowHeights(1), 52);
    EXPECT_EQ(grid.Cells(8, 2), "平台企业");
    EXPECT_EQ(grid.RowHeights(2), 40);
    EXPECT_TRUE(dialog.pnlHint->Visible());
    EXPECT_FALSE(dialog.btnOK->Enabled());
    vcl::RenderToPng(form, M7_BIN_DIR "/area_switch.png");
    grid.SetLeftCol(5);  // the payer types, scrolled to
    vcl::RenderToPng(form, M7_BIN_DIR "/area_switch_payer_types.png");
    grid.SetLeftCol(0);

    Pick(form, "江苏省");
    Pick(form, "浙江省");  // from the cache
    EXPECT_EQ(grid.RowCount(), 3);
    ChooseRow(form, 1);
    EXPECT_TRUE(dialog.btnOK->Enabled());
    driver_.Click(form, "pnl_Bottom.btnOK");
  });
  ostrane::ShowSwitchArea();

  EXPECT_EQ(driver_.PendingModalAnswers(), 0u);
  EXPECT_THAT(Warnings(), ElementsAre("该地区未开通平台企业申报菜单，无法切换"));
  EXPECT_THAT(Posted(), ElementsAre("/area33/dkdj/xtgl/xtpzxxcx", "/area33/dkdj/dwgl/qydjcx", "/area33/dkdj/dwgl/qydjcxfk",
                                    "/area32/dkdj/xtgl/xtpzxxcx"));
  EXPECT_EQ(StaticArea(), "33");
  EXPECT_EQ(rtl::ParseJson(m7test::ReadText(RuleFile())),
            rtl::ParseJson(R"({"gxsj":"","swjgGz":{"md5":"1"}})"));
  common::TKjywrEntityList stored;
  std::string error;
  ASSERT_TRUE(common::GetIKjywrService()->getData(stored, error, kMergedDjxh, "", "")) << error;
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].KJYWRBM, kNsrsbh);
  std::string hostCompany;
  host_->Application().Services().platform->FindHostCompany(kNsrsbh, hostCompany);
  EXPECT_FALSE(hostCompany.empty());
  EXPECT_EQ(host_->Application().Services().platform->Requests().exitNotices, exits + 1);
  const std::vector<host::FrameCommand> commands = Commands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].Id(), 3026u);
  EXPECT_EQ(commands[0].Text(), kCloseDatabases);
  // Switched: the communication object is not put back (it stays with the last area asked).
  EXPECT_EQ(ConfigurationPath(), "/area32/dkdj/xtgl/xtpzxxcx");
}

TEST_F(AreaSwitchGatewayTest, CancellingPutsTheCommunicationObjectBackToTheCurrentArea) {
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    Pick(form, "浙江省");
    EXPECT_EQ(Dialog(form).Grid()->RowCount(), 3);
    driver_.Click(form, "pnl_Bottom.btnCancel");
  });
  ostrane::ShowSwitchArea();
  EXPECT_EQ(ConfigurationPath(), "/dkdj/xtgl/xtpzxxcx");
  EXPECT_EQ(StaticArea(), "4403");
  EXPECT_THAT(Warnings(), IsEmpty());
  EXPECT_THAT(Commands(), IsEmpty());
}

TEST_F(AreaSwitchGatewayTest, AnAreaThatCannotBeLeftAgainAsksTheHostToCloseItsDatabases) {
  const std::string differ = Config().appFolder + "AppModules/MIREX/AppComs/Difference/Differ.json";
  const std::string kept = m7test::ReadText(differ);
  const int exits = host_->Application().Services().platform->Requests().exitNotices;
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    Pick(form, "浙江省");
    fs::remove(differ);  // the regional settings cannot be read again
    driver_.Click(form, "pnl_Bottom.btnCancel");
  });
  ostrane::ShowSwitchArea();
  rtl::testing::WriteBytes(differ, kept);
  EXPECT_THAT(Warnings(), ElementsAre("地区代码恢复失败，需要重启客户端"));
  EXPECT_EQ(host_->Application().Services().platform->Requests().exitNotices, exits + 1);
  const std::vector<host::FrameCommand> commands = Commands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].Id(), 3026u);
  EXPECT_EQ(commands[0].Text(), kCloseDatabases);
}

TEST_F(AreaSwitchGatewayTest, ATimedOutQueryOffersARetryThatLoadsAgain) {
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    ostrane::TFrmSwitchArea& dialog = Dialog(form);
    Pick(form, "重庆市");
    EXPECT_TRUE(dialog.pnlRetry->Visible());
    EXPECT_EQ(dialog.lblError->Caption(), "[10042]请求超时，请点击");
    EXPECT_EQ(dialog.Grid()->RowCount(), 2);  // the header and a hidden row
    vcl::RenderToPng(form, M7_BIN_DIR "/area_switch_retry.png");
    driver_.Click(form, "pnlBody.pnlRetry.btnRetry");
    EXPECT_FALSE(dialog.pnlRetry->Visible());
    ASSERT_EQ(dialog.Grid()->RowCount(), 2);
    EXPECT_EQ(dialog.Grid()->Cells(2, 1), "云帆平台（重庆）有限公司");
    EXPECT_EQ(dialog.Grid()->RowHeights(1), 40);
    EXPECT_FALSE(dialog.pnlHint->Visible());  // one registration
    driver_.Click(form, "pnl_Bottom.btnCancel");
  });
  ostrane::ShowSwitchArea();
  EXPECT_THAT(Warnings(), IsEmpty());
  // The menus were asked once: the retry only queries the registrations again.
  const std::vector<std::string> posted = Posted();
  EXPECT_EQ(std::count(posted.begin(), posted.end(), "/area50/dkdj/xtgl/xtpzxxcx"), 1);
  EXPECT_EQ(std::count(posted.begin(), posted.end(), "/area50/dkdj/dwgl/qydjcx"), 2);
}

TEST_F(AreaSwitchGatewayTest, RefusedAreasAreWarnedOfAndAskedOnce) {
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    Pick(form, "四川省");  // registrations of payer type 3 only
    Pick(form, "贵州省");  // a configuration without "menuLb"
    Pick(form, "江苏省");  // menus without the platform-enterprise declaration
    Pick(form, "四川省");  // both again from the caches
    Pick(form, "江苏省");
    EXPECT_FALSE(Dialog(form).btnOK->Enabled());
    driver_.Click(form, "pnl_Bottom.btnCancel");
  });
  ostrane::ShowSwitchArea();
  EXPECT_THAT(Warnings(), ElementsAre("该地区无平台企业缴费人类型，无法切换", "不存在配置信息：menuLb",
                                      "该地区未开通平台企业申报菜单，无法切换", "该地区无平台企业缴费人类型，无法切换",
                                      "该地区未开通平台企业申报菜单，无法切换"));
  EXPECT_THAT(Posted(), ElementsAre("/area51/dkdj/xtgl/xtpzxxcx", "/area51/dkdj/dwgl/qydjcx", "/area51/dkdj/dwgl/qydjcxfk",
                                    "/area52/dkdj/xtgl/xtpzxxcx", "/area32/dkdj/xtgl/xtpzxxcx"));
}

TEST_F(AreaSwitchGatewayTest, AFailedStoreWritesThePreviousAreaBackAndAnUnreadableRuleFileIsDeleted) {
  rtl::testing::WriteBytes(RuleFile(), "{\"gxsj\": ");
  rtl::ComPtr<host::IDBMechanism> db;
  host_->Application().Services().platform->GetDBMechanism(host::kMirexConnection, db);
  ASSERT_NE(db, nullptr);
  ASSERT_TRUE(db->ExecSQL("ALTER TABLE KJYWRXXB RENAME TO KJYWRXXB_AWAY"));
  host_->Application().Services().ui->QueueAnswer(host::kAnswerYes);
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    Pick(form, "浙江省");
    ChooseRow(form, 2);
    driver_.Click(form, "pnl_Bottom.btnOK");
    driver_.Click(form, "pnl_Bottom.btnCancel");
  });
  ostrane::ShowSwitchArea();
  ASSERT_TRUE(db->ExecSQL("ALTER TABLE KJYWRXXB_AWAY RENAME TO KJYWRXXB"));
  EXPECT_EQ(StaticArea(), "4403");
  const std::vector<std::string> warnings = Warnings();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_THAT(warnings[0], ::testing::HasSubstr("KJYWRXXB"));
  EXPECT_THAT(Commands(), IsEmpty());
  EXPECT_FALSE(fs::exists(RuleFile()));
  EXPECT_THAT(host_->LogText(), ::testing::HasSubstr("[TFrmSwitchArea.updateGzwj]异常："));
  EXPECT_EQ(ConfigurationPath(), "/dkdj/xtgl/xtpzxxcx");  // cancelled: back to the current area
}

}  // namespace
