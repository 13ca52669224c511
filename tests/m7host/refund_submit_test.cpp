// Refund by tax receipt end to end: the base services loaded by the host's loader, the new-application
// dialog compiled into this program as the business plug-in has it, and the gateway simulator in this
// process on the virtual clock. The receipt search asks the receipts per office and voucher kind as the
// function code's rule gives, their check status once and the payment kinds once per voucher; every post
// is signed.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/intf/kjywr_info_intf.h"
#include "common/intf/syspzxx_intf.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "company_file.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_edit.h"
#include "gateway/gateway_scenario.h"
#include "grid/adv_string_grid.h"
#include "expect_not_logged.h"
#include "in_process_host.h"
#include "host/scripted/scripted_hdsb_mgr.h"
#include "rtl/base64.h"
#include "rtl/json_parse.h"
#include "rtl/tests/command_line.h"
#include "rtl/tests/test_files.h"
#include "vcl/controls/open_dialog.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/testing/test_driver.h"
#include "velquor/refund/frame_fbzl.h"
#include "velquor/refund/fbzlsc_dialog.h"
#include "velquor/refund/new_dwtfsq/new_dwtfsq_dialog.h"
#include "velquor/refund/xztfzh_dialog.h"
#include "velquor/refund/zgdjxx_queries.h"

namespace {

using nlohmann::json;

// One scenario file serves three ends: the host's script, the gateway's script and the source of
// the company database. A change to it therefore reaches the whole suite.
constexpr char kReceiptDemo[] = M7_SOURCE_DIR "/resources/scenarios/demo.json";
constexpr char kReceiptDjxh[] = "10114403000046211548";

// Builds one receipt line. The arguments are what the tests vary; everything else is fixed. Values
// go in without XML escaping, so they must hold no markup characters. Lines that share a dzsphm
// belong to one receipt.
std::string ReceiptLineXml(const std::string& dzsphm, const std::string& zsuuid, const std::string& yzpzxh,
                           const std::string& hzmxxh, const std::string& skzlDm, const std::string& sbjbjgDm,
                           const std::string& skssswjgDm = "14403050000") {
  // The fixed fields are tied to values elsewhere: DW001 is the unit chosen in SetUp, BDA0610222
  // is a kind in the dialog's pzzlList, and March 2026 is the period searched. 1200.00 equals the
  // bctdse of the declared details the tests give for matching. Change them together.
  return "<rkspxxGridlb><dzsphm>" + dzsphm + "</dzsphm><zsuuid>" + zsuuid + "</zsuuid><yzpzxh>" + yzpzxh +
         "</yzpzxh><hzmxxh>" + hzmxxh + "</hzmxxh><skzlDm>" + skzlDm +
         "</skzlDm><zsxmDm>10201</zsxmDm><zspmDm>102010700</zspmDm><zszmDm></zszmDm>"
         "<yzpzzlDm>BDA0610222</yzpzzlDm><skssqq>2026-03-01</skssqq><skssqz>2026-03-31</skssqz><se>1200.00</se>"
         "<jkfsrq>2026-04-10</jkfsrq><syktdje>1200.00</syktdje><sbjbjgDm>" +
         sbjbjgDm + "</sbjbjgDm><sbh>DW001</sbh><skssswjgDm>" + skssswjgDm + "</skssswjgDm></rkspxxGridlb>";
}

// Wraps a payload in the gateway's success envelope. The base64 flag adds the dataCoding member
// and leaves the data as passed, so plain text is given here in both cases.
json Answer(const json& data, bool base64) {
  json answer = {{"type", "SUCCESS"}, {"data", data}, {"errorCode", ""}, {"errorMessage", ""}, {"reason", ""}};
  if (base64) answer["dataCoding"] = "base64";
  return answer;
}

// The receipt query's answers: the rows for the first voucher kind asked, none for the next.
json ReceiptQuerySteps(const std::string& rows) {
  const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><taxML><code>00000</code><message>成功</message>";
  // The steps are listed in the order of the calls. Rows stand in the first answer alone; repeated
  // in the second, they would come back for the other voucher kind too and double the receipts.
  return json::array({{{"sendAndFetch", true}, {"feedback", "dkdj/tfgl/jfjlcxfk"}, {"polls", 1},
                       {"answer", Answer(head + "<rkspxxGrid>" + rows + "</rkspxxGrid></taxML>", true)}},
                      {{"sendAndFetch", true}, {"feedback", "dkdj/tfgl/jfjlcxfk"},
                       {"answer", Answer(head + "<rkspxxGrid></rkspxxGrid></taxML>", true)}}});
}

// The host is started once and shared by the tests, so whatever a test leaves in it is seen by the
// next. SetUp therefore resets the scenario, the message journal and the chosen unit, and posted_
// separates this test's posts from earlier ones.
class RefundSubmitTest : public m7test::InProcessHostSuite {
protected:
  // StartHost comes first because the later lines use host_ and the services it brings up. The
  // taxpayer's djxh and office are set before the synchronising call at the end.
  static void SetUpTestSuite() {
    StartHost({.hostScenario = kReceiptDemo, .gatewayScenario = kReceiptDemo, .plugins = {"libcarravel.so"}});
    m7host::EnsureCompanyDatabase(host_->Application(), rtl::ParseJson(m7test::ReadText(kReceiptDemo)));
    common::GetIKjywrInfo()->SetDjxh(kReceiptDjxh);
    common::GetIKjywrInfo()->SetZgswjg("14403050000");
    common::GetISyspzxxIntf()->synSyspzxxCx(nullptr, true);
  }
  void SetUp() override {
    ASSERT_TRUE(host_->Switched()) << host_->PluginStatuses();
    host_->RestartScenario();
    host_->Application().Services().ui->ClearJournal();
    // Taken after the restart, so that the mark fits the list of posts as the test finds it.
    posted_ = host_->Gateway().Posts().size();
    // The accessor gives a reference to shared state, which is put back before each test. The pair
    // matches the sbjbjgDm and sbh of the receipt lines that are meant to be shown.
    velquor::SelectedSbjbjgDwbh() = {"440305000", "DW001"};
  }
  // GoogleTest runs this after a failed ASSERT as well, so the dialog is freed and the signatures
  // are checked even when a test stops early. The check starts at posted_, leaving earlier tests'
  // posts out.
  void TearDown() override {
    if (dialog_ != nullptr) dialog_->Free();
    const std::vector<gateway::ReceivedPost> posts = host_->Gateway().Posts();
    for (size_t i = posted_; i < posts.size(); ++i) {
      EXPECT_EQ(posts[i].verdict, gateway::SignatureVerdict::kValid) << posts[i].path;
    }
  }
  // Counts this test's posts to the path whose plain body contains the text. It is a substring
  // search, not a JSON lookup, so the text would count inside a value too.
  size_t PostsTo(const std::string& path, const char* member) const {
    size_t count = 0;
    for (const gateway::ReceivedPost& post : host_->PostsTo(path, posted_)) {
      if (post.plainBody.find(member) != std::string::npos) ++count;
    }
    return count;
  }

  // The gateway's tasks, and the declared details receipt lines match (by yzpzxh and hzmxxh).
  void ScriptAnswers(const json& tasks, const json& declaredDetails) {
    // Replaces the demo's tasks with the test's own. The over-payment test doesn't call this,
    // because it depends on the demo's answers.
    gateway::LoadGatewayScenario(json{{"tasks", tasks}}.dump(), host_->Gateway());
    host_->Application().Services().components.hdsbMgr->Script().Load(
        {{"LoadDeclaredYear", {{"result", true}}}, {"MatchReceipt", {{"out", {{"details", declaredDetails}}}}}},
        "hdsbMgr", {});
  }
  // The new-application dialog on its receipt page, searched for March 2026 under two tax offices.
  void SearchReceipts() {
    // Two offices are given on purpose: with a single one, a search that asks under the first
    // office could not be told from one that asks under each.
    velquor::RefundCaches caches;
    caches.taxOffices = json::array({{{"skssswjgDm", "14403050000"}}, {{"skssswjgDm", "14403060000"}}});
    // Created without an owner, so the fixture owns the dialog and TearDown frees it.
    dialog_ = vcl::Create<velquor::TfrmNewDwtfsq>(nullptr);
    // BDA0610222 appears twice, with different sylx_dm, so three entries hold two distinct kinds.
    // The first test's count of two receipt queries rests on this.
    dialog_->SetArguments({{"pzzlList", json::array({{{"pzzl_dm", "BDA0610222"}, {"sylx_dm", "01"}},
                                                     {{"pzzl_dm", "BDA0611052"}, {"sylx_dm", "01"}},
                                                     {{"pzzl_dm", "BDA0610222"}, {"sylx_dm", "02"}}})},
                           {"tfyyList", json::array({{{"tdsfyylx_dm", "402"}, {"tdsfyylx_mc", "误收"}}})}},
                          "3", 1, caches);
    dialog_->SetBounds(0, 0, 1100, 620);
    dialog_->Show();
    dialog_->dtSptfFkssqq->SetText("2026-03");
    dialog_->dtSptfFkssqz->SetText("2026-03");
    dialog_->btnSearchSptfClick(nullptr);
  }
  // Account, reasons and handler as a user chooses them.
  static void FillHandlerStep(velquor::TfrmXztfzh& step) {
    step.cbbYhhb->SetItemIndex(1);
    // The change handler is called by hand, and before the account list is read, since the next
    // line takes the last entry from that list's count.
    step.cbbYhhbChange(nullptr);
    step.cbbYhzh->SetItemIndex(step.cbbYhzh->Items().Count() - 1);
    step.cbbTfyy->SetItemIndex(1);
    step.cbbSqly->SetItemIndex(1);
    step.edtBlrxm->SetText("王五");
    // Chosen by its related code and not by position, so a reordered list still gives the same
    // entry.
    step.cbbZjlx->SetItemIndex(step.cbbZjlx->RelateItems().IndexOf("201"));
    step.edtZjhm->SetText("44030519900101123X");
    step.edtLxdh->SetText("13900000000");
  }

  // Index of the first post that belongs to the running test.
  size_t posted_ = 0;
  vcl::driver::TestDriver driver_;
  // Stays null in a test that opens no dialog, which TearDown allows for.
  velquor::TfrmNewDwtfsq* dialog_ = nullptr;
};

TEST_F(RefundSubmitTest, TheReceiptSearchAsksEachServiceAsItsRuleSaysAndShowsWholeReceipts) {
  // D1 has three lines over two details of voucher V1. D2 is the receipt whose check status will
  // come back as "00". D3 matches no declared detail. D9 carries another sbjbjgDm than the chosen
  // one. D1 and D3 should be left.
  const std::string rows = ReceiptLineXml("D1", "Z1", "V1", "1", "10", "440305000") +
                           ReceiptLineXml("D1", "Z2", "V1", "1", "20", "440305000") +
                           ReceiptLineXml("D1", "Z3", "V1", "2", "10", "440305000") +
                           ReceiptLineXml("D2", "Z4", "V2", "1", "10", "440305000") +
                           ReceiptLineXml("D3", "Z5", "V3", "1", "10", "440305000") +
                           ReceiptLineXml("D9", "Z9", "V9", "1", "10", "440306000");
  const json tasks = {
      {"dkdj/tfgl/jfjlcx", ReceiptQuerySteps(rows)},
      {"dkdj/tfgl/hyztcx",
       json::array({{{"sendAndFetch", true}, {"answer", Answer(json::array({{{"zsuuid", "Z4"}, {"hyzt", "00"}}}), false)}}})},
      {"dkdj/tfgl/tfsqlycx",
       json::array({{{"feedback", "dkdj/tfgl/tfsqlycxfk"}, {"polls", 0},
                     {"answer", Answer(json::array({{{"sqly", "多缴费款"}, {"tfsqly_dm", "01"}}}), false)}}})},
      {"dkdj/tfgl/jflbcx",
       json::array({{{"sendAndFetch", true},
                     {"answer", Answer(json::array({{{"yzpzxh", "V1"}, {"hzmxxh", "1"}, {"sbfjflb", "00"}}}), false)}}})}};
  // Both details of V1 are declared and V3 is left out, which makes D3 the invalid receipt below.
  ScriptAnswers(tasks, json::array({{{"yzpzxh", "V1"}, {"hzmxxh", "1"}, {"bctdse", "1200.00"}},
                                    {{"yzpzxh", "V1"}, {"hzmxxh", "2"}, {"bctdse", "1200.00"}}}));
  SearchReceipts();

  // "…059" asks each voucher kind once, under the first office only.
  EXPECT_EQ(PostsTo("dkdj/tfgl/jfjlcx", "data"), 2u);
  // One query covers the check status of all the receipts together.
  EXPECT_EQ(PostsTo("dkdj/tfgl/hyztcx", "zsuuidList"), 1u);
  // The receipts left have vouchers V1 and V3, hence two. V1 has two hzmxxh values but is still
  // asked once.
  EXPECT_EQ(PostsTo("dkdj/tfgl/jflbcx", "hzmxxhList"), 2u);
  grid::TAdvStringGrid& grid = *dialog_->Grid();
  // One header row, three lines of D1 and one of D3 make five. Fatal, because the checks below
  // address rows by number.
  ASSERT_EQ(grid.RowCount(), 5) << testing::PrintToString(ShownTexts());
  // The first column is merged over D1's three lines, so a single tick there stands for the whole
  // receipt.
  EXPECT_EQ(grid.CellSpan(0, 1).Y, 3);
  for (int row = 1; row < 4; ++row) EXPECT_EQ(grid.Cells(1, row), "D1");
  // D3's line matches no declaration: it shows grey.
  vcl::TBrush brush;
  vcl::TFont font;
  // The handler takes the row before the column, the reverse of Cells: this is row 4, D3's line,
  // in column 1.
  grid.OnGetCellColor(&grid, 4, 1, {}, brush, font);
  EXPECT_EQ(brush.Color(), 15724787);
  EXPECT_TRUE(ShownTexts().empty()) << testing::PrintToString(ShownTexts());
  // The picture is for looking at; no check reads it.
  vcl::RenderToPng(*dialog_, std::string(M7_BIN_DIR) + "/refund_receipts.png");

  // The receipt ticked whole goes to the account step, which submits it as one application.
  driver_.ClickCell(*dialog_, "grdWay", 0, 1);
  // Registered before btnNextClick, which doesn't return until the account step has closed. The
  // cast to a reference throws if some other dialog opens.
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    auto& step = dynamic_cast<velquor::TfrmXztfzh&>(form);
    FillHandlerStep(step);
    // The answer must be waiting before OK is clicked, as the question is asked inside that call.
    host_->Application().Services().ui->QueueAnswer(1);
    step.btnOKClick(nullptr);
    // A refused choice leaves the dialog open: it is closed so that the test can tell.
    if (step.ModalResult() == vcl::mrNone) step.SetModalResult(vcl::mrCancel);
  });
  dialog_->btnNextClick(nullptr);
  // Three ticked lines, one post: the receipt goes as one application.
  EXPECT_EQ(host_->PostsTo("dkdj/tfgl/tfsqtj", posted_).size(), 1u) << testing::PrintToString(ShownTexts());
  EXPECT_TRUE(dialog_->Result());
  EXPECT_EQ(ShownTexts().back(), "退费申请保存成功！退费金额并非实时到账，可及时关注退费申请记录！");
  // The submitted receipt leaves the list; the invalid one stays.
  ASSERT_EQ(dialog_->ShownReceipts().size(), 1u);
  EXPECT_EQ(dialog_->ShownReceipts()[0]["dzsphm"], "D3");
  // These are the name, document number and phone that FillHandlerStep typed in.
  m7test::ExpectNotIn(host_->LogText(), {"王五", "44030519900101123X", "13900000000"}, "the day's log");
}

// The demo's answers to the employee over-payment queries: one data key, three rows of which the checked one
// ("00") is left out, and the late fee of the first row kept.
TEST_F(RefundSubmitTest, TheDemoAnswersTheOverpaymentAndLateFeeQueries) {
  velquor::ZgdjxxSelection selection;
  selection.lastQuery = {{"skssqq", "2026-03-01"}, {"skssqz", "2026-03-31"}};
  std::string error;
  std::string earliest;
  std::string latest;
  common::TWaitHint hint("正在查询");
  ASSERT_EQ(velquor::select_zgdjxx::QueryOverpayments(hint, selection, error, earliest, latest), velquor::kQueryFinished)
      << error;
  // ZGFY-02 is the row left out, so the kept ids are 01 and 03.
  ASSERT_EQ(selection.loadedRows.size(), 2u) << selection.loadedRows.dump();
  EXPECT_EQ(selection.loadedRows[0]["id"], "ZGFY-01");
  EXPECT_EQ(selection.loadedRows[1]["id"], "ZGFY-03");
  EXPECT_EQ(selection.loadedRows[0]["hyzt"], "02");
  EXPECT_EQ(earliest + " " + latest, "2026-03-01 2026-03-31");

  json lateFees;
  // Takes the rows the first query kept, so the late fees depend on its filtering.
  ASSERT_EQ(velquor::select_zgdjxx::QueryLateFees(hint, selection.loadedRows, "DW001", lateFees, error),
            velquor::kQueryFinished)
      << error;
  ASSERT_EQ(lateFees.size(), 1u) << lateFees.dump();
  EXPECT_EQ(lateFees[0]["gldjid"], "ZGFY-01");
  EXPECT_EQ(lateFees[0]["fkssqq"], "2026-03-01 00:00:00");
  EXPECT_EQ(lateFees[0]["syktdje"], "12.30");
  // The late-fee query went once, its message naming the unit and the row kept.
  const std::vector<gateway::ReceivedPost> sent = host_->PostsTo("dkdj/tfgl/zgdjznjcx", posted_);
  ASSERT_FALSE(sent.empty());
  // The post carries its message as base64. If decoding fails the text is empty, and the searches
  // for the unit and the row then fail with a plain message.
  const std::string message =
      rtl::Base64Decode(rtl::ParseJson(sent.front().plainBody).at("data").get<std::string>()).value_or("");
  EXPECT_NE(message.find("DW001"), std::string::npos) << message;
  EXPECT_NE(message.find("ZGFY-01"), std::string::npos) << message;
  EXPECT_EQ(message.find("ZGFY-02"), std::string::npos) << message;
  EXPECT_TRUE(ShownTexts().empty()) << testing::PrintToString(ShownTexts());
}

constexpr char kAttachmentFixture[] = M7_SOURCE_DIR "/tests/m7host/data/notice.pdf";

// The file of the only attachments upload posted: the gzip member the request carries for it.
std::string UploadedGzip(const gateway::ReceivedPost& post) {
  // Anything but one type holding one file gives an empty string, which leaves the later byte
  // comparison with no content to match.
  const json types = rtl::ParseJson(post.plainBody).at("flzlList");
  if (types.size() != 1 || types[0].at("fileList").size() != 1) return {};
  EXPECT_EQ(types[0]["fileList"][0]["wjm"], "notice.pdf");
  return rtl::Base64Decode(types[0]["fileList"][0].at("data").get<std::string>()).value_or("");
}

TEST_F(RefundSubmitTest, AfterARefusedFirstApplicationTheSecondIsSavedAndItsPickedFileUploaded) {
  // Two receipts of one line each, with different vouchers and offices, which become two
  // applications.
  const std::string rows = ReceiptLineXml("D1", "Z1", "V1", "1", "10", "440305000") +
                           ReceiptLineXml("D2", "Z2", "V2", "1", "10", "440305000", "14403060000");
  const std::string saved = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><taxML><code>00000</code><message>成功</message>"
                            "<lcslid>LC2</lcslid><hdslid>HD2</hdslid><isProce>Y</isProce><czbz>1</czbz></taxML>";
  // The order of the two tfsqtj answers matters: the refusal comes first, so one application is
  // still waiting when the user is asked whether to go on.
  const json tasks = {
      {"dkdj/tfgl/jfjlcx", ReceiptQuerySteps(rows)},
      {"dkdj/tfgl/hyztcx", json::array({{{"sendAndFetch", true}, {"answer", Answer(json::array(), false)}}})},
      {"dkdj/tfgl/jflbcx",
       json::array({{{"sendAndFetch", true},
                     {"answer", Answer(json::array({{{"yzpzxh", "V1"}, {"hzmxxh", "1"}, {"sbfjflb", "00"}},
                                                    {{"yzpzxh", "V2"}, {"hzmxxh", "1"}, {"sbfjflb", "00"}}}),
                                       false)}}})},
      {"dkdj/tfgl/tfsqtj",
       json::array({{{"feedback", "dkdj/tfgl/tfsqtjfk"}, {"polls", 0},
                     {"answer", {{"type", "ERROR"}, {"data", ""}, {"errorCode", "1"}, {"errorMessage", "额度不足"},
                                 {"reason", ""}}}},
                    {{"feedback", "dkdj/tfgl/tfsqtjfk"}, {"polls", 0}, {"answer", Answer(saved, true)}}})},
      {"dkdj/tfgl/fbzlsc",
       json::array({{{"feedback", "dkdj/tfgl/fbzlscfk"}, {"polls", 0},
                     {"answer", {{"type", "SUCCESS"}, {"attachmentsUploaded", json::object()},
                                 {"errorCode", ""}, {"errorMessage", ""}, {"reason", ""}}}}})}};
  ScriptAnswers(tasks, json::array({{{"yzpzxh", "V1"}, {"hzmxxh", "1"}, {"bctdse", "1200.00"}},
                                    {{"yzpzxh", "V2"}, {"hzmxxh", "1"}, {"bctdse", "1200.00"}}}));
  SearchReceipts();
  ASSERT_EQ(dialog_->Grid()->RowCount(), 3) << testing::PrintToString(ShownTexts());
  driver_.ClickCell(*dialog_, "grdWay", 0, 1);
  driver_.ClickCell(*dialog_, "grdWay", 0, 2);

  // The handlers are nested as the dialogs are: the inner one is registered while the account step
  // is open, just before the button that opens the attachments dialog.
  driver_.OnNextModal([&](vcl::TCustomForm& form) {
    auto& step = dynamic_cast<velquor::TfrmXztfzh&>(form);
    FillHandlerStep(step);
    driver_.OnNextModal([&](vcl::TCustomForm& attachmentsForm) {
      auto& attachments = dynamic_cast<velquor::TFrmFbzlsc&>(attachmentsForm);
      // Stands in for the user's choice of file; returning true means the dialog was accepted.
      vcl::SetFileDialogHook([](vcl::TOpenDialog& open) {
        open.SetFileName(kAttachmentFixture);
        return true;
      });
      attachments.Rows().at(0)->pnlCzClick(nullptr);
      // The hook is removed once used, so it doesn't answer file dialogs opened later in the
      // process.
      vcl::SetFileDialogHook(nullptr);
      attachments.btnOkClick(nullptr);
    });
    step.btnFbzlscClick(nullptr);
    // Both answers are queued in the order of the questions, because btnOKClick runs through the
    // two of them before it returns.
    host_->Application().Services().ui->QueueAnswer(1);  // 本次共2笔
    host_->Application().Services().ui->QueueAnswer(1);  // go on after the refusal
    step.btnOKClick(nullptr);
    if (step.ModalResult() == vcl::mrNone) step.SetModalResult(vcl::mrCancel);
  });
  dialog_->btnNextClick(nullptr);

  EXPECT_EQ(host_->PostsTo("dkdj/tfgl/tfsqtj", posted_).size(), 2u) << testing::PrintToString(ShownTexts());
  const std::vector<std::string> shown = ShownTexts();
  // Built from the scripted refusal: [1] is its errorCode, then its errorMessage, and one left is
  // two applications less the refused one. The whole list is searched because other messages are
  // shown as well.
  EXPECT_NE(std::find(shown.begin(), shown.end(), "退费申请失败：[1]额度不足，剩余1笔退费未提交申请，是否继续提交申请？"),
            shown.end())
      << testing::PrintToString(shown);
  const std::vector<gateway::ReceivedPost> uploads = host_->PostsTo("dkdj/tfgl/fbzlsc", posted_);
  ASSERT_EQ(uploads.size(), 1u) << "only the saved application's files";
  // The posted file unpacks, by a tool of its own, to the picked file's bytes.
  rtl::testing::TempFolder folder;
  const std::string packed = folder.File("notice.pdf.gz");
  // The temporary stream closes at the end of the statement, so the file is complete before Python
  // opens it.
  std::ofstream(packed, std::ios::binary) << UploadedGzip(uploads[0]);
  // Python exits with the result of "not equal": 0 when the unpacked bytes are the same, 1 when
  // they differ.
  const rtl::testing::CommandResult same = rtl::testing::RunCommand(
      "python3 -c 'import gzip,sys; sys.exit(gzip.open(sys.argv[1]).read() != open(sys.argv[2], \"rb\").read())' " +
      rtl::testing::ShellQuote(packed) + " " + rtl::testing::ShellQuote(kAttachmentFixture));
  EXPECT_EQ(same.exitCode, 0) << same.output;
  EXPECT_TRUE(dialog_->Result());
  for (const std::string& text : ShownTexts()) EXPECT_EQ(text.find("上传附报资料失败"), std::string::npos) << text;
}

}  // namespace
