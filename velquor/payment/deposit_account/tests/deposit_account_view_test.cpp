// The deposit-account view and its dialogs over a fee-payment service that answers the account query
// with successive lists: the rows, deleting, the one-preferred-account rule with its demotion, the
// read-back of each change, entering and changing an account, the agreement offer and the detail dialog.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/host_protocol.h"
#include "controls/date_edit.h"
#include "controls/intelligent_search.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_unicode_edit.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "host/scripted/scripted_registrations.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/json_parse.h"
#include "vcl/controls/label.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/screen.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/view_registry.h"
#include "velquor/payment/deposit_account/deposit_account_fields.h"
#include "velquor/payment/deposit_account/deposit_account_view.h"
#include "velquor/payment/deposit_account/cancel_dwckzh_dialog.h"
#include "velquor/payment/deposit_account/edit_dwckzh_dialog.h"
#include "velquor/payment/deposit_account/view_dwckzh_dialog.h"
#include "velquor/payment/tests/agreement_test_world.h"
#include "velquor/payment/tests/fake_deposit_sbfjn.h"

namespace velquor {
namespace {

// A valid account of the district's construction-bank branch.
nlohmann::json DepositAccount(const std::string& uuid, const std::string& number, const std::string& preferred) {
  // Kind, region and branch belong together, so the edit dialog can restore all three pickers from
  // it. "sjgsdq" has no control in the edit dialog; its value "kept" shows whether such a member
  // gets through a report.
  return {{"ckzhuuid", uuid},         {"yhzh", number},          {"zhmc", "深圳测试有限公司"},
          {"yhhbDm", "105"},          {"yhyywdDm", "105440305001"}, {"xzqhszDm", "440305"},
          {"hbszDm", "CNY"},          {"yhkhdjzh", "J5840001"},  {"khrq", "2020-01-02 00:00:00"},
          {"yhzhxzDm", "1"},          {"sxjfzhbz", preferred},   {"tfzhbz", "N"},
          {"sbjbjg", "440305000"},    {"sbbm", "DW001"},         {"yxqq", "2020-01-02"},
          {"yxqz", "9999-12-31"},     {"yxbz", "Y"},             {"sjgsdq", "kept"}};
}

// Sets up two accounts, U1 preferred and U2 not, which stand in grid rows 1 and 2 below the
// header. Tests open the view, arm the next modal dialog or answer, act, and then look at the
// recorded reports and messages.
class DepositAccountViewTest : public ::testing::Test {
protected:
  DepositAccountViewTest() {
    RegisterViewClass(&TfrmDwckzhgl::StaticClass(), ViewId(kDepositAccountsMenuCode));
    world.services.library->Register(common::ISbfjnService::IID, sbfjn.Get());
    world.services.library->Register(host::IDwcbxxService::IID, dwcbxx.Get());
    // Comes after the registrations, so that accessors used from here on look the services up
    // again and find the fakes.
    common::ReleaseServiceAccessors();
    world.yhxx->currencies = {{{"hbszDm", "CNY"}, {"hbMc", "人民币"}}, {{"hbszDm", "USD"}, {"hbMc", "美元"}}};
    world.company->SetZgswskfjdm("14403050100");
    world.company->SetKjywrmc("深圳测试有限公司");
    // With "choose" at index 0, DW001 gets index 1 and DW002 index 2 in the agency and unit boxes.
    dwcbxx->Script().Load(
        {{"GetDwcbxxList",
          {{"out", {{"list", {{{"sbjbjgdm", "440305000"}, {"dwsbbm", "DW001"}},
                               {{"sbjbjgdm", "440304000"}, {"dwsbbm", "DW002"}}}}}}}}},
        "dwcbxx", {});
    sbfjn->answers = {nlohmann::json::array(
        {DepositAccount("U1", "6217000011112222", "Y"), DepositAccount("U2", "6217000033334444", "N")})};
  }
  // The view is freed while the fakes and the world still exist, since members are destroyed only
  // after this body.
  ~DepositAccountViewTest() override {
    if (view != nullptr) view->Free();
    common::FinalizeHostProtocol();
  }

  // An assertion that fails in here returns from Open alone; the test itself runs on.
  void Open() {
    view = testing::MenuView<TfrmDwckzhgl>(kDepositAccountsMenuCode);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1392, 700);
    view->Show();
    // The query does not run inside Show, so the test waits for it; otherwise the grid could still
    // be empty.
    ASSERT_TRUE(world.driver.WaitUntil([&] { return sbfjn->queries == 1; }, 3000));
  }
  // The list read back after the next report.
  void ThenList(std::vector<nlohmann::json> accounts) {
    // Appended behind the lists already queued, so call it before the action whose read-back
    // should see it.
    sbfjn->answers.push_back(nlohmann::json(std::move(accounts)));
  }
  // Must be queued before the call that asks, because that call does not return until it has an
  // answer.
  void Yes() { world.services.host.ui->QueueAnswer(1); }
  void No() { world.services.host.ui->QueueAnswer(2); }
  // Arms the next modal dialog. An empty date leaves the date field as the dialog set it, and a
  // dialog of another class makes the reference cast throw.
  void ConfirmDelete(const std::string& date) {
    world.driver.OnNextModal([date](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<Tfrm_CancelDwckzh&>(form);
      if (!date.empty()) dialog.dtZxrq->SetText(date);
      dialog.btnOKClick(nullptr);
    });
  }
  // The edit dialog once its lists are filled, changed by the test.
  void OnEditDialog(std::function<void(TfrmEditDwckzh&)> change) {
    // The change is captured by value because the handler runs later, after OnEditDialog has
    // returned.
    world.driver.OnNextModal([this, change](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<TfrmEditDwckzh&>(form);
      // cbbDwsbbm is the last box that FillLists fills, and ShowAccount follows in the same timer
      // tick, so entries here mean the dialog is ready.
      ASSERT_TRUE(world.driver.WaitUntil([&] { return dialog.cbbDwsbbm->Items().Count() > 0; }, 3000));
      change(dialog);
      // A dialog that the test or a refused save left open is cancelled, so that its modal loop
      // ends and the click that opened it returns.
      if (dialog.ModalResult() == vcl::mrNone) dialog.btnCancelClick(nullptr);
    });
  }
  const common::TYhhbInfo* Kind(size_t index) { return world.yhxx->GetYhhbInfoList()[index]; }

  // Declared first because dwcbxx is built from its journal; it is also destroyed last, after both
  // fakes.
  testing::AgreementWorld world;
  rtl::ComPtr<testing::FakeDepositSbfjn> sbfjn = rtl::MakeCom<testing::FakeDepositSbfjn>();
  rtl::ComPtr<host::ScriptedDwcbxx> dwcbxx = rtl::MakeCom<host::ScriptedDwcbxx>(world.journal);
  TfrmDwckzhgl* view = nullptr;
};

// Of three accounts the second is invalid, which leaves two rows and the header.
TEST_F(DepositAccountViewTest, ListsEveryValidityButDropsInvalidAccounts) {
  // A lower-case "n" must drop the account just as "N" does.
  sbfjn->answers[0][1]["yxbz"] = "n";
  sbfjn->answers[0].push_back(DepositAccount("U3", "6217000055556666", "X"));
  sbfjn->answers[0][2]["tfzhbz"] = "Y";
  sbfjn->answers[0][2]["yxqz"] = "2030-06-30 00:00:00";
  Open();
  // The service is asked for accounts of every validity, so it is the view that drops the invalid
  // ones.
  EXPECT_EQ(sbfjn->validOnly, std::vector<bool>{false});
  grid::TAdvStringGrid& grid = *view->Grid();
  ASSERT_EQ(grid.RowCount(), 3);
  EXPECT_EQ(grid.FixedRows(), 1);
  const std::vector<std::string> first = {"1", "6217000011112222", "基本存款账户", "中国建设银行", "建设银行南山支行",
                                          "深圳测试有限公司", "是", "否", "南山区", "20200102-99991231",
                                          "查看", "删除", "修改"};
  // Columns 10 to 12 hold the view, delete and edit texts, at the positions of kColView,
  // kColDelete and kColEdit.
  for (int col = 0; col < 13; ++col) EXPECT_EQ(grid.Cells(col, 1), first[static_cast<size_t>(col)]) << col;
  // Rows are numbered after dropping: U3 is third in the answer but shows "2".
  EXPECT_EQ(grid.Cells(0, 2), "2");
  EXPECT_EQ(grid.Cells(6, 2), "");  // neither "Y" nor "N"
  EXPECT_EQ(grid.Cells(7, 2), "是");
  // A flag other than "Y" or "N" shows as an empty cell rather than as a no.
  EXPECT_EQ(grid.Cells(9, 2), "20200102-20300630");
}

TEST_F(DepositAccountViewTest, OnlyInvalidAccountsLeaveTheHeaderAloneAndAFailedQueryTellsWhy) {
  sbfjn->answers[0] = nlohmann::json::array({DepositAccount("U1", "1", "Y")});
  sbfjn->answers[0][0]["yxbz"] = "N";
  Open();
  EXPECT_EQ(view->Grid()->RowCount(), 1);
  // A grid needs more rows than fixed rows, so the header cannot stay fixed when it stands alone.
  EXPECT_EQ(view->Grid()->FixedRows(), 0);
  EXPECT_EQ(view->Grid()->Cells(1, 0), "银行账号");
  sbfjn->queryFails = true;
  sbfjn->error = "查询超时";
  view->btnRefreshClick(nullptr);
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"查询超时"});
  // A failed query leaves no accounts behind, and the refresh button works again for another try.
  EXPECT_TRUE(view->Accounts().empty());
  EXPECT_TRUE(view->btnRefresh->Enabled());
}

// Goes through four outcomes in turn: accepted but still listed, accepted and gone, cancelled by
// the user, and refused by the service.
TEST_F(DepositAccountViewTest, DeleteReportsTheCancellationDateAndChecksTheListReadBack) {
  Open();
  // Reading the messages also empties them, so the comparisons below see only what came
  // afterwards.
  world.Messages();
  ConfirmDelete("2026-12-01");
  // U2 is still in the list read back, which turns the accepted report into an unclear outcome.
  ThenList({DepositAccount("U1", "6217000011112222", "Y"), DepositAccount("U2", "6217000033334444", "N")});
  view->DoClickCell(nullptr, 2, TfrmDwckzhgl::kColDelete);
  ASSERT_EQ(sbfjn->reports.size(), 1u);
  const testing::DepositReport& report = sbfjn->reports[0];
  // Operation 2 is a deletion; the edit dialog sends 0 for a new account and 1 for a change.
  EXPECT_EQ(report.operation, 2);
  EXPECT_EQ(report.zgswskfjDm, "14403050100");
  // The date entered is sent with a midnight time added.
  EXPECT_EQ(report.account.at("zxrq"), "2026-12-01 00:00:00");
  EXPECT_EQ(report.account.at("yhzh"), "6217000033334444");
  // A member the dialogs do not handle is passed on unchanged.
  EXPECT_EQ(report.account.at("sjgsdq"), "kept");
  EXPECT_EQ(report.account.count("djxh"), 0u);
  EXPECT_EQ(report.form, (std::map<std::string, std::string>{{"nsrsbh", "91440300MA5TEST01X"},
                                                             {"nsrmc", "深圳测试有限公司"}, {"bgrq1", ""},
                                                             {"slrDm", ""}, {"slrq", ""}, {"slswjgDm", ""},
                                                             {"jbr", ""}}));
  // Accepted, yet still listed half a second later.
  EXPECT_EQ(world.Messages(), std::vector<std::string>{
                                  "存款账户删除失败，失败原因【删除账户状态不明】，请稍后重新刷新账户信息或前往税务大厅删除；"});

  ConfirmDelete("");
  ThenList({DepositAccount("U1", "6217000011112222", "Y")});
  view->DoClickCell(nullptr, 2, TfrmDwckzhgl::kColDelete);
  // No date was entered, so zxrq goes out as an empty text, without a time.
  EXPECT_EQ(sbfjn->reports[1].account.at("zxrq"), "");
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"删除成功。"});
  EXPECT_EQ(view->Grid()->RowCount(), 2);

  // Cancelling the confirmation must send nothing; the count of three below covers the two earlier
  // reports and the refused one.
  world.driver.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrCancel); });
  view->DoClickCell(nullptr, 1, TfrmDwckzhgl::kColDelete);
  sbfjn->reportOk = false;
  sbfjn->error = "账户不存在";
  ConfirmDelete("");
  view->DoClickCell(nullptr, 1, TfrmDwckzhgl::kColDelete);
  EXPECT_EQ(sbfjn->reports.size(), 3u);
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"账户不存在"});
}

// Calls BeforeSaveCheck directly. The list it checks against is the one read last, so the steps
// build on each other.
TEST_F(DepositAccountViewTest, OneNumberAndOnePreferredAccountWithTheOldOneDemotedFirst) {
  Open();
  std::string reason;
  nlohmann::json duplicate = DepositAccount("NEW", "6217000033334444", "N");
  duplicate["yhzh"] = "6217000033334444";
  // U2 already holds this number under another ckzhuuid.
  EXPECT_FALSE(view->BeforeSaveCheck(duplicate, reason));
  EXPECT_EQ(reason, "该存款账户账号已登记，无需重复登记。");
  // The preferred account itself, changed: its own element is skipped.
  EXPECT_TRUE(view->BeforeSaveCheck(DepositAccount("U1", "6217000011112222", "Y"), reason));

  nlohmann::json wanted = DepositAccount("NEW", "6217000077778888", "Y");
  No();
  // A leftover text shows that declining clears the reason; the edit dialog shows no message for
  // an empty one.
  reason = "old";
  EXPECT_FALSE(view->BeforeSaveCheck(wanted, reason));
  EXPECT_EQ(reason, "");
  EXPECT_TRUE(sbfjn->reports.empty());

  Yes();
  // The demotion is accepted, yet U1 is read back with "Y", so the new account must not be
  // reported.
  ThenList({DepositAccount("U1", "6217000011112222", "Y")});  // still preferred
  EXPECT_FALSE(view->BeforeSaveCheck(wanted, reason));
  ASSERT_EQ(sbfjn->reports.size(), 1u);
  // The old preferred account is sent as an ordinary change, with sxjfzhbz turned to "N" and
  // today's date in bgrq.
  EXPECT_EQ(sbfjn->reports[0].operation, 1);
  EXPECT_EQ(sbfjn->reports[0].account.at("yhzh"), "6217000011112222");
  EXPECT_EQ(sbfjn->reports[0].account.at("sxjfzhbz"), "N");
  EXPECT_EQ(sbfjn->reports[0].account.at("bgrq"), rtl::FormatDateTime("yyyy-mm-dd", rtl::Now()));
  EXPECT_EQ(reason, "已存在的首选缴费账户修改失败，失败原因【修改账户状态不明】，请稍后重新刷新账户信息或前往税务大厅修改");

  Yes();
  ThenList({DepositAccount("U1", "6217000011112222", "N")});
  EXPECT_TRUE(view->BeforeSaveCheck(wanted, reason));

  sbfjn->reportOk = false;
  sbfjn->error = "网络中断";
  // The last read-back left U1 demoted. Resetting the answers and the query count lets getData
  // load it as preferred again, so that a demotion is needed once more.
  sbfjn->answers = {nlohmann::json::array({DepositAccount("U1", "6217000011112222", "Y")})};
  sbfjn->queries = 0;
  view->getData();
  Yes();
  EXPECT_FALSE(view->BeforeSaveCheck(wanted, reason));
  // This time the report itself fails, and its error takes the place of the unclear-outcome text.
  EXPECT_EQ(reason, "已存在的首选缴费账户修改失败，失败原因【网络中断】，请稍后重新刷新账户信息或前往税务大厅修改");
}

// Each row of the table alters one member of the listed account and gives the result
// AfterSaveCheck must return.
TEST_F(DepositAccountViewTest, AChangeCountsOnlyWhenTheListHoldsItWithOpenValidityAndEveryField) {
  Open();
  const nlohmann::json changed = DepositAccount("U2", "6217000033334444", "N");
  // Dates are compared as days: "20200102" equals "2020-01-02 00:00:00", while "2020-01-03" does
  // not. Case is ignored in sbbm, so "dw001" matches "DW001". An end of validity in 2030 fails
  // although the other members agree.
  struct ReadBack {
    const char* key;
    const char* value;
    int found;
  } readBacks[] = {
      {"zhmc", "深圳测试有限公司", 1},      {"khrq", "20200102", 1},  {"khrq", "2020-01-03", 0},
      {"yxqz", "2030-12-31", 0},          {"sbbm", "dw001", 1},     {"sbbm", "DW009", 0},
      {"yhyywdDm", "105440305009", 0},    {"tfzhbz", "Y", 0},       {"yhkhdjzh", "", 0},
  };
  for (const ReadBack& readBack : readBacks) {
    nlohmann::json listed = changed;
    listed[readBack.key] = readBack.value;
    // Replaces the answers, so that each read-back gets the list of its own table row.
    sbfjn->answers = {nlohmann::json::array({DepositAccount("U1", "6217000011112222", "Y"), listed})};
    EXPECT_EQ(view->AfterSaveCheck(changed, false), readBack.found) << readBack.key << readBack.value;
  }
  // U2 is gone from the list, so the result is 0; when the query itself fails, it is -1.
  sbfjn->answers = {nlohmann::json::array({DepositAccount("U1", "6217000011112222", "Y")})};
  EXPECT_EQ(view->AfterSaveCheck(changed, true), 0);
  sbfjn->queryFails = true;
  EXPECT_EQ(view->AfterSaveCheck(changed, true), -1);
}

// First an account is opened and saved untouched, then a new one is filled in one field at a time.
TEST_F(DepositAccountViewTest, AnUnchangedSaveSendsNothingAndInputIsCheckedInOrder) {
  Open();
  world.Messages();
  OnEditDialog([&](TfrmEditDwckzh& dialog) {
    EXPECT_EQ(dialog.lblSysTitle->Caption(), "修改单位存款账户");
    EXPECT_EQ(dialog.dtKhrq->Text(), "2020-01-02");
    EXPECT_EQ(dialog.edtYhyywd->Text(), "建设银行南山支行");
    EXPECT_TRUE(dialog.rb_sxjfzhbz_no->Checked());
    // The account's agency is the first registration, behind the "choose" entry.
    EXPECT_EQ(dialog.cbbSbjbjg->ItemIndex(), 1);
    dialog.btnOKClick(nullptr);
    EXPECT_EQ(dialog.ModalResult(), vcl::mrCancel);
  });
  view->DoClickCell(nullptr, 2, TfrmDwckzhgl::kColEdit);
  EXPECT_TRUE(sbfjn->reports.empty());
  // The one query is that of opening the view: an unchanged save reads nothing back.
  EXPECT_EQ(sbfjn->queries, 1u);
  EXPECT_TRUE(world.Messages().empty());

  OnEditDialog([&](TfrmEditDwckzh& dialog) {
    EXPECT_EQ(dialog.lblSysTitle->Caption(), "新增单位存款账户");
    // A new account has neither kind nor region, so no branch can be picked yet.
    EXPECT_FALSE(dialog.edtYhyywd->Enabled());
    // Each step satisfies the check that has just refused, in the order of InputRefusal. The
    // region may precede the kind because Kind(0) serves it and leaves it chosen.
    const std::vector<std::function<void()>> fills = {
        [&] { dialog.edtZhmc->SetText(" 深圳测试有限公司 "); },
        [&] { dialog.edtYhzh->SetText("6217000077778888"); },
        [&] { dialog.edtXzqhCompleteSelect(nullptr, const_cast<common::TXzqhInfo*>(world.Region(3))); },
        [&] { dialog.edtYhhbCompleteSelect(nullptr, const_cast<common::TYhhbInfo*>(Kind(0))); },
        [&] { dialog.edtYhyywdCompleteSelect(nullptr, const_cast<common::TBankInfo*>(world.Region(3)->banks[0])); },
        [&] { dialog.cbbBz->SetItemIndex(1); },
        [&] { dialog.rb_sxjfzhbz_yes->SetChecked(true); },
        [&] { dialog.rb_tfzhbz_no->SetChecked(true); },
        [&] { dialog.cbbZhxz->SetItemIndex(0); },
    };
    // OK is pressed before each fill, so nine fills give nine refusals. The last fill selects
    // "choose" again and no press follows; OnEditDialog then cancels the dialog.
    for (const auto& fill : fills) {
      dialog.btnOKClick(nullptr);
      fill();
    }
  });
  view->btnNewClick(nullptr);
  EXPECT_EQ(world.Messages(), (std::vector<std::string>{"请填写账户名称", "请填写银行账号", "请选择行政区划",
                                                        "请选择银行行别", "请选择银行营业网点", "请选择币种",
                                                        "请选择首选缴费账户标志", "请选择退费账户标志",
                                                        "请选择账户性质"}));
  EXPECT_TRUE(sbfjn->reports.empty());
}

TEST_F(DepositAccountViewTest, TheEditDialogStandsAtTheScreensVerticalCentre) {
  Open();
  vcl::Application->SetMainForm(view);  // the main form is shorter than the dialog and not centred
  OnEditDialog([&](TfrmEditDwckzh& dialog) {
    EXPECT_EQ(dialog.Top(), (vcl::Screen->Height() - dialog.Height()) / 2);
    // The view stands at left 0, so centring on it needs no offset.
    EXPECT_EQ(dialog.Left(), (view->Width() - dialog.Width()) / 2);
  });
  view->btnNewClick(nullptr);
  // The fixture frees the view, and the application must not keep a pointer to it as its main
  // form.
  vcl::Application->SetMainForm(nullptr);
}

TEST_F(DepositAccountViewTest, ChoosingABankKindClearsARegionAndBranchItDoesNotServe) {
  Open();
  OnEditDialog([&](TfrmEditDwckzh& dialog) {
    // The picker works at once because the kind and region of the listed account were restored.
    ASSERT_TRUE(dialog.edtYhyywd->Enabled());
    // The district has branches of both kinds: it stays, its construction-bank branch goes.
    dialog.edtYhhbCompleteSelect(nullptr, const_cast<common::TYhhbInfo*>(Kind(1)));
    EXPECT_EQ(dialog.edtXzqh->Text(), "南山区");
    EXPECT_EQ(dialog.edtYhyywd->Text(), "");
    // Kind and region are both still chosen, so another branch can be picked.
    EXPECT_TRUE(dialog.edtYhyywd->Enabled());
    // The province has no industrial-bank branch.
    dialog.edtXzqhCompleteSelect(nullptr, const_cast<common::TXzqhInfo*>(world.Region(0)));
    dialog.edtYhhbCompleteSelect(nullptr, const_cast<common::TYhhbInfo*>(Kind(1)));
    // The new kind does not serve the region, which is cleared, and without a region the branch
    // picker is switched off.
    EXPECT_EQ(dialog.edtXzqh->Text(), "");
    EXPECT_FALSE(dialog.edtYhyywd->Enabled());
  });
  view->DoClickCell(nullptr, 1, TfrmDwckzhgl::kColEdit);
}

// Changes U2 twice, first with the agreement function disabled and then enabled with an agreement
// on the new number.
TEST_F(DepositAccountViewTest, AChangedNumberWithAnAgreementOffersTheAgreementFunction) {
  Open();
  world.Messages();
  // Arms the next edit dialog only; the click on the grid that follows opens it.
  auto changeNumber = [&](const std::string& number) {
    OnEditDialog([number](TfrmEditDwckzh& dialog) {
      dialog.edtYhzh->SetText(number);
      dialog.btnOKClick(nullptr);
    });
  };
  // The list must show U2 under its new number, or the change counts as unclear and no agreement
  // is looked for.
  auto listed = [](const std::string& number) {
    nlohmann::json account = DepositAccount("U2", number, "N");
    return std::vector<nlohmann::json>{DepositAccount("U1", "6217000011112222", "Y"), account};
  };
  // The function is not configured: no agreement query.
  ThenList(listed("6217000099990000"));
  changeNumber("6217000099990000");
  view->DoClickCell(nullptr, 2, TfrmDwckzhgl::kColEdit);
  ASSERT_EQ(sbfjn->reports.size(), 1u);
  EXPECT_EQ(sbfjn->reports[0].operation, 1);
  EXPECT_EQ(sbfjn->reports[0].account.at("bgrq"), rtl::FormatDateTime("yyyy-mm-dd", rtl::Now()));
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"存款账户修改成功"});
  EXPECT_TRUE(world.sfxy->calls.empty());

  world.syspzxx->enabledFunctions.insert(TfrmEditDwckzh::kAgreementFunction);
  world.sfxy->list = nlohmann::json::array({testing::SavedAgreement("A", "3", "01")});
  // The agreement's jkzh equals the number about to be entered, which is what triggers the
  // question.
  world.sfxy->list[0]["jkzh"] = "6217000012345678";
  ThenList(listed("6217000012345678"));
  changeNumber("6217000012345678");
  Yes();
  view->DoClickCell(nullptr, 2, TfrmDwckzhgl::kColEdit);
  // The question is the only text shown; the plain success message is left out when an agreement
  // is offered.
  EXPECT_EQ(world.Messages(),
            std::vector<std::string>{"存款账户账号修改成功，该存款账户账号已签订三方协议，是否立即修改三方协议？"});
  const auto opened = world.platform->Requests().openedFunctions;
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].first, "M7300-01-13-01-00");
}

// The same input is entered twice: first the read-back lacks the account, then it holds it.
TEST_F(DepositAccountViewTest, ANewAccountIsReportedAndCountedOnlyWhenListedAfterwards) {
  Open();
  world.Messages();
  auto enter = [&] {
    OnEditDialog([&](TfrmEditDwckzh& dialog) {
      dialog.edtZhmc->SetText("深圳测试有限公司");
      dialog.edtYhzh->SetText("6217000077778888");
      // Picked in this order because the branch picker works only once kind and region are both
      // chosen.
      world.driver.Pick(dialog, "edtYhhb", "中国建设银行");
      world.driver.Pick(dialog, "edtXzqh", "南山区");
      world.driver.Pick(dialog, "edtYhyywd", "建设银行南山支行");
      dialog.cbbBz->SetItemIndex(1);
      dialog.rb_sxjfzhbz_no->SetChecked(true);
      dialog.rb_tfzhbz_yes->SetChecked(true);
      dialog.cbbZhxz->SetItemIndex(2);
      dialog.btnOKClick(nullptr);
    });
  };
  // No new list is queued, so the read-back lacks the account and the accepted report is told as
  // unclear.
  enter();
  view->btnNewClick(nullptr);
  ASSERT_EQ(sbfjn->reports.size(), 1u);
  const auto& account = sbfjn->reports[0].account;
  EXPECT_EQ(sbfjn->reports[0].operation, 0);
  EXPECT_EQ(account.at("zhmc"), "深圳测试有限公司");
  EXPECT_EQ(account.at("yhyywdDm"), "105440305001");
  EXPECT_EQ(account.at("hbszDm"), "CNY");
  EXPECT_EQ(account.at("yhzhxzDm"), "2");
  EXPECT_EQ(account.at("tfzhbz"), "Y");
  // A new account gets no change date; only a changed one does.
  EXPECT_EQ(account.at("bgrq"), "");
  EXPECT_EQ(world.Messages(), std::vector<std::string>{
                                  "存款账户新增失败，失败原因【新增账户状态不明】，请稍后重新刷新账户信息或前往税务大厅新增"});
  // U9 differs from the input in yhzhxzDm ("1" against "2") and tfzhbz ("N" against "Y") and still
  // counts, so a new account is not compared member by member.
  ThenList({DepositAccount("U1", "6217000011112222", "Y"), DepositAccount("U9", "6217000077778888", "N")});
  enter();
  view->btnNewClick(nullptr);
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"存款账户新增成功"});
  // The header, U1 and U9: the list read back is also the one shown.
  EXPECT_EQ(view->Grid()->RowCount(), 3);
}

TEST(DepositAccountFieldsTest, LogTextMasksNumberNameAndRegistrationInWholeCharacters) {
  const nlohmann::json account = {{"yhzh", "6217000011112222"}, {"zhmc", "深圳测试有限公司"},
                                  {"yhkhdjzh", "J58"},        {"yhhbDm", "105"}};
  // The last four characters stay: 16 digits give twelve stars, and the eight-character name gives
  // four. Counting bytes would cut through the name's multi-byte characters. "J58" is too short to
  // mask, and yhhbDm is not masked at all.
  EXPECT_EQ(rtl::ParseJson(AccountLogText(account)),
            nlohmann::json({{"yhzh", "************2222"}, {"zhmc", "****有限公司"}, {"yhkhdjzh", "J58"},
                            {"yhhbDm", "105"}}));
  // Members that are missing are not added to the log text.
  EXPECT_EQ(AccountLogText(nlohmann::json::object()), "{}");
}

TEST(DepositAccountFieldsTest, RegistrationNumberIsRequiredForFourKinds) {
  for (const char* code : {"1110", "1131", "1132", "1140"}) EXPECT_TRUE(AccountKindNeedsRegistration(code)) << code;
  // Codes must match whole: "113" is only a beginning, while "11101" and "01110" merely contain a
  // listed code.
  for (const char* code : {"", "1", "113", "1130", "11101", "01110"}) {
    EXPECT_FALSE(AccountKindNeedsRegistration(code)) << code;
  }
}

TEST_F(DepositAccountViewTest, DetailDialogShortensWideTextsAndKeepsThemAsHints) {
  nlohmann::json account = DepositAccount("U1", "6217000011112222", "Y");
  // Long enough not to fit its label, which forces the shortening.
  account["zhmc"] = "深圳市南山区云帆科技有限公司科技园第二分公司财务结算中心专用账户";
  sbfjn->answers[0][0] = account;
  Open();
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TfrmViewDwckzh&>(form);
    EXPECT_EQ(dialog.lblZhmc->Hint(), account["zhmc"].get<std::string>());
    const std::string shown = dialog.lblZhmc->Caption();
    ASSERT_GT(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    // Without the three dots the caption must be the beginning of the full name; a search fixed at
    // position 0 returns 0 only then.
    EXPECT_EQ(account["zhmc"].get<std::string>().rfind(shown.substr(0, shown.size() - 3), 0), 0u);
    EXPECT_EQ(dialog.lblYxq->Caption(), "20200102-99991231");
    EXPECT_EQ(dialog.lblSbjbjg->Caption(), "深圳市社会保险基金管理局南山分局");
    // A text that fits its label gets no hint.
    EXPECT_EQ(dialog.lblYhzh->Hint(), "");
    dialog.btnOKClick(nullptr);
  });
  view->DoClickCell(nullptr, 1, TfrmDwckzhgl::kColView);
}

}  // namespace
}  // namespace velquor
