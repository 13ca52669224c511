// The reduction and revocation dialogs: offices ticked and refused, the records they stage, continuing
// with the next employee, editing that changes nothing or replaces the record, and viewing.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/service_accessors.h"
#include "controls/calendar_form.h"
#include "controls/date_edit.h"
#include "controls/tests/date_edit_button.h"
#include "controls/intelligent_search.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/json_parse.h"
#include "vcl/controls/check_box.h"
#include "vcl/controls/label.h"
#include "vcl/graphics/font.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/kernel/virtual_keys.h"
#include "win/messages.h"
#include "vcl/graphics/form_renderer.h"
#include "velquor/employee/zgfjdj_cx_form.h"
#include "velquor/employee/tests/staged_dialog_world.h"

namespace velquor {
namespace {

using testing::kBaoan;
using testing::kNanshan;

// The reduction of 张伟 at his single office, as the dialog stages it.
nlohmann::json ZhangReduction(const std::string& month) {
  // Members are spelled as a staged record spells them, not as the employee's info does: hjlxDm
  // "10" there is hjxzDm here, lxdzyj is email and grsfDm is rysfDm. Comparing with this value
  // checks keys and values but not their order, which plain json does not keep.
  nlohmann::json record = rtl::ParseJson(R"({
    "swjgDm": "14403050000", "czlx": 3, "jbxxCzlx": 3, "tzyyDm": "02",
    "zgdjxh": "Z001", "xm": "张伟", "sjgghdqDm": "156", "zjlxDm": "201", "zjhm": "110101199003070011",
    "xb": "1", "csrq": "1990-03-07", "hjxzDm": "10", "cbdxzqhDm": "440305", "hjszdxzqhDm": "440305",
    "hjdz": "深圳市南山区科技园1号", "czdz": "深圳市南山区科技园1号", "yzbm": "518000", "yddh": "13800138000",
    "lxdh": "075512345678", "email": "zw@example.com", "rysfDm": "1", "grztDm": "1", "ygxsDm": "N"})");
  // The month is an argument because an added record takes the month the dialog presets, while the
  // editing tests stage a fixed one such as "2026-10".
  record["tzrq"] = month;
  return record;
}

// Read from the clock at each call, so the expectations move with the month the dialog presets
// itself.
std::string ThisMonth() { return rtl::FormatDateTime("yyyy-mm", rtl::Now()); }

// The staged record without what the manager adds.
nlohmann::json AsBuilt(nlohmann::json record) {
  // The record is a copy, so the manager's own stays whole. Erasing a key that is absent does
  // nothing, which lets records without an xzList pass through as well.
  record.erase("id");
  record.erase("xzList");
  return record;
}

// googletest builds a new fixture for each test, so records, boxes and queued answers of one test
// do not reach the next.
class StopDialogsTest : public ::testing::Test {
protected:
  testing::StagedDialogWorld world_;
};

// 张伟 at his single office with the second reason, then "保存".
void SaveZhang(TFrmZgjfdjJy& dialog) {
  // Indexes are zero-based in the order of kStagedDialogEmployees: 0 has one office, 1 has two, 2
  // is the passport holder.
  dialog.ChooseEmployee(0, true);
  // Index 1 is stored as code "02" in both dialogs, under tzyyDm for a reduction and under cxyyDm
  // for a revocation.
  dialog.ChooseReason(1);
  dialog.btnSaveClick(nullptr);
}

// The manager of the world, keeping the text of every record list handed to SaveRegistrations.
class TextKeepingMgr : public host::ScriptedZgjfdjMgr {
public:
  using host::ScriptedZgjfdjMgr::ScriptedZgjfdjMgr;
  // An ordered_json dumps its members in the order they were inserted, so the text shows the key
  // order the dialog built. The base still stores the records and gives the result, so the dialog
  // goes on as with the plain manager.
  bool SaveRegistrations(const nlohmann::ordered_json& records) override {
    texts.push_back(records.dump());
    return host::ScriptedZgjfdjMgr::SaveRegistrations(records);
  }
  std::vector<std::string> texts;
};

// 张伟's base information as both dialogs append it after his reason.
constexpr char kZhangInfoMembers[] =
    R"("zgdjxh":"Z001","xm":"张伟","sjgghdqDm":"156","zjlxDm":"201","zjhm":"110101199003070011",)"
    R"("xb":"1","csrq":"1990-03-07","hjxzDm":"10","cbdxzqhDm":"440305","hjszdxzqhDm":"440305",)"
    R"("hjdz":"深圳市南山区科技园1号","czdz":"深圳市南山区科技园1号","yzbm":"518000","yddh":"13800138000",)"
    R"("lxdh":"075512345678","email":"zw@example.com","rysfDm":"1","grztDm":"1","ygxsDm":"N"})";

// Texts are compared instead of json values because two plain json objects with the same members
// in another order are equal.
TEST_F(StopDialogsTest, ReductionAndRevocationRecordsKeepTheirKeyOrder) {
  struct OrderCase {
    std::function<bool()> show;
    std::string record;
  };
  // A revocation carries no tzrq: its reason follows jbxxCzlx directly, and the codes are 6
  // instead of 3. The explicit std::string is needed there because two character arrays cannot be
  // joined with +, while in the first case ThisMonth() already supplies a string.
  const OrderCase cases[] = {
      {ShowZgjfdjJyAdd, R"([{"swjgDm":"14403050000","czlx":3,"jbxxCzlx":3,"tzrq":")" + ThisMonth() +
                            R"(","tzyyDm":"02",)" + kZhangInfoMembers + "]"},
      {ShowZgjfdjCxAdd,
       std::string(R"([{"swjgDm":"14403050000","czlx":6,"jbxxCzlx":6,"cxyyDm":"02",)") + kZhangInfoMembers + "]"},
  };
  for (const OrderCase& c : cases) {
    // With one manager for both cases the reduction stored by the first would make the dialog
    // refuse the revocation of the second, since both concern the same employee and office.
    auto manager = rtl::MakeCom<TextKeepingMgr>(world_.journal);  // nothing staged yet
    world_.services.library->Register(host::IZgjfdjMgr::IID, manager.Get());
    // Comes after the registration and before the dialog opens, so that the dialog works with the
    // manager whose texts are compared below.
    common::ReleaseServiceAccessors();
    // A successful addition asks whether to continue, and No ends the dialog. The answer has to be
    // queued before the show call, which returns only when the dialog has closed.
    world_.services.host.ui->QueueAnswer(host::kAnswerNo);
    // The reference cast also succeeds for the revocation dialog, which therefore derives from the
    // reduction dialog; otherwise std::bad_cast would be thrown.
    world_.driver.OnNextModal([](vcl::TCustomForm& form) { SaveZhang(dynamic_cast<TFrmZgjfdjJy&>(form)); });
    EXPECT_TRUE(c.show());
    // Equality with a one-element list also proves that the save was a single call with a single
    // record.
    EXPECT_EQ(manager->texts, std::vector<std::string>{c.record});
  }
}

// Saves twice in one dialog: first without a reason, which shows the required-fields box and
// leaves the dialog open, then with one, which stages the record.
TEST_F(StopDialogsTest, TheSingleOfficeIsTickedAndTheReductionIsStagedKeyForKey) {
  world_.services.host.ui->QueueAnswer(host::kAnswerNo);
  world_.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmZgjfdjJy&>(form);
    EXPECT_EQ(dialog.lblSysTitle->Caption(), "减员");
    EXPECT_EQ(dialog.dtZzrq->Text(), ThisMonth());
    dialog.ChooseEmployee(0, true);
    EXPECT_EQ(dialog.edtZjhm->Text(), "110101199003070011");
    EXPECT_EQ(dialog.cbbZjlx->Text(), "居民身份证");
    ASSERT_EQ(dialog.OfficeBoxes().size(), 1u);
    EXPECT_TRUE(dialog.OfficeBoxes()[0]->Checked());
    EXPECT_EQ(dialog.OfficeBoxes()[0]->Caption(), "国家税务总局深圳市南山区税务局");
    // The office is already ticked here, so the missing reason alone holds the save back.
    dialog.btnSaveClick(nullptr);
    EXPECT_EQ(dialog.ModalResult(), vcl::mrNone);
    dialog.ChooseReason(1);
    // The picture is written for looking at; no expectation reads it.
    vcl::RenderToPng(dialog, M7_BIN_DIR "/zgjfdj_reduction.png");
    dialog.btnSaveClick(nullptr);
  });
  EXPECT_TRUE(ShowZgjfdjJyAdd());
  // The order matters: the refusal of the first save comes before the question that follows the
  // successful one.
  EXPECT_EQ(world_.BoxTexts(), (std::vector<std::string>{kRequiredFields, "保存成功！是否继续减员？"}));
  ASSERT_EQ(world_.manager->Records().size(), 1u);
  EXPECT_EQ(AsBuilt(world_.manager->Records()[0]), ZhangReduction(ThisMonth()));
}

TEST_F(StopDialogsTest, AnEmployeeWithAStagedAdditionAtTheTickedOfficeIsRefusedNamingIt) {
  // The staged addition has no zgdjxh, so the dialog has to recognise the employee by other
  // members. It stands at the second of her two offices, so the check must go beyond the first.
  world_.Stage(rtl::ParseJson(R"({"records": [{"czlx": 1, "xm": "李娜", "zjlxDm": "201",
    "zjhm": "440301198805060042", "swjgDm": "14403060000", "sjgghdqDm": "156"}]})"));
  world_.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmZgjfdjJy&>(form);
    dialog.ChooseEmployee(1, false);
    EXPECT_EQ(dialog.edtXm->Text(), "李娜");
    ASSERT_EQ(dialog.OfficeBoxes().size(), 2u);
    EXPECT_FALSE(dialog.OfficeBoxes()[0]->Checked());
    // Neither an office nor a reason is chosen yet, so this save ends at the required-fields box.
    dialog.btnSaveClick(nullptr);
    // The first office has nothing staged and the second has the addition, so one tick alone would
    // be acceptable and the other is not.
    dialog.OfficeBoxes()[0]->SetChecked(true);
    dialog.OfficeBoxes()[1]->SetChecked(true);
    dialog.ChooseReason(0);
    dialog.btnSaveClick(nullptr);
    EXPECT_EQ(dialog.ModalResult(), vcl::mrNone);
    dialog.btnCancelClick(nullptr);
  });
  EXPECT_FALSE(ShowZgjfdjJyAdd());
  ASSERT_EQ(world_.Boxes().size(), 2u);
  EXPECT_EQ(world_.Boxes()[0].text, kRequiredFields);
  EXPECT_EQ(world_.Boxes()[1].text,
            "职工在税务机关国家税务总局深圳市宝安区税务局下已经存在增员记录，请勿重复添加，\r\n如需减员，请先删除增员记录。");
  // Nothing is stored for the first office either: one refused office stops the whole save. The
  // two queries counted below equal the number of ticked offices.
  EXPECT_TRUE(world_.ManagerCalls("SaveRegistrations").empty());
  EXPECT_EQ(world_.ManagerCalls("QueryRegistrations").size(), 2u);
}

// Covers the three ways of changing the month by keyboard, which must have no effect, and then the
// handler that judges a picked date.
TEST_F(StopDialogsTest, TheStopMonthIsOnlyPickedAndNeverAfterToday) {
  world_.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmZgjfdjJy&>(form);
    // An empty text means nothing is typed and a key of 0 means no key is pressed, so each entry
    // exercises one kind of input.
    struct Typing {
      const char* text;
      uint16_t key;
    };
    const uint16_t back = static_cast<uint16_t>(win::VK_BACK);
    for (const Typing& typing : {Typing{"2000-01", 0}, Typing{"", back}, Typing{"", vcl::VK_DELETE}}) {
      if (*typing.text != 0) world_.driver.Type(dialog.dtZzrq->EditControl(), typing.text);
      if (typing.key != 0) {
        // PressKey is given the form and not the box, so the box needs the focus first for the key
        // to reach it.
        world_.driver.Focus(dialog.dtZzrq->EditControl());
        world_.driver.PressKey(dialog, typing.key);
      }
      EXPECT_EQ(dialog.dtZzrq->Text(), ThisMonth()) << typing.text << typing.key;
    }
    // At 96 pixels per inch 11 points are 11 * 96 / 72 = 14.67, rounded to 15 pixels. A height of
    // 14 gives 14 * 72 / 96 = 10.5, which also rounds to 11, so the test compares the height and
    // not the size in points.
    const vcl::TFont& font = dialog.dtZzrq->EditControl().Font();
    EXPECT_EQ(font.Name(), "微软雅黑");
    EXPECT_EQ(font.Height(), -15);  // 11 points; a height of 14 pixels also reads as 11 points
    EXPECT_EQ(font.Color(), 3355443);
    // Starts as true so that a false afterwards can only come from the handler.
    bool canSelect = true;
    // Dates count in days, so + 1 is the same time tomorrow, the nearest day that must be refused.
    dialog.dtZzrq->OnSelectDate(&dialog, rtl::Now() + 1, canSelect);
    EXPECT_FALSE(canSelect);
    // Set back to true because the refusal above left false in the variable, and a handler that
    // merely leaves it alone would then look like a refusal.
    canSelect = true;
    // No month has more than 31 days, so 40 days back always falls in an earlier month.
    dialog.dtZzrq->OnSelectDate(&dialog, rtl::Now() - 40, canSelect);
    EXPECT_TRUE(canSelect);
    dialog.btnCancelClick(nullptr);
  });
  ShowZgjfdjJyAdd();
  // One box in all: it belongs to the refused date, so neither the keyboard input nor the accepted
  // date shows a message.
  EXPECT_EQ(world_.BoxTexts(), (std::vector<std::string>{"停止日期不能大于当前日期。"}));
}

// A press on the middle of that part of the open calendar.
void ClickInCalendar(controls::TjwXPCalendarForm& calendar, vcl::TControl& part, const vcl::TRect& area) {
  // The area is in the part's own coordinates while the click is given in the calendar's, so the
  // point goes through screen coordinates. An area of {0, 0, 20, 16} gives the point (10, 8) of
  // the part.
  const vcl::TPoint p =
      calendar.ScreenToClient(part.ClientToScreen({(area.Left + area.Right) / 2, (area.Top + area.Bottom) / 2}));
  vcl::InputDispatcher().Click(calendar, p.X, p.Y);
}

// The calendar turned to next year, with this month picked there (refused) or nothing picked, closes as
// the warning's box or a press elsewhere takes the activation: the box keeps this month, and that month
// is staged.
TEST_F(StopDialogsTest, ALaterMonthOfTheCalendarNeverStaysInTheBoxNorIsStaged) {
  world_.services.host.ui->QueueAnswer(host::kAnswerNo);
  world_.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmZgjfdjJy&>(form);
    controls::TjwXPCalendarForm& calendar = dialog.dtZzrq->CalendarForm();
    const int month = rtl::MonthOf(rtl::Now());
    // The first round picks a month and is refused; the second only turns the year, so closing
    // must not take over the year being displayed.
    for (const bool pick : {true, false}) {
      controls::ClickDateEditButton(*dialog.dtZzrq);
      ASSERT_TRUE(calendar.Visible());
      vcl::TControl& nextYear = calendar.NextYearArrow();
      ClickInCalendar(calendar, nextYear, {0, 0, nextYear.Width(), nextYear.Height()});
      // Months lie in rows of four, column first in the call: October is 9 % 4 = column 1 and 9 /
      // 4 = row 2, both from zero. This month of next year is after today whatever the date of the
      // run.
      if (pick) ClickInCalendar(calendar, calendar.DateArea(), calendar.CellRect((month - 1) % 4, (month - 1) / 4));
      // A refused pick must leave the calendar open, otherwise the hiding below would test
      // nothing.
      ASSERT_TRUE(calendar.Visible()) << pick;
      calendar.Hide();
      EXPECT_EQ(dialog.dtZzrq->Text(), ThisMonth()) << pick;
    }
    SaveZhang(dialog);
  });
  EXPECT_TRUE(ShowZgjfdjJyAdd());
  // The single warning comes from the round with a pick; turning the year without picking gives
  // none.
  EXPECT_EQ(world_.BoxTexts(), (std::vector<std::string>{"停止日期不能大于当前日期。", "保存成功！是否继续减员？"}));
  ASSERT_EQ(world_.manager->Records().size(), 1u);
  EXPECT_EQ(world_.manager->Records()[0]["tzrq"], ThisMonth());
}

// The window's own title, which the window manager shows, names the mode as the title strip does.
TEST_F(StopDialogsTest, TheWindowsTitleNamesTheMode) {
  // A fixed month keeps the staged record independent of the clock.
  world_.Stage({{"records", {ZhangReduction("2026-10")}}});
  // Copied from the manager instead of built anew, so that it carries the id the manager gave it.
  const nlohmann::json staged = world_.manager->Records()[0];
  struct TitleCase {
    std::function<void()> show;
    const char* title;
  };
  // The revocation dialogs are handed the reduction record too, which is enough because only the
  // titles are compared.
  const TitleCase cases[] = {
      {[] { ShowZgjfdjJyAdd(); }, "减员"},
      {[&] { ShowZgjfdjJyEdit(staged); }, "编辑"},
      {[&] { ShowZgjfdjJyView(staged); }, "查看"},
      {[] { ShowZgjfdjCxAdd(); }, "撤销"},
      {[&] { ShowZgjfdjCxEdit(staged); }, "编辑"},
      {[&] { ShowZgjfdjCxView(staged); }, "查看"},
  };
  for (const TitleCase& c : cases) {
    world_.driver.OnNextModal([&](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<TFrmZgjfdjJy&>(form);
      EXPECT_EQ(dialog.Caption(), c.title);
      EXPECT_EQ(dialog.lblSysTitle->Caption(), c.title);
      // The show call blocks until the dialog closes, and Cancel closes it without saving or
      // asking anything.
      dialog.btnCancelClick(nullptr);
    });
    c.show();
  }
}

TEST_F(StopDialogsTest, ContinuingStagesTheNextEmployeeInTheSameDialog) {
  // Answers are used in the order they are queued: Yes after the first save keeps the dialog open,
  // No after the second closes it.
  world_.services.host.ui->QueueAnswer(host::kAnswerYes);
  world_.services.host.ui->QueueAnswer(host::kAnswerNo);
  world_.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmZgjfdjJy&>(form);
    SaveZhang(dialog);
    // Employee, document type and offices have to be emptied before the next choice, or the second
    // record could carry the first employee's values.
    EXPECT_EQ(dialog.edtXm->Text(), "");
    EXPECT_EQ(dialog.cbbZjlx->ItemIndex(), -1);
    EXPECT_TRUE(dialog.OfficeBoxes().empty());
    dialog.ChooseEmployee(2, true);
    dialog.ChooseReason(0);
    dialog.btnSaveClick(nullptr);
  });
  EXPECT_TRUE(ShowZgjfdjJyAdd());
  ASSERT_EQ(world_.manager->Records().size(), 2u);
  EXPECT_EQ(world_.manager->Records()[1]["xm"], "Tom Lee");
  EXPECT_EQ(world_.manager->Records()[1]["swjgDm"], kBaoan);
  EXPECT_EQ(world_.manager->Records()[1]["tzyyDm"], "01");
  // This employee's office has no info at all, and the record still has the member, as an empty
  // text.
  EXPECT_EQ(world_.manager->Records()[1]["xb"], "");
}

TEST_F(StopDialogsTest, AFailedStoreKeepsTheDialogOpenWithTheManagersText) {
  // The scripted answer replaces the store's result, and its error text must appear in the box
  // after the dialog's own prefix.
  world_.Stage({{"SaveRegistrations", {{"result", false}, {"error", "数据库已锁定"}}}});
  world_.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmZgjfdjJy&>(form);
    dialog.ChooseEmployee(0, true);
    dialog.ChooseReason(1);
    dialog.btnSaveClick(nullptr);
    // No answer is queued because a failed store must not reach the question about continuing. The
    // choices stay, so the user can save again.
    EXPECT_EQ(dialog.ModalResult(), vcl::mrNone);
    EXPECT_EQ(dialog.edtXm->Text(), "张伟");
    dialog.btnCancelClick(nullptr);
  });
  EXPECT_FALSE(ShowZgjfdjJyAdd());
  EXPECT_EQ(world_.BoxTexts(), (std::vector<std::string>{"保存失败：数据库已锁定"}));
}

// Opens the same staged record twice: saved untouched it must not reach the manager's delete, and
// saved with another reason it is replaced.
TEST_F(StopDialogsTest, EditingWithoutAChangeLeavesTheRecordAndAChangedReasonReplacesIt) {
  world_.Stage({{"records", {ZhangReduction("2026-10")}}});
  const nlohmann::json staged = world_.manager->Records()[0];
  world_.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmZgjfdjJy&>(form);
    EXPECT_EQ(dialog.lblSysTitle->Caption(), "编辑");
    // Editing locks the employee and the office, so a changed record still belongs to the same
    // person and place.
    EXPECT_FALSE(dialog.edtXm->Enabled());
    ASSERT_EQ(dialog.OfficeBoxes().size(), 1u);
    EXPECT_TRUE(dialog.OfficeBoxes()[0]->Checked());
    EXPECT_FALSE(dialog.OfficeBoxes()[0]->Enabled());
    EXPECT_EQ(dialog.edtZzyy->Text(), "退休");
    // Saving without a change closes the dialog by itself; no Cancel follows.
    dialog.btnSaveClick(nullptr);
  });
  // False tells the caller that nothing changed, just as after Cancel.
  EXPECT_FALSE(ShowZgjfdjJyEdit(staged));
  EXPECT_TRUE(world_.ManagerCalls("DeleteRegistrations").empty());

  world_.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmZgjfdjJy&>(form);
    // Index 4 is stored as "99", so the code comes from the list of reasons and not from the
    // position.
    dialog.ChooseReason(4);
    dialog.btnSaveClick(nullptr);
  });
  EXPECT_TRUE(ShowZgjfdjJyEdit(staged));
  // Still one record: the new one takes the place of the old instead of standing beside it.
  ASSERT_EQ(world_.manager->Records().size(), 1u);
  EXPECT_EQ(world_.manager->Records()[0]["tzyyDm"], "99");
  EXPECT_EQ(world_.manager->Records()[0]["tzrq"], "2026-10");
  // One box over both rounds, and it asks nothing: the unchanged save was silent, and editing does
  // not offer to continue.
  EXPECT_EQ(world_.BoxTexts(), (std::vector<std::string>{"保存成功。"}));
}

TEST_F(StopDialogsTest, AFailedStoreOfAnEditPutsTheOldRecordBack) {
  // The answers are used one after another: the first store, of the changed record, fails, and the
  // second, which puts the old one back, has no scripted result and goes through. Editing uses
  // SaveRegistration, while adding uses SaveRegistrations.
  world_.Stage({{"records", {ZhangReduction("2026-10")}},
                {"SaveRegistration", {{{"result", false}, {"error", "磁盘已满"}}, nlohmann::json::object()}}});
  const nlohmann::json staged = world_.manager->Records()[0];
  world_.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmZgjfdjJy&>(form);
    dialog.ChooseReason(4);
    dialog.btnSaveClick(nullptr);
  });
  EXPECT_FALSE(ShowZgjfdjJyEdit(staged));
  ASSERT_EQ(world_.manager->Records().size(), 1u);
  // The reason is "02" again and not the "99" that was chosen, so the record kept is the old one.
  EXPECT_EQ(AsBuilt(world_.manager->Records()[0]), ZhangReduction("2026-10"));
  EXPECT_EQ(world_.BoxTexts(), (std::vector<std::string>{"保存失败：磁盘已满，原记录已保留。"}));
}

TEST_F(StopDialogsTest, ViewingShowsTheRecordWithCloseAlone) {
  world_.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmZgjfdjJy&>(form);
    EXPECT_EQ(dialog.lblSysTitle->Caption(), "查看");
    EXPECT_FALSE(dialog.btnSave->Visible());
    EXPECT_EQ(dialog.btnCancel->Caption(), "关闭");
    EXPECT_FALSE(dialog.dtZzrq->Enabled());
    EXPECT_FALSE(dialog.edtZzyy->Enabled());
    EXPECT_EQ(dialog.edtXm->Text(), "张伟");
    dialog.btnCancelClick(nullptr);
  });
  // The record is built here and never staged, so the dialog can only show what it is handed.
  ShowZgjfdjJyView(ZhangReduction("2026-10"));
  // The manager and the company service write to the same journal, so this rules out calls to
  // either of them.
  EXPECT_TRUE(world_.journal->Calls().empty());
}

TEST_F(StopDialogsTest, ARevocationIsStagedWithItsReasonAndRefusedBesideAStagedReduction) {
  world_.services.host.ui->QueueAnswer(host::kAnswerNo);
  world_.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmZgfjdjCx&>(form);
    EXPECT_EQ(dialog.lblSysTitle->Caption(), "撤销");
    dialog.ChooseEmployee(0, true);
    dialog.ChooseReason(1);
    vcl::RenderToPng(dialog, M7_BIN_DIR "/zgjfdj_revocation.png");
    dialog.btnSaveClick(nullptr);
  });
  EXPECT_TRUE(ShowZgjfdjCxAdd());
  ASSERT_EQ(world_.manager->Records().size(), 1u);
  // The month is a filler that goes with the next line. A revocation is the same base information
  // without month and tzyyDm, with its own codes and cxyyDm.
  nlohmann::json expected = ZhangReduction("");
  expected.erase("tzrq");
  expected.erase("tzyyDm");
  expected.update({{"czlx", 6}, {"jbxxCzlx", 6}, {"cxyyDm", "02"}});
  EXPECT_EQ(AsBuilt(world_.manager->Records()[0]), expected);

  // From here on a reduction of the same employee and office is staged, which a revocation must
  // not stand beside.
  world_.Stage({{"records", {ZhangReduction("2026-10")}}});
  world_.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmZgfjdjCx&>(form);
    dialog.ChooseEmployee(0, true);
    dialog.ChooseReason(0);
    dialog.btnSaveClick(nullptr);
    // The refused save leaves the dialog open, so it has to be closed here for the show call to
    // return.
    dialog.btnCancelClick(nullptr);
  });
  EXPECT_FALSE(ShowZgjfdjCxAdd());
  // Only the last box counts, as the first half of the test has already shown its own question.
  EXPECT_EQ(world_.BoxTexts().back(),
            "职工在税务机关国家税务总局深圳市南山区税务局下已经存在减员记录，请勿重复添加，\r\n如需撤销，请先删除减员记录。");
}

TEST_F(StopDialogsTest, EditingARevocationWithTheSameReasonLeavesIt) {
  // The record lacks the address and phone members a newly built one would have, and it must still
  // count as unchanged when its reason is the same.
  world_.Stage(rtl::ParseJson(R"({"records": [{"czlx": 6, "jbxxCzlx": 6, "cxyyDm": "02", "xm": "张伟",
    "zjlxDm": "201", "zjhm": "110101199003070011", "swjgDm": "14403050000", "sjgghdqDm": "156"}]})"));
  const nlohmann::json staged = world_.manager->Records()[0];
  world_.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmZgfjdjCx&>(form);
    // The reasons are a list of their own: "02" reads differently here than in the reduction
    // dialog.
    EXPECT_EQ(dialog.edtZzyy->Text(), "重复登记");
    dialog.btnSaveClick(nullptr);
  });
  EXPECT_FALSE(ShowZgjfdjCxEdit(staged));
  EXPECT_TRUE(world_.ManagerCalls("DeleteRegistrations").empty());
  EXPECT_TRUE(world_.Boxes().empty());
}

}  // namespace
}  // namespace velquor
