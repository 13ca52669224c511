// The add-company page of the registration flow and its company choice dialogs, through Carravel's real
// company service over the scripted gateway.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "common/my_data_vo.h"
#include "common/wait_hint.h"
#include "controls/nuv_speed_button.h"
#include "grid/virtual_string_tree.h"
#include "login_world.h"
#include "ostrane/company/add_company_page.h"
#include "ostrane/company/select_company_dialog.h"
#include "ostrane/company/select_company_dw_dialog.h"
#include "ostrane/company/select_dwlx_dialog.h"
#include "ostrane/core/feature_links.h"
#include "controls/brel_panel.h"
#include "page_test_support.h"
#include "vcl/kernel/timer.h"
#include "rtl/base64.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/controls/label.h"
#include "vcl/controls/quilon_edit_ex.h"
#include "vcl/controls/radio_button.h"

namespace startup_test {
namespace {

using carravel::testing::ScriptedReply;
namespace result = common::http_post_result;

// Everything that tells two registrations apart comes from djxh and the office: "D1" gives the
// name 公司D1 and the office code 1D1, while the taxpayer id is the same for each. A list of several
// therefore looks like one taxpayer registered more than once.
std::string Taxpayer(const std::string& djxh, const std::string& office) {
  return "<nsrxx><djxh>" + djxh + "</djxh><nsrsbh>91440101ma5-cyun8xq</nsrsbh><nsrMc>公司" + djxh +
         "</nsrMc><nsrztDm>03</nsrztDm><zgswjDm>1" + djxh + "</zgswjDm><zgswjMc>" + office + "</zgswjMc></nsrxx>";
}

// An empty inner still gives well-formed XML with an empty grid, which is how a test plays a
// successful query that finds no registration.
ScriptedReply Taxpayers(const std::string& inner) {
  return {.data = rtl::Base64Encode("<?xml version=\"1.0\" encoding=\"UTF-8\"?><taxML><nsrxxGrid>" + inner +
                                    "</nsrxxGrid></taxML>")};
}

// An association record; payer kind "3" is the employer edition's, "5" the agent edition's.
std::string Record(const std::string& djxh, const std::string& kind = "3") {
  // The name ends in djxh here too, so a test can tell from 公司D2 that a company's data came out of
  // this record.
  return R"({"jcxx":{"djxh":")" + djxh + R"(","jfrlx":")" + kind + R"(","nsrsbh":"91440101ma5-cyun8xq","nsrMc":"公司)" + djxh +
         R"(","fddbryddh":"13912345678"},"kzxx":{"glqr":"1"}})";
}

// The list goes out as plain text, not in Base64 as the registrations do. The caller writes the
// brackets itself, which lets a test pass something that is not JSON.
ScriptedReply Records(const std::string& list) { return {.result = result::kAnsweredLater, .data = list}; }

// The code in brackets at the head of the error steers the page: after [620001] it goes on as for
// a company without a record, while [10416] is shown to the user and ends the step.
ScriptedReply Refused(const std::string& error) { return {.result = result::kFailed, .error = error}; }

// Replies are used up in the order of the requests, so a test scripts them before it calls DoNext,
// one for each request it expects.
class AddCompanyTest : public PageTest {
protected:
  ostrane::TfrmAddCompany& NewAddPage() { return NewPage<ostrane::TfrmAddCompany>(); }
  void Type(ostrane::TfrmAddCompany& page, const std::string& nsrsbh) { page.edtNsrsbh->SetText(nsrsbh); }
  // Comparing the whole list pins the order of the requests and also that no further one was sent.
  std::vector<std::string> Tasks() const {
    std::vector<std::string> tasks;
    for (const auto& post : world_.comm->posted) tasks.push_back(post.taskId);
    return tasks;
  }
};

TEST_F(AddCompanyTest, OneRegistrationWithItsRecordGoesOnToTheConfirmationAsTyped) {
  // The record of D9 stands first on purpose: a page that took the first record instead of the one
  // matching the registration's djxh would put D9 into itemex.
  world_.comm->replies = {Taxpayers(Taxpayer("D1", "一分局")), Records("[" + Record("D9") + "," + Record("D1") + "]")};
  auto& page = NewAddPage();
  // The leading blank must not reach the gateway; the body looked for below has the id directly
  // after the quote.
  Type(page, " 91440101ma5-cyun8xq");
  page.DoNext();

  EXPECT_EQ(Tasks(), (std::vector<std::string>{"0121", "0041"}));
  // Sent as typed, not upper-cased.
  EXPECT_NE(world_.comm->posted[1].body.find(R"("nsrsbh":"91440101ma5-cyun8xq")"), std::string::npos);
  EXPECT_EQ(flow_.shown, std::vector<std::string>{"ostrane_qrdw"});
  EXPECT_EQ(Flow("djxh"), "D1");
  EXPECT_EQ(Flow("nsrmc"), "公司D1");
  EXPECT_EQ(Flow("sfgl"), "1");
  // The value_or turns a text that does not decode into a plain failed expectation.
  EXPECT_NE(rtl::Base64Decode(Flow("item")).value_or("").find(R"("DJXH":"D1")"), std::string::npos);
  EXPECT_NE(rtl::Base64Decode(Flow("itemex")).value_or("").find(R"("DJXH":"D1")"), std::string::npos);
  EXPECT_TRUE(Informed().empty());
}

TEST_F(AddCompanyTest, TwoRegistrationsAreChosenByOfficeAndNoRecordAsksTheUnitType) {
  // Both registrations carry the same taxpayer id, so only the user can decide between them.
  world_.comm->replies = {Taxpayers(Taxpayer("D1", "天河分局") + Taxpayer("D2", "越秀分局")),
                          Refused("[620001]未查询到社保缴费登记信息")};
  auto& page = NewAddPage();
  Type(page, "91440101MA5CYUN8XQ");
  // The dialogs run inside DoNext, so both handlers are queued before it is called, in the order
  // in which the dialogs open: first the office, then the unit type.
  driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
    auto& choice = dynamic_cast<ostrane::TfrmSelectCompanyDw&>(dialog);
    EXPECT_EQ(choice.RowsShown(), 2u);
    EXPECT_TRUE(choice.pnlSearch->Visible());
    vcl::RenderToPng(dialog, M7_BIN_DIR "/select_company_dw.png");  // kept to be looked at
    // Rows count from 0, so this is D2 of 越秀分局, the djxh expected in the second request and in the
    // flow.
    MarkRow(*choice.vstCompany, 1);
    driver_.Click(dialog, "btnOK");
  });
  driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
    page.DoNext();  // "下一步" again while the step runs: nothing
    vcl::RenderToPng(dialog, M7_BIN_DIR "/select_dwlx.png");
    driver_.Check(dialog, "rbCjdw", true);
    driver_.Click(dialog, "btnOK");
  });
  page.DoNext();

  // Still two requests and, below, one page shown: the nested DoNext from the second dialog
  // started nothing.
  EXPECT_EQ(Tasks(), (std::vector<std::string>{"0121", "0041"}));
  EXPECT_NE(world_.comm->posted[1].body.find("D2"), std::string::npos);
  EXPECT_EQ(flow_.shown, std::vector<std::string>{"ostrane_cjdwcbjfxxgl"});
  EXPECT_EQ(Flow("djxh"), "D2");
  // Without a record sfgl is "0" and item stays empty, against "1" and a filled item when a record
  // was found.
  EXPECT_EQ(Flow("sfgl"), "0");
  EXPECT_EQ(Flow("item"), "");
  EXPECT_TRUE(page.HandedOn());
}

TEST_F(AddCompanyTest, RefusalsAndEmptyAnswersAreShownAndThePageStays) {
  struct Row {
    const char* name;
    std::deque<ScriptedReply> replies;
    std::string shown;
  };
  // The first two rows end at the registration query and script one reply; the last two get past
  // it and fail at the record query, so they need two.
  const Row rows[] = {
      {"refused", {Refused("网关拒绝了请求")}, "网关拒绝了请求"},
      {"no registration", {Taxpayers("")}, "未查询到纳税人登记信息，如需使用客户端，请前往大厅办理单位税务登记"},
      {"records not JSON", {Taxpayers(Taxpayer("D1", "一分局")), Records("not json")}, "系统异常，请稍后再试"},
      {"records refused", {Taxpayers(Taxpayer("D1", "一分局")), Refused("[10416]服务繁忙")}, "[10416]服务繁忙"},
  };
  for (const Row& row : rows) {
    // Each row needs a fresh world, since exactly one message is expected after it.
    world_.Reset("Demo1234");
    world_.comm->replies = row.replies;
    auto& page = NewAddPage();
    Type(page, "91440101MA5CYUN8XQ");
    page.DoNext();
    EXPECT_EQ(Informed(), std::vector<std::string>{row.shown}) << row.name;
    EXPECT_TRUE(flow_.shown.empty()) << row.name;
    EXPECT_FALSE(page.HandedOn()) << row.name;
    // The hint has to go on the failing roads as well, or it would stay over a page that the user
    // is meant to correct.
    EXPECT_FALSE(world_.platform->WaitHint().visible) << row.name;
  }
}

TEST_F(AddCompanyTest, TheAgentEditionHandsTheRecordToTheIdentityCheckUnlessItIsStored) {
  world_.platform->appCode = "M8";
  // This edition asks for the records straight away, so each DoNext uses one reply: the first
  // brings a company already stored, the second a new one. That the second call works shows that
  // the refusal left the page usable.
  world_.comm->replies = {Records("[" + Record(kDemoDjxh, "5") + "]"), Records("[" + Record("D2", "5") + "]")};
  auto& page = NewAddPage();
  EXPECT_EQ(page.GetModuleInfo().Caption, "添加代收单位");
  EXPECT_FALSE(page.lblGetDKDJData->Visible());
  Type(page, "91440101MA5CYUN8XQ");
  page.DoNext();
  EXPECT_EQ(Informed(), std::vector<std::string>{"纳税人已经存在。"});
  EXPECT_TRUE(flow_.shown.empty());
  page.DoNext();
  EXPECT_EQ(flow_.shown, std::vector<std::string>{"ostrane_check_pwd"});
  EXPECT_EQ(Flow("djxh"), "D2");
  EXPECT_EQ(Flow("itemex"), "");
  EXPECT_EQ(Tasks(), (std::vector<std::string>{"0041", "0041"}));
}

TEST_F(AddCompanyTest, AFailedIdentityChoiceKeepsThePage) {
  world_.platform->appCode = "M8";
  std::vector<std::string> asked;
  // Links() is shared by the whole program. The replacement refers to the local asked, so the
  // filed chooser has to be back before this test ends.
  const auto filedChooser = ostrane::Links().chooseIdentityPage;
  ostrane::Links().chooseIdentityPage = [&](const std::string& djxh, const std::string& nsrsbh,
                                            ostrane::IFlowContainerView&) {
    asked.push_back(djxh + "|" + nsrsbh);
    return false;
  };
  world_.comm->replies = {Records("[" + Record("D2", "5") + "]")};
  auto& page = NewAddPage();
  Type(page, "91440101MA5CYUN8XQ");
  page.DoNext();
  ostrane::Links().chooseIdentityPage = filedChooser;
  EXPECT_EQ(asked, std::vector<std::string>{"D2|91440101ma5-cyun8xq"});
  EXPECT_FALSE(page.HandedOn());
  driver_.WaitUntil([] { return false; }, 100);  // a closed page would be freed meanwhile
  EXPECT_EQ(watch_.open.size(), 1u);
}

TEST_F(AddCompanyTest, BadTaxpayerIdsAskForNothing) {
  auto& page = NewAddPage();
  // Nothing typed, a blank inside, 20 characters before a trailing blank, and characters that are
  // not Latin: each is turned down with one message of its own, hence four in all.
  for (const char* typed : {"", "9144 0101", "91440101MA5CYUN8XQ12 ", "九一四四"}) {
    Type(page, typed);
    page.DoNext();
  }
  EXPECT_TRUE(world_.comm->posted.empty());
  EXPECT_EQ(Informed().size(), 4u);
}

TEST_F(AddCompanyTest, TheAssociationCheckTellsItsFourOutcomes) {
  common::TKjywrEntity stored;
  stored.DJXH = kDemoDjxh;
  common::TKjywrEntity fresh;
  fresh.DJXH = "D2";
  fresh.KJYWRMC = "公司D2";
  common::TKjywrEntityList found;
  EXPECT_EQ(ostrane::TfrmAddCompany::CheckAssociation(&stored, "N", found), ostrane::kAlreadyStored);
  EXPECT_EQ(Informed(), std::vector<std::string>{"纳税人已经存在。"});
  // A null company gives the same outcome as a stored one, and so does the refusal with [19999] at
  // the end. The value therefore does not prove that the company is stored.
  EXPECT_EQ(ostrane::TfrmAddCompany::CheckAssociation(nullptr, "N", found), ostrane::kAlreadyStored);

  world_.comm->replies = {Records("[" + Record("D1") + "," + Record("D2") + "]"), Refused("[20001]无记录"),
                          Refused("[620001]无记录"), Refused("[19999]拒绝")};
  // Of the two records in the reply only the one with the asked djxh is handed back.
  EXPECT_EQ(ostrane::TfrmAddCompany::CheckAssociation(&fresh, "N", found), ostrane::kAssociationFound);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].DJXH, "D2");
  // Answers count the buttons from 1 in the order of the question's text: 1 is 去关联, 2 is 取消. Both
  // [20001] and [620001] lead to this question.
  world_.platform->QueueButtonAnswer(1);
  EXPECT_EQ(ostrane::TfrmAddCompany::CheckAssociation(&fresh, "N", found), ostrane::kAssociateNow);
  world_.platform->QueueButtonAnswer(2);
  EXPECT_EQ(ostrane::TfrmAddCompany::CheckAssociation(&fresh, "N", found), ostrane::kNotAssociated);
  EXPECT_EQ(world_.platform->Requests().buttonQuestions.back(),
            "提示信息|纳税人：公司D2 暂未进行关联登记，请先进行关联登记。|去关联;取消;");
  EXPECT_EQ(ostrane::TfrmAddCompany::CheckAssociation(&fresh, "N", found), ostrane::kAlreadyStored);
  EXPECT_EQ(Informed().back(), "[19999]拒绝");
}

TEST_F(AddCompanyTest, CheckingModeStaysOpenOnAStoredCompanyAndHandsBackTheRecordsFound) {
  common::TKjywrEntityList registrations(2);
  registrations[0].DJXH = kDemoDjxh;  // stored already
  registrations[1].DJXH = "D2";
  // One reply is enough, because OK on the stored company is turned down without using it up and
  // it is still there for D2.
  world_.comm->replies = {Records("[" + Record("D2") + "]")};
  int shownTimes = 0;
  driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
    ++shownTimes;
    auto& choice = dynamic_cast<ostrane::TfrmSelectCompany&>(dialog);
    EXPECT_EQ(MarkedRow(*choice.vstCompany), 0);  // the first row starts marked
    driver_.Click(dialog, "btnOK");
    EXPECT_EQ(dialog.ModalResult(), vcl::mrNone);  // stored: another choice
    EXPECT_TRUE(choice.btnOK->Enabled());
    MarkRow(*choice.vstCompany, 1);
    driver_.Click(dialog, "btnOK");
  });
  // Both results start with values the call must change, so the checks below cannot pass on
  // untouched variables.
  int chosen = -1;
  bool associate = true;
  ASSERT_TRUE(ostrane::ShowSelectCompany(registrations, chosen, "提示", "UNKNOWN", associate, "N", true));
  EXPECT_EQ(shownTimes, 1);
  // The index counts in the list as it was passed in. That list now holds a single record, so
  // registrations[chosen] would be past its end.
  EXPECT_EQ(chosen, 1);
  EXPECT_FALSE(associate);
  ASSERT_EQ(registrations.size(), 1u);  // replaced by the association records found
  EXPECT_EQ(registrations[0].KJYWRMC, "公司D2");
}

// The callers query under the host's wait hint; each choice opens with that hint gone.
TEST_F(AddCompanyTest, EveryChoiceDialogOpensWithTheWaitHintHidden) {
  common::TKjywrEntityList records(2);
  const struct {
    const char* name;
    std::function<bool()> run;
  } choices[] = {
      {"ShowSelectCompany",
       [&] {
         int chosen = 0;
         bool associate = false;
         return ostrane::ShowSelectCompany(records, chosen, "", "", associate, "", false);
       }},
      {"ShowSelectCompanyDw",
       [&] {
         common::TKjywrEntity chosen;
         return ostrane::ShowSelectCompanyDw(records, chosen);
       }},
      {"ShowSelectDwlx",
       [] {
         int unitType = 0;
         return ostrane::ShowSelectDwlx(unitType);
       }},
  };
  for (const auto& choice : choices) {
    SCOPED_TRACE(choice.name);
    // Lives for one turn of the loop, as a caller's hint would around its query, so each dialog
    // meets a visible hint.
    common::TWaitHint callersHint("请稍候");
    // Starts as true so that a dialog that never opens fails the check too.
    bool hintShown = true;
    driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
      hintShown = world_.platform->WaitHint().visible;
      driver_.Click(dialog, "btnCancel");
    });
    EXPECT_FALSE(choice.run());
    EXPECT_FALSE(hintShown);
  }
}

TEST_F(AddCompanyTest, TheOfficeSearchFiltersAndResets) {
  common::TKjywrEntityList registrations(3);
  registrations[0].ZGSWJGMC = "天河分局";
  registrations[1].ZGSWJGMC = "越秀分局";
  registrations[2].ZGSWJGMC = "天河第二分局";
  driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
    auto& choice = dynamic_cast<ostrane::TfrmSelectCompanyDw&>(dialog);
    choice.edtSearch->SetText("天河");
    // Called directly so that the filter runs at once instead of after the timer's interval.
    choice.tmr1Timer(nullptr);
    EXPECT_EQ(choice.RowsShown(), 2u);
    choice.edtSearch->SetText("海珠");
    choice.tmr1Timer(nullptr);
    EXPECT_EQ(choice.RowsShown(), 0u);
    driver_.Click(dialog, "btnReset");
    // The box shows its prompt again after the reset, yet all three rows are back: the prompt is
    // not taken as a search text.
    EXPECT_EQ(choice.RowsShown(), 3u);
    EXPECT_EQ(choice.edtSearch->Text(), "请输入税务机关名称");
    driver_.Click(dialog, "btnCancel");
  });
  common::TKjywrEntity chosen;
  EXPECT_FALSE(ostrane::ShowSelectCompanyDw(registrations, chosen));

  // With a single registration there is nothing to search, so the panel is hidden; two were enough
  // to show it in the office test above.
  registrations.resize(1);
  driver_.OnNextModal([&](vcl::TCustomForm& dialog) {
    EXPECT_FALSE(dynamic_cast<ostrane::TfrmSelectCompanyDw&>(dialog).pnlSearch->Visible());
    driver_.Click(dialog, "btnOK");
  });
  EXPECT_TRUE(ostrane::ShowSelectCompanyDw(registrations, chosen));
}

TEST_F(AddCompanyTest, TheAutomaticStepHandsTheCompanyOnOnce) {
  flow_.data->SetString("nsrsbh_auto", "91440101ma5-cyun8xq");
  // Names the registration that the automatic step is to take; no dialog handler is queued here,
  // as none is expected to open.
  flow_.data->SetString("auto_sel_djxh", "D2");
  // Without the regional option the registration road runs; the second message finds the company handed on.
  world_.comm->replies = {Taxpayers(Taxpayer("D2", "一分局")), Records("[" + Record("D2") + "]")};
  auto& page = NewAddPage();
  win::PostMessage(page.Handle(), ostrane::kAutoNextMessage, 1, 1);
  // The condition never holds, so messages are handled for the full 200 ms and a repeated step
  // would have time to show up as extra requests or a second page.
  driver_.WaitUntil([] { return false; }, 200);
  EXPECT_EQ(Tasks(), (std::vector<std::string>{"0121", "0041"}));
  EXPECT_EQ(flow_.shown, std::vector<std::string>{"ostrane_qrdw"});
}

}  // namespace
}  // namespace startup_test
