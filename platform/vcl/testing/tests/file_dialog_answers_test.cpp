/*
 * Runs file dialogs against a queue of prepared answers instead of a person. A test creates
 * TFileDialogAnswers, queues paths with Choose or refusals with Cancel, calls Execute on a dialog
 * and then reads Asked, which holds what each dialog looked like when it was shown and what it was
 * told. The notice hook and the dialog hook outlive a single test, so a test that sets one puts
 * nullptr back at its end. A dialog hook has to be set before the answers object is created to
 * count as the chooser before it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "rtl/tests/test_files.h"
#include "vcl/controls/picture_dialogs.h"
#include "vcl/testing/driver_error.h"
#include "vcl/testing/file_dialog_answers.h"

namespace vcl::driver {
namespace {

// The dialog has no owner, so the returned pointer is the only thing that frees it.
template <class Dialog>
std::unique_ptr<Dialog, Freer> NewDialog(const std::string& title) {
  std::unique_ptr<Dialog, Freer> dialog(vcl::Create<Dialog>(nullptr));
  dialog->SetTitle(title);
  return dialog;
}

TEST(FileDialogAnswers, AnswersAreTakenInOrderAndEveryDialogIsRecorded) {
  rtl::testing::TempFolder folder;
  const std::string picture = folder.File("a b.png");
  // The file has to be on disk, because ofFileMustExist below would otherwise make the dialog
  // refuse this answer.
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
  // This run takes the queued Cancel, and a cancelled dialog keeps the name from the run before.
  EXPECT_FALSE(open->Execute());
  EXPECT_EQ(open->FileName(), picture);

  auto save = NewDialog<TSaveDialog>("Save");
  save->SetFileName("offered.docx");
  EXPECT_TRUE(save->Execute());
  EXPECT_EQ(save->FileName(), folder.File("out.docx"));
  EXPECT_EQ(answers.Pending(), 0u);

  // Records count runs, not dialogs: two runs of the open dialog and one of the save dialog make
  // three.
  ASSERT_EQ(answers.Asked().size(), 3u);
  const FileDialogAsked& first = answers.Asked()[0];
  EXPECT_EQ(first.className, "TOpenPictureDialog");
  EXPECT_EQ(first.title, "Pick");
  EXPECT_EQ(first.filter, "Pictures|*.png");
  EXPECT_EQ(first.answer, picture);
  EXPECT_EQ(answers.Asked()[1].answer, std::nullopt);
  EXPECT_EQ(answers.Asked()[2].className, "TSaveDialog");
  // The record keeps the name offered before the answer replaced it.
  EXPECT_EQ(answers.Asked()[2].fileName, "offered.docx");
}

// With nothing queued and no chooser before, the dialog cannot be shown: the person is told in Chinese
// and the dialog is cancelled, never an error out of Execute.
TEST(FileDialogAnswers, ADialogWithoutAnAnswerIsCancelledWithANoticeAndARefusedAnswerCancels) {
  rtl::testing::TempFolder folder;
  std::vector<std::string> told;
  SetFileDialogNoticeHook([&](const std::string& text) { told.push_back(text); });
  TFileDialogAnswers answers;
  auto save = NewDialog<TSaveDialog>("");
  save->SetFileName("缴费记录.xls");
  EXPECT_FALSE(save->Execute());
  EXPECT_EQ(save->FileName(), "缴费记录.xls");
  EXPECT_EQ(told, std::vector<std::string>{"没有为文件对话框“另存为”准备选择，已取消。"});
  ASSERT_EQ(answers.Asked().size(), 1u);
  EXPECT_EQ(answers.Asked()[0].answer, std::nullopt);

  // The file must exist: the dialog refuses the answer and, with nothing more queued, is cancelled.
  auto open = NewDialog<TOpenPictureDialog>("Pick");
  open->SetOptions({ofFileMustExist});
  answers.Choose(folder.File("missing.png"));
  EXPECT_FALSE(open->Execute());
  // One record from the save dialog and two from this one, the refused answer and then the cancel.
  EXPECT_EQ(answers.Asked().size(), 3u);
  EXPECT_EQ(open->Messages().size(), 1u);
  EXPECT_EQ(told.size(), 1u);
  // The hook refers to the local list of notices, so it must be gone before the test returns.
  SetFileDialogNoticeHook(nullptr);
}

// A test that queued no answer, with nobody to hear a notice, fails on the dialog instead of reading it as a
// cancel.
TEST(FileDialogAnswers, ADialogNobodyAnswersOrHearsOfFailsTheTest) {
  TFileDialogAnswers answers;
  auto save = NewDialog<TSaveDialog>("");
  EXPECT_THROW(save->Execute(), EDriverError);
}

// A script's answers first; then the chooser installed before (the person at the window) answers.
TEST(FileDialogAnswers, WithNothingQueuedTheChooserBeforeAnswers) {
  rtl::testing::TempFolder folder;
  std::vector<std::string> offered;
  SetFileDialogHook([&](TOpenDialog& dialog) {
    offered.push_back(dialog.FileName());
    dialog.SetFileName(folder.File("by hand.xls"));
    return true;
  });
  {
    TFileDialogAnswers answers;
    answers.Choose(folder.File("scripted.xls"));
    auto save = NewDialog<TSaveDialog>("导出");
    save->SetFileName("缴费记录.xls");
    EXPECT_TRUE(save->Execute());
    EXPECT_EQ(save->FileName(), folder.File("scripted.xls"));
    // The first run left scripted.xls in the dialog, so the offered name is set again for the hook
    // to see.
    save->SetFileName("缴费记录.xls");
    EXPECT_TRUE(save->Execute());
    EXPECT_EQ(save->FileName(), folder.File("by hand.xls"));
    EXPECT_EQ(offered, std::vector<std::string>{"缴费记录.xls"});
    ASSERT_EQ(answers.Asked().size(), 2u);
    // An answer given by the earlier chooser is recorded just like a queued one.
    EXPECT_EQ(answers.Asked()[1].answer, folder.File("by hand.xls"));
  }
  SetFileDialogHook(nullptr);
}

TEST(FileDialogAnswers, TheChooserBeforeComesBackWhenTheAnswersGo) {
  int earlier = 0;
  // Counts the call, then returns false, which cancels the dialog.
  SetFileDialogHook([&](TOpenDialog&) { return ++earlier, false; });
  {
    TFileDialogAnswers answers;
    answers.Cancel();
    EXPECT_FALSE(NewDialog<TOpenDialog>("x")->Execute());
  }
  EXPECT_FALSE(NewDialog<TOpenDialog>("x")->Execute());
  // The run inside the block took the queued Cancel and never reached this hook; only the run
  // after the block did.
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
