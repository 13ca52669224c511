// The agreement entry dialog: the lists it offers, the order of its checks,
// adding, changing and verifying, and the list query and verification the
// agreement views share.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/brel_panel.h"
#include "controls/intelligent_search.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "vcl/controls/label.h"
#include "velquor/payment/new_sfxy_dialog.h"
#include "velquor/payment/tests/agreement_test_world.h"

namespace velquor {
namespace {

// Index into the region list in the order AgreementWorld adds it: 0 the province, 1 and 2 the
// cities, 3 the district 440305. A region inserted ahead of it there would shift the lookups here.
// It is the one region with two branches, banks[0] of kind 105 and banks[1] of kind 102.
constexpr size_t kDistrict = 3;

class AgreementEntryTest : public ::testing::Test {
protected:
  // Fills every field of the dialog with the district's construction-bank
  // branch.
  void FillAll(TFrmNewSfxy& dialog) {
    // The order matters: a change of region or bank kind empties the branch, so the region goes
    // first, then the kind, and the branch last. Filling the branch any earlier would leave it
    // blank at save. Item 1 of the office and kind combos is the first real entry, because item 0
    // is the prompt.
    dialog.rbYxpk->SetChecked(true);
    dialog.cbbSwjg->SetItemIndex(1);
    dialog.edtXzqhCompleteSelect(nullptr, const_cast<common::TXzqhInfo*>(world.Region(kDistrict)));
    dialog.cbbYhhb->ClickItem(1);
    dialog.edtKhyhCompleteSelect(nullptr, const_cast<common::TBankInfo*>(world.Region(kDistrict)->banks[0]));
    // The blanks around the name are deliberate: the saved jkzhmc is expected without them, which
    // shows that the dialog trims the name before sending it.
    dialog.edtZhmc->SetText(" 深圳测试有限公司 ");
    dialog.edtJfzh->SetText("6217000099998888");
  }

  testing::AgreementWorld world;
};

// The handler given to OnNextModal runs while ShowNewSfxy has the dialog open, so the service
// calls and the list are examined after it returns. Unlike the other handlers here, this one does
// not press cancel after the successful verification.
TEST_F(AgreementEntryTest, AddingSavesThenVerifiesAndHandsBackTheLongerList) {
  nlohmann::json list = nlohmann::json::array({testing::SavedAgreement("U1", "5", "02")});
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmNewSfxy&>(form);
    EXPECT_EQ(dialog.lblSysTitle->Caption(), "新增单位三方协议");
    // The count includes the prompt at item 0. The company service lists two offices, but a new
    // agreement is offered just the company's own one, hence 1 + 1 = 2; editing offers both and
    // counts 3.
    ASSERT_EQ(dialog.cbbSwjg->Items().Count(),
              2);  // only the company's own office
    EXPECT_EQ(dialog.cbbSwjg->Items()[1], "深圳市南山区税务局");
    const auto& regions = dialog.edtXzqh->SearchPopup().Choices();
    ASSERT_EQ(regions.GetCount(), 4);
    EXPECT_EQ(regions.Get(0), "广东省");
    EXPECT_EQ(regions.Get(1), "  广州市");
    EXPECT_EQ(regions.Get(2), "深圳市");
    EXPECT_EQ(regions.Get(3), "    南山区");
    EXPECT_FALSE(dialog.btnCheck->Enabled());
    FillAll(dialog);
    dialog.btnSaveClick(nullptr);
    // Messages() hands over what was shown since the previous call. That is why the check after
    // verification further down expects a single text and not this one as well.
    EXPECT_EQ(world.Messages(), std::vector<std::string>{"协议保存成功，请进行协议验证，验证通过后协议可用。"});
    EXPECT_FALSE(dialog.btnSave->Enabled());
    EXPECT_TRUE(dialog.btnCheck->Enabled());
    EXPECT_FALSE(dialog.pnlInput->Enabled());
    dialog.btnCheckClick(nullptr);
    EXPECT_EQ(world.Messages(), std::vector<std::string>{"验证成功，协议已可以使用。"});
  });
  ASSERT_TRUE(ShowNewSfxy(list));
  // GetSfxyLb appears because the debit flag was chosen: verifying such an agreement first loads
  // the list to look for another verified one. With flag 5 that step is skipped, as the
  // verification table at the end of the file shows.
  EXPECT_EQ(world.sfxy->Operations(),
            (std::vector<std::string>{"synProduceSfxy", "synSaveSfxyxx", "GetSfxyLb", "synCheckSfxy"}));
  EXPECT_EQ(world.sfxy->calls[0].agreement, nlohmann::json({"10114403000046211548", "14403050000"}));
  // calls[0] is the request for a number and calls[1] the save, so this is the agreement as sent,
  // still with status 01. The 02 in the list below is set by the later verification.
  const nlohmann::json saved = world.sfxy->calls[1].agreement;
  EXPECT_EQ(saved["pkbz"], "3");
  EXPECT_EQ(saved["sfxyh"], "XY0001");
  EXPECT_EQ(saved["sfxyztDm"], "01");
  EXPECT_EQ(saved["yhhbDm"], "105");
  EXPECT_EQ(saved["yhhbMc"], "中国建设银行");
  EXPECT_EQ(saved["qsyhhh"], "QS105440305001");
  EXPECT_EQ(saved["xzqhszDm"], "440305");
  EXPECT_EQ(saved["jkzhmc"], "深圳测试有限公司");
  EXPECT_EQ(saved["lrrDm"], "91440300MA5TEST01X");
  EXPECT_EQ(saved["nsrsbh"], "91440300MA5TEST01X");
  EXPECT_EQ(saved["xgrDm"], "");
  // The dialog sends a 32-character id of its own, yet the list entry ends up with UUID-SAVED: the
  // id in the service's answer replaces the one sent.
  EXPECT_EQ(saved["sfxydjuuid"].get<std::string>().size(), 32u);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1]["sfxydjuuid"], "UUID-SAVED");
  EXPECT_EQ(list[1]["sfxyztDm"], "02");
  // Nineteen characters is the length of a date with time such as 2026-01-02 03:04:05. Only the
  // length is compared, since the moment of verification varies from run to run.
  EXPECT_EQ(list[1]["sfxyyztgRq"].get<std::string>().size(), 19u);
}

// Each save stops at the first check that fails and shows one message, so the eight saves give
// eight messages in the order flag, office, region, bank kind, branch, branch, name, account.
// FillAll between the later steps restores the other fields so that just one is wrong at a time.
TEST_F(AgreementEntryTest, ChecksComeInOrderAndAChangedRegionOrBankKindEmptiesTheBranch) {
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmNewSfxy&>(form);
    dialog.btnSaveClick(nullptr);
    dialog.rbByxpk->SetChecked(true);
    dialog.btnSaveClick(nullptr);
    dialog.cbbSwjg->SetItemIndex(1);
    dialog.btnSaveClick(nullptr);
    dialog.edtXzqhCompleteSelect(nullptr, const_cast<common::TXzqhInfo*>(world.Region(kDistrict)));
    EXPECT_EQ(dialog.cbbYhhb->Items().Count(),
              3);  // the kinds the district serves
    dialog.btnSaveClick(nullptr);
    FillAll(dialog);
    dialog.cbbYhhb->ClickItem(2);  // another kind: the branch is gone and only
                                   // its branches are offered
    EXPECT_EQ(dialog.edtKhyh->SearchPopup().Choices().GetCount(), 1);
    dialog.btnSaveClick(nullptr);
    FillAll(dialog);
    // The province has a branch of kind 105, so the chosen kind survives the change of region
    // while the district's branch does not. The save that follows therefore asks for a branch and
    // not for a kind.
    dialog.edtXzqhCompleteSelect(nullptr, const_cast<common::TXzqhInfo*>(world.Region(0)));
    EXPECT_EQ(dialog.cbbYhhb->ItemIndex(),
              1);  // the province serves the chosen kind too
    dialog.btnSaveClick(nullptr);
    FillAll(dialog);
    // A name of blanks counts as empty, in line with the trimming done before the save.
    dialog.edtZhmc->SetText("  ");
    dialog.btnSaveClick(nullptr);
    FillAll(dialog);
    dialog.edtJfzh->SetText("");
    dialog.btnSaveClick(nullptr);
    dialog.btnCancelClick(nullptr);
  });
  nlohmann::json list = nlohmann::json::array();
  EXPECT_FALSE(ShowNewSfxy(list));
  EXPECT_EQ(world.Messages(), (std::vector<std::string>{"请选择是否允许银行代扣。", "请选择所属税务机关。",
                                                        "请选择行政区划。", "请选择银行行别。", "请选择开户网点。",
                                                        "请选择开户网点。", "请输入账户名称。", "请输入缴费账号。"}));
  // The checks run before the first request, so a refused entry does not even use up an agreement
  // number.
  EXPECT_TRUE(world.sfxy->calls.empty());
  EXPECT_TRUE(list.empty());
}

// The rows follow the two requests of a save: the number request fails, it succeeds with an empty
// number, the save fails, it succeeds with an empty id. A successful call with an empty answer is
// thus treated as a failure too. After each one the input stays enabled so that the user can try
// again, and the list gains nothing.
TEST_F(AgreementEntryTest, AddingFailuresKeepTheDialogEditable) {
  struct AddFailureCase {
    bool produceOk;
    const char* number;
    bool saveOk;
    const char* uuid;
    const char* warning;
  } const addFailures[] = {
      {false, "", true, "U", "三方协议号生成失败，失败原因：网络中断"},
      {true, "", true, "U", "三方协议号生成失败，失败原因：三方协议号返回为空。"},
      {true, "XY1", false, "U", "协议保存失败，失败原因：网络中断"},
      {true, "XY1", true, "", "协议保存失败，失败原因：三方协议uuid返回为空。"},
  };
  world.sfxy->error = "网络中断";
  for (const auto& c : addFailures) {
    world.sfxy->produceOk = c.produceOk;
    world.sfxy->producedNumber = c.number;
    world.sfxy->saveOk = c.saveOk;
    world.sfxy->savedUuid = c.uuid;
    world.driver.OnNextModal([&](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<TFrmNewSfxy&>(form);
      FillAll(dialog);
      dialog.btnSaveClick(nullptr);
      EXPECT_EQ(world.Messages(), std::vector<std::string>{c.warning});
      EXPECT_TRUE(dialog.btnSave->Enabled());
      EXPECT_TRUE(dialog.pnlInput->Enabled());
      dialog.btnCancelClick(nullptr);
    });
    nlohmann::json list = nlohmann::json::array();
    EXPECT_FALSE(ShowNewSfxy(list));
    EXPECT_TRUE(list.empty());
  }
}

TEST_F(AgreementEntryTest, AreasWithoutTheChoiceAndWithAFixedOperator) {
  world.SetArea("12");
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmNewSfxy&>(form);
    EXPECT_EQ(dialog.lblHint1->Caption(), "1、行政区划、开户网点可模糊搜索。");
    EXPECT_FALSE(dialog.lblHint2->Visible());
    EXPECT_EQ(dialog.ClientHeight(), 574 - 70);
    FillAll(dialog);
    // FillAll has checked this button, so clearing it leaves no debit choice made. In this area
    // the save still goes through and stores flag 5, where elsewhere the first check would ask for
    // a choice.
    dialog.rbYxpk->SetChecked(false);
    dialog.btnSaveClick(nullptr);
    dialog.btnCancelClick(nullptr);
  });
  nlohmann::json list = nlohmann::json::array();
  // The result tells whether an agreement was saved, not how the dialog was left: cancel after a
  // successful save still yields true.
  ASSERT_TRUE(ShowNewSfxy(list));
  EXPECT_EQ(world.sfxy->calls[1].agreement["pkbz"], "5");

  // An edited agreement keeps its own flag there.
  nlohmann::json agreement = testing::SavedAgreement("U1", "1", "01");
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmNewSfxy&>(form);
    // Some value has to change, because saving an untouched agreement is refused with a message
    // and sends nothing.
    dialog.edtJfzh->SetText("6217000000001111");
    dialog.btnSaveClick(nullptr);
    dialog.btnCancelClick(nullptr);
  });
  ASSERT_TRUE(ShowEditSfxy(list, agreement));
  EXPECT_EQ(agreement["pkbz"], "1");

  world.SetArea("50");
  // Clearing the recorded calls makes index 1 the save of the next dialog again; otherwise it
  // would still point at the first agreement of this test.
  world.sfxy->calls.clear();
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmNewSfxy&>(form);
    EXPECT_TRUE(dialog.lblHint2->Visible());
    FillAll(dialog);
    dialog.btnSaveClick(nullptr);
    dialog.btnCancelClick(nullptr);
  });
  ASSERT_TRUE(ShowNewSfxy(list));
  EXPECT_EQ(world.sfxy->calls[1].agreement["lrrDm"], "15000000014");
  EXPECT_EQ(world.sfxy->calls[1].agreement["nsrsbh"], "91440300MA5TEST01X");
}

TEST_F(AgreementEntryTest, EditingShowsTheAgreementAndAFlagOnlyChangeKeepsItVerified) {
  // The value under this key is what an edit sends and stores as xgrDm, replacing the OLD that
  // SavedAgreement carries.
  world.differ->values["4403/sfxy_xgrdm"] = "XGR01";
  nlohmann::json agreement = testing::SavedAgreement("U1", "5", "02");
  agreement["yhhbDm"] = "999";  // a bank kind the dictionary lacks, in a region it lacks
  agreement["xzqhszDm"] = "999999";
  const nlohmann::json list = nlohmann::json::array({agreement});
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmNewSfxy&>(form);
    EXPECT_EQ(dialog.lblSysTitle->Caption(), "修改单位三方协议");
    EXPECT_EQ(dialog.cbbSwjg->Items().Count(),
              3);  // every office of the company
    EXPECT_EQ(dialog.cbbSwjg->ItemIndex(), 1);
    EXPECT_TRUE(dialog.rbByxpk->Checked());
    // An unknown bank kind is shown by its code, while an unknown region leaves its field blank.
    // The save therefore stops at the region check and the agreement cannot be stored until a
    // region is picked.
    EXPECT_EQ(dialog.cbbYhhb->Text(), "999");
    EXPECT_EQ(dialog.edtXzqh->Text(), "");
    EXPECT_EQ(dialog.edtJfzh->Text(), "6217000012345678");
    dialog.btnSaveClick(nullptr);
    EXPECT_EQ(world.Messages(), std::vector<std::string>{"请选择行政区划。"});
    dialog.btnCancelClick(nullptr);
  });
  nlohmann::json unknown = agreement;
  EXPECT_FALSE(ShowEditSfxy(list, unknown));

  agreement = testing::SavedAgreement("U1", "5", "02");
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmNewSfxy&>(form);
    EXPECT_EQ(dialog.edtXzqh->Text(), "南山区");
    EXPECT_EQ(dialog.edtKhyh->Text(), "建设银行南山支行");
    EXPECT_EQ(dialog.cbbYhhb->Text(), "中国建设银行");
    dialog.edtJfzh->SetText("6217000000002222");
    dialog.btnSaveClick(nullptr);
    EXPECT_EQ(world.Messages(), std::vector<std::string>{"协议修改失败，失败原因：网络中断"});
    EXPECT_TRUE(dialog.btnSave->Enabled());
    world.sfxy->error = "";
    // A successful call is not enough here: with the message 账号已被占用 the update still counts as
    // refused, and that message becomes the reason. The later dialogs answer with 修改成功 and are
    // accepted.
    world.sfxy->updateOk = true;
    world.sfxy->updateMessage = "账号已被占用";
    dialog.btnSaveClick(nullptr);
    EXPECT_EQ(world.Messages(), std::vector<std::string>{"协议修改失败，失败原因：账号已被占用"});
    dialog.btnCancelClick(nullptr);
  });
  // These two settings take effect before the handler above, which runs only once ShowEditSfxy
  // opens the dialog. Its first save therefore meets the failing service, and the handler then
  // switches the service over for its second save.
  world.sfxy->updateOk = false;
  world.sfxy->error = "网络中断";
  nlohmann::json refused = agreement;
  EXPECT_FALSE(ShowEditSfxy(list, refused));
  EXPECT_EQ(refused,
            agreement);  // the refused values never reach the caller's agreement
  // The changed account number resets the status from 02 to 01 in what is sent, although the
  // caller's copy stays at 02 because the update was refused.
  EXPECT_EQ(world.sfxy->calls.back().agreement["sfxyztDm"], "01");
  EXPECT_EQ(world.sfxy->calls.back().agreement["xgrDm"], "XGR01");

  world.sfxy->updateMessage = "修改成功";
  world.sfxy->updateOk = true;
  agreement = testing::SavedAgreement("U1", "5", "02");
  agreement["sfxyyztgRq"] = "2026-01-02 03:04:05";
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmNewSfxy&>(form);
    dialog.btnSaveClick(nullptr);
    EXPECT_EQ(world.Messages(), std::vector<std::string>{"协议信息未修改，请核对后重新保存。"});
    // The debit flag is the only difference, so the status stays 02 and there is nothing to
    // verify. The list holds no verified debit agreement, hence no warning joins the message. The
    // date in sfxyyztgRq is emptied all the same.
    dialog.rbYxpk->SetChecked(true);
    dialog.btnSaveClick(nullptr);
    EXPECT_EQ(world.Messages(), std::vector<std::string>{"协议修改成功。"});
    EXPECT_FALSE(dialog.btnCheck->Enabled());
    dialog.btnCancelClick(nullptr);
  });
  ASSERT_TRUE(ShowEditSfxy(list, agreement));
  EXPECT_EQ(agreement["pkbz"], "3");
  EXPECT_EQ(agreement["sfxyztDm"], "02");
  EXPECT_EQ(agreement["xgrDm"], "XGR01");
  EXPECT_EQ(agreement["sfxyyztgRq"], "");

  // Another branch must be verified again.
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmNewSfxy&>(form);
    // Choosing the kind empties the branch, so the branch of kind 102 must be selected after it.
    // The new branch puts the status back to 01 and enables the verification.
    dialog.cbbYhhb->ClickItem(2);
    dialog.edtKhyhCompleteSelect(nullptr, const_cast<common::TBankInfo*>(world.Region(kDistrict)->banks[1]));
    dialog.btnSaveClick(nullptr);
    EXPECT_TRUE(dialog.btnCheck->Enabled());
    world.sfxy->checkCode = "FDB";
    world.sfxy->checkMessage = "账号不存在";
    dialog.btnCheckClick(nullptr);
    EXPECT_EQ(world.Messages(), (std::vector<std::string>{"协议修改成功。", "三方协议验证失败，失败原因：账号不存在"}));
    dialog.btnCancelClick(nullptr);
  });
  // True again although the verification failed: the change itself was saved, and the agreement
  // stays at 01 until a verification succeeds.
  ASSERT_TRUE(ShowEditSfxy(list, agreement));
  EXPECT_EQ(agreement["sfxyztDm"], "01");
  EXPECT_EQ(agreement["yhyywdDm"], "102440305001");
  EXPECT_EQ(agreement["yhhbMc"], "中国工商银行");
}

// The edited agreement is left out of the search for a verified debit agreement, so U1 does not
// warn about itself, neither while the dialog fills nor on a click. For a new agreement U1 counts
// as another one; the warning is shown but the choice stays checked.
TEST_F(AgreementEntryTest, BatchDebitWarnsWhenAnotherVerifiedDebitAgreementExists) {
  const nlohmann::json list =
      nlohmann::json::array({testing::SavedAgreement("U1", "3", "02"), testing::SavedAgreement("U2", "5", "02")});
  nlohmann::json own = list[0];
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmNewSfxy&>(form);
    EXPECT_TRUE(dialog.rbYxpk->Checked());
    EXPECT_TRUE(world.Messages().empty());  // filling the own agreement warns of nothing
    dialog.rbYxpkClick(nullptr);
    EXPECT_TRUE(world.Messages().empty());  // the debit agreement is the edited one
    dialog.btnCancelClick(nullptr);
  });
  EXPECT_FALSE(ShowEditSfxy(list, own));
  nlohmann::json copy = list;
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmNewSfxy&>(form);
    dialog.rbYxpk->SetChecked(true);
    EXPECT_EQ(world.Messages(), std::vector<std::string>{"单位已存在有效的银行代扣协议，如需新增请撤销原协议。"});
    EXPECT_TRUE(dialog.rbYxpk->Checked());
    dialog.btnCancelClick(nullptr);
  });
  EXPECT_FALSE(ShowNewSfxy(copy));
}

TEST_F(AgreementEntryTest, TheListQueryDropsUnknownFlagsAndVerificationAnswersByCode) {
  world.sfxy->list = nlohmann::json::array();
  // The flag doubles as the id, so the list left over shows which ones passed. 03 passes along
  // with 3 and keeps its spelling, so the flags are not matched by exact text; empty and
  // non-numeric ones are dropped.
  for (const char* pkbz : {"0", "1", "2", "3", "4", "5", "", "abc", "7", "03"}) {
    world.sfxy->list.push_back(testing::SavedAgreement(pkbz, pkbz, "01"));
  }
  nlohmann::json list;
  std::string error;
  ASSERT_TRUE(TFrmNewSfxy::QuerySfxyList(list, error, nullptr, 0));
  std::vector<std::string> kept;
  for (const auto& agreement : list) kept.push_back(agreement["pkbz"]);
  EXPECT_EQ(kept, (std::vector<std::string>{"0", "1", "3", "5", "03"}));

  // The results are 0 for verified, 1 for refused with a reason and 255 when a service call fails.
  // The code is compared without regard to case, as fda shows. For flag 3, a listed agreement U9
  // with flag 1 and status 02 stops the verification before synCheckSfxy; the same one with status
  // 03 does not.
  struct VerifyCase {
    const char* pkbz;
    nlohmann::json listed;
    bool checkOk;
    const char* code;
    int result;
    const char* error;
    std::vector<std::string> operations;
  } const verifyCases[] = {
      {"5", nlohmann::json::array(), true, "fda", 0, "", {"synCheckSfxy"}},
      {"3",
       nlohmann::json::array({testing::SavedAgreement("U9", "1", "02")}),
       true,
       "FDA",
       1,
       "单位已存在有效的银行代扣协议，如需修改请撤销原协议。",
       {"GetSfxyLb"}},
      {"3",
       nlohmann::json::array({testing::SavedAgreement("U9", "1", "03")}),
       true,
       "FDA",
       0,
       "",
       {"GetSfxyLb", "synCheckSfxy"}},
      {"5", nlohmann::json::array(), false, "", 255, "网络中断", {"synCheckSfxy"}},
      {"5", nlohmann::json::array(), true, "FDB", 1, "三方协议验证失败，失败原因：户名不符", {"synCheckSfxy"}},
  };
  // Both texts are set for all the rows, so a row expecting an empty error also shows that a
  // success does not pick them up.
  world.sfxy->error = "网络中断";
  world.sfxy->checkMessage = "户名不符";
  for (const auto& c : verifyCases) {
    SCOPED_TRACE(std::string(c.pkbz) + " " + c.code);
    world.sfxy->calls.clear();
    world.sfxy->list = c.listed;
    world.sfxy->checkOk = c.checkOk;
    world.sfxy->checkCode = c.code;
    nlohmann::json agreement = testing::SavedAgreement("U1", c.pkbz, "01");
    std::string why;
    EXPECT_EQ(TFrmNewSfxy::VerifySfxy(agreement, why, nullptr, 10), c.result);
    EXPECT_EQ(why, c.error);
    EXPECT_EQ(world.sfxy->Operations(), c.operations);
  }
  // Flag 1 needs the list just as flag 3 does. If it cannot be loaded, the verification ends with
  // 255 and does not go on unchecked.
  world.sfxy->listFails = true;
  nlohmann::json agreement = testing::SavedAgreement("U1", "1", "01");
  EXPECT_EQ(TFrmNewSfxy::VerifySfxy(agreement, error, nullptr, 0), 255);
  EXPECT_EQ(error, "网络中断");
}

}  // namespace
}  // namespace velquor
