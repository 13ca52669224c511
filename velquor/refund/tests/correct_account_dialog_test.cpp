// The account correction dialog: the three boxes kept on one account, the application's account chosen
// at start, the request sent with the current branch's bank number, an unchanged account that closes
// without a post, and the closes and refusals of the loading.

#include "velquor/refund/correct_account_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "controls/nuv_combo_box.h"
#include "host/wait_form.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/kernel/timer.h"
#include "velquor/core/tests/fake_agreement_services.h"
#include "velquor/core/tests/fake_sbfjn_service.h"
#include "velquor/refund/tests/refund_test_world.h"

namespace velquor {
namespace {

using nlohmann::json;
using Texts = std::vector<std::string>;

// The fee-payment service that records corrections and answers them as told.
class CorrectionSbfjnService : public testing::FakeSbfjnService {
public:
  // The request is recorded before the answer is chosen, so a refused correction counts too. The
  // error text is filled on success as well, because the dialog shows it in both outcomes.
  bool synSaveGzTfzh(const json& request, host::IProgressView*, int32_t) override {
    corrections.push_back(request);
    error = saveOk ? "退费账户更正成功" : "退费账户更正失败：账户已冻结";
    return saveOk;
  }
  std::vector<json> corrections;
  bool saveOk = true;
};

// The bank dictionary with one branch record; its load runs what the test gives.
class CorrectionYhxxService : public testing::FakeYhxxService {
public:
  // The hook runs before the real load. If it throws, the base call is skipped and the lists stay
  // empty.
  bool GetYhxxpz(const std::string& djxh, host::IProgressView* progress, int32_t flag) override {
    if (duringLoad) duringLoad();
    return testing::FakeYhxxService::GetYhxxpz(djxh, progress, flag);
  }
  std::function<void()> duringLoad;
  // An unknown code yields a null branch, which the dialog has to treat as no matching bank.
  void GetYhyywdJson(const std::string& code, json& branch) override {
    branch = code == "102290000001" ? json{{"yhyywddm", code}, {"yhyywdmc", "工行测试支行"}, {"khyhhh", "102290000001"},
                                           {"qsyhhh", "102100099996"}}
                                    : json();
  }
};

class FrmCorrectAccountTest : public ::testing::Test {
protected:
  FrmCorrectAccountTest() {
    world.services.library->Register(common::ISbfjnService::IID, static_cast<common::ISbfjnService*>(payments.Get()));
    world.services.library->Register(common::IYhxxServiceIntf::IID, banks.Get());
    common::ReleaseServiceAccessors();
    // The order of the kinds and of the accounts below decides the item indexes the tests use: 0
    // is the 102 bank, 1 the 105 bank.
    banks->AddKind("102", "中国工商银行");
    banks->AddKind("105", "中国建设银行");
    payments->accounts = json::array(
        {{{"zhmc", "测试公司基本户"}, {"yhhbDm", "102"}, {"yhzh", "6222000011112222"}, {"yhyywdDm", "102290000001"}},
         {{"zhmc", "测试公司一般户"}, {"yhhbDm", "105"}, {"yhzh", "6227000033334444"}, {"yhyywdDm", "105290000002"}}});
  }
  // Frees the last dialog opened. A test that frees one itself must open another or clear the
  // pointer, or it would be freed twice.
  ~FrmCorrectAccountTest() override {
    if (dialog != nullptr) dialog->Free();
  }
  // The application is handed over before Show, and the timer's handler is called directly so that
  // loading is finished, or has thrown, when Open returns. The member is assigned first, so the
  // destructor can still free the dialog after a throw.
  void Open(const std::string& yhzh, const std::string& yhyywdDm = "102290000001") {
    dialog = vcl::Create<Tfrm_CorrectAccount>(nullptr);
    dialog->SetApplication({{"yhzh", yhzh}, {"yhyywdDm", yhyywdDm}, {"tdsfuuid", "TF1"}, {"sbbm", "DW01"},
                            {"applyertype", "1"}, {"zhmc", "旧户名"}});
    dialog->Show();
    dialog->tmrInitTimer(nullptr);
  }

  testing::RefundTestWorld world;
  rtl::ComPtr<CorrectionSbfjnService> payments = rtl::MakeCom<CorrectionSbfjnService>();
  rtl::ComPtr<CorrectionYhxxService> banks = rtl::MakeCom<CorrectionYhxxService>();
  Tfrm_CorrectAccount* dialog = nullptr;
};

TEST_F(FrmCorrectAccountTest, AnotherAccountIsSentWithTheCurrentBranchAndComesBack) {
  Open("6222000011112222");
  EXPECT_FALSE(dialog->InitTimer()->Enabled());
  EXPECT_EQ(dialog->cbbYhzh->ItemIndex(), 0);
  EXPECT_EQ(dialog->cbbTfyh->Items()[1], "中国建设银行");
  // The first and last four digits stay readable; the eight between them are masked.
  EXPECT_EQ(dialog->cbbYhzh->Items()[1], "6227********4444");
  dialog->cbbTfyh->SetItemIndex(1);
  // The handler is called by hand after the index is set. Picking the other bank must move the
  // name and number boxes to the same account.
  dialog->cbbTfyhChange(nullptr);
  EXPECT_EQ(dialog->cbbZhmc->ItemIndex(), 1);
  EXPECT_EQ(dialog->cbbYhzh->ItemIndex(), 1);
  vcl::RenderToPng(*dialog, std::string(M7_BIN_DIR) + "/refund_correct_account.png");

  payments->saveOk = false;
  dialog->btnSubClick(nullptr);
  EXPECT_EQ(world.Messages(), Texts{"退费账户更正失败：账户已冻结"});
  // A refused correction leaves the dialog open and without a result, so the same choice can be
  // sent again below.
  EXPECT_EQ(dialog->ModalResult(), vcl::mrNone);
  EXPECT_TRUE(dialog->Result().is_null());

  payments->saveOk = true;
  dialog->btnSubClick(nullptr);
  // Messages() returns what has gathered since its last call, so the earlier refusal is not in
  // this list.
  EXPECT_EQ(world.Messages(), Texts{"退费账户更正成功"});
  EXPECT_EQ(dialog->ModalResult(), vcl::mrOk);
  ASSERT_EQ(payments->corrections.size(), 2u);
  // The branch name and number belong to the application's own branch code, although the chosen
  // account lies at another one. The account number and holder are those of the new choice.
  EXPECT_EQ(payments->corrections[1],
            (json{{"tfsquuid", "TF1"}, {"tfyhyywdmc", "工行测试支行"}, {"tfyhhh", "102290000001"},
                  {"tfyhzh", "6227000033334444"}, {"tfyhzhmc", "测试公司一般户"}, {"sbbm", "DW01"},
                  {"applyertype", "1"}}));
  EXPECT_EQ(dialog->Result()["yhzh"], "6227000033334444");
  EXPECT_EQ(dialog->Result()["zhmc"], "测试公司一般户");
  // Unlike the request, the result carries the new account's branch code. Fields the dialog
  // doesn't change, such as tdsfuuid, come back from the application.
  EXPECT_EQ(dialog->Result()["yhyywdDm"], "105290000002");
  EXPECT_EQ(dialog->Result()["tdsfuuid"], "TF1");
}

TEST_F(FrmCorrectAccountTest, RefusalsBeforeAnyPost) {
  // The account is unchanged here too, but the unknown branch is reported: the branch is looked up
  // before the account is compared.
  Open("6222000011112222", "999");
  dialog->btnSubClick(nullptr);
  EXPECT_EQ(world.Messages(), Texts{"退费申请信息没查询到匹配的银行信息，请检查。"});
  EXPECT_EQ(dialog->ModalResult(), vcl::mrNone);
  dialog->Free();

  Open("6222000011112222");
  dialog->btnSubClick(nullptr);
  EXPECT_EQ(world.Messages(), Texts{"账户信息未修改，无需提交申请。"});
  // Nothing to change counts as a cancel, so the caller sees no correction.
  EXPECT_EQ(dialog->ModalResult(), vcl::mrCancel);
  dialog->Free();

  // A number missing from the account list selects nothing, and submitting then asks for a choice
  // instead of taking the first account.
  Open("6200000000000000");
  EXPECT_EQ(dialog->cbbYhzh->ItemIndex(), -1);
  dialog->btnSubClick(nullptr);
  EXPECT_EQ(world.Messages(), Texts{"请选择银行账户"});
  EXPECT_EQ(dialog->ModalResult(), vcl::mrNone);
  EXPECT_TRUE(payments->corrections.empty());
  dialog->Free();

  // Without any account the dialog cancels itself during loading; no button is pressed.
  payments->accounts = json::array();
  Open("6222000011112222");
  EXPECT_EQ(world.Messages(), Texts{"该单位不存在退费银行账号，请先登记退费银行账号再进行退费。"});
  EXPECT_EQ(dialog->ModalResult(), vcl::mrCancel);
}

TEST_F(FrmCorrectAccountTest, TheWaitFormShowsWhileLoadingAndClosesWhateverTheLoadRaises) {
  const host::WaitForm& wait = *world.services.host.ui->Wait();
  std::string shownDuringLoad;
  // Reads the form's text from inside the load, the moment at which it must be up.
  banks->duringLoad = [&] { shownDuringLoad = wait.Text(); };
  Open("6222000011112222");
  EXPECT_EQ(shownDuringLoad, "正在初始化");
  EXPECT_FALSE(wait.Visible());
  EXPECT_TRUE(world.services.host.platform->WaitHint().shown.empty());  // not the platform's hint
  dialog->Free();

  banks->duringLoad = [] { throw std::runtime_error("字典加载失败"); };
  Open("6222000011112222");  // logged; the dialog stays open with empty lists
  EXPECT_FALSE(wait.Visible());
  EXPECT_EQ(dialog->cbbYhzh->Items().Count(), 0);
  dialog->Free();
  dialog = nullptr;

  // Not derived from std::exception, so a handler for standard exceptions doesn't catch it. It
  // must reach the caller, and the wait form must be closed on the way out.
  struct NotAStandardException {};
  banks->duringLoad = [] { throw NotAStandardException(); };
  EXPECT_THROW(Open("6222000011112222"), NotAStandardException);
  EXPECT_FALSE(wait.Visible());
  // Each of the three loads showed the form once, the two failing ones included.
  EXPECT_EQ(wait.Shown(), (Texts{"正在初始化", "正在初始化", "正在初始化"}));
}

}  // namespace
}  // namespace velquor
