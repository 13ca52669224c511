// The addition and change dialog driven page by page: an addition prefilled from the card number and the
// chosen person's registration, the insurance page with agency filter, ticks and wages, the staged
// record; its refusals; a change of the household division alone; editing a staged record; the delete
// picture of the ethnic group.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "controls/calendar_form.h"
#include "controls/date_edit.h"
#include "controls/tests/date_edit_button.h"
#include "controls/intelligent_search.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_speed_button.h"
#include "controls/nuv_unicode_edit.h"
#include "controls/grid_editors.h"
#include "grid/adv_string_grid.h"
#include "grid/tests/grid_test_support.h"
#include "rtl/date_time_format.h"
#include "rtl/json_parse.h"
#include "vcl/controls/image.h"
#include "vcl/graphics/font.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/kernel/virtual_keys.h"
#include "win/messages.h"
#include "velquor/core/code_lists.h"
#include "velquor/core/record_text.h"
#include "velquor/employee/select_ry_dialog.h"
#include "velquor/employee/zgjfdj/zgjfdj_zy_dialog.h"
#include "velquor/employee/tests/staged_addition_fixture.h"
#include "velquor/employee/tests/staged_dialog_world.h"
#include "velquor/widgets/check_list.h"
#include "velquor/widgets/pop_tree.h"
#include "controls/nuv_check_box.h"

namespace velquor {
namespace {

// A resident number whose parts the tests rely on: digits 7 to 14 give 1990-03-07, and the 17th
// digit, 3, is odd and so means male. The last digit is the check digit: the weighted sum of the
// first 17 is 216, 216 mod 11 is 7, and 7 stands for 5.
constexpr char kNewCard[] = "440301199003070035";

// Two persons of one name; the second is the one being added.
constexpr const char* kNamesakes = R"([
  {"djxh": "P1", "xm": "陈晨", "sfzjlxDm": "201", "sfzjhm": "440301199003070019", "lxdh": "13900139000"},
  {"djxh": "P2", "xm": "陈晨", "sfzjlxDm": "201", "sfzjhm": "440301199003070035", "lxdh": "13700137000"}
])";

// The three entries of ryjfDjxxList differ in every code, so the base page shows which one was
// used. The first belongs to another tax office; the second and third both belong to 14403050000,
// and the expected texts, 本地城镇 and 在职人员, are those of the second.
constexpr const char* kPersonRegistration = R"({
  "xbDm": "1", "csrq": "1990-03-07", "cbdXzqhDm": "440305", "hjszd": "深圳市福田区福中路3号", "czddz": "深圳市南山区科技园1号",
  "yzbm": "518000", "lxdh": "", "lxrDzyj": "", "sjhm": "13700137000", "mzDm": "01",
  "ryjfDjxxList": [{"zgswjgDm": "14403060000", "hjlxDm": "40", "grsfDm": "2", "grztDm": "2", "ygxsDm": "Y"},
                   {"zgswjgDm": "14403050000", "hjlxDm": "10", "grsfDm": "1", "grztDm": "1", "ygxsDm": "N",
                    "jfrlx": "2"},
                   {"zgswjgDm": "14403050000", "hjlxDm": "30", "grsfDm": "3", "grztDm": "3", "ygxsDm": "Y"}]})";

// The registrable types: must-register pension and unemployment at one agency, medical at another, and a
// type the person already has (dropped for an addition).
constexpr const char* kAdditionScopes = R"([
  {"xzlxDm": "110", "sbjbjgDm": "440305000", "dwbh": "44030012345", "ksjfrq": "20261201", "bcbz": "Y", "sfkdj": "Y",
   "grjfxzId": "null", "cbrytslbList": [{"cbsf": "101"}]},
  {"xzlxDm": "210", "sbjbjgDm": "440305000", "dwbh": "44030012345", "ksjfrq": "20261201", "bcbz": "N", "sfkdj": "Y",
   "grjfxzId": "", "cbrytslbList": [{"cbsf": "101"}]},
  {"xzlxDm": "310", "sbjbjgDm": "440300100", "dwbh": "DW009", "ksjfrq": "20261201", "bcbz": "N", "sfkdj": "Y",
   "grjfxzId": "", "cbrytslbList": [{"cbsf": "101"}]},
  {"xzlxDm": "410", "sbjbjgDm": "440305000", "dwbh": "44030012345", "ksjfrq": "20200101", "bcbz": "N", "sfkdj": "Y",
   "grjfxzId": "G4", "cbsf": "101"}
])";

class ZgjfdjZyDialogTest : public ::testing::Test {
protected:
  // Sets the answers of an ordinary case: one tax office, an acceptable taxpayer state, two
  // agencies, two namesakes. A test that needs something else overwrites its part before it shows
  // the dialog, or even while the dialog is open.
  ZgjfdjZyDialogTest() {
    world_.companyService->Script().Load(rtl::ParseJson(R"({
      "GetTaxOfficeCodes": {"out": {"codes": ["14403050000"]}},
      "GetTaxpayerState": {"out": {"state": "03"}},
      "GetSbdjxh": {"out": {"sbdjxh": "SB10001"}},
      "GetAgencyCodes": {"out": {"codes": ["440305000", "440300100"]}}})"),
                                         "companyService", {});
    world_.persons->persons = rtl::ParseJson(kNamesakes);
    world_.persons->registration = rtl::ParseJson(kPersonRegistration);
    world_.persons->scopes = rtl::ParseJson(kAdditionScopes);
  }

  // The document type is chosen and its change handler run before the country and the number are
  // entered, so nothing that handler does to those fields can undo the entries. The handler is
  // called by hand.
  static void FillQueryPage(TFrmZgjfdjZy& dialog, const std::string& name, const std::string& card) {
    dialog.edtXm_1->SetText(name);
    SelectCode(*dialog.cbbZjlx_1, "201");
    dialog.cbbZjlx_1Change(nullptr);
    dialog.ChooseCountry("156");
    dialog.edtZjhm_1->SetText(card);
  }

  // Ticks the agencies at those positions and filters by them.
  static void FilterAgencies(TFrmZgjfdjZy& dialog, std::initializer_list<int> positions) {
    TCheckList& agencies = *dialog.AgencyList();
    // The first click opens the drop-down with its boxes and the second closes it. The rows do not
    // follow the ticks until the filter button's handler runs.
    agencies.Click();
    for (int position : positions) agencies.PopForm().Item(position).SetChecked(true);
    agencies.Click();
    dialog.btnSbjbjgSxClick(nullptr);
  }

  // Renders the dialog and reads the picture's size from its PNG header.
  static void ExpectPicture(TFrmZgjfdjZy& dialog, const std::string& path, uint32_t width, uint32_t height) {
    vcl::RenderToPng(dialog, path);
    std::ifstream in(path, std::ios::binary);
    // A PNG begins with 8 signature bytes, then the length and type of its first chunk, 4 bytes
    // each, so the width stands at byte 16 and the height at byte 20. Zeroed beforehand, so a
    // picture that was not written reads as 0 by 0 and fails the checks.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // The sizes are stored with the highest byte first: 650 is 00 00 02 8A, that is 2 * 256 + 138.
    // Each byte is widened to uint32_t before its shift, because a byte of 128 or more shifted by
    // 24 would not fit a signed int.
    auto big = [&](int at) {
      return uint32_t{header[at]} << 24 | uint32_t{header[at + 1]} << 16 | uint32_t{header[at + 2]} << 8 | header[at + 3];
    };
    EXPECT_EQ(big(16), width) << path;
    EXPECT_EQ(big(20), height) << path;
  }

  // An addition whose person the service does not know, its base page filled by hand, on to page 3.
  static void ReachTypesPageByHand(TFrmZgjfdjZy& dialog) {
    FillQueryPage(dialog, "陈晨", kNewCard);
    dialog.btnNextClick(nullptr);
    ASSERT_EQ(dialog.Page(), 2);
    dialog.edtYddh->SetText("13700137000");
    SelectCode(*dialog.cbbHjxz, "10");
    SelectCode(*dialog.cbbRysf, "1");
    SelectCode(*dialog.cbbGrzt, "1");
    SelectCode(*dialog.cbbYgxs, "N");
    dialog.ChooseDivision(*dialog.HouseholdDivision(), "440304");
    dialog.btnNextClick(nullptr);
  }

  // An addition whose person the service does not know, on its insurance page with the first agency's
  // rows shown: the body works the page, then the dialog is cancelled.
  void OnTypesPageByHand(const std::function<void(TFrmZgjfdjZy&, grid::TAdvStringGrid&)>& body) {
    world_.persons->persons = nlohmann::json::array();
    world_.driver.OnNextModal([&](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<TFrmZgjfdjZy&>(form);
      ReachTypesPageByHand(dialog);
      ASSERT_EQ(dialog.Page(), 3);
      FilterAgencies(dialog, {0});
      body(dialog, *dialog.Grid());
      dialog.btnCancelClick(nullptr);
    });
    world_.services.host.ui->QueueAnswer(host::kAnswerYes);
    ShowZgjfdjZyAdd();
  }

  static void ExpectClientSize(TFrmZgjfdjZy& dialog, int width, int height) {
    EXPECT_EQ(dialog.ClientWidth(), width);
    EXPECT_EQ(dialog.ClientHeight(), height);
  }

  // The test framework builds a new fixture for each test, so staged records, scripts and queued
  // answers do not carry over from one test to the next.
  testing::StagedDialogWorld world_;
};

TEST_F(ZgjfdjZyDialogTest, AnAdditionIsPrefilledFromTheCardAndTheChosenPersonAndStagedKeyForKey) {
  // Answers the question after saving whether to add another person. The No ends the dialog, and
  // the call still returns true because a record was staged.
  world_.services.host.ui->QueueAnswer(host::kAnswerNo);
  world_.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmZgjfdjZy&>(form);
    EXPECT_EQ(dialog.lblSysTitle->Caption(), "增员");
    EXPECT_EQ(dialog.Caption(), "增员");
    EXPECT_EQ(dialog.cbbSwjg_1->Text(), "国家税务总局深圳市南山区税务局");
    // The dialog changes its size with the page: 650 by 405 here, then 1075 by 630 for the base
    // page and 1300 by 630 for the insurance page.
    ExpectClientSize(dialog, 650, 405);
    EXPECT_FALSE(dialog.btnPrev->Visible());
    FillQueryPage(dialog, "陈晨", kNewCard);
    ExpectPicture(dialog, M7_BIN_DIR "/zgjfdj_add_page1.png", 650, 405);
    // Registered inside the outer handler and before Next is pressed, since Next opens the choice
    // of the person as a second modal dialog and waits for it.
    world_.driver.OnNextModal([](vcl::TCustomForm& choice) {
      auto& select = dynamic_cast<TfrmSelectRy&>(choice);
      // The header and the two namesakes. Row 2 is the person whose card number was entered.
      EXPECT_EQ(select.Grid()->RowCount(), 3);
      grid::testing::ClickCellCentre(*select.Grid(), 0, 2);
      select.btnOKClick(nullptr);
    });
    dialog.btnNextClick(nullptr);
    ASSERT_EQ(dialog.Page(), 2);
    ExpectClientSize(dialog, 1075, 630);
    EXPECT_EQ(dialog.cbbXb->Text(), "男");
    EXPECT_EQ(dialog.dtCsrq->Text(), "1990-03-07");
    EXPECT_EQ(dialog.cbbMz->Text(), "汉族");
    EXPECT_EQ(dialog.cbbHjxz->Text(), "本地城镇");
    EXPECT_EQ(dialog.cbbRysf->Text(), "在职人员");
    EXPECT_EQ(dialog.edtYddh->Text(), "13700137000");
    dialog.ChooseDivision(*dialog.HouseholdDivision(), "440304");
    ExpectPicture(dialog, M7_BIN_DIR "/zgjfdj_add_page2.png", 1075, 630);
    dialog.btnNextClick(nullptr);
    ASSERT_EQ(dialog.Page(), 3);
    ExpectClientSize(dialog, 1300, 630);
    // No insurance type is listed until an agency is ticked and the filter applied.
    EXPECT_EQ(dialog.ShownRows().size(), 0u);
    FilterAgencies(dialog, {0, 1});
    // Four types come from the service, but 410 carries a grjfxzId and so is already held by the
    // person. The remaining three belong to the two ticked agencies.
    ASSERT_EQ(dialog.ShownRows().size(), 3u);
    grid::TAdvStringGrid& grid = *dialog.Grid();
    EXPECT_EQ(grid.ColWidths(9), 0);
    EXPECT_EQ(grid.Cells(11, 1), "是");
    EXPECT_EQ(grid.Cells(12, 1), "新增");
    for (int row = 1; row <= 3; ++row) dialog.TickRow(row, true);
    // The thousands separator is accepted in the input. The other ticked rows have no wage yet and
    // take over this one.
    EXPECT_TRUE(dialog.EditCell(10, 1, "12,000"));
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(grid.Cells(10, row), "12,000.00 ") << row;
    // Rows 1 and 2 have a wage by now, so a later entry changes its own row alone.
    EXPECT_TRUE(dialog.EditCell(10, 3, "9000.5"));
    EXPECT_EQ(grid.Cells(10, 1), "12,000.00 ");
    EXPECT_EQ(grid.Cells(10, 3), "9,000.50 ");
    // The entry may be the code itself; column 14 holds the code behind the text that column 4
    // shows.
    EXPECT_TRUE(dialog.EditCell(4, 2, "101"));
    EXPECT_EQ(grid.Cells(14, 2), "101");
    ExpectPicture(dialog, M7_BIN_DIR "/zgjfdj_add_page3.png", 1300, 630);
    dialog.btnSaveClick(nullptr);
  });
  EXPECT_TRUE(ShowZgjfdjZyAdd());
  EXPECT_EQ(world_.BoxTexts(), (std::vector<std::string>{"保存成功，是否继续增员？"}));
  ASSERT_EQ(world_.manager->Records().size(), 1u);
  nlohmann::json staged = world_.manager->Records()[0];
  // The id is given when the record is staged and is not part of the expected record, so it is
  // removed to compare all the other keys exactly.
  staged.erase("id");
  const nlohmann::json expected = rtl::ParseJson(testing::kStagedAdditionOfChen);
  EXPECT_EQ(staged, expected) << staged.dump();
  // One request for each step: the persons of that name, the registration of the chosen one, and
  // the types that can be registered.
  EXPECT_EQ(world_.persons->asked,
            (std::vector<std::string>{"synCxZrrdjxx", "synRyshbxfjfdjxxCxEx", "synJfdjxzfwCx"}));
  // The query for the types carries 14403000000, not the chosen office 14403050000: the first five
  // digits are kept and the rest are zeros.
  EXPECT_EQ(world_.persons->lastScopeQuery["commonValues"]["swjgCode"], "14403000000");
}

// The natural-person service knows the person but its registration carries no sex, birth date or ethnic
// group: the page keeps what the card number gave.
TEST_F(ZgjfdjZyDialogTest, ARegistrationWithoutSexBirthDateOrEthnicGroupKeepsWhatTheCardGave) {
  // Just one person is returned, so no choice dialog opens and no handler is queued for one.
  world_.persons->persons = rtl::ParseJson(R"([{"djxh": "P2", "xm": "陈晨", "sfzjlxDm": "201",
    "sfzjhm": "440301199003070035"}])");
  world_.persons->registration = rtl::ParseJson(R"({"sjhm": "13700137000", "ryjfDjxxList": []})");
  world_.services.host.ui->QueueAnswer(host::kAnswerYes);
  world_.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmZgjfdjZy&>(form);
    FillQueryPage(dialog, "陈晨", kNewCard);
    dialog.btnNextClick(nullptr);
    ASSERT_EQ(dialog.Page(), 2);
    EXPECT_EQ(dialog.edtYddh->Text(), "13700137000");  // the registration was applied
    // Sex and birth date can be read from the number, but the ethnic group is not part of it, so
    // for a resident card the page has to fill in 汉族 itself. An empty value from the registration
    // must not overwrite any of the three.
    EXPECT_EQ(dialog.cbbXb->Text(), "男");
    EXPECT_EQ(dialog.dtCsrq->Text(), "1990-03-07");
    EXPECT_EQ(dialog.cbbMz->Text(), "汉族");
    dialog.btnCancelClick(nullptr);
  });
  EXPECT_FALSE(ShowZgjfdjZyAdd());
}

TEST_F(ZgjfdjZyDialogTest, ACancelledPersonChoiceStaysOnTheQueryPage) {
  world_.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmZgjfdjZy&>(form);
    FillQueryPage(dialog, "陈晨", kNewCard);
    world_.driver.OnNextModal([](vcl::TCustomForm& choice) {
      dynamic_cast<TfrmSelectRy&>(choice).btnCancelClick(nullptr);
    });
    dialog.btnNextClick(nullptr);
    // The page changes only after a person has been chosen. Nothing was entered beyond the query
    // page, so the cancel that follows closes the dialog without a question, as the empty list of
    // boxes shows.
    EXPECT_EQ(dialog.Page(), 1);
    dialog.btnCancelClick(nullptr);
  });
  EXPECT_FALSE(ShowZgjfdjZyAdd());
  EXPECT_TRUE(world_.BoxTexts().empty());
}

// A clerk's keys: the dialog opens in its first field, Tab goes down the fields and then to the buttons,
// Esc cancels it.
TEST_F(ZgjfdjZyDialogTest, TheDialogOpensInItsFirstFieldTabsDownItsFieldsAndEscCancelsIt) {
  std::vector<std::string> focused;
  world_.driver.OnNextModal([&](vcl::TCustomForm& form) {
    // The name is noted before Tab is pressed, so the first entry is the field that had the focus
    // on opening. Seven rounds reach the last button, since the hidden Previous button takes no
    // turn.
    for (int i = 0; i < 7; ++i) {
      focused.push_back(form.ActiveControl() ? form.ActiveControl()->Name() : "");
      vcl::InputDispatcher().Key(form, win::VK_TAB);
    }
    vcl::InputDispatcher().Key(form, win::VK_ESCAPE);
    // If Esc does not work, the dialog is closed by hand; otherwise the modal call would go on
    // waiting and the test would hang instead of failing.
    if (form.ModalResult() == vcl::mrNone) {
      ADD_FAILURE() << "Esc left the dialog open";
      form.SetModalResult(vcl::mrAbort);
    }
  });
  EXPECT_FALSE(ShowZgjfdjZyAdd());
  EXPECT_EQ(focused, (std::vector<std::string>{"edtXm_1", "cbbZjlx_1", "edtZjhm_1", "edtGj_1", "cbbSwjg_1", "btnNext",
                                               "btnCancel"}));
}

TEST_F(ZgjfdjZyDialogTest, TheQueryPageRefusesWhatThePartsRefuse) {
  // The staged record is a reduction, kind 3, and the addition of the same person is refused all
  // the same.
  world_.Stage(rtl::ParseJson(R"({"records": [{"czlx": 3, "xm": "张伟", "zjlxDm": "201",
    "zjhm": "110101199003070011", "swjgDm": "14403050000", "sjgghdqDm": "156"}]})"));
  struct QueryRefusal {
    const char* name;
    const char* card;
    const char* text;
  };
  // The second number is in the old form of 15 digits, whose date part 900431 means 31 April 1990,
  // a day that does not exist. The third is a valid number and is refused only because that person
  // is already in the list.
  const QueryRefusal refusals[] = {
      {"", kNewCard, "带*号的数据为必填项，请填写完整后提交。"},
      {"陈晨", "440301900431003", "身份证号码不合法，请重新输入。"},
      {"张伟", "110101199003070011", "列表中已存在该人员缴费登记信息，不可重复添加。"},
  };
  world_.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmZgjfdjZy&>(form);
    for (const auto& refusal : refusals) {
      // The same dialog serves all the cases, so the journal is emptied each time. The exact
      // comparison then also shows that each refusal stops at its first message.
      world_.services.host.ui->ClearJournal();
      FillQueryPage(dialog, refusal.name, refusal.card);
      dialog.btnNextClick(nullptr);
      EXPECT_EQ(dialog.Page(), 1) << refusal.text;
      EXPECT_EQ(world_.BoxTexts(), (std::vector<std::string>{refusal.text}));
    }
    world_.services.host.ui->ClearJournal();
    // The state is replaced while the dialog is open, and the next press of Next already has to
    // obey it. The fixture's "03" passes, "07" does not.
    world_.companyService->Script().Load(rtl::ParseJson(R"({"GetTaxpayerState": {"out": {"state": "07"}}})"),
                                         "companyService", {});
    FillQueryPage(dialog, "陈晨", kNewCard);
    dialog.btnNextClick(nullptr);
    EXPECT_EQ(world_.BoxTexts(),
              (std::vector<std::string>{"当前单位为非正常户，只能办理减员、撤销业务，不能办理增员和变更业务"}));
    dialog.btnCancelClick(nullptr);
  });
  ShowZgjfdjZyAdd();
}

TEST_F(ZgjfdjZyDialogTest, AScopeQueryThatFailsKeepsTheBasePageWithTheServicesText) {
  struct ScopeFailure {
    const char* scopes;
    const char* exception;
    const char* shown;
  };
  // Three ways to end without types. No list and no text gives the general message; a text from
  // the service is shown word for word; a list that holds only a type the person already has is
  // empty for an addition and gets its own message.
  const ScopeFailure failures[] = {
      {"null", "", "服务失败"},
      {"[]", "返回报文缺少xzFwList字段", "返回报文缺少xzFwList字段"},
      {R"([{"xzlxDm": "410", "sbjbjgDm": "440305000", "grjfxzId": "G4"}])", "", "该职工无可登记险种，请核对后再提交！"},
  };
  world_.persons->persons = nlohmann::json::array();
  for (const auto& failure : failures) {
    world_.persons->scopes = rtl::ParseJson(failure.scopes);
    world_.persons->scopeException = failure.exception;
    world_.services.host.ui->ClearJournal();
    world_.driver.OnNextModal([&](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<TFrmZgjfdjZy&>(form);
      ReachTypesPageByHand(dialog);
      EXPECT_EQ(dialog.Page(), 2) << failure.shown;
      dialog.btnCancelClick(nullptr);
    });
    // Meant for the question that cancelling asks. This is also why the check below looks at the
    // first box only.
    world_.services.host.ui->QueueAnswer(host::kAnswerYes);
    ShowZgjfdjZyAdd();
    ASSERT_FALSE(world_.BoxTexts().empty());
    EXPECT_EQ(world_.BoxTexts()[0], failure.shown);
  }
}

TEST_F(ZgjfdjZyDialogTest, TwoAgenciesOfOneTypeAreRefusedAtSaving) {
  // The same type 310 is offered by both agencies. Each row may be ticked, and the conflict is
  // noticed only when saving.
  world_.persons->scopes = rtl::ParseJson(R"([
    {"xzlxDm": "310", "sbjbjgDm": "440305000", "ksjfrq": "20261201", "bcbz": "N", "sfkdj": "Y", "grjfxzId": "",
     "cbrytslbList": [{"cbsf": "101"}]},
    {"xzlxDm": "310", "sbjbjgDm": "440300100", "ksjfrq": "20261201", "bcbz": "N", "sfkdj": "Y", "grjfxzId": "",
     "cbrytslbList": [{"cbsf": "101"}]}])");
  world_.persons->persons = nlohmann::json::array();
  world_.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmZgjfdjZy&>(form);
    ReachTypesPageByHand(dialog);
    ASSERT_EQ(dialog.Page(), 3);
    FilterAgencies(dialog, {0, 1});
    dialog.TickRow(1, true);
    dialog.TickRow(2, true);
    dialog.btnSaveClick(nullptr);
    // The grid moves to the second of the two rows, the one that repeats the type.
    EXPECT_EQ(dialog.Grid()->Row(), 2);
    // With no row ticked, saving meets the other refusal: at least one type is needed.
    dialog.TickRow(1, false);
    dialog.TickRow(2, false);
    // Queued for the question that the cancel below asks, the last of the three expected texts.
    world_.services.host.ui->QueueAnswer(host::kAnswerYes);
    dialog.btnSaveClick(nullptr);
    dialog.btnCancelClick(nullptr);
  });
  EXPECT_FALSE(ShowZgjfdjZyAdd());
  EXPECT_EQ(world_.BoxTexts(), (std::vector<std::string>{"存在重复登记的险种，请核对后重新提交。",
                                                         "至少需要登记一个险种，请核对后重新提交。",
                                                         "取消则不保存本次录入的信息，是否确定取消？"}));
  EXPECT_TRUE(world_.manager->Records().empty());
}

TEST_F(ZgjfdjZyDialogTest, NewRowsEditTheirEntryCellsWithTheirStatusesAndTwoMonths) {
  world_.persons->persons = nlohmann::json::array();
  world_.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmZgjfdjZy&>(form);
    ReachTypesPageByHand(dialog);
    ASSERT_EQ(dialog.Page(), 3);
    grid::TAdvStringGrid& grid = *dialog.Grid();
    bool can = true;
    // Before the filter is applied there are no rows to tick, so even the header's box refuses.
    // After it the same cell is editable, as the first entry of the table expects.
    grid.OnCanEditCell(&grid, 0, 0, can);
    EXPECT_FALSE(can);
    FilterAgencies(dialog, {0});
    struct EditableCell {
      int col, row;
      bool editable;
    };
    // Given as column and row. The loop turns them round for OnCanEditCell, which takes the row
    // first, whereas OnGetEditorType below takes the column first.
    const EditableCell cells[] = {{0, 0, true}, {0, 1, true}, {4, 1, true}, {6, 1, true}, {8, 1, true}, {10, 1, true},
                                  {1, 1, false}, {2, 1, false}, {5, 1, false}, {9, 1, false}, {13, 1, false}};
    for (const auto& cell : cells) {
      grid.OnCanEditCell(&grid, cell.row, cell.col, can);
      EXPECT_EQ(can, cell.editable) << cell.col << "," << cell.row;
    }
    grid::TEditorType editor = grid::edNormal;
    grid.OnGetEditorType(&grid, 8, 1, editor);
    EXPECT_EQ(editor, grid::edNuvComboBox);
    grid.OnGetEditorType(&grid, 10, 1, editor);
    EXPECT_EQ(editor, grid::edFloat);
    // The insurance dates take a day from the grid's date editor.
    grid.OnGetEditorType(&grid, 6, 1, editor);
    EXPECT_EQ(editor, grid::edjwQuillonDateEdit);
    auto* dates = dynamic_cast<controls::TGridjwQuillonDateEdit*>(grid.CellEditor(grid::edjwQuillonDateEdit));
    ASSERT_NE(dates, nullptr);
    EXPECT_EQ(dates->CalendarMode(), controls::cmDays);
    EXPECT_EQ(dates->DateFmt(), "yyyy-mm-dd");
    EXPECT_TRUE(dialog.EditCell(8, 1, "2027-01"));
    // The cell shows the month with a leading blank; the record itself keeps it without one.
    EXPECT_EQ(grid.Cells(8, 1), " 2027-01");
    // The text of a status works as well as its code: 职工 is stored as 101.
    EXPECT_TRUE(dialog.EditCell(4, 2, "职工"));
    EXPECT_EQ(grid.Cells(14, 2), "101");
    // A wage that is not a number is refused and reported by the return value.
    EXPECT_FALSE(dialog.EditCell(10, 1, "abc"));
    dialog.btnCancelClick(nullptr);
  });
  world_.services.host.ui->QueueAnswer(host::kAnswerYes);
  ShowZgjfdjZyAdd();
}

// A first contribution month chosen in its cell's list counts while the editor is still open (leaving it
// by Esc keeps it); a date picked in the calendar of its cell counts at once and ends the editing.
TEST_F(ZgjfdjZyDialogTest, APickInACellCountsAtOnce) {
  OnTypesPageByHand([&](TFrmZgjfdjZy& dialog, grid::TAdvStringGrid& grid) {
    ASSERT_TRUE(grid.EditCell(8, 1));
    auto* months = dynamic_cast<controls::TNuvComboBox*>(grid.CellEditor(grid::edNuvComboBox));
    ASSERT_NE(months, nullptr);
    world_.driver.Pick(*months, "2027-01");
    // This must hold before the record is read; otherwise the value could have arrived through the
    // closing of the editor and not through the pick itself.
    ASSERT_TRUE(months->Visible()) << "the list's editor still open";
    EXPECT_EQ(RecordText(dialog.ShownRows()[0], "ksjfyf"), "2027-01");
    EXPECT_EQ(grid.Cells(8, 1), " 2027-01");

    ASSERT_TRUE(grid.EditCell(6, 1));
    auto* dates = dynamic_cast<controls::TGridjwQuillonDateEdit*>(grid.CellEditor(grid::edjwQuillonDateEdit));
    ASSERT_NE(dates, nullptr);
    controls::ClickDateEditButton(*dates);
    controls::TjwXPCalendarForm& calendar = dates->CalendarForm();
    ASSERT_TRUE(calendar.Visible());
    // The date and the place of the cell are read before the click, because the click ends the
    // editing and with it the calendar.
    const double day = calendar.Calendar().Cell(3, 2).Date;
    const vcl::TRect cell = calendar.CellRect(3, 2);
    // The cell's centre is relative to the date area, but the dispatcher expects coordinates of
    // the calendar form, so the point goes through screen coordinates.
    const vcl::TPoint p = calendar.ScreenToClient(
        calendar.DateArea().ClientToScreen({(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2}));
    vcl::InputDispatcher().Click(calendar, p.X, p.Y);
    EXPECT_FALSE(dates->Visible()) << "the pick ends the editing";
    EXPECT_EQ(RecordText(dialog.ShownRows()[0], "bccbrq"), rtl::FormatDateTime("yyyy-mm-dd", day));
    EXPECT_EQ(grid.Cells(6, 1), " " + rtl::FormatDateTime("yyyy-mm-dd", day));
  });
}

// An editable cell shows the rounded frame 3 pixels inside it; a cell the row does not let change shows none.
TEST_F(ZgjfdjZyDialogTest, EditableCellsShowTheirFrame) {
  OnTypesPageByHand([&](TFrmZgjfdjZy&, grid::TAdvStringGrid& grid) {
    const vcl::Surface picture = vcl::RenderToSurface(grid);
    const struct {
      int col;
      bool framed;
    } cases[] = {{4, true}, {6, true}, {8, true}, {10, true}, {2, false}, {5, false}, {11, false}};
    for (const auto& c : cases) {
      const vcl::TRect cell = grid.CellRect(c.col, 1);
      // One pixel decides: the middle of the cell's width, 3 pixels below its top, where the
      // frame's upper edge runs. The middle keeps clear of the rounded corners.
      const bool framed = picture.Pixel((cell.Left + cell.Right) / 2, cell.Top + 3) == 13420228;
      EXPECT_EQ(framed, c.framed) << "column " << c.col;
    }
  });
}

// A wage typed into the grid's cell editor shows as an amount once the editor closes, as the rows it was
// copied to show it, rather than as it was typed.
TEST_F(ZgjfdjZyDialogTest, AWageTypedIntoTheGridShowsAsAnAmount) {
  OnTypesPageByHand([&](TFrmZgjfdjZy& dialog, grid::TAdvStringGrid& grid) {
    // Agency 0 offers the types 110 and 210, hence two rows, enough to show a wage being copied
    // and then left alone.
    ASSERT_EQ(dialog.ShownRows().size(), 2u);
    const struct {
      int row;
      // The cases build on each other. 8000 in row 1 also fills the empty row 2; 9000.5 in row 2
      // then replaces that copy and leaves row 1 as it was.
      const char* typed;
      const char* shown[2];  // the wage cells of both rows afterwards
    } cases[] = {{1, "8000", {"8,000.00 ", "8,000.00 "}}, {2, "9000.5", {"8,000.00 ", "9,000.50 "}}};
    for (const auto& c : cases) {
      ASSERT_TRUE(grid.EditCell(10, c.row)) << c.typed;
      // The editor opens with the cell's present text, so it is emptied before typing; in the
      // second case the copied amount would otherwise still be there.
      grid.InplaceEditor().SetText("");
      grid.InplaceEditor().Type(c.typed);
      EXPECT_TRUE(grid.HideInplaceEdit()) << c.typed;
      for (int row = 1; row <= 2; ++row) EXPECT_EQ(grid.Cells(10, row), c.shown[row - 1]) << c.typed << " row " << row;
    }
  });
}

TEST_F(ZgjfdjZyDialogTest, AChangeOfTheHouseholdDivisionAloneIsAChangeOfBaseInformation) {
  // Both types carry a grjfxzId, so the person already has them. A change works on such types,
  // while an addition drops them.
  world_.persons->scopes = rtl::ParseJson(R"([
    {"xzlxDm": "110", "sbjbjgDm": "440305000", "ksjfrq": "20200101", "bcbz": "Y", "sfkdj": "Y", "grjfxzId": "G1",
     "cbsf": "101"},
    {"xzlxDm": "210", "sbjbjgDm": "440305000", "ksjfrq": "20200101", "bcbz": "N", "sfkdj": "Y", "grjfxzId": "G2",
     "cbsf": "101"}])");
  world_.services.host.ui->QueueAnswer(host::kAnswerNo);
  world_.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmZgjfdjZy&>(form);
    EXPECT_EQ(dialog.lblSysTitle->Caption(), "变更");
    EXPECT_EQ(dialog.Caption(), "变更");
    // In a change the person comes from the list of employees, so the field for typing a name is
    // hidden.
    EXPECT_FALSE(dialog.edtXm_1->Visible());
    // Pressed before an employee is chosen, which counts as a missing required field.
    dialog.btnNextClick(nullptr);
    EXPECT_EQ(world_.BoxTexts(), (std::vector<std::string>{kRequiredFields}));
    // The same employee is chosen twice, and the tax offices must be asked for just once: the
    // second choice may not repeat the request.
    dialog.ChooseEmployee(0, true);
    dialog.ChooseEmployee(0, false);
    const auto asked = world_.services.host.employees->RecordsAsked();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "GetEmployeeTaxOffices"), 1);
    EXPECT_EQ(dialog.cbbSwjg_1->Text(), "国家税务总局深圳市南山区税务局");
    dialog.btnNextClick(nullptr);
    ASSERT_EQ(dialog.Page(), 2);
    EXPECT_EQ(dialog.edtHjszd->Text(), "深圳市南山区科技园1号");
    // Nothing differs from the loaded data yet, so saving is refused. The division set next is the
    // only difference, and it alone has to be enough.
    dialog.btnSaveClick(nullptr);
    EXPECT_EQ(world_.BoxTexts().back(), "本次未变更任何信息，无法保存。");
    dialog.ChooseDivision(*dialog.HouseholdDivision(), "440303");
    dialog.btnSaveClick(nullptr);
  });
  EXPECT_TRUE(ShowZgjfdjZyChange());
  ASSERT_EQ(world_.manager->Records().size(), 1u);
  const nlohmann::json& staged = world_.manager->Records()[0];
  EXPECT_EQ(staged["czlx"], 2);
  // The base information is marked as changed by its own key, apart from czlx, which gives the
  // kind of the whole record.
  EXPECT_EQ(staged["jbxxCzlx"], 2);
  EXPECT_EQ(staged["hjszdxzqhDm"], "440303");
  EXPECT_EQ(staged["zgdjxh"], "Z001");
}

// Over the link of a row of a change the pointer becomes a hand; over the cell beside it, not.
TEST_F(ZgjfdjZyDialogTest, ThePointerIsAHandOverARowsLink) {
  world_.persons->scopes = rtl::ParseJson(R"([
    {"xzlxDm": "110", "sbjbjgDm": "440305000", "ksjfrq": "20200101", "bcbz": "Y", "sfkdj": "Y", "grjfxzId": "G1",
     "cbsf": "101"}])");
  world_.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmZgjfdjZy&>(form);
    dialog.ChooseEmployee(0, true);
    dialog.btnNextClick(nullptr);
    dialog.btnNextClick(nullptr);
    ASSERT_EQ(dialog.Page(), 3);
    grid::TAdvStringGrid& grid = *dialog.Grid();
    ASSERT_EQ(grid.Cells(13, 1), "停止");
    for (const auto& [col, cursor] : {std::pair{13, vcl::crHandPoint}, std::pair{12, vcl::crDefault}}) {
      const vcl::TRect cell = grid.CellRect(col, 1);
      // The point is 5 pixels below the cell's top in the grid's coordinates. The dispatcher takes
      // coordinates of the dialog, hence the way through the screen.
      const vcl::TPoint p = dialog.ScreenToClient(grid.ClientToScreen({(cell.Left + cell.Right) / 2, cell.Top + 5}));
      vcl::InputDispatcher().MouseMove(dialog, p.X, p.Y);
      EXPECT_EQ(grid.Cursor(), cursor) << "column " << col;
    }
    dialog.btnCancelClick(nullptr);
  });
  ShowZgjfdjZyChange();
}

TEST_F(ZgjfdjZyDialogTest, TheBasePageShowsItsTextsInHintsAndTheBirthDateInElevenPoints) {
  world_.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmZgjfdjZy&>(form);
    dialog.ChooseEmployee(0, true);
    dialog.btnNextClick(nullptr);
    EXPECT_EQ(dialog.Page(), 2);
    struct HintCase {
      const char* control;
      const char* hint;
    };
    // Panels and combo boxes repeat their text as a hint, so a text too long for its box can still
    // be read in full.
    for (const HintCase& c : {HintCase{"pnlXm2", "张伟"}, HintCase{"pnlZjlx2", "居民身份证"},
                              HintCase{"pnlZjhm2", "110101199003070011"}, HintCase{"pnlSjgghdq2", "中国"},
                              HintCase{"pnlSwjg2", "国家税务总局深圳市南山区税务局"}, HintCase{"cbbXb", "男"},
                              HintCase{"cbbMz", "汉族"}, HintCase{"cbbHjxz", "本地城镇"}, HintCase{"cbbRysf", "在职人员"},
                              HintCase{"cbbGrzt", "正常参保"}, HintCase{"cbbYgxs", "非农民工"}}) {
      // No assertion that returns here: the dialog would stay open.
      const auto* control = dynamic_cast<vcl::TControl*>(dialog.FindComponent(c.control));
      EXPECT_EQ(control != nullptr ? control->Hint() : "(no control)", c.hint) << c.control;
    }
    // The hint has to follow a new choice and not keep the text with which the page was filled.
    world_.driver.Pick(dialog, "cbbHjxz", "外地农村");
    EXPECT_EQ(dialog.cbbHjxz->Hint(), "外地农村");
    const vcl::TFont& font = dialog.dtCsrq->EditControl().Font();
    EXPECT_EQ(font.Name(), "微软雅黑");
    // A negative height measures the characters without the leading above them. At 96 dots per
    // inch 11 points are 11 * 96 / 72 = 14.67, rounded to 15 pixels.
    EXPECT_EQ(font.Height(), -15);  // 11 points; a height of 14 pixels also reads as 11 points
    EXPECT_EQ(font.Color(), 3355443);
    vcl::RenderToPng(dialog, M7_BIN_DIR "/zgjfdj_change_base_page.png");
    dialog.btnCancelClick(nullptr);
  });
  ShowZgjfdjZyChange();
}

TEST_F(ZgjfdjZyDialogTest, ChangedBaseDataOfAStagedAdditionAsksToConfirmTheTypesFirst) {
  world_.Stage(rtl::ParseJson(R"({"records": [{"czlx": 1, "jbxxCzlx": 1, "xm": "陈晨", "zjlxDm": "201",
    "zjhm": "440301199003070035", "sjgghdqDm": "156", "swjgDm": "14403050000", "xb": "1", "csrq": "1990-03-07",
    "hjxzDm": "10", "hjszdxzqhDm": "440304", "yddh": "13700137000", "rysfDm": "1", "grztDm": "1", "ygxsDm": "N"}]})"));
  const nlohmann::json staged = world_.manager->Records()[0];
  // The No declines to go on to the types, so the dialog stays on the base page and nothing is
  // saved.
  world_.services.host.ui->QueueAnswer(host::kAnswerNo);
  world_.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmZgjfdjZy&>(form);
    // The staged code is 10. The message has to show the old and the new text of the field, here
    // 本地城镇 and 本地农村.
    SelectCode(*dialog.cbbHjxz, "20");
    dialog.btnSaveClick(nullptr);
    EXPECT_EQ(dialog.Page(), 2);
    dialog.btnCancelClick(nullptr);
  });
  EXPECT_FALSE(ShowZgjfdjZyEdit(staged));
  // The list holds this one text, so cancelling an edit asks no question of its own, unlike an
  // addition beyond its first page.
  EXPECT_EQ(world_.BoxTexts(), (std::vector<std::string>{
                                   "职工基本信息：户籍类型【本地城镇-->本地农村】发生变更，已添加险种可能会发生变更, 请点击下一步确认"}));
  // Saving an edit removes the old record and stages a new one. No deletion means that the old
  // record is still in place.
  EXPECT_TRUE(world_.ManagerCalls("DeleteRegistrations").empty());
}

TEST_F(ZgjfdjZyDialogTest, EditingAStagedRecordOpensOnTheBasePageWithoutPrevious) {
  world_.Stage(rtl::ParseJson(R"({"records": [{"czlx": 1, "jbxxCzlx": 1, "xm": "陈晨", "zjlxDm": "201",
    "zjhm": "440301199003070035", "sjgghdqDm": "156", "swjgDm": "14403050000", "xb": "1", "csrq": "1990-03-07",
    "hjxzDm": "10", "hjszdxzqhDm": "440304", "yddh": "13700137000", "rysfDm": "1", "grztDm": "1", "ygxsDm": "N",
    "xzList": [{"xzlxDm": "110", "sbjbjgDm": "440305000", "czlx": 1, "cbsfDm": "101", "ksjfyf": "2026-12"}]}]})"));
  const nlohmann::json staged = world_.manager->Records()[0];
  world_.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmZgjfdjZy&>(form);
    EXPECT_EQ(dialog.Page(), 2);
    EXPECT_EQ(dialog.lblSysTitle->Caption(), "编辑");
    EXPECT_EQ(dialog.Caption(), "编辑");
    // Editing starts on the base page, so there is no earlier page to go back to.
    EXPECT_FALSE(dialog.btnPrev->Visible());
    EXPECT_TRUE(dialog.btnSave->Visible());
    EXPECT_EQ(dialog.edtXm_2->Text(), "陈晨");
    for (const char32_t typed : {U'a', U'-', U'.'}) {
      char32_t key = typed;
      // The handler swallows a character by setting the key to 0; a digit has to come through
      // unchanged.
      dialog.edtYddhKeyPress(nullptr, key);
      EXPECT_EQ(key, 0u);
    }
    char32_t digit = U'7';
    dialog.edtYzbmKeyPress(nullptr, digit);
    EXPECT_EQ(digit, U'7');
    // An e-mail address has no bearing on the insurance types, so this save goes through without
    // the request to confirm them.
    dialog.edtEmail->SetText("cc@example.com");
    dialog.btnSaveClick(nullptr);
  });
  EXPECT_TRUE(ShowZgjfdjZyEdit(staged));
  ASSERT_EQ(world_.manager->Records().size(), 1u);
  EXPECT_EQ(world_.manager->Records()[0]["email"], "cc@example.com");
  // The insurance page was never opened, yet its types must be carried over into the new record.
  EXPECT_EQ(world_.manager->Records()[0]["xzList"].size(), 1u);
  // The old record is deleted once and the new one staged, which leaves one record in total.
  EXPECT_EQ(world_.ManagerCalls("DeleteRegistrations").size(), 1u);
}

TEST_F(ZgjfdjZyDialogTest, TheEthnicGroupsDeletePictureShowsNearTheBoxForOtherDocumentsAndClearsTheChoice) {
  // Type 208 is not the resident card, so the ethnic group is a free choice here and can be taken
  // back.
  world_.Stage(rtl::ParseJson(R"({"records": [{"czlx": 1, "jbxxCzlx": 1, "xm": "Tom Lee", "zjlxDm": "208",
    "zjhm": "E1234567", "sjgghdqDm": "840", "swjgDm": "14403050000", "xb": "1", "csrq": "1990-03-07", "mz": "01"}]})"));
  world_.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmZgjfdjZy&>(form);
    EXPECT_EQ(ChosenCode(*dialog.cbbMz), "01");
    const int right = dialog.cbbMz->Left() + dialog.cbbMz->Width();
    const int middle = dialog.cbbMz->Top() + dialog.cbbMz->Height() / 2;
    dialog.cbbMzMouseMoveIn(nullptr);
    EXPECT_TRUE(dialog.imgDelMz->Visible());
    EXPECT_EQ(dialog.imgDelMz->Picture().Width(), 14);
    vcl::RenderToPng(dialog, M7_BIN_DIR "/zgjfdj_mz_delete_picture.png");
    struct PointerCase {
      int x, y;
      bool shown;
    };
    // The picture stays while the pointer is over the box or in a strip to its right, where the
    // picture itself is: 27 pixels past the edge still count, 28 do not. The third point lies
    // inside that strip but one pixel above the box, so the height alone rules it out.
    for (const PointerCase& c : {PointerCase{right + 27, middle, true}, PointerCase{right + 28, middle, false},
                                 PointerCase{right + 10, dialog.cbbMz->Top() - 1, false},
                                 PointerCase{dialog.cbbMz->Left(), middle, true}}) {
      dialog.scrlbxMouseMove(nullptr, {}, c.x, c.y);
      EXPECT_EQ(dialog.imgDelMz->Visible(), c.shown) << c.x << "," << c.y;
    }
    dialog.imgDelMzClick(nullptr);
    EXPECT_EQ(ChosenCode(*dialog.cbbMz), "");
    EXPECT_FALSE(dialog.imgDelMz->Visible());
    // With no group chosen there is nothing to delete, so entering the box again must not bring
    // the picture back.
    dialog.cbbMzMouseMoveIn(nullptr);
    EXPECT_FALSE(dialog.imgDelMz->Visible());
    dialog.btnCancelClick(nullptr);
  });
  ShowZgjfdjZyEdit(world_.manager->Records()[0]);

  // A resident card sets the group from the card: no picture.
  world_.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmZgjfdjZy&>(form);
    dialog.ChooseEmployee(0, true);
    dialog.btnNextClick(nullptr);
    EXPECT_EQ(dialog.cbbMz->Text(), "汉族");
    dialog.cbbMzMouseMoveIn(nullptr);
    EXPECT_FALSE(dialog.imgDelMz->Visible());
    dialog.btnCancelClick(nullptr);
  });
  ShowZgjfdjZyChange();
}

}  // namespace
}  // namespace velquor
