// The account and handler step's texts and its submission sequence against a scripted refund service and
// local store: the keys each application carries, the question after a failure, the summary, and an
// upload failure that leaves the application saved but counted as failed.

#include "velquor/refund/refund_submission_sequence.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/controls/form.h"
#include "vcl/controls/label.h"
#include "vcl/graphics/form_renderer.h"
#include "velquor/refund/tfsq_success32_dialog.h"
#include "velquor/refund/refund_handler_checks.h"
#include "velquor/refund/refund_viewer_rules.h"
#include "velquor/refund/tests/refund_test_world.h"
#include "win/shell.h"

namespace velquor {
namespace {

using nlohmann::json;
using Texts = std::vector<std::string>;

// Only the id varies. isProce and czbz start empty, as the state before the service has answered.
json Application(const std::string& tdsfuuid) {
  return {{"jbxxqForm", {{"tdsfuuid", tdsfuuid}, {"bcsqtfeHj", "100.00"}, {"isProce", ""}, {"czbz", ""},
                         {"jfrlxDm", "3"}, {"tflx", 1}}},
          {"sbftfmxGrid", json::array({{{"yzpzzlDm", "BDA0610222"}}})},
          {"gzltfInfo", json::object()}};
}

// Every page the shell is asked to open, with the virtual time it was asked at.
struct OpenedAttachmentPages {
  // The opener records the request and reports success, so no browser starts. It captures this,
  // which is why the destructor has to take it out again.
  OpenedAttachmentPages() {
    win::SetShellOpener([this](const win::ShellRequest& request) {
      opened.emplace_back(request.target, clock.Elapsed());
      return true;
    });
  }
  ~OpenedAttachmentPages() { win::SetShellOpener(nullptr); }
  rtl::VirtualClock clock;
  // Declared after clock, so it is built on a finished clock and released before that clock goes
  // away.
  rtl::ScopedClock scopedClock{clock};
  std::vector<std::pair<std::string, uint64_t>> opened;
};

class RefundSubmissionTest : public ::testing::Test {
protected:
  RefundSubmissionTest() {
    // The name holds "<" and "&" to show later that the texts reach the service unescaped. Area
    // "44" has neither the page offer of "32" nor the attachment duty of "31".
    choice.formKeys = {{"blryxm", "张<&三"}, {"jbrsfzjlxDm", "201"}, {"jbrsfzjhm", "11010119900101123X"},
                       {"jbrlxdh", "13800000000"}, {"tdsfyylxDm", "402"}};
    choice.area = "44";
  }
  // Returns the messages since the previous call, so each expectation below lists just those of
  // its own run.
  std::vector<std::string> Messages() { return world.Messages(); }

  testing::RefundTestWorld world;
  // These references are aliases into world, so they also see a service or store that is replaced
  // there.
  testing::ViewServices& services = world.services;
  rtl::ComPtr<testing::FakeTfglService>& service = world.service;
  rtl::ComPtr<testing::FakeRefundStore>& store = world.store;
  RefundSubmissionChoice choice;
};

TEST(RefundHandlerChecksTest, AccountsAreMaskedFromNineCharactersAndIdCardsHaveFifteenOrEighteen) {
  struct MaskCase {
    const char* number;
    const char* shown;
  };
  // The first and last four characters stay and the rest become stars: 9 characters give one star,
  // 16 give eight. Eight or fewer are shown whole, since nothing would be left to hide.
  for (const MaskCase& c : {MaskCase{"12345678", "12345678"}, MaskCase{"123456789", "1234*6789"},
                            MaskCase{"6222000011112222", "6222********2222"}, MaskCase{"", ""}}) {
    EXPECT_EQ(MaskRefundAccount(c.number), c.shown) << c.number;
  }
  struct IdCase {
    const char* number;
    bool valid;
  };
  // An X is accepted as the 18th character but not as the 15th. The full-width number has fifteen
  // digits by count and still fails, because ASCII digits are required.
  for (const IdCase& c : {IdCase{"11010119900101123", false}, IdCase{"11010119900101123X", true},
                          IdCase{"110101900101123", true}, IdCase{"11010190010112X", false},
                          IdCase{"１１０１０１９００１０１１２３", false}, IdCase{"11010119900101123-", false},
                          IdCase{"11010119900101123X1", false}}) {
    EXPECT_EQ(IsValidIdCardNumber(c.number), c.valid) << c.number;
  }
}

// Passes every check as it stands, so a test breaks just the field it is about. withAccounts is
// not named here and keeps its default, under which the bank and account are checked. The blanks
// around the name are there for the trimming test.
RefundHandlerChoice CompleteChoice() {
  return {.yhhbDm = "102", .account = "0", .tdsfyylxDm = "402", .tdsfyylxMc = "多缴", .tfsqlyDm = "01",
          .sqly = "误缴", .name = " 张三 ", .zjlxDm = "201", .zjhm = "11010119900101123X", .phone = "13800000000",
          .detail = "", .attachmentButton = true, .attachmentsPicked = false, .area = "44"};
}

TEST(RefundHandlerChecksTest, ChecksRunInTheStepsOrder) {
  struct HandlerCheck {
    std::function<void(RefundHandlerChoice&)> change;
    std::string text;
    std::string control;
  };
  // Cases that clear two fields show which one is reported first: without bank and reason the bank
  // is named, and with withAccounts off the same gaps lead to the reason. Blanks alone count as
  // empty for name and number. Document type "208" accepts "123", so the ID card format applies to
  // "201" but not to every type. An empty text means no refusal, as in area "31" once attachments
  // are picked.
  const std::vector<HandlerCheck> checks = {
      {[](RefundHandlerChoice& c) { c.yhhbDm.clear(), c.tdsfyylxDm.clear(); }, "请选择退费银行", "cbbYhhb"},
      {[](RefundHandlerChoice& c) { c.account.clear(); }, "请选择退费银行账户", "cbbYhzh"},
      {[](RefundHandlerChoice& c) { c.withAccounts = false, c.yhhbDm.clear(), c.tdsfyylxDm.clear(); },
       "请选择退费原因", "cbbTfyy"},
      {[](RefundHandlerChoice& c) { c.tfsqlyDm.clear(), c.name.clear(); }, "请选择退费申请理由", "cbbSqly"},
      {[](RefundHandlerChoice& c) { c.name = "  "; }, "请输入办理人姓名", "edtBlrxm"},
      {[](RefundHandlerChoice& c) { c.zjlxDm.clear(); }, "请选择证件类型", "cbbZjlx"},
      {[](RefundHandlerChoice& c) { c.zjhm = " "; }, "请输入证件号码", "edtZjhm"},
      {[](RefundHandlerChoice& c) { c.zjhm = "11010119900101123"; }, "请输入正确的证件号码", "edtZjhm"},
      {[](RefundHandlerChoice& c) { c.zjlxDm = "208", c.zjhm = "123"; }, "", ""},
      {[](RefundHandlerChoice& c) { c.phone.clear(); }, "请输入联系电话", "edtLxdh"},
      {[](RefundHandlerChoice& c) { c.area = "31"; }, "退费申请业务请上传附报资料", "btnFbzlsc"},
      {[](RefundHandlerChoice& c) { c.area = "31", c.attachmentsPicked = true; }, "", ""},
      {[](RefundHandlerChoice&) {}, "", ""}};
  for (const HandlerCheck& check : checks) {
    // Starts again from the complete choice, because the changes would otherwise pile up and an
    // earlier gap would hide the later one.
    RefundHandlerChoice choice = CompleteChoice();
    check.change(choice);
    const RefundHandlerRefusal refusal = FirstHandlerRefusal(choice);
    EXPECT_EQ(refusal.text, check.text);
    EXPECT_EQ(refusal.control, check.control) << check.text;
  }
}

TEST(RefundHandlerChecksTest, FormKeysCarryTheAccountOnlyWithAccountsAndTheButtonFollowsTheConfiguration) {
  RefundHandlerChoice choice = CompleteChoice();
  // A long detail text has to come through uncut; this step does not shorten it.
  choice.detail = std::string(1001, 'x');
  const json account = {{"yhzh", "6222000011112222"}, {"zhmc", "测试公司"}, {"yhyywdDm", "102100099996"}};
  const json keys = HandlerFormKeys(choice, account, "中国工商银行");
  EXPECT_EQ(keys["blryxm"], "张三");
  EXPECT_EQ(keys["tfyhmc"], "中国工商银行");
  EXPECT_EQ(keys["yhzh"], "6222000011112222");
  EXPECT_EQ(keys["tfsqxxly"].get<std::string>().size(), 1001u);
  choice.withAccounts = false;
  // With withAccounts off the account may be null, and its keys are left out instead of being sent
  // empty.
  const json offsetKeys = HandlerFormKeys(choice, nullptr, "");
  for (const char* key : {"yhyywdDm", "zhmc", "yhzh", "tfyhmc"}) EXPECT_FALSE(offsetKeys.contains(key)) << key;

  // The button needs three things together: a "Y" as first argument, the switch SBF00001072021011
  // set to "Y", and at least one attachment type. Both letters count in either case. The lines
  // below take away one condition at a time, and a null configuration hides the button too.
  const json config = {{"xtcsList", json::array({{{"csbm", "SBF00001072021011"}, {"mrz", "y"}}})},
                       {"glxxList", json::array({{{"flzlmc", "退费申请书"}}})}};
  EXPECT_TRUE(AttachmentButtonVisible("Y", config));
  EXPECT_FALSE(AttachmentButtonVisible("N", config));
  json noTypes = config;
  noTypes["glxxList"] = json::array();
  EXPECT_FALSE(AttachmentButtonVisible("y", noTypes));
  json switchedOff = config;
  switchedOff["xtcsList"][0]["mrz"] = "N";
  EXPECT_FALSE(AttachmentButtonVisible("Y", switchedOff));
  EXPECT_FALSE(AttachmentButtonVisible("Y", nullptr));
}

TEST(RefundHandlerChecksTest, AttachmentPagesOpenOnlyOverHttpsTwoHundredMillisecondsApart) {
  OpenedAttachmentPages pages;
  auto& opened = pages.opened;
  const std::string address = "https://etax.example.cn/zrr/templates/dzswj/sbf/sbftf/jgbxtf/fbzltj.html?tdsfuuid=";
  // The second id contains a blank and "&", which have to be escaped as %20 and %26; a raw "&"
  // would end the parameter and cut the id short.
  EXPECT_TRUE(OpenAttachmentPages(address, {"TF1", "TF 2&x", "TF3"}));
  EXPECT_FALSE(OpenAttachmentPages("http://etax.example.cn/?tdsfuuid=", {"TF1"}));
  EXPECT_FALSE(OpenAttachmentPages("file:///etc/passwd#", {"TF1"}));
  // Still three after the http and file addresses, so a refused address opens nothing besides
  // returning false.
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[1].first, address + "TF%202%26x");
  EXPECT_EQ(opened[1].second - opened[0].second, 200u);
  EXPECT_EQ(opened[2].second - opened[1].second, 200u);
}

TEST_F(RefundSubmissionTest, EveryApplicationGoesWithTheChosenKeysAndIsStored) {
  // The service gives one scripted answer per application in order, LC1 to TF1 and LC2 to TF2.
  service->applicationAnswers = {{{"lcslid", "LC1"}, {"hdslid", "HD1"}}, {{"lcslid", "LC2"}, {"hdslid", "HD2"}}};
  choice.pendingAttachmentTypes = json::array({{{"flzlDm", "01"}}});
  json applications = json::array({Application("TF1"), Application("TF2")});
  const RefundSubmissionOutcome outcome = SubmitRefundApplications(applications, choice);
  EXPECT_TRUE(outcome.saved);
  // The extra parentheses keep the macro from splitting its argument at the comma inside the
  // braces.
  EXPECT_EQ(outcome.savedIds, (json{"TF1", "TF2"}));
  ASSERT_EQ(service->applications.size(), 2u);
  // Raw texts: the service's message writer escapes them once.
  EXPECT_EQ(service->applications[0]["jbxx"]["blryxm"], "张<&三");
  EXPECT_EQ(service->applications[0]["fbzlxxList"], choice.pendingAttachmentTypes);
  // Neither the application nor the choice contains djxh; the sequence adds it while building the
  // message.
  EXPECT_EQ(service->applications[1]["djxh"], "10113101000012345678");
  ASSERT_EQ(store->saved.size(), 2u);
  // The ids from the service's answer are written into the form before it is stored, so the local
  // record can be matched to the submitted one.
  EXPECT_EQ(store->saved[1]["form"]["lcslid"], "LC2");
  EXPECT_EQ(store->saved[1]["form"]["hdslid"], "HD2");
  EXPECT_EQ(Messages(), Texts{kAllRefundsSaved});
  // The wait hint has to be gone once the sequence returns.
  EXPECT_FALSE(services.host.platform->WaitHint().visible);
}

TEST_F(RefundSubmissionTest, AfterAFailureTheUserDecidesAndTheSummaryCountsOnlySuccesses) {
  const std::string question = "退费申请失败：网关拒绝，剩余1笔退费未提交申请，是否继续提交申请？";
  service->applicationAnswers = {{{"ok", false}}, {{"lcslid", "LC2"}}};
  json declined = json::array({Application("TF1"), Application("TF2")});
  // The question is asked inside the submission, so its answer has to be queued beforehand.
  services.host.ui->QueueAnswer(2);  // no
  const RefundSubmissionOutcome stopped = SubmitRefundApplications(declined, choice);
  EXPECT_FALSE(stopped.saved);
  // After a "no" the question stays the last message: no summary follows, and TF2 is not sent.
  EXPECT_EQ(Messages(), Texts{question});
  EXPECT_EQ(service->applications.size(), 1u);

  // Emptying the recorded applications restarts the script, so TF1 meets the refusal again and TF2
  // gets LC2.
  service->applications.clear();
  json continued = json::array({Application("TF1"), Application("TF2")});
  services.host.ui->QueueAnswer(1);  // yes
  const RefundSubmissionOutcome partly = SubmitRefundApplications(continued, choice);
  EXPECT_EQ(partly.savedIds, json{"TF2"});
  EXPECT_EQ(Messages(), (Texts{question, "本次共2笔退费申请，成功1笔，失败1笔\r\n"
                                         "退费申请成功的退费金额并非实时到账，可及时关注退费申请记录！"}));

  service->applications.clear();
  // An answer without lcslid and with an empty isProce is a failure although the service reported
  // no error. No application remains after it, so the plain failure text appears without a
  // question.
  service->applicationAnswers = {{{"isProce", ""}}};
  json unprocessed = json::array({Application("TF3")});
  EXPECT_FALSE(SubmitRefundApplications(unprocessed, choice).saved);
  EXPECT_EQ(Messages(), Texts{"退费申请失败"});
}

TEST_F(RefundSubmissionTest, AFailedUploadLeavesTheApplicationSavedButCountedFailed) {
  service->applicationAnswers = {{{"lcslid", "LC1"}}, {{"lcslid", "LC2"}}};
  // This path is never created, so the upload fails after the service has accepted the
  // application.
  const std::string gone = services.folder.Path() + "/gone.pdf";
  choice.attachments = {{"xtcsList", json::array()},
                        {"glxxList", json::array({{{"flzlDm", "01"}, {"fileList", json::array({{{"path", gone}}})}}})}};
  json applications = json::array({Application("TF1"), Application("TF2")});
  // One answer is enough for two failures: the question follows TF1, while after TF2 nothing
  // remains to ask about.
  services.host.ui->QueueAnswer(1);
  const RefundSubmissionOutcome outcome = SubmitRefundApplications(applications, choice);
  // The two lists part here: savedIds names what was accepted and stored, successes what also got
  // its attachments through. The summary goes by the second.
  EXPECT_EQ(outcome.savedIds, (json{"TF1", "TF2"}));
  EXPECT_TRUE(outcome.successes.empty());
  const std::string failure = "上传附报资料失败：附报资料文件[" + gone + "]不存在，可在【单位退费申请管理】重新上传";
  EXPECT_EQ(Messages(), (Texts{failure + "，\r\n剩余1笔退费未提交申请，是否继续提交申请？", failure}));
  EXPECT_EQ(store->saved.size(), 2u);
  EXPECT_TRUE(store->marks.empty());

  // Area "32" uploads nothing from the client: both count as saved.
  choice.area = "32";
  json area32 = json::array({Application("TF3"), Application("TF4")});
  service->applications.clear();
  service->applicationAnswers = {{{"lcslid", "LC3"}}, {{"lcslid", "LC4"}}};
  int offered = 0;
  vcl::SetModalHook([&](vcl::TCustomForm& form) {
    ++offered;
    // The cast to a reference throws if any other form is shown, so a wrong dialog cannot pass
    // unnoticed.
    dynamic_cast<TFrmTfsqSuccess32&>(form).btnCancelClick(nullptr);
  });
  const RefundSubmissionOutcome saved32 = SubmitRefundApplications(area32, choice);
  // The hook refers to a local counter and would dangle if it outlived the test.
  vcl::SetModalHook(nullptr);
  EXPECT_EQ(saved32.successes, (std::vector<std::string>{"TF3", "TF4"}));
  EXPECT_EQ(Messages(), Texts{kAllRefundsSaved});
  // One dialog covers the whole run, however many applications were saved.
  EXPECT_EQ(offered, 1);
}

TEST_F(RefundSubmissionTest, AreaThirtyTwoOffersTheAttachmentPageOfEverySavedApplication) {
  OpenedAttachmentPages pages;
  auto& opened = pages.opened;
  std::string question;
  vcl::SetModalHook([&](vcl::TCustomForm& form) {
    auto& success = dynamic_cast<TFrmTfsqSuccess32&>(form);
    // The caption is copied while the dialog is open, for comparison after the submission has
    // returned.
    question = success.lblText->Caption();
    // The picture is written for viewing and compared with nothing.
    vcl::RenderToPng(success, std::string(M7_BIN_DIR) + "/refund_success32.png");
    success.btnOkClick(nullptr);
  });
  choice.area = "32";
  service->applicationAnswers = {{{"lcslid", "LC1"}}, {{"lcslid", "LC2"}}, {{"lcslid", "LC3"}}};
  json applications = json::array({Application("TF1"), Application("TF2"), Application("TF3")});
  SubmitRefundApplications(applications, choice);
  EXPECT_EQ(Messages(), Texts{kAllRefundsSaved});
  EXPECT_EQ(question, "您的退费申请已提交，是否需要上传附件，若不上传附件，可能会影响退费结果！");
  const std::string page = "https://etax.example.gov.cn/sbf/tfsq/fbzl?tdsfuuid=";  // velquor.ini's default
  // One confirmed dialog opens a page per saved application, in the order of submission.
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[0].first, page + "TF1");
  EXPECT_EQ(opened[2].first, page + "TF3");
  EXPECT_EQ(opened[2].second - opened[1].second, 200u);

  // The system configuration's address wins; a refused submission offers nothing.
  world.syspzxx->xtcs["FBZLSC_URL"] = "https://tpass.example.cn/fbzl?id=";
  opened.clear();
  service->applications.clear();
  service->applicationAnswers = {{{"lcslid", "LC4"}}};
  json one = json::array({Application("TF4")});
  // The hook is still in place and presses OK in this run too.
  SubmitRefundApplications(one, choice);
  EXPECT_EQ(Messages(), Texts{kAllRefundsSaved});
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].first, "https://tpass.example.cn/fbzl?id=TF4");
  // Both records are cleared first, so that staying empty proves that neither the dialog nor a
  // page came up.
  opened.clear();
  question.clear();
  service->applications.clear();
  service->applicationAnswers = {{{"isProce", ""}}};
  json refused = json::array({Application("TF5")});
  SubmitRefundApplications(refused, choice);
  EXPECT_TRUE(question.empty());
  EXPECT_TRUE(opened.empty());
  vcl::SetModalHook(nullptr);
}

TEST_F(RefundSubmissionTest, AnExceptionStillSummarisesAndOffersTheSavedApplicationsPagesBeforeItPasses) {
  OpenedAttachmentPages pages;
  int offered = 0;
  vcl::SetModalHook([&](vcl::TCustomForm& form) {
    ++offered;
    dynamic_cast<TFrmTfsqSuccess32&>(form).btnOkClick(nullptr);
  });
  choice.area = "32";
  // TF1 is saved before the service throws on TF2, which leaves a half-finished run to be closed
  // properly.
  service->applicationAnswers = {{{"lcslid", "LC1"}}, {{"throws", true}}};
  json applications = json::array({Application("TF1"), Application("TF2")});
  // The exception must still reach the caller. The checks below then show that the summary and the
  // page offer ran before it left the sequence.
  EXPECT_THROW(SubmitRefundApplications(applications, choice), rtl::Exception);
  vcl::SetModalHook(nullptr);
  // The application that threw counts as failed, giving 1 and 1 of 2, and no question about
  // continuing is asked.
  EXPECT_EQ(Messages(), Texts{"本次共2笔退费申请，成功1笔，失败1笔\r\n"
                              "退费申请成功的退费金额并非实时到账，可及时关注退费申请记录！"});
  EXPECT_EQ(offered, 1);
  ASSERT_EQ(pages.opened.size(), 1u);
  EXPECT_EQ(pages.opened[0].first, "https://etax.example.gov.cn/sbf/tfsq/fbzl?tdsfuuid=TF1");
  // The wait hint is taken down on the exception path as well; otherwise it would stay over the
  // window.
  EXPECT_FALSE(services.host.platform->WaitHint().visible);
}

}  // namespace
}  // namespace velquor
