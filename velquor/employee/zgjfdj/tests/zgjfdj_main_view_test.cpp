// The staged-registration list: the opening check, the rows and their links, the ticks that enable
// submitting and deleting, the submission per tax office with its summary, and the deletion.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/host_protocol.h"
#include "common/tests/fake_syspzxx.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "grid/adv_string_grid.h"
#include "host/employee_service.h"
#include "host/platform_manager.h"
#include "host/sys_param.h"
#include "host/ui_service.h"
#include "rtl/json_parse.h"
#include "vcl/controls/open_dialog.h"
#include "vcl/controls/radio_button.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/graphics/image_list.h"
#include "vcl/kernel/application.h"
#include "win/message_queue.h"
#include "win/messages.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/employee/select_qzn_import_template_dialog.h"
#include "velquor/employee/zgjfdj/zgjfdj_main_view.h"
#include "velquor/employee/registration_workbook.h"
#include "velquor/employee/registration_submission.h"
#include "velquor/employee/tests/filled_registration_template.h"
#include "velquor/employee/tests/import_company_script.h"
#include "velquor/employee/tests/staged_dialog_world.h"

namespace velquor {
namespace {

using nlohmann::json;

// A group opens where its office first appears, so records 1, 2 and 4 open A1, B1 and C1 in that
// order. A later record joins by a comparison that ignores case: id 3 with "a1" goes into the A1
// list. The group keeps the spelling of its first record, while each record inside keeps its own.
TEST(RegistrationSubmissionTest, GroupsFollowFirstAppearanceAndIgnoreLetterCase) {
  const json records = rtl::ParseJson(R"([{"id": 1, "swjgDm": "A1"}, {"id": 2, "swjgDm": "B1"}, {"id": 3, "swjgDm": "a1"},
                                        {"id": 4, "swjgDm": "C1"}, {"id": 5, "swjgDm": "b1"}])");
  const json groups = GroupBySwjg(records);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0], rtl::ParseJson(R"({"swjgDm": "A1", "list": [{"id": 1, "swjgDm": "A1"}, {"id": 3, "swjgDm": "a1"}]})"));
  EXPECT_EQ(groups[1]["swjgDm"], "B1");
  EXPECT_EQ(groups[1]["list"].size(), 2u);
  EXPECT_EQ(groups[2], rtl::ParseJson(R"({"swjgDm": "C1", "list": [{"id": 4, "swjgDm": "C1"}]})"));
  // With no records there is no group at all, not one group with an empty list, so a submission
  // that loops over the groups would send nothing.
  EXPECT_TRUE(GroupBySwjg(json::array()).empty());
}

// The tally counts rows, not groups, and the wording has three branches: everything submitted, a
// part submitted, nothing submitted. For 5 chosen and 3 submitted the text names 5 - 3 = 2
// failures.
TEST(RegistrationSubmissionTest, SummaryCountsRowsAndNamesEachReasonOnce) {
  struct SummaryCase {
    int chosen, submitted;
    std::vector<std::string> reasons;
    const char* text;
    bool warning;
  };
  // In both failure texts each reason ends with its own line break and one more break follows the
  // last, so the closing words start after an empty line. The warning flag belongs to the total
  // failure alone; a partial one stays an ordinary message.
  const SummaryCase cases[] = {
      {3, 3, {}, "提交成功，缴费登记处理结果可在“缴费登记记录”菜单中查看。", false},
      {5, 3, {"网络异常"},
       "本次共选中5条数据，其中3条提交成功，2条提交失败，失败原因：\r\n网络异常\r\n\r\n"
       "提交成功的处理结果可在“缴费登记记录”菜单中查看；提交失败的可稍后尝试重新提交。",
       false},
      {4, 0, {"网络异常", "税务机关不可用"}, "提交失败，失败原因：网络异常\r\n税务机关不可用\r\n\r\n，请稍后尝试", true},
  };
  for (const auto& c : cases) {
    SubmissionTally tally;
    tally.chosen = c.chosen;
    tally.submitted = c.submitted;
    // Each reason is added twice on purpose. Several offices can fail for the same cause, and the
    // expected texts hold each reason once, so AddReason has to drop the repeat while keeping the
    // order of first arrival.
    for (const auto& reason : c.reasons) {
      tally.AddReason(reason);
      tally.AddReason(reason);
    }
    const SubmissionMessage message = DescribeSubmission(tally);
    EXPECT_EQ(message.text, c.text) << c.chosen << "/" << c.submitted;
    EXPECT_EQ(message.warning, c.warning);
  }
}

// Five staged rows whose offices are, in row order, 南山, 宝安, 南山, 福田, 宝安; the fourth a reduction,
// the fifth of a kind the list does not know.
constexpr const char* kStagedFive = R"({"records": [
  {"czlx": 1, "swjgDm": "14403050000", "xm": "张伟", "zjlxDm": "201", "zjhm": "110101199003070011",
   "sjgghdqDm": "156", "csrq": "1990-03-07", "xb": "1"},
  {"czlx": 2, "swjgDm": "14403060000", "xm": "李娜", "zjlxDm": "201", "zjhm": "440301198805060042",
   "sjgghdqDm": "156", "csrq": "1988-05-06", "xb": "2"},
  {"czlx": 6, "swjgDm": "14403050000", "xm": "王芳", "zjlxDm": "201", "zjhm": "440301198805060050", "xb": "2"},
  {"czlx": 3, "swjgDm": "14403040000", "xm": "赵强", "zjlxDm": "201", "zjhm": "440301197001010011", "xb": "1"},
  {"czlx": 5, "swjgDm": "14403060000", "xm": "孙丽", "zjlxDm": "201", "zjhm": "440301197001010022", "xb": "2"}
]})";

class ZgjfdjMainViewTest : public ::testing::Test, public velquor::testing::StagedDialogWorld {
protected:
  // The class is registered under the id made from the menu code before Open asks for the view by
  // that same code.
  ZgjfdjMainViewTest() { RegisterViewClass(&TFrmZgjfdjMain::StaticClass(), ViewId(kZgjfdjMainMenuCode)); }
  // The order matters. File dialog hooks in these tests capture locals of the test body, so the
  // hook is dropped first; the view is freed next, while the host protocol and the
  // StagedDialogWorld base still exist, since a base is destroyed only after this body has run.
  // The view is null when a test ends before Open has made one.
  ~ZgjfdjMainViewTest() override {
    vcl::SetFileDialogHook(nullptr);
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }
  // The value under ygcbxx_qzn_gxsj marks that the registration data has been downloaded. With it
  // set the list loads straight away; without it the view asks first, so such a test must queue
  // its answer before calling Open.
  void Open(bool downloaded = true) {
    if (downloaded) services.host.sysParams->SetValue("ygcbxx_qzn_gxsj", "2026-12-01 08:00:00");
    view = testing::MenuView<TFrmZgjfdjMain>(kZgjfdjMainMenuCode);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1400, 700);
    view->Show();
  }
  // The list counts as loaded once the manager has recorded its first QueryRegistrations call, for
  // which the driver waits up to five seconds. A failed assertion here leaves only this helper,
  // not the test that called it.
  void WaitForList() {
    ASSERT_TRUE(driver.WaitUntil([&] { return !ManagerCalls("QueryRegistrations").empty(); }, 5000));
  }
  // Raises the grid's check box event for column 0 without changing the box itself. Row 0 is the
  // header's box, rows from 1 on are the records.
  void Tick(int row, bool state) { view->Grid()->OnCheckBoxClick(view->Grid(), 0, row, state); }
  // The box is set before the event is raised, so a handler that reads the grid's boxes finds the
  // new state, as it would after a real click.
  void TickWith(int row, bool state) {
    view->Grid()->SetCheckBoxState(0, row, state);
    Tick(row, state);
  }
  TFrmZgjfdjMain* view = nullptr;
};

TEST_F(ZgjfdjMainViewTest, WithoutADownloadTheListAsksFirstAndANoLoadsNothing) {
  services.host.ui->QueueAnswer(host::kAnswerNo);
  Open(false);
  ASSERT_TRUE(driver.WaitUntil([&] { return !Boxes().empty(); }, 5000));
  EXPECT_EQ(BoxTexts()[0],
            "办理职工缴费登记前，请先更新下载职工缴费登记信息，\r\n首次更新时，若单位职工数据量较大，更新时间比较长，"
            "\r\n请耐心等待。");
  // One more round of messages gives a wrongly started load its chance to run; without it the two
  // empty call lists could simply mean that nothing had been handled yet.
  vcl::Application->ProcessMessages();
  EXPECT_TRUE(ManagerCalls("CountRegistrations").empty());
  EXPECT_TRUE(ManagerCalls("QueryRegistrations").empty());
}

TEST_F(ZgjfdjMainViewTest, AnEmptyListShowsOnlyTheHeaderAndCannotBeTicked) {
  Open();
  WaitForList();
  EXPECT_TRUE(Boxes().empty());
  grid::TAdvStringGrid& grid = *view->Grid();
  // The grid keeps one data row under the header even without records, and the view hides it by
  // giving it height 0. An empty list therefore has 2 rows, not 1.
  EXPECT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(grid.RowHeights(1), 0);
  // Starts as true, so that only a handler that really refuses makes the check pass. The event
  // takes the row before the column, the other way round from Cells.
  bool can = true;
  grid.OnCanEditCell(&grid, 1, 0, can);
  EXPECT_FALSE(can);
  EXPECT_FALSE(view->btnSend->Enabled());
  EXPECT_FALSE(view->btnDelete->Enabled());
  // With no search field filled in, the condition is an empty object and not a set of empty
  // values.
  EXPECT_EQ(ManagerCalls("CountRegistrations")[0].arguments, rtl::ParseJson(R"([{}])"));
}

TEST_F(ZgjfdjMainViewTest, RowsShowTheirColumnsAndTheConditionHoldsOnlySetFields) {
  Stage(rtl::ParseJson(kStagedFive));
  Open();
  WaitForList();
  grid::TAdvStringGrid& grid = *view->Grid();
  // Five records and the header row.
  ASSERT_EQ(grid.RowCount(), 6);
  const std::vector<std::string> first = {"1", "张伟", "居民身份证", "110101199003070011", "1990-03-07", "男", "增员", "查看", "编辑"};
  // Columns 2 and 6 are left out of the comparison; column 2, the office's name, is checked on its
  // own below for being filled.
  const std::vector<std::string> shown = {grid.Cells(1, 1), grid.Cells(3, 1), grid.Cells(4, 1), grid.Cells(5, 1),
                                          grid.Cells(7, 1), grid.Cells(8, 1), grid.Cells(9, 1), grid.Cells(10, 1),
                                          grid.Cells(11, 1)};
  EXPECT_EQ(shown, first);
  EXPECT_FALSE(grid.Cells(2, 1).empty());  // the office's name
  EXPECT_EQ(grid.Cells(9, 4), "减员");
  // A record of kind 5 still gets its row, only the text of its kind stays blank.
  EXPECT_EQ(grid.Cells(9, 5), "");
  vcl::RenderToPng(*view, M7_BIN_DIR "/zgjfdj_main.png");

  // The blanks around the name are trimmed before it is sent, and the chosen kind goes out as the
  // text "6", although the staged records hold czlx as a number.
  view->edtXm->SetText("  张伟 ");
  view->cbbCzlx->SetItemIndex(view->cbbCzlx->Items().IndexOf("撤销"));
  view->btnSearchClick(nullptr);
  EXPECT_EQ(ManagerCalls("CountRegistrations").back().arguments, rtl::ParseJson(R"([{"xm": "张伟", "czlx": "6"}])"));
  // The two conditions apply together: 张伟 is staged with kind 1 and the only record of kind 6 is
  // 王芳, so no row meets both.
  EXPECT_EQ(view->PageRows().size(), 0u);
  // Reset has to empty both the name and the kind, or the search after it would not find all five
  // records again.
  view->btnResetClick(nullptr);
  view->btnSearchClick(nullptr);
  EXPECT_EQ(view->PageRows().size(), 5u);
}

TEST_F(ZgjfdjMainViewTest, TheHeaderBoxTicksEveryRowAndOneUntickedRowClearsIt) {
  Stage(rtl::ParseJson(kStagedFive));
  Open();
  WaitForList();
  grid::TAdvStringGrid& grid = *view->Grid();
  // Ticking row 0 is passed on to every record's box by the view's handler.
  TickWith(0, true);
  for (int row = 1; row <= 5; ++row) {
    bool state = false;
    ASSERT_TRUE(grid.GetCheckBoxState(0, row, state));
    EXPECT_TRUE(state) << row;
  }
  EXPECT_TRUE(view->btnSend->Enabled());
  EXPECT_TRUE(view->btnDelete->Enabled());
  // Four of the five rows stay ticked. That is enough for submitting, but the header's box stands
  // for all rows and must clear.
  TickWith(3, false);
  // Starts as true, so a header state that is never written fails the check.
  bool header = true;
  grid.GetCheckBoxState(0, 0, header);
  EXPECT_FALSE(header);
  EXPECT_TRUE(view->btnSend->Enabled());
  // The boxes are the pictures of the form's list: ticked, then unticked.
  EXPECT_EQ(view->ilGrid->Count(), 2);
  EXPECT_EQ(grid.MarkSize(grid::ckCheckBox), (vcl::TSize{16, 16}));
  vcl::RenderToPng(*view, M7_BIN_DIR "/zgjfdj_main_ticked.png");
}

TEST_F(ZgjfdjMainViewTest, WithoutADownloadAYesRefreshesUnderTheContributionCaptionAndStampsIt) {
  auto syspzxx = rtl::MakeCom<common::testing::FakeSyspzxx>();
  services.library->Register(common::ISyspzxxIntf::IID, syspzxx.Get());
  services.host.employees->SetTask("0228", host::EmployeeTaskScript{"", {{0, R"({"count":0})", ""}}});
  services.host.employees->SetTask("0276", host::EmployeeTaskScript{"", {{0, "{}", ""}}});
  services.host.ui->QueueAnswer(host::kAnswerYes);
  // An empty handler takes the refresh dialog and leaves it alone, as nothing has to be pressed in
  // it.
  driver.OnNextModal([](vcl::TCustomForm&) {});  // the refresh runs by itself
  Open(false);
  // The list is queried only after the refresh has ended, so from here on its hints, its save and
  // its time stamp can be examined.
  WaitForList();
  const std::vector<std::string> hints = services.host.platform->WaitHint().shown;
  ASSERT_FALSE(hints.empty());
  EXPECT_EQ(hints.front(), "职工缴费登记信息更新中");
  EXPECT_EQ(services.host.employees->Saved().size(), 1u);
  // Open was called with false and set no time, so a value found here was written by the refresh.
  std::string stamp;
  services.host.sysParams->GetValue("ygcbxx_qzn_gxsj", stamp);
  EXPECT_FALSE(stamp.empty());
}

TEST_F(ZgjfdjMainViewTest, SubmittingSendsOneGroupPerOfficeAndCountsRows) {
  Stage(rtl::ParseJson(kStagedFive));
  // The array answers the SubmitGroup calls one by one. The second call, for 14403060000 with its
  // two rows, fails; the other two succeed.
  Stage(rtl::ParseJson(R"({"SubmitGroup": [{"result": true}, {"result": false, "error": "税务端繁忙"}, {"result": true}]})"));
  Open();
  WaitForList();
  TickWith(0, true);
  services.host.ui->QueueAnswer(host::kAnswerYes);
  driver.Click(*view->btnSend);
  const auto sent = ManagerCalls("SubmitGroup");
  ASSERT_EQ(sent.size(), 3u);
  // Offices in the order of their first row: rows 1 and 3, rows 2 and 5, then row 4 alone. The
  // list is not sorted by code, as 14403040000 comes last.
  const std::vector<std::pair<std::string, size_t>> expected = {{"14403050000", 2}, {"14403060000", 2}, {"14403040000", 1}};
  for (size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(sent[i].arguments[0]["swjgDm"], expected[i].first);
    EXPECT_EQ(sent[i].arguments[0]["list"].size(), expected[i].second);
    EXPECT_EQ(sent[i].arguments[1], 100);
  }
  // Inside a group the rows keep the order of the list, so row 3 is the second record of the first
  // group.
  EXPECT_EQ(sent[0].arguments[0]["list"][1]["xm"], "王芳");
  const auto texts = BoxTexts();
  EXPECT_EQ(texts[0], "本次共选中5条数据，是否确定提交登记？");
  // The failed group holds 2 rows, so the summary counts 5 - 2 = 3 submitted rows, not 2 of 3
  // groups.
  EXPECT_EQ(texts.back(),
            "本次共选中5条数据，其中3条提交成功，2条提交失败，失败原因：\r\n税务端繁忙\r\n\r\n"
            "提交成功的处理结果可在“缴费登记记录”菜单中查看；提交失败的可稍后尝试重新提交。");
  EXPECT_EQ(view->PageRows().size(), 2u);  // queried again: the office that failed keeps its rows
  // Just the two groups that succeeded are recorded as submissions.
  EXPECT_EQ(manager->Submissions().size(), 2u);
  EXPECT_TRUE(view->Enabled());
}

TEST_F(ZgjfdjMainViewTest, EveryGroupFailingWarnsWithTheReasonOnceAndKeepsTheList) {
  Stage(rtl::ParseJson(kStagedFive));
  // A single object instead of an array gives the same answer to every SubmitGroup call, so both
  // groups fail with the same text.
  Stage(rtl::ParseJson(R"({"SubmitGroup": {"result": false, "error": "网络异常"}})"));
  Open();
  WaitForList();
  // Rows 1 and 2 belong to different offices, which makes two groups and two calls.
  TickWith(1, true);
  TickWith(2, true);
  services.host.ui->QueueAnswer(host::kAnswerYes);
  // Taken before the submission, to show afterwards that a total failure does not query the list
  // again: nothing has changed, and the ticks should not be lost to a reload.
  const size_t countsBefore = ManagerCalls("CountRegistrations").size();
  driver.Click(*view->btnSend);
  EXPECT_EQ(ManagerCalls("SubmitGroup").size(), 2u);
  ASSERT_FALSE(Boxes().empty());
  EXPECT_EQ(Boxes().back().text, "提交失败，失败原因：网络异常\r\n\r\n，请稍后尝试");
  EXPECT_EQ(Boxes().back().kind, host::MessageKind::Warning);
  EXPECT_EQ(ManagerCalls("CountRegistrations").size(), countsBefore);
}

TEST_F(ZgjfdjMainViewTest, DeletingSendsTheTickedIdsAsTextsAfterAYes) {
  Stage(rtl::ParseJson(kStagedFive));
  Open();
  WaitForList();
  TickWith(2, true);
  TickWith(4, true);
  // A No must end the deletion before the manager is called; the ticks stay, so the second click
  // works on the same two rows.
  services.host.ui->QueueAnswer(host::kAnswerNo);
  driver.Click(*view->btnDelete);
  EXPECT_TRUE(ManagerCalls("DeleteRegistrations").empty());
  services.host.ui->QueueAnswer(host::kAnswerYes);
  driver.Click(*view->btnDelete);
  ASSERT_EQ(ManagerCalls("DeleteRegistrations").size(), 1u);
  // The staged records come without ids and get them in staging order, hence 2 and 4 for the
  // ticked rows. They are sent as strings inside one list argument.
  EXPECT_EQ(ManagerCalls("DeleteRegistrations")[0].arguments, rtl::ParseJson(R"([["2", "4"]])"));
  EXPECT_EQ(BoxTexts().back(), "删除成功。");
  EXPECT_EQ(view->PageRows().size(), 3u);
  // The list was queried again and its new rows carry no ticks, so there is nothing left to
  // delete.
  EXPECT_FALSE(view->btnDelete->Enabled());

  // The failure is scripted only now, so that it does not affect the deletion above.
  Stage(rtl::ParseJson(R"({"DeleteRegistrations": {"result": false, "error": "数据库已锁定"}})"));
  TickWith(1, true);
  services.host.ui->QueueAnswer(host::kAnswerYes);
  driver.Click(*view->btnDelete);
  EXPECT_EQ(BoxTexts().back(), "删除失败：数据库已锁定");
  EXPECT_EQ(view->PageRows().size(), 3u);
}

TEST_F(ZgjfdjMainViewTest, LinksOpenTheDialogOfTheRowsKindAndNoneForAnUnknownKind) {
  Stage(rtl::ParseJson(kStagedFive));
  Open();
  WaitForList();
  std::vector<std::string> opened;
  const auto record = [&](vcl::TCustomForm& dialog) {
    opened.push_back(dialog.ClassName());
    dialog.SetModalResult(vcl::mrCancel);
  };
  // Four handlers wait for the four clicks on link columns, although two are expected to be used.
  // A dialog wrongly opened for kind 5 would then be recorded and closed, and show up as a surplus
  // name.
  for (int i = 0; i < 4; ++i) driver.OnNextModal(record);
  // CellClicked takes the column first: 10 is the view link and 11 the edit link. Row 4 is of kind
  // 3 and row 3 of kind 6.
  view->CellClicked(10, 4);  // a reduction
  view->CellClicked(11, 3);  // a revocation
  view->CellClicked(10, 5);  // kind 5
  view->CellClicked(11, 5);
  view->CellClicked(9, 1);   // not a link
  EXPECT_EQ(opened, (std::vector<std::string>{"TFrmZgjfdjJy", "TFrmZgfjdjCx"}));
}

TEST_F(ZgjfdjMainViewTest, TheTemplateChosenIsCopiedAsXlsxAndNeverOverAFile) {
  Open();
  WaitForList();
  // The name is given without an extension; the copy has to add .xlsx by itself.
  const std::string target = services.folder.Path() + "/登记模板";
  vcl::SetFileDialogHook([target](vcl::TOpenDialog& dialog) {
    dialog.SetFileName(target);
    return true;
  });
  // Starts as true, so the check below passes only if the dialog opened and its OK button was
  // disabled before a choice.
  bool okAtFirst = true;
  const auto chooseByUnit = [&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmSelectQznImportTemplate&>(form);
    okAtFirst = dialog.btnOk->Enabled();
    vcl::RenderToPng(dialog, M7_BIN_DIR "/select_qzn_template.png");
    dialog.rbAdwbh->SetChecked(true);
    // The click handler is called by hand after the button is set, as it is what lets OK follow
    // the choice.
    dialog.rbAryClick(nullptr);
    driver.Click(*dialog.btnOk);
  };
  driver.OnNextModal(chooseByUnit);
  // First pass: the template folder does not exist yet, so the answer names the missing file.
  view->mniN_MBXZClick(nullptr);
  EXPECT_FALSE(okAtFirst);
  EXPECT_EQ(BoxTexts().back(), std::string("缺少文件：") + kRegistrationTemplateByUnit);

  // The template is put where the view looks for it, so the second pass can copy it.
  const std::filesystem::path folder = services.folder.Path() + "/M7/Templates/Import";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(M7_SOURCE_DIR "/resources/mirex/Templates/Import/" + std::string(kRegistrationTemplateByUnit),
                             folder / kRegistrationTemplateByUnit);
  driver.OnNextModal(chooseByUnit);
  view->mniN_MBXZClick(nullptr);
  EXPECT_EQ(BoxTexts().back(), "模板下载成功");
  EXPECT_TRUE(std::filesystem::exists(target + ".xlsx"));
  const auto written = std::filesystem::file_size(target + ".xlsx");

  // Third pass: the target now exists. The copy must be refused with the file's full name, and the
  // unchanged size shows that it was left alone.
  driver.OnNextModal(chooseByUnit);
  view->mniN_MBXZClick(nullptr);
  EXPECT_EQ(BoxTexts().back(), target + ".xlsx已经存在");
  EXPECT_EQ(std::filesystem::file_size(target + ".xlsx"), written);

  // Cancelling the choice of a template ends quietly, so the number of message boxes stays the
  // same.
  const size_t boxes = Boxes().size();
  driver.OnNextModal([&](vcl::TCustomForm& form) { driver.Click(form, "btnCancel"); });
  view->mniN_MBXZClick(nullptr);
  EXPECT_EQ(Boxes().size(), boxes);
}

TEST_F(ZgjfdjMainViewTest, AWorkbookThatCannotBeReadIsReportedAndTheListStays) {
  Open();
  WaitForList();
  const std::string file = services.folder.Path() + "/坏.xlsx";
  // The temporary stream is closed at the end of this statement, so the file is complete on disk
  // before the import opens it.
  std::ofstream(file) << "not a workbook";
  vcl::SetFileDialogHook([file](vcl::TOpenDialog& dialog) {
    dialog.SetFileName(file);
    return true;
  });
  const size_t counts = ManagerCalls("CountRegistrations").size();
  view->mniN_ImportClick(nullptr);
  ASSERT_FALSE(Boxes().empty());
  EXPECT_EQ(Boxes().back().kind, host::MessageKind::Warning);
  // Only the start of the text is fixed; what follows comes from the failed reading and is printed
  // if the check fails.
  EXPECT_EQ(BoxTexts().back().rfind("导入失败：", 0), 0u) << BoxTexts().back();
  EXPECT_TRUE(ManagerCalls("SaveRegistrations").empty());
  EXPECT_EQ(ManagerCalls("CountRegistrations").size(), counts);
}

// The import handles messages as it reads the rows: a second import asked meanwhile is refused without
// opening a file, the view refuses to close, both with a word to the clerk; once it ends the view closes.
TEST_F(ZgjfdjMainViewTest, WhileAnImportRunsASecondImportAndClosingTheViewAreRefused) {
  const std::filesystem::path templates = services.folder.Path() + "/M7/Templates/Import";
  std::filesystem::create_directories(templates);
  std::filesystem::copy_file(M7_SOURCE_DIR "/resources/mirex/Templates/Import/" + std::string(kRegistrationTemplate),
                             templates / kRegistrationTemplate);
  companyService->Script().Load(rtl::ParseJson(testing::kImportCompanyScript), "companyService", {});
  const std::string file = services.folder.Path() + "/导入.xlsx";
  // An empty return text means that the workbook was filled; any other text is the reason why it
  // was not.
  ASSERT_EQ(testing::FillRegistrationTemplate(templates / kRegistrationTemplate, file,
                                              {testing::ImportedAddition("王芳", "440301199003070019")}, {}),
            "");
  Open();
  WaitForList();
  constexpr win::UINT kMidImport = win::WM_APP + 17;
  int filesChosen = 0;
  vcl::SetFileDialogHook([&](vcl::TOpenDialog& dialog) {
    // Handled once the import handles messages; a second import let through would not post again.
    if (++filesChosen == 1) win::PostMessage(view->Handle(), kMidImport, 0, 0);
    dialog.SetFileName(file);
    return true;
  });
  // Empty until the message is handled, which tells an import that handled no messages from one
  // that did and refused the closing.
  std::optional<bool> closableMidImport;
  vcl::Application->OnMessage = [&](win::MSG& message, bool& handled) {
    if (message.message != kMidImport) return;
    // Marked as handled, so the message is not dispatched any further.
    handled = true;
    view->mniN_ImportClick(nullptr);
    bool canClose = true;
    view->CanCloseQuery(view, canClose);
    closableMidImport = canClose;
  };
  view->mniN_ImportClick(nullptr);
  // The handler refers to locals of this test, so it is removed before any assertion can leave the
  // function.
  vcl::Application->OnMessage = nullptr;

  ASSERT_TRUE(closableMidImport.has_value()) << "the import handled no message";
  EXPECT_FALSE(*closableMidImport);
  // The refused import must stop before its file dialog; had it got there, the hook would have
  // counted 2.
  EXPECT_EQ(filesChosen, 1);
  EXPECT_EQ(ManagerCalls("SaveRegistrations").size(), 1u);
  const std::vector<std::string> texts = BoxTexts();
  // One refusal from the second import and one from the closing, both with the same text.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "正在导入职工登记信息，请在导入结束后再操作"), 2) << texts.size();
  bool canClose = false;
  view->CanCloseQuery(view, canClose);
  EXPECT_TRUE(canClose);
}

}  // namespace
}  // namespace velquor
