// The attachments dialog: hints and filter from the allowed types, one row per type under the header,
// files picked per row with the duplicate and total-size refusals, removed chips, the save in edit mode,
// the upload mode's refusal without files, the read-only view and its chips opening only the user's files.

#include "velquor/refund/fbzlsc_dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "controls/nuv_speed_button.h"
#include "rtl/tests/test_files.h"
#include "vcl/controls/label.h"
#include "vcl/controls/open_dialog.h"
#include "vcl/controls/panel.h"
#include "vcl/controls/scroll_box.h"
#include "vcl/graphics/form_renderer.h"
#include "velquor/refund/frame_fbzl.h"
#include "velquor/refund/tests/refund_test_world.h"
#include "win/shell.h"

namespace velquor {
namespace {

using nlohmann::json;
using FbzlTexts = std::vector<std::string>;

// The unit in which the dialog's size messages count: a file of 6 of these is reported as 6.00M.
constexpr int64_t kFbzlMegabyte = 1024 * 1024;

// Builds the JSON that tests pass to the dialog both as configuration and as stored attachments.
// The types string goes into "mrz", from which the hint and the file filter come; the two entries
// of glxxList give two rows, each starting without files.
json FbzlConfig(const std::string& types) {
  return {{"xtcsList", json::array({{{"csbm", "SBF00001072021012"}, {"mrz", types}}})},
          {"glxxList", json::array({{{"flzlmc", "退费申请书"}, {"flzldm", "01"}, {"fileList", json::array()}},
                                    {{"flzlmc", "工资发放凭证"}, {"flzldm", "02"}, {"fileList", json::array()}}})}};
}

class FrmFbzlscTest : public ::testing::Test {
protected:
  // The body runs before the members are destroyed, so the dialog is freed while world and folder
  // still exist.
  ~FrmFbzlscTest() override {
    vcl::SetFileDialogHook(nullptr);
    if (dialog != nullptr) dialog->Free();
  }
  // The dialog is created without an owner, so the fixture must free it. A test that opens a
  // second one has to free the first itself, because the pointer is overwritten. Show returns to
  // the test, which can then call the click handlers and read ModalResult.
  void Open(AttachmentMode mode, const json& attachments, const json& config) {
    dialog = vcl::Create<TFrmFbzlsc>(nullptr);
    dialog->Open(mode, attachments, config, {});
    dialog->Show();
  }
  // A sparse file of the given size, so that megabytes cost no disk.
  std::string SizedFile(const std::string& name, int64_t size) {
    const std::string path = folder.File(name);
    // resize_file needs an existing file, so one byte is written before the size is set.
    std::ofstream(path, std::ios::binary).put('%');
    std::filesystem::resize_file(path, static_cast<uintmax_t>(size));
    return path;
  }
  // Drives the row's own click handler with the file dialog replaced by a hook that chooses path.
  // The hook also notes the filter it was given, so each pick checks that the row hands its
  // fileFilter to the dialog.
  void Pick(TFrameFbzl& row, const std::string& path) {
    std::string filter;
    vcl::SetFileDialogHook([path, &filter](vcl::TOpenDialog& open) {
      filter = open.Filter();
      open.SetFileName(path);
      return true;
    });
    row.pnlCzClick(nullptr);
    EXPECT_EQ(filter, row.fileFilter);
  }

  testing::RefundTestWorld world;
  rtl::testing::TempFolder folder;
  TFrmFbzlsc* dialog = nullptr;
};

// Follows the total size through accepted and refused picks across both rows, then checks what
// confirming stores.
TEST_F(FrmFbzlscTest, PickedFilesAreRefusedTwiceOrAboveTheLimitAndSavedForTheApplication) {
  world.services.host.platform->SetAreaCode("31");
  Open(AttachmentMode::kEdit, nullptr, FbzlConfig("pdf,jpg"));
  ASSERT_EQ(dialog->Rows().size(), 2u);
  EXPECT_EQ(dialog->lblFormatHint->Caption(), "1、文件支持格式：pdf,jpg；");
  // The unrestricted test below expects 20 and no second hint; it differs in both the allowed
  // types and the area code.
  EXPECT_EQ(dialog->pnlTop->Height(), 84);
  EXPECT_TRUE(dialog->lblHint2->Visible());
  EXPECT_EQ(dialog->HeaderRow()->lblMc->Caption(), "名称");
  TFrameFbzl& letter = *dialog->Rows()[0];
  TFrameFbzl& vouchers = *dialog->Rows()[1];
  EXPECT_EQ(letter.fileFilter, "附报资料(*.pdf;*.jpg)|*.pdf;*.jpg");
  EXPECT_EQ((FbzlTexts{letter.lblXh->Caption(), letter.lblMc->Caption(), vouchers.lblXh->Caption()}),
            (FbzlTexts{"1", "退费申请书", "2"}));

  const std::string big = SizedFile("退费申请书扫描件第一份.pdf", 6 * kFbzlMegabyte);
  // Of the four picks only this one succeeds, bringing the total to 6.00M; the next is the same
  // path in the same row.
  Pick(letter, big);
  Pick(letter, big);
  // The limit spans the rows: 6 MB in the first plus 5 MB here would be 11 MB, above 10, although
  // this row is still empty.
  Pick(vouchers, SizedFile("凭证.jpg", 5 * kFbzlMegabyte));
  Pick(vouchers, folder.File("gone.jpg"));
  // Messages returns what has come in since its last call; the later comparisons with an empty
  // list rely on that. The refusals appear in the order of the picks.
  EXPECT_EQ(world.Messages(),
            (FbzlTexts{"已添加相同附报资料文件。",
                       "一次上传附报资料大小不可超过10.00M，上传的文件大小为：5.00M，当前总大小为：6.00M",
                       "文件[" + folder.File("gone.jpg") + "]不存在"}));
  vcl::RenderToPng(*dialog, std::string(M7_BIN_DIR) + "/refund_attachments.png");

  // Takes the 6 MB file out of the total, which is what lets the 5 MB file refused before fit now.
  letter.RemoveChip(0);
  // The refused pick left the file on disk, so its path is enough and it need not be created
  // again.
  Pick(vouchers, folder.File("凭证.jpg"));
  Pick(letter, SizedFile("申请书.pdf", 100));
  EXPECT_EQ(world.Messages(), FbzlTexts{});
  // 5 * 1048576 + 100 = 5242980 bytes, well under the limit.
  EXPECT_EQ(letter.TotalSize() + vouchers.TotalSize(), 5 * kFbzlMegabyte + 100);

  dialog->btnOkClick(nullptr);
  EXPECT_EQ(world.Messages(), FbzlTexts{"附报资料保存成功，退费申请成功后系统上传附报资料"});
  EXPECT_EQ(dialog->ModalResult(), vcl::mrOk);
  const json& saved = dialog->Attachments();
  ASSERT_TRUE(saved.is_object());
  // Only the replacement file is stored; the removed one must not come back. The caption is the
  // file name without its folder.
  EXPECT_EQ(saved["glxxList"][0]["fileList"],
            json::array({{{"path", folder.File("申请书.pdf")}, {"size", 100}, {"caption", "申请书.pdf"}}}));
  EXPECT_EQ(saved["glxxList"][1]["fileList"].size(), 1u);
  EXPECT_EQ(saved["glxxList"][1]["flzldm"], "02");
}

TEST_F(FrmFbzlscTest, AnUnrestrictedListFiltersEverythingAndNothingSavedClearsTheChoice) {
  Open(AttachmentMode::kEdit, nullptr, FbzlConfig("*.*"));
  EXPECT_EQ(dialog->Rows()[0]->fileFilter, "文件(*.*)|*.*");
  EXPECT_EQ(dialog->pnlTop->Height(), 20);
  EXPECT_FALSE(dialog->lblHint2->Visible());
  // 11 MB is over the limit by itself, and since no file has been added yet, the message has no
  // part about the current total.
  Pick(*dialog->Rows()[0], SizedFile("big.bin", 11 * kFbzlMegabyte));
  EXPECT_EQ(world.Messages(), FbzlTexts{"一次上传附报资料大小不可超过10.00M，上传的文件大小为：11.00M"});
  dialog->btnOkClick(nullptr);
  EXPECT_EQ(world.Messages(), FbzlTexts{});
  EXPECT_EQ(dialog->ModalResult(), vcl::mrOk);
  // Confirming without files is accepted in edit mode and yields null, where the first test got an
  // object.
  EXPECT_TRUE(dialog->Attachments().is_null());
}

TEST_F(FrmFbzlscTest, UploadWithoutFilesIsRefusedAndCancelAsksFirst) {
  json attachments = FbzlConfig("pdf");
  // The list with the empty types goes in as the configuration, and no stored attachments are
  // given.
  Open(AttachmentMode::kUpload, nullptr, attachments);
  dialog->btnOkClick(nullptr);
  EXPECT_EQ(world.Messages(), FbzlTexts{"请添加待上传的附报资料"});
  // mrNone means the dialog has not been closed, so the user can still add files.
  EXPECT_EQ(dialog->ModalResult(), vcl::mrNone);
  // The answer must be queued before the click, because the question is asked inside the handler.
  // Here 2 declines and keeps the dialog open; 1 below confirms and ends it with mrCancel.
  world.services.host.ui->QueueAnswer(2);
  dialog->btnCancelClick(nullptr);
  EXPECT_EQ(world.Messages(), FbzlTexts{"是否确定取消，取消后系统不上传附报资料？"});
  EXPECT_EQ(dialog->ModalResult(), vcl::mrNone);
  world.services.host.ui->QueueAnswer(1);
  dialog->btnCancelClick(nullptr);
  EXPECT_EQ(dialog->ModalResult(), vcl::mrCancel);
}

TEST_F(FrmFbzlscTest, TheViewShowsTheFilesWithoutLinksAndClosesOnConfirm) {
  json attachments = FbzlConfig("pdf");
  attachments["glxxList"][0]["fileList"] =
      json::array({{{"path", SizedFile("申请书.pdf", 10)}, {"size", 10}, {"caption", "申请书.pdf"}}});
  Open(AttachmentMode::kView, attachments, attachments);
  EXPECT_EQ(dialog->lblSysTitle->Caption(), "附报资料查看");
  EXPECT_TRUE(dialog->btnClose->Visible());
  EXPECT_FALSE(dialog->btnOk->Visible());
  EXPECT_FALSE(dialog->Rows()[0]->lblCz->Visible());
  // The size comes from the stored list, as nothing was picked in this test.
  EXPECT_EQ(dialog->Rows()[0]->TotalSize(), 10);
  vcl::RenderToPng(*dialog, std::string(M7_BIN_DIR) + "/refund_attachments_view.png");
  dialog->btnCloseClick(nullptr);
  EXPECT_EQ(dialog->ModalResult(), vcl::mrOk);
}

// A file another account owns is refused when picked and not opened from a chip, whatever the stored list
// says: the user could otherwise be led into reading or uploading someone else's data.
TEST_F(FrmFbzlscTest, AnotherAccountsFileIsNeitherPickedNorOpenedFromItsChip) {
  const std::string own = SizedFile("申请书.pdf", 10);
  const std::string foreign = SizedFile("他人.pdf", 10);
  // Skips before any dialog is opened, so the destructor finds a null pointer and has nothing to
  // free.
  if (::chown(foreign.c_str(), 65534, 65534) != 0) GTEST_SKIP() << "only root can give a file away";
  std::vector<std::string> opened;
  win::SetShellOpener([&opened](const win::ShellRequest& request) {
    opened.push_back(request.target);
    return true;
  });
  Open(AttachmentMode::kEdit, nullptr, FbzlConfig("pdf"));
  Pick(*dialog->Rows()[0], foreign);
  // The refusal reads the same as for a missing file, so it does not reveal that the file exists.
  EXPECT_EQ(world.Messages(), FbzlTexts{"文件[" + foreign + "]不存在"});
  EXPECT_EQ(dialog->Rows()[0]->TotalSize(), 0);
  // Open replaces the pointer without freeing the old dialog, so this has to come first.
  dialog->Free();

  json attachments = FbzlConfig("pdf");
  // Putting the foreign path straight into the stored list bypasses the check made on picking, so
  // the click on the chip is tested by itself.
  attachments["glxxList"][0]["fileList"] = json::array({{{"path", own}, {"size", 10}, {"caption", "申请书.pdf"}},
                                                        {{"path", foreign}, {"size", 10}, {"caption", "他人.pdf"}}});
  Open(AttachmentMode::kView, attachments, attachments);
  vcl::TScrollBox& chips = *dialog->Rows()[0]->sbFiles;
  // The foreign file still gets its chip; only opening it is refused.
  ASSERT_EQ(chips.ControlCount(), 2);
  for (int i = 0; i < chips.ControlCount(); ++i) {
    // Each chip is a panel whose first child carries the click handler, which is called directly
    // here.
    vcl::TControl& label = *static_cast<vcl::TPanel*>(chips.Controls(i))->Controls(0);
    label.OnClick(&label);
  }
  win::SetShellOpener(nullptr);
  // The opener receives the resolved path, so the expected one is made canonical too; a temporary
  // folder reached through a symbolic link would otherwise differ.
  EXPECT_EQ(opened, std::vector<std::string>{std::filesystem::canonical(own).string()});
  EXPECT_EQ(world.Messages(), FbzlTexts{"文件[" + foreign + "]不存在"});
}

}  // namespace
}  // namespace velquor
