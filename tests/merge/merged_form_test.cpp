// The merged manager's own form in one process: the own edition's tab first, the other edition's tab
// offering installation or telling why its start failed, the empty-list hint, installer progress; the
// pictures of the form are kept to be looked at.

#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "common/service_accessors.h"
#include "common/tests/fake_syspzxx.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "merge_world.h"
#include "ostrane/core/soft_merge.h"
#include "ostrane/core/progress_frame.h"
#include "ostrane/company/merge/create_merged_manager.h"
#include "ostrane/company/merge/comp_mgr_merge_form.h"
#include "ostrane/company/merge/online_consultation.h"
#include "rtl/encoding.h"
#include "rtl/json_parse.h"
#include "win/copy_data.h"
#include "win/messages.h"
#include "rtl/tests/test_files.h"
#include "vcl/controls/label.h"
#include "vcl/controls/quilon_edit_ex.h"
#include "vcl/controls/shape.h"
#include "vcl/graphics/form_renderer.h"
#include "win/path.h"
#include "win/registry.h"

namespace {

using ostrane::TfrmCompMgrMerge;

// Each test gets a fresh folder and a reset world, changes that world first and then calls Open(),
// so the form meets the changed state when it is created and shown. The order of the fields
// matters: world_ is initialised from folder_'s path, and manager_, declared last, is destroyed
// first, while the folder still exists.
class MergedFormTest : public ::testing::Test {
protected:
  // "/bin/true" only has to be a file that can be copied as the installer; no test here runs it.
  MergedFormTest() : world_(merge_test::MergedWorld(folder_.Path() + "/registry", Other(), "/bin/true")) {}
  ~MergedFormTest() override {
    // Both settings belong to the process, so they are cleared for whatever test runs next.
    win::SetApplicationFolder("");
    win::SetRegistryFile("");
  }

  std::string Other() const { return folder_.Path() + "/other/"; }
  // The form stays owned by manager_, so the reference holds until the fixture goes or Open() is
  // called again. The cast throws when the factory gives another kind of manager.
  TfrmCompMgrMerge& Open() {
    manager_ = ostrane::CreateMergedCompanyManager();
    manager_->SetParams("compmgr_mode=0");
    manager_->Show();
    return dynamic_cast<TfrmCompMgrMerge&>(*manager_);
  }

  rtl::testing::TempFolder folder_;
  startup_test::LoginWorld& world_;
  std::unique_ptr<ostrane::TfrmCompMgr, vcl::Freer> manager_;
};

TEST_F(MergedFormTest, TheOwnEditionComesFirstAndTheOtherOneIsOfferedForInstallation) {
  TfrmCompMgrMerge& form = Open();
  EXPECT_EQ(form.Caption(), "Halvenor");
  EXPECT_EQ(form.btnSoft1->Caption(), "用人单位");
  EXPECT_EQ(form.btnSoft2->Caption(), "代收单位");
  EXPECT_TRUE(form.btnSoft2->Visible());   // not installed, but its installer is there
  EXPECT_FALSE(form.btnZxzx->Visible());   // no consultation address
  // The search row moved up to "删除", under its own label.
  EXPECT_EQ(form.lbl5->Caption(), "搜索：");
  // The row is checked as a chain: the label 10 after "删除", the edit 5 after the label, the reset
  // button 5 after the edit. With the edit's right edge fixed at 612, its width takes up whatever
  // the label leaves.
  EXPECT_EQ(form.lbl5->Left(), form.btnDelete->BoundsRect().Right + 10);
  EXPECT_EQ(form.edtSearch->Left(), form.lbl5->BoundsRect().Right + 5);
  EXPECT_EQ(form.edtSearch->BoundsRect().Right, 612);
  EXPECT_EQ(form.btnReset->Left(), form.edtSearch->BoundsRect().Right + 5);
  vcl::RenderToPng(form, M7_BIN_DIR "/merged_manager.png");  // kept to be looked at

  form.btnSoftClick(form.btnSoft2);
  EXPECT_EQ(form.btnSoft2->Font().Color(), 16024898);
  EXPECT_EQ(form.btnSoft1->Font().Color(), vcl::clBlack);
  EXPECT_EQ(form.shpBottomLine->Left(), form.btnSoft2->Left() - 13);
  EXPECT_FALSE(form.pnlMain->Visible());
  EXPECT_TRUE(form.pnlSetup->Visible());
  EXPECT_EQ(form.lblSetupCapt->Caption(), "安装路径：");
  EXPECT_EQ(form.edtPath->Text(), ostrane::GetSoftMerge().GetOtherPortalDir());
  vcl::RenderToPng(form, M7_BIN_DIR "/merged_manager_setup.png");

  // The installer went meanwhile.
  std::filesystem::remove(world_.Folder() + "Setup/Dorrance.exe");
  // The file is looked for at the click, not only when the tab was offered, so the user gets a
  // message and the button stays for another try.
  form.btnBeginSetupClick(form.btnBeginSetup);
  EXPECT_EQ(world_.Shown(host::MessageKind::Error),
            std::vector<std::string>{"安装包丢失！请手动下载安装包进行安装！"});
  EXPECT_TRUE(form.btnBeginSetup->Visible());

  // The installer's progress as the runner posts it.
  form.Perform(2912, 40, 100);
  // Position 40 with 100 as the second value gives the text "40%" and the bar at 40.
  EXPECT_EQ(form.lblProgressHint->Caption(), "40%");
  EXPECT_EQ(form.prProgress->Position(), 40);

  form.btnSoftClick(form.btnSoft1);
  EXPECT_TRUE(form.pnlMain->Visible());
  EXPECT_FALSE(form.pnlMain2->Visible());
}

TEST_F(MergedFormTest, AnOtherEditionThatCannotStartSaysWhy) {
  // The files of an installed edition are laid out and the program may be executed, but its
  // content cannot run. The failure therefore comes from the start itself and not from a missing
  // installation, which would show the setup panel.
  std::filesystem::create_directories(Other() + "AppComs/Main");
  rtl::testing::WriteBytes(Other() + "jexportalnew", "x");
  rtl::testing::WriteBytes(Other() + "orlisk_sbds", "not a program");
  std::filesystem::permissions(Other() + "orlisk_sbds", std::filesystem::perms::owner_all);
  TfrmCompMgrMerge& form = Open();
  EXPECT_TRUE(form.btnSoft2->Visible());
  form.btnSoftClick(form.btnSoft2);
  // Only the beginning is compared, as the reason after it comes from the failed start.
  EXPECT_EQ(form.lblLoading->Caption().rfind("加载失败：", 0), 0u) << form.lblLoading->Caption();
  EXPECT_FALSE(form.pnlSetup->Visible());
  // The form must be usable again after the failed start, or the user could not go back to the own
  // tab.
  EXPECT_TRUE(form.Enabled());
  vcl::RenderToPng(form, M7_BIN_DIR "/merged_manager_loading.png");
}

// What the online consultation was asked for.
struct ConsultationRecorder {
  // The opener keeps a pointer to this object, so the destructor has to take it out again before
  // the recorder goes.
  ConsultationRecorder() {
    ostrane::SetConsultationOpener([this](const ostrane::ConsultationRequest& request) { requests.push_back(request); });
  }
  ~ConsultationRecorder() { ostrane::SetConsultationOpener(nullptr); }
  std::vector<ostrane::ConsultationRequest> requests;
};

// Plays the other edition's copy-data message. The size counts the '\0' that the callers append,
// and text is a copy of its own whose buffer lives until Perform returns.
void Receive(TfrmCompMgrMerge& form, std::string text) {
  win::COPYDATASTRUCT copy{0, static_cast<win::DWORD>(text.size()), text.data()};
  form.Perform(win::WM_COPYDATA, 0, reinterpret_cast<win::LPARAM>(&copy));
}

TEST_F(MergedFormTest, TheConsultationOpensForTheEditionWhosePageShows) {
  ConsultationRecorder recorder;
  TfrmCompMgrMerge& form = Open();
  // A text with one "_": the taxpayer id, and the own first company's name.
  Receive(form, std::string("91440300MA5DSTEST1_226") + '\0');
  EXPECT_EQ(form.ReceivedCompany().nsrsbh, "91440300MA5DSTEST1");
  EXPECT_EQ(form.ReceivedCompany().name, startup_test::kDemoNsrmc);
  // The full form has three parts in GBK: taxpayer id, channel and company name. It replaces what
  // the shorter text left, and the second request below must carry all three, the name back in
  // UTF-8.
  Receive(form, rtl::Utf8ToGbk("91440300MA5DSTEST1_22600100010000_深圳市代收测试单位") + '\0');

  form.btnZxzxClick(form.btnZxzx);  // the own edition's page
  form.btnSoftClick(form.btnSoft2);
  form.btnZxzxClick(form.btnZxzx);
  // The word "null" stands for a missing value: the third request must have an empty name and id,
  // not the text "null" and not the company received before.
  Receive(form, std::string("null_22600100010000_null") + '\0');
  form.btnZxzxClick(form.btnZxzx);
  // Stops the test on another count, since the lines below index three entries.
  ASSERT_EQ(recorder.requests.size(), 3u);
  const ostrane::ConsultationRequest& own = recorder.requests[0];
  EXPECT_TRUE(own.employerEdition);
  EXPECT_EQ(own.kind, "dwZxzxNoLogin");
  EXPECT_EQ(own.companyName, startup_test::kDemoNsrmc);
  EXPECT_EQ(own.nsrsbh, startup_test::kDemoNsrsbh);
  EXPECT_EQ(own.title, "用户登录");
  const ostrane::ConsultationRequest& other = recorder.requests[1];
  EXPECT_FALSE(other.employerEdition);
  EXPECT_EQ(other.kind, "dsZxzxNoLogin");
  EXPECT_EQ(other.companyName, "深圳市代收测试单位");
  EXPECT_EQ(other.nsrsbh, "91440300MA5DSTEST1");
  EXPECT_EQ(other.title, "用户登录");
  EXPECT_EQ(other.channel, "22600100010000");
  EXPECT_EQ(recorder.requests[2].companyName, "");
  EXPECT_EQ(recorder.requests[2].nsrsbh, "");
  EXPECT_TRUE(form.btnZxzx->Enabled());
}

// The channel notice names the software of the tab clicked, each tab once.
TEST_F(MergedFormTest, SwitchingTabsTellsTheTaxServiceCentreTheTabsSoftware) {
  auto switches = rtl::MakeCom<common::testing::FakeSyspzxx>();
  switches->xtcs["ENABLE_BSFWZX"] = "Y";
  world_.library->Register(common::ISyspzxxIntf::IID, switches.Get());
  // Accessors fetched earlier are let go, so that the next use finds the fake just registered.
  common::ReleaseServiceAccessors();
  rtl::ComPtr<common::IShareDataInf> nav;
  common::GetIKjywrService()->GetNavShareData(nav);
  // Reads the software code from the shared "Nav" entry anew at each call; "" when the entry has
  // no "rjdm".
  const auto software = [&nav] { return rtl::ParseJson(nav->GetValue("Nav")).value("rjdm", ""); };

  TfrmCompMgrMerge& form = Open();
  form.btnSoftClick(form.btnSoft2);
  EXPECT_EQ(software(), "22600100010000");
  form.btnSoftClick(form.btnSoft1);
  EXPECT_EQ(software(), "22500100010000");
  // Puts a marker in place of the last notice: a notice sent again would overwrite it, so finding
  // "{}" after the click proves that none was.
  nav->SetValue("Nav", "{}");
  form.btnSoftClick(form.btnSoft1);  // the same channel again: nothing new is sent
  EXPECT_EQ(nav->GetValue("Nav"), "{}");

  // The library belongs to the shared world, so the fake is taken out and the accessors are
  // dropped again for the tests that follow.
  world_.library->Unregister(common::ISyspzxxIntf::IID);
  common::ReleaseServiceAccessors();
}

TEST_F(MergedFormTest, WithoutTheOtherEditionOrItsInstallerThereIsOneTab) {
  // The other edition's folder is only named in the registry and was never created, so without the
  // installer there is nothing to start and nothing to install.
  std::filesystem::remove(world_.Folder() + "Setup/Dorrance.exe");
  EXPECT_FALSE(Open().btnSoft2->Visible());
}

TEST_F(MergedFormTest, AnEmptyListShowsTheHintOverTheGrid) {
  // The rows go before the form opens, so that its first load finds an empty list.
  world_.Connection()->ExecSQL("delete from KJYWRXXB");
  TfrmCompMgrMerge& form = Open();
  EXPECT_TRUE(form.pnlEmptyHint->Visible());
  const vcl::TRect grid = form.vtMain->BoundsRect();
  const vcl::TRect hint = form.pnlEmptyHint->BoundsRect();
  // The margins on both sides may differ by 1 because an odd remainder cannot be halved: 101 spare
  // pixels split into 50 and 51.
  EXPECT_LE(std::abs((hint.Left - grid.Left) - (grid.Right - hint.Right)), 1);
  // The hint is centred in the part of the grid below its top 44 pixels, so these are taken off
  // the upper margin first.
  EXPECT_LE(std::abs((hint.Top - grid.Top - 44) - (grid.Bottom - hint.Bottom)), 1);
  vcl::RenderToPng(form, M7_BIN_DIR "/merged_manager_empty.png");
}

}  // namespace
