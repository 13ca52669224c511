/*
 * Drives the dialog that collects a row's three kinds of pictures, and checks the files on disk,
 * the labels and the lists handed back. Run queues a test's clicks and then blocks in
 * UploadAssociationMaterials until the dialog closes. An accepted pick goes from the scripted file
 * dialog into Folder(kind) as Base64 text at once; OK then checks the kinds and fills lists_,
 * while Cancel leaves lists_ alone. The row is read when the dialog is opened, so a test changes
 * row_ before calling Run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ostrane/association/upload_adjust_dialog.h"
#include "ostrane/association/tests/association_world.h"
#include "rtl/base64.h"
#include "rtl/tests/command_line.h"
#include "vcl/controls/label.h"
#include "vcl/graphics/form_renderer.h"

namespace ostrane {
namespace {

using testing::AssociationWorld;

class UploadAdjustTest : public ::testing::Test {
protected:
  // A picture of that size in the test's own folder; its path.
  std::string Picture(const std::string& name, size_t size = 3000) {
    const std::string path = world_.folder.File("picked/" + name);
    std::filesystem::create_directories(world_.folder.File("picked"));
    rtl::testing::WriteBytes(path, std::string(size, 'p'));
    return path;
  }
  // A stored material of the row, made beforehand.
  void CreateFolderWith(int kind, const std::string& name) {
    std::filesystem::create_directories(Folder(kind));
    rtl::testing::WriteBytes(Folder(kind) + name, rtl::Base64Encode(std::string(1000, 'm')));
  }
  // The 1001 and A77 repeat row_'s djxh and dwbh; change them together, or the tests look in a
  // folder the dialog does not use.
  std::string Folder(int kind) const {
    return world_.SubAppFolder() + "DocFiles/upload/1001/A77/" + std::to_string(kind) + "/";
  }
  void Upload(vcl::TCustomForm& dialog, int kind, const std::string& path) {
    // The choice is queued before the click, since the click opens the file dialog and takes the
    // answer.
    world_.fileDialogs.Choose(path);
    world_.driver.Click(dialog, "lblUpload" + std::to_string(kind));
  }
  std::string Caption(vcl::TCustomForm& dialog, const std::string& label) {
    return world_.driver.Find<vcl::TLabel>(dialog, label).Caption();
  }
  bool SlotShown(vcl::TCustomForm& dialog, const std::string& panel) {
    return world_.driver.Find<vcl::TControl>(dialog, panel).Visible();
  }
  // Runs the dialog for the row; answer acts on it while it is open.
  bool Run(const std::function<void(TfrmUploadAdjust&)>& answer) {
    world_.driver.OnNextModal([&](vcl::TCustomForm& dialog) { answer(dynamic_cast<TfrmUploadAdjust&>(dialog)); });
    return UploadAssociationMaterials(row_, lists_[0], lists_[1], lists_[2]);
  }

  AssociationWorld world_;
  // The three list entries start empty, so the dialog opens without files unless a test fills
  // them.
  nlohmann::json row_ = {{"djxh", "1001"}, {"dwbh", "A77"}, {"gldjsqb", ""}, {"yyzz", ""}, {"shbxdj", ""}};
  std::array<std::string, 3> lists_;
};

TEST_F(UploadAdjustTest, PicturesAreStoredAsBase64UnderNamesWithFullWidthBlanksAndListedOnOk) {
  const std::string picked = Picture("a b.png");
  const bool ok = Run([&](TfrmUploadAdjust& dialog) {
    Upload(dialog, 1, picked);
    Upload(dialog, 1, Picture("second.JPG", 1535));
    Upload(dialog, 2, Picture("licence.jpeg"));
    Upload(dialog, 3, Picture("cert.bmp"));
    EXPECT_EQ(Caption(dialog, "lblName11"), "a　b.png");
    // 3000 bytes become 4000 characters of Base64, and 4000 / 1024 = 3.9 with the further digits
    // cut; the 1535 bytes of the second file become 2048, which is 2Kb.
    EXPECT_EQ(Caption(dialog, "lblSize11"), "3.9Kb");
    EXPECT_EQ(Caption(dialog, "lblSize12"), "2Kb");  // the stored text's size
    EXPECT_TRUE(SlotShown(dialog, "BrelPanel7"));
    EXPECT_FALSE(SlotShown(dialog, "BrelPanel8"));
    // The upload panel stands at the top of the first free slot, centred.
    const auto& upload = world_.driver.Find<vcl::TControl>(dialog, "BrelPanel3");
    const auto& free = world_.driver.Find<vcl::TControl>(dialog, "BrelPanel8");
    EXPECT_EQ(upload.Top(), free.Top());
    EXPECT_EQ(upload.Left() + upload.Width() / 2, free.Left() + free.Width() / 2);
    vcl::RenderToPng(dialog, M7_BIN_DIR "/association_upload_materials.png");
    world_.driver.Click(dialog, "btnOk");
  });
  ASSERT_TRUE(ok);
  // The blank in "a b.png" comes back full-width, in the list and in the stored file's name; the
  // other names are unchanged.
  EXPECT_EQ(lists_, (std::array<std::string, 3>{"a　b.png|second.JPG", "licence.jpeg", "cert.bmp"}));
  std::ifstream stored(Folder(1) + "a　b.png", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stored), {}), rtl::Base64Encode(std::string(3000, 'p')));
  ASSERT_EQ(world_.fileDialogs.Asked().size(), 4u);
  EXPECT_EQ(world_.fileDialogs.Asked()[0].className, "TOpenPictureDialog");
  EXPECT_EQ(world_.fileDialogs.Asked()[0].filter,
            "All (*.png;*.jpg;*.jpeg;*.bmp)|*.png;*.jpg;*.jpeg;*.bmp|Portable Network Graphics (*.png)|*.png|"
            "JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp");
  EXPECT_TRUE(world_.Shown().empty());
}

TEST_F(UploadAdjustTest, BadPicksAreRefusedWithTheirMessageAndNothingIsStored) {
  Run([&](TfrmUploadAdjust& dialog) {
    Upload(dialog, 1, Picture("Seal.PNG"));
    Upload(dialog, 2, Picture("seal.png"));  // the same name in another kind, other case
    Upload(dialog, 2, Picture("licence.gif"));
    Upload(dialog, 2, world_.folder.File("picked/missing.png"));
    Upload(dialog, 2, Picture("big.png", 819201));
    // 800000 bytes pass the 819200 limit for the file but give 1066668 characters of Base64, over
    // 1048576, so the message differs from big.png's.
    Upload(dialog, 2, Picture("wide.png", 800000));
    Upload(dialog, 2, Picture("empty.png", 0));
    // The plus sign opens the file dialog as well; a cancelled pick shows no message and fills no
    // slot.
    world_.fileDialogs.Cancel();
    world_.driver.Click(dialog, "lblPlus2");
    EXPECT_FALSE(SlotShown(dialog, "BrelPanel10"));
    world_.driver.Click(dialog, "btnCancel");
  });
  EXPECT_EQ(world_.Shown(), (std::vector<std::string>{"文件名[seal.png]已经存在，请先删除！",
                                                     "文件格式只支持bmp，png，jpeg，jpg !",
                                                     "文件未找到:" + world_.folder.File("picked/missing.png"),
                                                     "文件大小超出800Kb，可能会上传失败!",
                                                     "文件大小超出限制，请适当缩小!", "文件内容为空，请重新选择！"}));
  // is_empty throws for a missing folder, so this also shows that Folder(2) was made although its
  // picks were refused.
  EXPECT_TRUE(std::filesystem::is_empty(Folder(2)));
  // Cancelling keeps what was added: the row's lists stay as they were.
  EXPECT_TRUE(std::filesystem::exists(Folder(1) + "Seal.PNG"));
  EXPECT_EQ(lists_[0], "");
}

TEST_F(UploadAdjustTest, DeletingMovesLaterFilesUpAndTheFourthSlotHidesTheUploadPanel) {
  Run([&](TfrmUploadAdjust& dialog) {
    for (const char* name : {"1.png", "2.png", "3.png"}) Upload(dialog, 2, Picture(name));
    world_.driver.Click(dialog, "lblDelete22");
    // The file goes as soon as delete is clicked, without waiting for OK; this dialog is cancelled
    // in the end.
    EXPECT_FALSE(std::filesystem::exists(Folder(2) + "2.png"));
    // Slot panels of kind 2 are BrelPanel10, 12, 11, 13 in this order.
    EXPECT_EQ(Caption(dialog, "lblName22"), "3.png");
    EXPECT_FALSE(SlotShown(dialog, "BrelPanel11"));
    // 1.png and 3.png are left, so two more fill all four slots and there is no place for the
    // upload panel.
    for (const char* name : {"4.png", "5.png"}) Upload(dialog, 2, Picture(name));
    EXPECT_FALSE(world_.driver.Find<vcl::TControl>(dialog, "BrelPanel4").Visible());
    EXPECT_EQ(Caption(dialog, "lblName24"), "5.png");
    world_.driver.Click(dialog, "btnCancel");
  });
}

TEST_F(UploadAdjustTest, StoredListsAreShownAndOkChecksEveryKindAndTheTotal) {
  CreateFolderWith(1, "a.png");
  // Empty entries and outer blanks fall away: a.png takes slot 1 and gone.png, which has no file,
  // takes slot 2 with 0Kb.
  row_["gldjsqb"] = "|a.png|| gone.png |";
  row_["yyzz"] = "";
  Run([&](TfrmUploadAdjust& dialog) {
    EXPECT_EQ(Caption(dialog, "lblName11"), "a.png");
    EXPECT_EQ(Caption(dialog, "lblSize12"), "0Kb");
    // A refused OK leaves the dialog open with one message. This one stops at the lost file of
    // kind 1, though kinds 2 and 3 are empty as well.
    world_.driver.Click(dialog, "btnOk");
    world_.driver.Click(dialog, "lblDelete12");
    world_.driver.Click(dialog, "btnOk");
    // Each of these is 1048576 characters once stored. Eight make 8388608, and the 1336 of a.png
    // put the total over 8M; the stored text is what counts, as the raw bytes come to about 6M.
    for (int i = 0; i < 4; ++i) Upload(dialog, 2, Picture("l" + std::to_string(i) + ".png", 786432));
    for (int i = 0; i < 4; ++i) Upload(dialog, 3, Picture("c" + std::to_string(i) + ".png", 786432));
    world_.driver.Click(dialog, "btnOk");
    // Deleted from the last slot down, since removing slot 2 first would move the later files up
    // and change which file the next label means. Five big pictures are left, under the limit.
    world_.driver.Click(dialog, "lblDelete34");
    world_.driver.Click(dialog, "lblDelete33");
    world_.driver.Click(dialog, "lblDelete32");
    world_.driver.Click(dialog, "btnOk");
  });
  EXPECT_EQ(world_.Shown(), (std::vector<std::string>{
                                "[关联登记申请表]材料有误：材料[gone.png]丢失！请重新上传!",
                                "[营业执照]缺少材料，请上传！",
                                "所有材料的总大小不能超过8M,请适当减少相关材料文件大小！"}));
  EXPECT_EQ(lists_, (std::array<std::string, 3>{"a.png", "l0.png|l1.png|l2.png|l3.png", "c0.png"}));
}

TEST_F(UploadAdjustTest, ARowWhoseNumbersCannotNameAFolderIsRefusedBeforeAnythingIsMade) {
  row_["dwbh"] = "../A77";
  // Called directly, not through Run: the refusal comes before a dialog opens, so a queued answer
  // would stay unused.
  EXPECT_FALSE(UploadAssociationMaterials(row_, lists_[0], lists_[1], lists_[2]));
  EXPECT_EQ(world_.Shown(), std::vector<std::string>{"登记序号或单位编号不合法，无法保存审核材料！"});
  EXPECT_FALSE(std::filesystem::exists(world_.SubAppFolder() + "DocFiles"));
}

TEST_F(UploadAdjustTest, ANameClickOpensTheDecodedCopyAndTheTemplateIsCopiedOnlyToANewName) {
  const std::string template_ = world_.SubAppFolder() + "Templates/Import/关联登记申请表.docx";
  Run([&](TfrmUploadAdjust& dialog) {
    // No template exists yet, so this click warns without opening the file dialog; the four file
    // dialogs counted at the end are three downloads and one upload.
    world_.driver.Click(dialog, "lblDownload");
    std::filesystem::create_directories(world_.SubAppFolder() + "Templates/Import");
    std::filesystem::copy_file(M7_SOURCE_DIR "/resources/mirex/Templates/Import/关联登记申请表.docx", template_);
    // The chosen .doc is saved as .docx, which is why choosing 申请表.docx next meets an existing
    // file.
    world_.fileDialogs.Choose(world_.folder.File("申请表.doc"));
    world_.driver.Click(dialog, "lblDownload");
    world_.fileDialogs.Choose(world_.folder.File("申请表.docx"));
    world_.driver.Click(dialog, "lblDownload");
    world_.fileDialogs.Cancel();
    world_.driver.Click(dialog, "lblDownload");

    Upload(dialog, 1, Picture("seal.png"));
    world_.driver.Click(dialog, "lblName11");
    world_.driver.Click(dialog, "btnCancel");
  });
  EXPECT_EQ(world_.Shown(host::MessageKind::Warning),
            (std::vector<std::string>{"模板下载失败：模板文件不存在。",
                                      "\"" + world_.folder.File("申请表.docx") + "\"已经存在。"}));
  EXPECT_EQ(world_.Shown(), std::vector<std::string>{"模板下载成功。"});
  EXPECT_EQ(std::filesystem::file_size(world_.folder.File("申请表.docx")), std::filesystem::file_size(template_));
  // The copy is a word-processing document: a zip package with its main part naming the form.
  const std::string script =
      "import sys, zipfile\n"
      "z = zipfile.ZipFile(sys.argv[1])\n"
      "sys.exit(0 if z.testzip() is None and '关联登记申请表' in z.read('word/document.xml').decode() else 1)\n";
  // The script exits with 0 if no zip entry is damaged and the main part contains the form's name;
  // python3 must be on the path.
  const auto checked = rtl::testing::RunCommand("python3 -c " + rtl::testing::ShellQuote(script) + " " +
                                                rtl::testing::ShellQuote(world_.folder.File("申请表.docx")));
  EXPECT_EQ(checked.exitCode, 0) << checked.output;
  ASSERT_EQ(world_.fileDialogs.Asked().size(), 4u);
  EXPECT_EQ(world_.fileDialogs.Asked()[0].className, "TSaveDialog");
  EXPECT_EQ(world_.fileDialogs.Asked()[0].filter, "关联登记申请表|*.docx;");
  EXPECT_EQ(world_.fileDialogs.Asked()[0].fileName, "关联登记申请表.docx");
  ASSERT_EQ(world_.opened.size(), 1u);
  std::ifstream copy(world_.opened[0], std::ios::binary);
  // The opened copy holds the picked bytes again, not the Base64 text kept in Folder(1).
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), std::string(3000, 'p'));
}

}  // namespace
}  // namespace ostrane
