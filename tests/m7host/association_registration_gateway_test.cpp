// The association registration end to end: the base-services plug-in loaded by the host's loader, the
// manager and its dialogs compiled in as the base-views plug-in has them, the gateway simulator in this
// process. The host's embedded view lists the company's unlinked units; the manager of the company
// manager's "添加" takes a typed unit number (an unknown one listed by the result dialog), three pictures
// and the contact proved by SMS, and submits; one application is refused, the review results make the
// company "部分通过", and the details list one line per file and open one.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "carravel/data/company_database.h"
#include "common/intf/dwjfwgldj_intf.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/intf/kjywr_service_intf.h"
#include "common/service_accessors.h"
#include "controls/nuv_speed_button.h"
#include "demo_company.h"
#include "expect_not_logged.h"
#include "grid/adv_string_grid.h"
#include "in_process_host.h"
#include "ostrane/association/append_dwlb_dialog.h"
#include "ostrane/association/dwtj_result_dialog.h"
#include "ostrane/association/gldj_tjshcl_dialog.h"
#include "ostrane/association/upload_adjust_dialog.h"
#include "ostrane/association/view_gldj_result_dialog.h"
#include "ostrane/company/manager/comp_mgr_dialog.h"
#include "rtl/base64.h"
#include "rtl/json_parse.h"
#include "vcl/controls/edit.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/application.h"
#include "vcl/testing/file_dialog_answers.h"
#include "vcl/testing/test_driver.h"
#include "win/shell.h"

extern "C" void showGlgxTjMgr(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                              intptr_t);

namespace {

using nlohmann::json;

using m7test::demo::kDjxh;
constexpr char kTypedUnit[] = "44030012346";
constexpr char kUnknownUnit[] = "44039999999";
constexpr char kApplicant[] = "陈关联";
constexpr char kApplicantMobile[] = "13722334455";
// The fixture pictures of the three kinds of material.
const std::string kRegistrationPictures[] = {"application_form.png", "business_licence.png",
                                             "insurance_certificate.png"};

class AssociationRegistrationGatewayTest : public m7test::LastingHostSuite {
protected:
  static void SetUpTestSuite() {
    StartHost({.hostScenario = M7_SOURCE_DIR "/resources/scenarios/demo.json",
               .gatewayScenario = M7_SOURCE_DIR "/tests/m7host/data/association_registration_gateway.json",
               .plugins = {"libcarravel.so"},
               .differs = {}});
    const host::HostConfig& config = host_->Application().Config();
    carravel::CreateCompanyDatabase(config.appFolder + carravel::kTemplateDatabaseFile,
                                    config.DatabaseFile(kDjxh), config.databaseKey);
  }
  void SetUp() override {
    ASSERT_TRUE(host_->Switched()) << host_->PluginStatuses();
    host_->RestartScenario();
    host_->Application().Services().ui->ClearJournal();
    posted_ = host_->Gateway().Posts().size();
    // The company start-up would have made current.
    rtl::ComPtr<common::IKjywrInfo> info = common::GetIKjywrInfo();
    info->SetDjxh(kDjxh);
    info->SetKjywrbm("91440300MA5FXK7Q2B");
    info->SetKjywrmc("深圳市南山区云帆科技有限公司");
    info->SetZgswjgmc("国家税务总局深圳市南山区税务局");
    company_.DJXH = common::GetIKjywrInfo()->GetDjxh();
    for (const char* unit : {"44030012345", "44030012346", "44030012347"}) {
      common::GetIKjywrService()->delGldjsqByDwbh(unit);  // another test's applications
    }
    company_.KJYWRBM = common::GetIKjywrInfo()->GetKjywrbm();
    company_.KJYWRMC = common::GetIKjywrInfo()->GetKjywrmc();
    company_.ZGSWJGMC = common::GetIKjywrInfo()->GetZgswjgmc();
  }

  std::vector<std::string> Row(grid::TAdvStringGrid& grid, int row) {
    std::vector<std::string> cells;
    for (int col = 0; col < grid.ColCount(); ++col) cells.push_back(grid.Cells(col, row));
    return cells;
  }
  // The XML messages posted to the path since the test began.
  std::vector<std::string> Messages(const std::string& path) {
    std::vector<std::string> messages;
    for (const gateway::ReceivedPost& post : host_->PostsTo(path, posted_)) {
      messages.push_back(rtl::Base64Decode(rtl::ParseJson(post.plainBody)["data"].get<std::string>()).value());
    }
    return messages;
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const host::MessageRecord& record : host_->Application().Services().ui->Journal()) texts.push_back(record.text);
    return texts;
  }

  common::TKjywrEntity company_;
  vcl::driver::TestDriver driver_;
  size_t posted_ = 0;
};

TEST_F(AssociationRegistrationGatewayTest, TheEmbeddedViewListsTheUnlinkedUnitsUnmaskedInGroups) {
  showGlgxTjMgr(0, 0, 0, 0, 0, 0, 0, 0, 0);  // no parent: nothing
  auto* parent = vcl::Create<vcl::TForm>(nullptr);
  parent->SetBounds(0, 0, 700, 420);
  parent->Show();
  showGlgxTjMgr(0, reinterpret_cast<intptr_t>(parent), 0, 0, 0, 0, 0, 0, 0);
  vcl::Application->ProcessMessages();
  auto& view = driver_.Find<ostrane::TfrmGldjTjshcl>(*parent, "frmGldjTjshcl");
  grid::TAdvStringGrid& grid = *view.Grid();
  vcl::RenderToPng(*parent, M7_BIN_DIR "/association_registration_embedded.png");
  ASSERT_EQ(grid.RowCount(), 4);
  EXPECT_EQ(grid.Cells(0, 0), "单位编号");
  EXPECT_EQ(grid.Cells(3, 0), "状态");
  EXPECT_TRUE(grid.IsHiddenColumn(4));
  EXPECT_EQ(Row(grid, 1), (std::vector<std::string>{"44030012345", "深圳市南山区社会保险经办机构", "完全匹配", "未提交",
                                                    "", "信息完全匹配无需上传审核材料　提交"}));
  EXPECT_EQ(Row(grid, 2), (std::vector<std::string>{"44030012347", "深圳市南山区社会保险经办机构", "基本匹配", "未提交",
                                                    "", "上传审核材料　提交"}));
  EXPECT_EQ(grid.Cells(1, 3), "深圳市南山区医疗保障经办机构");
  EXPECT_TRUE(grid.IsMergedCell(0, 2));  // the unit's two agencies are one group
  EXPECT_FALSE(grid.IsMergedCell(0, 1));
  EXPECT_FALSE(grid.IsMergedCell(1, 2));
  EXPECT_EQ(Messages("dkdj/dwgl/wgldwcx").size(), 1u);
  // Stored at once: the rows of the query are in the association table.
  rtl::ComPtr<common::IDwjfwgldjDAORIntf> stored;
  common::GetIKjywrService()->queryGldjsq(company_.DJXH, "", stored);
  EXPECT_EQ(stored->Count(), 0);  // nothing changed yet, nothing stored
  parent->Free();
}

// The bytes of a fixture picture.
std::string FixtureBytes(const std::string& name) {
  std::ifstream in(M7_SOURCE_DIR "/tests/m7host/data/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(AssociationRegistrationGatewayTest, ATypedUnitWithItsMaterialsIsSubmittedReviewedAndDetailed) {
  vcl::driver::TFileDialogAnswers files;
  std::vector<std::string> opened;
  win::SetShellOpener([&opened](const win::ShellRequest& request) {
    opened.push_back(request.target);
    return true;
  });
  std::vector<std::string> listedBefore, listedAfter, unknownListed, refusedListed;
  driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
    auto& manager = dynamic_cast<ostrane::TfrmGldjTjshcl&>(dialog);
    vcl::Application->ProcessMessages();  // the load
    grid::TAdvStringGrid& grid = *manager.Grid();
    for (int row = 1; row < grid.RowCount(); ++row) listedBefore.push_back(grid.Cells(0, row));
    // Two numbers typed in, one unknown to the gateway: the result dialog lists it.
    driver_.OnNextModal([&](vcl::TCustomForm& entry) {
      for (const char* number : {kTypedUnit, kUnknownUnit}) {
        driver_.Type(entry, "edtDwbh", number);
        driver_.Click(entry, "NuvSpeedButton1");
      }
      driver_.Click(entry, "btnOK");
    });
    driver_.OnNextModal([&](vcl::TCustomForm& result) {
      unknownListed.push_back(dynamic_cast<ostrane::TfrmDwtjResult&>(result).CellText(0, 1));
      driver_.Click(result, "btnClose");
    });
    driver_.Click(*manager.btnAddUnit);
    for (int row = 1; row < grid.RowCount(); ++row) listedAfter.push_back(grid.Cells(0, row) + " " + grid.Cells(5, row));
    vcl::RenderToPng(dialog, M7_BIN_DIR "/association_registration_add.png");
    // Three pictures for either group that needs them.
    for (int row : {2, 4}) {
      driver_.OnNextModal([&](vcl::TCustomForm& upload) {
        for (int kind = 1; kind <= 3; ++kind) {
          files.Choose(M7_SOURCE_DIR "/tests/m7host/data/" + kRegistrationPictures[kind - 1]);
          driver_.Click(upload, "lblUpload" + std::to_string(kind));
        }
        driver_.Click(upload, "btnOk");
      });
      manager.LinkClick(row, "上传审核材料");
    }
    EXPECT_EQ(grid.Cells(5, 2), "重新上传");
    EXPECT_EQ(grid.Cells(5, 4), "重新上传　删除");
    // The applicant proved by SMS, then the submission; one application is refused.
    driver_.OnNextModal([&](vcl::TCustomForm& contact) {
      driver_.Type(contact, "edtXm", kApplicant);
      driver_.Type(contact, "edtPhone", kApplicantMobile);
      driver_.Click(contact, "btnHQYZM");
      driver_.Type(contact, "edtYZM", "135790");
      driver_.Click(contact, "btnOk");
    });
    driver_.OnNextModal([&](vcl::TCustomForm& result) {
      auto& failures = dynamic_cast<ostrane::TfrmDwtjResult&>(result);
      refusedListed.push_back(failures.CellText(0, 1) + " " + failures.CellText(0, 2) + " " + failures.CellText(0, 3));
      driver_.Click(result, "btnClose");
    });
    driver_.Click(*manager.btnOK);
  });
  ASSERT_TRUE(ostrane::ShowAssociationRegistration(kDjxh, "91440300MA5FXK7Q2B", "深圳市南山区云帆科技有限公司",
                                                   "国家税务总局深圳市南山区税务局", "", ostrane::TGldjMode::Add));

  // The query's rows are masked outside the host's view; the typed number replaced the query's rows of its unit.
  EXPECT_EQ(listedBefore, (std::vector<std::string>{"440**012345", "440**012347", "440**012347"}));
  EXPECT_EQ(unknownListed, std::vector<std::string>{kUnknownUnit});
  EXPECT_EQ(listedAfter, (std::vector<std::string>{"440**012345 信息完全匹配无需上传审核材料", "440**012347 上传审核材料",
                                                   "440**012347 上传审核材料", "44030012346 上传审核材料　删除",
                                                   "44030012346 上传审核材料　删除"}));

  // Five applications, the typed unit's two with the pictures' Base64 texts, all with the applicant.
  const std::vector<std::string> sent = Messages("dkdj/dwgl/gldjsq");
  ASSERT_EQ(sent.size(), 5u);
  int withPictures = 0;
  for (const std::string& message : sent) {
    EXPECT_NE(message.find("<sqrxm>" + std::string(kApplicant) + "</sqrxm>"), std::string::npos);
    EXPECT_NE(message.find("<sqrsjhm>" + std::string(kApplicantMobile) + "</sqrsjhm>"), std::string::npos);
    if (message.find("<dwbh>" + std::string(kTypedUnit) + "</dwbh>") == std::string::npos) continue;
    ++withPictures;
    for (const std::string& picture : kRegistrationPictures) {
      EXPECT_NE(message.find("<content>data:image/png;base64," + rtl::Base64Encode(FixtureBytes(picture)) +
                             "</content>"),
                std::string::npos);
    }
  }
  EXPECT_EQ(withPictures, 2);

  // The refused application: listed with its agency and reason, stored as failed.
  rtl::ComPtr<common::IDwjfwgldjDAORIntf> failed;
  common::GetIKjywrService()->queryGldjsq(kDjxh, "2", failed);
  ASSERT_EQ(failed->Count(), 1);
  failed->First();
  EXPECT_EQ(failed->GetSbyy(), "[2C101]该单位编号已存在待审核的关联申请");
  EXPECT_EQ(refusedListed, std::vector<std::string>{failed->GetDwbh() + " " + failed->GetSbjbjgMc() + " " +
                                                    failed->GetSbyy()});

  // The company manager's refresh asks for the review results: one approved, one refused.
  {
    std::unique_ptr<ostrane::TfrmCompMgr, vcl::Freer> companies(vcl::Create<ostrane::TfrmCompMgr>(nullptr));
    companies->ShowAssociationList();
    ASSERT_EQ(Messages("dkdj/dwgl/gldjjgcx").size(), 1u);
    grid::TAdvStringGrid& list = *companies->vtGldjList;
    ASSERT_GE(list.RowCount(), 2);
    EXPECT_EQ(list.Cells(1, 1), "91440300MA5FXK7Q2B");
    EXPECT_EQ(list.Cells(5, 1), "部分通过");
  }

  // The details: one line per file, the failed one "提交失败" with its reason; a file opens.
  driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
    auto& details = dynamic_cast<ostrane::TfrmViewGldjResult&>(dialog);
    grid::TAdvStringGrid& grid = *details.Grid();
    vcl::RenderToPng(dialog, M7_BIN_DIR "/association_registration_details.png");
    ASSERT_EQ(grid.RowCount(), 14);  // the complete match without files, three files of each other application
    EXPECT_EQ(grid.Cells(5, 1), "");
    EXPECT_EQ(grid.Cells(0, 2), kTypedUnit);  // typed in: unmasked
    EXPECT_EQ(grid.Cells(0, 8), "440**012347");
    EXPECT_EQ(grid.Cells(5, 2), "application_form.png");
    EXPECT_EQ(grid.Cells(5, 4), "insurance_certificate.png");
    EXPECT_TRUE(grid.IsMergedCell(0, 2));
    EXPECT_TRUE(grid.IsBaseCell(0, 5));  // the next application of the same unit
    int failedLines = 0;
    for (int row = 1; row < grid.RowCount(); ++row) {
      if (grid.Cells(3, row) != "提交失败" || !grid.IsBaseCell(3, row)) continue;
      ++failedLines;
      EXPECT_EQ(grid.Cells(4, row), "[2C101]该单位编号已存在待审核的关联申请");
    }
    EXPECT_EQ(failedLines, 1);
    driver_.ClickCell(dialog, "grid", 5, 1);  // no file: nothing opens
    driver_.ClickCell(dialog, "grid", 5, 3);
    driver_.Click(dialog, "btnClose");
  });
  ostrane::ViewAssociationResults(kDjxh);
  win::SetShellOpener(nullptr);
  EXPECT_EQ(Shown(), std::vector<std::string>{});
  ASSERT_EQ(opened.size(), 1u);
  std::ifstream copy(opened[0], std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), FixtureBytes("business_licence.png"));
  m7test::ExpectNotIn(host_->LogText(), {kApplicant, kApplicantMobile, kTypedUnit}, "day's log");
}

TEST_F(AssociationRegistrationGatewayTest, TheEmbeddedViewStoresAtOnceAndSubmitsOneGroupWithoutAContact) {
  auto* parent = vcl::Create<vcl::TForm>(nullptr);
  parent->SetBounds(0, 0, 700, 420);
  parent->Show();
  showGlgxTjMgr(0, reinterpret_cast<intptr_t>(parent), 0, 0, 0, 0, 0, 0, 0);
  vcl::Application->ProcessMessages();
  auto& view = driver_.Find<ostrane::TfrmGldjTjshcl>(*parent, "frmGldjTjshcl");
  vcl::driver::TFileDialogAnswers files;
  driver_.OnNextModal([&](vcl::TCustomForm& upload) {
    for (int kind = 1; kind <= 3; ++kind) {
      files.Choose(M7_SOURCE_DIR "/tests/m7host/data/" + kRegistrationPictures[kind - 1]);
      driver_.Click(upload, "lblUpload" + std::to_string(kind));
    }
    driver_.Click(upload, "btnOk");
  });
  view.LinkClick(2, "上传审核材料");
  rtl::ComPtr<common::IDwjfwgldjDAORIntf> stored;
  common::GetIKjywrService()->queryGldjsq(kDjxh, "", stored);
  EXPECT_EQ(stored->Count(), 3);  // the whole list, stored with the materials
  EXPECT_EQ(view.Grid()->Cells(4, 2), "");

  view.LinkClick(2, "提交");
  const std::vector<std::string> sent = Messages("dkdj/dwgl/gldjsq");
  ASSERT_EQ(sent.size(), 2u);  // the group's two agencies only
  for (const std::string& message : sent) {
    EXPECT_NE(message.find("<dwbh>44030012347</dwbh>"), std::string::npos);
    EXPECT_NE(message.find("<sqrxm></sqrxm>"), std::string::npos);
    EXPECT_NE(message.find("<sqrsjhm></sqrsjhm>"), std::string::npos);
  }
  EXPECT_EQ(Shown(), std::vector<std::string>{"提交审核成功！"});
  grid::TAdvStringGrid& grid = *view.Grid();
  EXPECT_EQ(Row(grid, 2), (std::vector<std::string>{"44030012347", "深圳市南山区社会保险经办机构", "基本匹配", "待审核",
                                                    "", "查看"}));
  common::GetIKjywrService()->queryGldjsq(kDjxh, "1", stored);
  EXPECT_EQ(stored->Count(), 2);
  parent->Free();
}

}  // namespace
