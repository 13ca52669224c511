/*
 * Runs the open and save dialogs without a person: a chooser hook picks the name, a question hook
 * answers prompts and a notice hook receives the reason when no dialog can be shown. A test sets
 * properties on a dialog, installs the hooks it needs and calls Execute, which drives them and
 * leaves its outcome in the return value, FileName, Files, Options and Messages. The hooks are set
 * by free functions and not on a dialog, so they are state shared between tests and must be
 * installed before Execute.
 */
#include <gtest/gtest.h>

#include <memory>

#include "rtl/tests/test_files.h"
#include "vcl/controls/open_dialog.h"

namespace vcl {
namespace {

// Installs a chooser and a question hook for one test and removes them afterwards.
class FileDialogTest : public ::testing::Test {
protected:
  // The hooks capture the fixture or locals of a test, so one left installed would refer to dead
  // objects when a later test runs a dialog.
  void TearDown() override {
    SetFileDialogHook(nullptr);
    SetFileDialogQuestionHook(nullptr);
    SetFileDialogNoticeHook(nullptr);
  }

  // A chooser that answers name (after recording the dialog's state) and counts its calls.
  void Answer(const std::string& name, bool ok = true) {
    // The hook runs after Answer has returned, so name and ok are captured by value.
    SetFileDialogHook([this, name, ok](TOpenDialog& dialog) {
      ++chooserCalls_;
      seenTitle_ = dialog.Title();
      // The name is set even when ok is false. That lets a test check that Execute drops a
      // cancelled choice instead of relying on the chooser to leave the name alone.
      dialog.SetFileName(name);
      return ok;
    });
  }

  template <class Dialog>
  std::unique_ptr<Dialog, Freer> NewDialog() {
    // Created without an owner, so the returned pointer is what frees the dialog.
    return std::unique_ptr<Dialog, Freer>(vcl::Create<Dialog>(nullptr));
  }

  rtl::testing::TempFolder folder_;
  // Answer does not reset this, so the count runs on through a test that installs several
  // choosers.
  int chooserCalls_ = 0;
  std::string seenTitle_;
};

// A dialog that cannot be shown is cancelled, and the person is told why, in Chinese, once.
TEST_F(FileDialogTest, ADialogThatCannotBeShownIsCancelledAndThePersonTold) {
  struct Case {
    const char* what;
    bool chooser;
    std::string expected;
  } cases[] = {
      {"no chooser", false, "无法打开文件对话框：当前没有可用的文件选择窗口。"},
      {"a chooser that cannot show", true, "无法打开文件选择窗口：没有找到 zenity。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both branches are written as TFileDialogHook because a lambda and an empty hook share no
    // common type for the conditional. The empty hook makes the "no chooser" case; the throwing
    // one reports its own text.
    SetFileDialogHook(c.chooser ? TFileDialogHook([](TOpenDialog&) -> bool {
      throw EFileDialogUnavailable("无法打开文件选择窗口：没有找到 zenity。");
    })
                                : TFileDialogHook());
    std::vector<std::string> told;
    // The notice hook refers to this pass's vector, so it has to be installed anew in each pass
    // before Execute.
    SetFileDialogNoticeHook([&](const std::string& text) { told.push_back(text); });
    auto dialog = NewDialog<TSaveDialog>();
    dialog->SetFileName("before.xls");
    EXPECT_FALSE(dialog->Execute());
    EXPECT_EQ(dialog->FileName(), "before.xls");
    // Comparing whole vectors also checks the count: a second notice or message would fail here.
    EXPECT_EQ(told, std::vector<std::string>{c.expected});
    EXPECT_EQ(dialog->Messages(), std::vector<std::string>{c.expected});
  }
}

TEST_F(FileDialogTest, TheChoosersAnswerIsTakenAndACancelChangesNothing) {
  auto dialog = NewDialog<TOpenDialog>();
  dialog->SetTitle("Import");
  dialog->SetFileName("before.xls");
  Answer(folder_.File("chosen.xls"));
  EXPECT_TRUE(dialog->Execute());
  EXPECT_EQ(seenTitle_, "Import");
  EXPECT_EQ(dialog->FileName(), folder_.File("chosen.xls"));
  EXPECT_EQ(dialog->Files(), std::vector<std::string>{folder_.File("chosen.xls")});

  // The chooser writes other.xls and then reports a cancel, so Execute has to put chosen.xls back.
  Answer(folder_.File("other.xls"), false);
  EXPECT_FALSE(dialog->Execute());
  EXPECT_EQ(dialog->FileName(), folder_.File("chosen.xls"));
}

TEST_F(FileDialogTest, DefaultExtAndInitialDirCompleteTheName) {
  struct Case {
    std::string answer;
    std::string defaultExt;
    std::string expected;
    bool extensionDifferent;
  } cases[] = {
      {"report", "xls", folder_.Path() + "/report.xls", false},
      {"report.XLS", "xls", folder_.Path() + "/report.XLS", false},
      {"report.xlsx", ".xls", folder_.Path() + "/report.xlsx", true},
      {"/abs/report", "txt", "/abs/report.txt", false},
      {"report", "", folder_.Path() + "/report", false},
  };
  // "report" with "xls" gains both the folder and the extension. "report.XLS" already has it,
  // since case is ignored. "report.xlsx" with ".xls" keeps its own extension and sets
  // ofExtensionDifferent; the leading dot makes no difference. "/abs/report" is absolute, so the
  // initial folder is not put before it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer + " / " + c.defaultExt);
    // A fresh dialog per case keeps an ofExtensionDifferent set by one answer from showing up in
    // the next.
    auto dialog = NewDialog<TSaveDialog>();
    dialog->SetInitialDir(folder_.Path());
    dialog->SetDefaultExt(c.defaultExt);
    Answer(c.answer);
    ASSERT_TRUE(dialog->Execute());
    EXPECT_EQ(dialog->FileName(), c.expected);
    EXPECT_EQ(dialog->Options().Contains(ofExtensionDifferent), c.extensionDifferent);
  }
}

TEST_F(FileDialogTest, ReplacingAFileIsAskedAndANoSendsTheDialogBack) {
  rtl::testing::WriteBytes(folder_.File("old.xls"), "x");
  auto dialog = NewDialog<TSaveDialog>();
  dialog->SetOptions({ofOverwritePrompt});
  std::vector<std::string> answers = {folder_.File("old.xls"), folder_.File("new.xls")};
  SetFileDialogHook([&](TOpenDialog& d) {
    // The call count picks the answer: the first call offers the existing old.xls, and the second,
    // after the No, offers new.xls.
    d.SetFileName(answers[chooserCalls_++]);
    return true;
  });
  std::vector<std::string> questions;
  SetFileDialogQuestionHook([&](TOpenDialog&, const std::string& question) {
    questions.push_back(question);
    return false;
  });
  EXPECT_TRUE(dialog->Execute());
  EXPECT_EQ(chooserCalls_, 2);
  EXPECT_EQ(dialog->FileName(), folder_.File("new.xls"));
  // One question for two answers: new.xls does not exist, so accepting it needs no prompt.
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_NE(questions[0].find(folder_.File("old.xls")), std::string::npos);
}

TEST_F(FileDialogTest, WithoutAQuestionHookTheQuestionIsRecordedAndAnsweredYes) {
  rtl::testing::WriteBytes(folder_.File("old.xls"), "x");
  auto dialog = NewDialog<TSaveDialog>();
  dialog->SetOptions({ofOverwritePrompt});
  Answer(folder_.File("old.xls"));
  EXPECT_TRUE(dialog->Execute());
  ASSERT_EQ(dialog->Messages().size(), 1u);
  EXPECT_NE(dialog->Messages()[0].find("already exists"), std::string::npos);

  // Without ofOverwritePrompt the same existing file is accepted silently. The empty list also
  // shows that Execute drops the messages of the run before.
  dialog->SetOptions({});
  EXPECT_TRUE(dialog->Execute());
  EXPECT_TRUE(dialog->Messages().empty());
}

TEST_F(FileDialogTest, AMissingFileIsRefusedAndARepeatedAnswerCancels) {
  auto dialog = NewDialog<TOpenDialog>();
  dialog->SetOptions({ofFileMustExist});
  Answer(folder_.File("missing.xls"));
  // The chooser gives the same missing name again after the first refusal. Execute takes the
  // repeat as a cancel, so a chooser with a fixed answer cannot keep it looping: two calls, two
  // messages, and the name is back to empty.
  EXPECT_FALSE(dialog->Execute());
  EXPECT_EQ(chooserCalls_, 2);
  EXPECT_EQ(dialog->Messages().size(), 2u);
  EXPECT_EQ(dialog->FileName(), "");

  rtl::testing::WriteBytes(folder_.File("there.xls"), "x");
  Answer(folder_.File("there.xls"));
  EXPECT_TRUE(dialog->Execute());
}

TEST_F(FileDialogTest, SeveralFilesWithMultiSelect) {
  auto dialog = NewDialog<TOpenDialog>();
  dialog->SetOptions({ofAllowMultiSelect});
  dialog->SetInitialDir(folder_.Path());
  SetFileDialogHook([](TOpenDialog& d) {
    // The chooser fills Files and leaves FileName alone. Execute completes the relative names with
    // the initial folder and makes the first one the FileName.
    d.Files() = {"a.xls", "b.xls"};
    return true;
  });
  ASSERT_TRUE(dialog->Execute());
  EXPECT_EQ(dialog->Files(), (std::vector<std::string>{folder_.File("a.xls"), folder_.File("b.xls")}));
  EXPECT_EQ(dialog->FileName(), folder_.File("a.xls"));
}

TEST_F(FileDialogTest, EventsSurroundTheChoiceAndOnCanCloseMayRefuse) {
  auto dialog = NewDialog<TOpenDialog>();
  std::vector<std::string> order;
  dialog->OnShow = [&](TObject*) { order.push_back("show"); };
  dialog->OnClose = [&](TObject*) { order.push_back("close"); };
  dialog->OnCanClose = [&](TObject*, bool& canClose) {
    order.push_back("canclose");
    canClose = false;
  };
  SetFileDialogHook([&](TOpenDialog& d) {
    order.push_back("choose");
    d.SetFileName("/x/a.txt");
    return true;
  });
  EXPECT_FALSE(dialog->Execute());
  // Show and close frame the whole run, while choose and canclose repeat after a refusal. The
  // second "/x/a.txt" is a repeated answer, so the run ends there as a cancel.
  EXPECT_EQ(order, (std::vector<std::string>{"show", "choose", "canclose", "choose", "canclose", "close"}));
}

TEST_F(FileDialogTest, FiltersAreReadFromTheFilterText) {
  auto dialog = NewDialog<TOpenDialog>();
  // Descriptions and masks alternate between the bars, and semicolons part the masks of one
  // filter, so these four pieces make two filters.
  dialog->SetPropText("Filter", "Excel files|*.xls;*.xlsx|All files|*.*");
  dialog->SetPropText("FilterIndex", "2");
  dialog->SetPropText("Options", "[ofOverwritePrompt,ofFileMustExist]");
  std::vector<FileFilter> filters = dialog->Filters();
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(filters[0].description, "Excel files");
  EXPECT_EQ(filters[0].masks, (std::vector<std::string>{"*.xls", "*.xlsx"}));
  // Matching ignores case and looks at the whole name: ".XLSX" fits *.xlsx, but "wages.xls.bak"
  // does not fit *.xls because of what follows. The mask *.* also takes a name without a dot.
  EXPECT_TRUE(filters[0].Matches("C:\\data\\Wages.XLSX"));
  EXPECT_FALSE(filters[0].Matches("/data/wages.xls.bak"));
  EXPECT_TRUE(filters[1].Matches("README"));
  EXPECT_EQ(dialog->FilterIndex(), 2);
  EXPECT_TRUE(dialog->Options().Contains(ofFileMustExist));
  EXPECT_FALSE(dialog->Options().Contains(ofHideReadOnly));
}

}  // namespace
}  // namespace vcl
