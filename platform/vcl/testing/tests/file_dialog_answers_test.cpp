#include <gtest/gtest.h>

#include <memory>

#include "rtl/tests/test_files.h"
#include "vcl/controls/picture_dialogs.h"
#include "vcl/testing/driver_error.h"
#include "vcl/testing/file_dialog_answers.h"

namespace vcl::driver {
namespace {

template <class Dialog>
std::unique_ptr<Dialog, Freer> NewDialog(const std::string& title) {
  std::unique_ptr<Dialog, Freer> dialog(vcl::Create<Dialog>(nullptr));
  dialog->SetTitle(title);
  return dialog;
}

TEST(FileDialogAnswers, AnswersAreTakenInOrderAndEveryDialogIsRecorded) {
  rtl::testing::TempFolder folder;
  const std::string picture = folder.File("a b.png");
  rtl::testing::WriteBytes(picture, "png");
  TFileDialogAnswers answers;
  answers.Choose(picture);
  answers.Cancel();
  answers.Choose(folder.File("out.docx"));

  auto open = NewDialog<TOpenPictureDialog>("Pick");
  open->SetFilter("Pictures|*.png");
  open->SetOptions({ofFileMustExist});
  EXPECT_TRUE(open->Execute());
  EXPECT_EQ(open->FileName(), picture);
  EXPECT_FALSE(open->Execute());
  EXPECT_EQ(open->FileName(), picture);

  auto save = NewDialog<TSaveDialog>("Save");
  save->SetFileName("offered.docx");
  EXPECT_TRUE(save->Execute());
  EXPECT_EQ(save->FileName(), folder.File("out.docx"));
  EXPECT_EQ(answers.Pending(), 0u);

  ASSERT_EQ(answers.Asked().size(), 3u);
  const FileDialogAsked& first = answers.Asked()[0];
  EXPECT_EQ(first.className, "TOpenPictureDialog");
  EXPECT_EQ(first.title, "Pick");
  EXPECT_EQ(first.filter, "Pictures|*.png");
  EXPECT_EQ(first.answer, picture);
  EXPECT_EQ(answers.Asked()[1].answer, std::nullopt);
  EXPECT_EQ(answers.Asked()[2].className, "TSaveDialog");
  EXPECT_EQ(answers.Asked()[2].fileName, "offered.docx");
}

TEST(FileDialogAnswers, ADialogWithoutAnAnswerIsAnErrorAndARefusedAnswerCancels) {
  rtl::testing::TempFolder folder;
  TFileDialogAnswers answers;
  auto open = NewDialog<TOpenPictureDialog>("Pick");
  EXPECT_THROW(open->Execute(), EDriverError);

  // The file must exist: the dialog refuses the answer and, with nothing more queued, is cancelled.
  open->SetOptions({ofFileMustExist});
  answers.Choose(folder.File("missing.png"));
  EXPECT_FALSE(open->Execute());
  EXPECT_EQ(answers.Asked().size(), 2u);
  EXPECT_EQ(open->Messages().size(), 1u);
}

TEST(FileDialogAnswers, TheChooserBeforeComesBackWhenTheAnswersGo) {
  int earlier = 0;
  SetFileDialogHook([&](TOpenDialog&) { return ++earlier, false; });
  {
    TFileDialogAnswers answers;
    answers.Cancel();
    EXPECT_FALSE(NewDialog<TOpenDialog>("x")->Execute());
  }
  EXPECT_FALSE(NewDialog<TOpenDialog>("x")->Execute());
  EXPECT_EQ(earlier, 1);
  SetFileDialogHook(nullptr);
}

TEST(PictureDialogs, OfferThePictureFormatsAndTheSaveOneIsASaveDialog) {
  auto open = NewDialog<TOpenPictureDialog>("");
  EXPECT_NE(open->Filter().find("*.png"), std::string::npos);
  EXPECT_FALSE(open->IsSaveDialog());
  EXPECT_TRUE(NewDialog<TSavePictureDialog>("")->IsSaveDialog());
  EXPECT_TRUE(TSavePictureDialog::StaticClass().InheritsFrom(TOpenDialog::StaticClass()));
}

}  // namespace
}  // namespace vcl::driver
