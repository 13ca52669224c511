// The delivered tax documents view and its confirmation dialog: the date range check, pages of the
// document list, parameters that query at once, a document downloaded from the gateway's template (seal
// only in area "36", bad templates refused), the confirmation state, and signing with a route change.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/error_info.h"
#include "common/tests/fake_syspzxx.h"
#include "controls/date_edit.h"
#include "controls/nuv_check_box.h"
#include "controls/nuv_radio_button.h"
#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "rtl/base64.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/controls/label.h"
#include "vcl/controls/web_browser.h"
#include "vcl/kernel/timer.h"
#include "vcl/testing/file_dialog_answers.h"
#include "velquor/certificate/dzwsqrs_dialog.h"
#include "velquor/certificate/wszm/dzwssd_cx_view.h"
#include "velquor/certificate/tests/fake_tax_doc_service.h"
#include "velquor/core/tests/fake_seal_service.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/core/tests/pdf_probe.h"
#include "velquor/core/view_registry.h"
#include "velquor/core/tests/payment_test_world.h"

namespace velquor {
namespace {

// The template counts fields from 1 while the gateway's reply counts from 0: field2 here prints
// the reply's field_1, and the list's field1 prints field_0. The bars around the values make an
// empty value visible in the extracted text, as in "壹佰||".
constexpr char kDeliveredDocTemplate[] = R"(<report>
  <page name="Page1" width="210" height="297" margin="10">
    <band kind="ReportTitle" name="Title" height="80">
      <memo name="mmoTitle" left="0" top="0" width="600" height="24">[ds_dzws_jcxx."field2"]</memo>
      <memo name="mmoAmount" left="0" top="30" width="600" height="24">[Frx_RightCut(ds_dzws_jcxx."field3", '元整', '')]|[ds_dzws_jcxx."field4"]|</memo>
      <memo name="mmoRemark" left="0" top="56" width="600" height="24">备注|[ds_dzws_jcxx."field5"]|[ds_dzws_jcxx."field6"]|</memo>
    </band>
    <band kind="MasterData" name="Lines" height="24" dataset="frxds_dzws_list">
      <memo name="mmoLine" left="0" top="0" width="600" height="24">[frxds_dzws_list."field1"]</memo>
    </band>
  </page>
</report>)";

// One row of the document list. XZZT decides the text of the last column: "1" shows "重新下载" and "0"
// shows "下载".
std::map<std::string, std::string> DeliveredDoc(const std::string& uuid, const std::string& downloaded) {
  return {{"NSRSBH", "91440300MA5TEST01X"}, {"NSRMC", "深圳测试有限公司"}, {"SSDR", "深圳测试有限公司"},
          {"SDWSUUID", uuid},               {"DZBZDSZLMC", "税务事项通知书"}, {"SDWSWSZG", "深税通"},
          {"WSZZRQ", "2026-11-02"},         {"LRRQ", "2026-11-03"},          {"XZZT", downloaded}};
}

// The reply for one document: the single values in jcxx, the repeated lines in list, and the
// report template as Base64. field_2 loses "元整" in the template and prints as "壹佰". field_3 to
// field_5 try the null text in capitals, in small letters and inside a longer text.
nlohmann::json DeliveredTemplateReply(const std::string& kind) {
  return {{"jcxx", {{"field_0", "14403050000"}, {"field_1", "税务事项通知书"}, {"field_2", "壹佰元整"}, {"field_3", "NULL"},
                    {"field_4", "null"}, {"field_5", "NULL(空)"}}},
          {"list", nlohmann::json::array({{{"field_0", "第一行"}}, {{"field_0", "第二行"}}})},
          {"base64fr3", rtl::Base64Encode(kDeliveredDocTemplate)},
          {"wslx", kind}};
}

// Confirmation template and switches of the system configuration.
class DzwsConfirmationSettings : public common::testing::FakeSyspzxx {
public:
  // Records the name asked for and succeeds only while a template path is set. A test clears the
  // path to make the lookup fail, and the view then reads the reason from GetErrorInfo.
  bool getTemplateFiles(const std::string& name, std::string& path) override {
    asked = name;
    path = templatePath;
    return !templatePath.empty();
  }
  void GetErrorInfo(rtl::ComPtr<common::IErrorInfo>& error) override {
    error = common::NewErrorInfo();
    error->SetMessage("模板不存在");
  }
  std::string templatePath;
  std::string asked;
};

class DzwssdViewTest : public ::testing::Test {
protected:
  DzwssdViewTest() {
    RegisterViewClass(&TFrmDzwssdCx::StaticClass(), ViewId(kDeliveredDocsMenuCode));
    // The fakes are registered before the accessors are released, so that a service fetched from
    // then on is the fake one.
    world.services.library->Register(common::ITaxDocService::IID, docs.Get());
    world.services.library->Register(common::ISealService::IID, seals.Get());
    world.services.library->Register(common::ISyspzxxIntf::IID, settings.Get());
    common::ReleaseServiceAccessors();
    // TempFolderEmpty asks is_empty about this folder, which throws when the folder does not
    // exist.
    std::filesystem::create_directories(world.SubAppFolder() + "Temp");
  }
  ~DzwssdViewTest() override {
    if (view != nullptr) view->Free();
  }
  void Open(const std::string& params = "") {
    view = testing::MenuView<TFrmDzwssdCx>(kDeliveredDocsMenuCode, params);
    ASSERT_NE(view, nullptr);
    view->SetBounds(0, 0, 1305, 675);
    view->Show();
    // The first work of the view, including the confirmation state, runs from tmrInit and not from
    // Show. A check made before the timer has switched itself off could look at an unfinished
    // view.
    ASSERT_TRUE(world.driver.WaitUntil([&] { return !view->tmrInit->Enabled(); }, 5000));
  }
  void Search(const std::string& from, const std::string& to) {
    view->dtSdrqq->SetText(from);
    view->dtSdrqz->SetText(to);
    view->btnSearchClick(nullptr);
  }
  // Cells takes the column before the row, while the OnClickCell event used by the tests takes the
  // row first.
  std::vector<std::string> Row(int row) const {
    std::vector<std::string> cells;
    for (int col = 0; col < view->Grid()->ColCount(); ++col) cells.push_back(view->Grid()->Cells(col, row));
    return cells;
  }
  std::string Output(const std::string& name) const { return world.services.folder.Path() + "/" + name; }
  bool TempFolderEmpty() const { return std::filesystem::is_empty(world.SubAppFolder() + "Temp"); }

  testing::PaymentWorld world;
  rtl::VirtualClock clock;
  rtl::ScopedClock scopedClock{clock};
  vcl::driver::TFileDialogAnswers files;
  rtl::ComPtr<testing::FakeTaxDocService> docs = rtl::MakeCom<testing::FakeTaxDocService>();
  rtl::ComPtr<testing::FakeSealService> seals = rtl::MakeCom<testing::FakeSealService>();
  rtl::ComPtr<DzwsConfirmationSettings> settings = rtl::MakeCom<DzwsConfirmationSettings>();
  TFrmDzwssdCx* view = nullptr;
};

// Route 1 is named 电子税务局 in the hint and route 2 Halvenor; without a signature no route is named.
TEST_F(DzwssdViewTest, TheHintShowsTheConfirmationStateAndAFailedQueryClosesTheView) {
  struct Case {
    bool isSigned;
    int route;
    const char* hint;
  };
  const Case cases[] = {
      {true, 1, "温馨提示：单位已签订社保费文书电子送达确认书，电子文书送达途径为【电子税务局】，可点击【签订电子文书确认书】按钮变更送达途径"},
      {true, 2, "温馨提示：单位已签订社保费文书电子送达确认书，电子文书送达途径为【Halvenor】，可点击【签订电子文书确认书】按钮变更送达途径"},
      {false, 0, "温馨提示：单位未签订社保费文书电子送达确认书，可点击【签订电子文书确认书】按钮签订"}};
  for (const Case& each : cases) {
    docs->isSigned = each.isSigned;
    docs->route = each.route;
    Open();
    EXPECT_EQ(view->lblHint->Caption(), each.hint);
    EXPECT_EQ(docs->CallsOf("CheckDocsValid"), std::vector<std::string>{"CheckDocsValid|10114403000046211548"});
    // Opening without date parameters reads the confirmation state and leaves the document list
    // unasked.
    EXPECT_TRUE(docs->CallsOf("QueryDocs").empty());
    view->Free();
    view = nullptr;
    // The recorded calls are cleared so that the next round counts just its own opening.
    docs->calls.clear();
  }
  docs->failures["CheckDocsValid"] = "网络超时";
  Open();
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"查询文书确认书失败：网络超时"});
  // The view closes itself when the state cannot be read, but the object still exists and is freed
  // by the fixture.
  EXPECT_FALSE(view->Visible());
}

TEST_F(DzwssdViewTest, TheRangeIsCheckedBeforeAnyQueryAndPagesShowTheirOwnDocuments) {
  for (int i = 1; i <= 3; ++i) {
    // The second document alone is marked as downloaded, so rows 1 and 2 must show different texts
    // in the last column.
    docs->documents.push_back(DeliveredDoc("UUID-" + std::to_string(i), i == 2 ? "1" : "0"));
  }
  Open();
  Search("2026-11-02", "2026-11-01");
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"文书送达日期止须大于文书送达日期起"});
  EXPECT_TRUE(docs->CallsOf("QueryDocs").empty());

  view->FPageSize = 2;
  // A range of a single day is accepted; it is the end before the start that is refused.
  Search("2026-11-01", "2026-11-01");
  EXPECT_EQ(docs->CallsOf("QueryDocs"), std::vector<std::string>{"QueryDocs|2026-11-01|2026-11-01"});
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共3条记录");
  // The header and the two documents of the first page, although the count label speaks of all
  // three.
  ASSERT_EQ(view->Grid()->RowCount(), 3);
  EXPECT_EQ(Row(0).at(9), "操作");
  EXPECT_EQ(Row(1), (std::vector<std::string>{"1", "91440300MA5TEST01X", "深圳测试有限公司", "深圳测试有限公司",
                                              "UUID-1", "税务事项通知书", "深税通", "2026-11-02", "2026-11-03", "下载"}));
  EXPECT_EQ(Row(2).at(9), "重新下载");
  vcl::RenderToSurface(*view).SavePng(std::string(M7_BIN_DIR) + "/dzwssd_view.png");
  view->GotoPage(2);
  ASSERT_EQ(view->Grid()->RowCount(), 2);
  // The running number continues over the pages, so the only row of page 2 is number 3.
  EXPECT_EQ(Row(1).at(0), "3");
  EXPECT_EQ(Row(1).at(4), "UUID-3");
  EXPECT_EQ(view->Grid()->RowHeights(1), 40);

  docs->documents.clear();
  Search("2026-10-01", "2026-10-31");
  EXPECT_EQ(view->lblPageRecCount->Caption(), "共0条记录");
  // An empty list keeps one blank row below the header. Its height of 0 hides it, while a row with
  // a document is 40 high.
  ASSERT_EQ(view->Grid()->RowCount(), 2);
  EXPECT_EQ(view->Grid()->RowHeights(1), 0);
  EXPECT_EQ(Row(1).at(4), "");

  docs->failures["QueryDocs"] = "查询送达文书失败";
  Search("2026-10-01", "2026-10-31");
  // The failure text of the service is shown without a prefix.
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"查询送达文书失败"});
}

TEST_F(DzwssdViewTest, DateParametersFillTheirEditsAndQueryAtOnce) {
  struct Case {
    const char* params;
    const char* from;
    const char* to;
  };
  docs->documents = {DeliveredDoc("UUID-1", "0")};
  // The cases give both dates, only the start and only the end. An empty string stands for a date
  // that is not passed; that edit keeps its default, which is not compared with a fixed value.
  for (const Case& each : {Case{"sdrqq=2026-10-01;sdrqz=2026-10-31;", "2026-10-01", "2026-10-31"},
                           Case{"sdrqq=2025-12-15;", "2025-12-15", ""}, Case{"sdrqz=2026-01-31;", "", "2026-01-31"}}) {
    Open(each.params);
    if (*each.from != '\0') {
      EXPECT_EQ(view->dtSdrqq->Text(), each.from) << each.params;
    }
    if (*each.to != '\0') {
      EXPECT_EQ(view->dtSdrqz->Text(), each.to) << each.params;
    }
    const auto queries = docs->CallsOf("QueryDocs");
    ASSERT_EQ(queries.size(), 1u) << each.params;
    // The query must carry what the two edits show, so a date filled in by default is sent just
    // like one taken from the parameters.
    EXPECT_EQ(queries[0], "QueryDocs|" + view->dtSdrqq->Text() + "|" + view->dtSdrqz->Text());
    EXPECT_EQ(view->Grid()->Cells(4, 1), "UUID-1");
    view->Free();
    view = nullptr;
    docs->calls.clear();
  }
  Open();
  EXPECT_TRUE(docs->CallsOf("QueryDocs").empty());
  // Without parameters the start is the first day of a month: in "yyyy-mm-dd" text the day begins
  // at offset 8.
  EXPECT_EQ(view->dtSdrqq->Text().substr(8), "01");
}

TEST_F(DzwssdViewTest, ADownloadRendersTheTemplateAndMarksTheDocumentInTheListOnly) {
  // The identifier holds path characters on purpose. The template is still asked for under the
  // full identifier, while the proposed file name keeps just "UUID1", so it cannot point into
  // another folder.
  docs->documents = {DeliveredDoc("UUID/../1", "0")};
  docs->templates["UUID/../1"] = DeliveredTemplateReply("tz");
  Open();
  Search("2026-11-01", "2026-11-30");
  // The capital extension is chosen to show that the written file ends in ".pdf", which is the
  // path read below.
  files.Choose(Output("文书.PDF"));
  view->Grid()->OnClickCell(view->Grid(), 1, 9);
  EXPECT_EQ(files.Asked().at(0).fileName, "电子文书（UUID1）.pdf");
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"下载成功"});
  const std::string text = testing::PdfText(Output("文书.pdf"));
  // A whole value "NULL" (in any case) prints as nothing; "NULL" within a longer text stays.
  for (const char* shown : {"税务事项通知书", "壹佰||", "备注||NULL(空)|", "第一行", "第二行"}) {
    EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
  }
  // Leaves the result beside the test binaries for a look by eye. An earlier run may have left one
  // there, hence the overwrite option.
  std::filesystem::copy_file(Output("文书.pdf"), std::string(M7_BIN_DIR) + "/delivered_document.pdf",
                             std::filesystem::copy_options::overwrite_existing);
  EXPECT_EQ(view->Grid()->Cells(9, 1), "重新下载");
  // No seal operation runs here, because the area is not "36".
  EXPECT_TRUE(seals->calls.empty());
  // The saved document gives no permissions to the file's group.
  EXPECT_EQ(std::filesystem::status(Output("文书.pdf")).permissions() & std::filesystem::perms::group_all,
            std::filesystem::perms::none);
  EXPECT_TRUE(TempFolderEmpty());

  files.Choose(Output("文书.pdf"));
  view->Grid()->OnClickCell(view->Grid(), 1, 9);
  // An existing target ends the download with a message and no question about overwriting.
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"\"" + Output("文书.pdf") + "\"已经存在。"});
  // The count is still the one of the first download, so the existing file was noticed before a
  // template was asked for.
  EXPECT_EQ(docs->CallsOf("synSwwsmbxxCx").size(), 1u);
}

TEST_F(DzwssdViewTest, InArea36TheDocumentIsSealedAndASealFailureFailsTheDownload) {
  // The area is set before the view opens and decides that the finished document is sealed. Two
  // documents are listed so that one download can succeed and the other fail on its seal.
  world.SetArea("36");
  docs->documents = {DeliveredDoc("UUID-1", "0"), DeliveredDoc("UUID-2", "0")};
  docs->templates["UUID-1"] = DeliveredTemplateReply("xg");
  docs->templates["UUID-2"] = DeliveredTemplateReply("tz");
  Open();
  Search("2026-11-01", "2026-11-30");
  files.Choose(Output("a.pdf"));
  view->Grid()->OnClickCell(view->Grid(), 1, 9);
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"下载成功"});
  ASSERT_EQ(seals->calls.size(), 1u);
  EXPECT_EQ(seals->calls[0], "synJxdzqz|[\"14403050000\"]");
  std::ifstream sealed(Output("a.pdf"));
  const std::string bytes((std::istreambuf_iterator<char>(sealed)), std::istreambuf_iterator<char>());
  // The fake service writes this mark, so finding it shows that the delivered file is the sealed
  // one and not the PDF rendered before it.
  EXPECT_NE(bytes.find("sealed at 签章"), std::string::npos);

  seals->failWith = "签章服务不可用";
  files.Choose(Output("b.pdf"));
  view->Grid()->OnClickCell(view->Grid(), 2, 9);
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"下载失败 签章服务不可用"});
  // A failed seal delivers nothing: no file at the target, the row still offers "下载", and the
  // unsealed copy is gone from the temporary folder.
  EXPECT_FALSE(std::filesystem::exists(Output("b.pdf")));
  EXPECT_EQ(view->Grid()->Cells(9, 2), "下载");
  EXPECT_TRUE(TempFolderEmpty());
}

TEST_F(DzwssdViewTest, BadTemplatesFailTheDownloadWithTheirReason) {
  struct Case {
    const char* name;
    nlohmann::json base64fr3;
    const char* message;
  };
  // 20 * 1024 * 1024 bytes before encoding. A template of exactly this size is already refused as
  // too large.
  const std::string huge = rtl::Base64Encode(std::string(20u * 1024 * 1024, 'x'));
  const Case cases[] = {
      {"not Base64", "%%%", "下载失败 文书模板不是有效的Base64编码。"},
      {"20 MiB", huge, "下载失败 文书模板过大。"},
  };
  docs->documents = {DeliveredDoc("UUID-1", "0")};
  Open();
  Search("2026-11-01", "2026-11-30");
  for (const Case& each : cases) {
    docs->templates["UUID-1"] = DeliveredTemplateReply("tz");
    // Each round starts from a complete reply and spoils the template alone, so the message can
    // only come from that field.
    docs->templates["UUID-1"]["base64fr3"] = each.base64fr3;
    files.Choose(Output("bad.pdf"));
    view->Grid()->OnClickCell(view->Grid(), 1, 9);
    EXPECT_EQ(world.Messages(), std::vector<std::string>{each.message}) << each.name;
    EXPECT_FALSE(std::filesystem::exists(Output("bad.pdf"))) << each.name;
  }
  // Valid Base64 with content that is no report passes the first two checks and fails later, when
  // the template is loaded.
  docs->templates["UUID-1"]["base64fr3"] = rtl::Base64Encode("not a template");
  files.Choose(Output("bad.pdf"));
  view->Grid()->OnClickCell(view->Grid(), 1, 9);
  auto messages = world.Messages();
  ASSERT_EQ(messages.size(), 1u);
  // The reason comes from the loader and its wording is not fixed here. The test asks for the
  // prefix and for some text after it.
  EXPECT_EQ(messages[0].rfind("下载失败 ", 0), 0u) << messages[0];
  EXPECT_GT(messages[0].size(), std::string("下载失败 ").size());

  docs->failures["synSwwsmbxxCx"] = "文书模板查询失败";
  files.Choose(Output("bad.pdf"));
  view->Grid()->OnClickCell(view->Grid(), 1, 9);
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"下载失败 文书模板查询失败"});
  EXPECT_EQ(view->Grid()->Cells(9, 1), "下载");
  // Looks at the temporary folder once, after all four failures, so a file left by any of them
  // would show.
  EXPECT_TRUE(TempFolderEmpty());
}

class DzwsConfirmationTest : public DzwssdViewTest {
protected:
  DzwsConfirmationTest() {
    // These two values come back in the expected SaveDocs call, as the company's number and name.
    world.company->SetKjywrbm("91440300MA5TEST01X");
    world.company->SetKjywrmc("深圳测试有限公司");
    settings->templatePath = Output("确认书模板.html");
    // The placeholder is what the dialog replaces with the start date from the system
    // configuration.
    std::ofstream(settings->templatePath) << "<html><body>自{SWWS_KSRQ}起送达</body></html>";
  }
  // Signs through the view; the dialog is handed to answer.
  void Sign(const std::function<void(TfrmDzwsqrs&)>& answer) {
    // The handler is installed before the click, because btnXyqdClick does not return until the
    // dialog has closed.
    world.driver.OnNextModal([&](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<TfrmDzwsqrs&>(form);
      // Text and location are read while the dialog is open, since the page file is removed once
      // it closes.
      pageShown = dialog.wb1->Document() != nullptr ? dialog.wb1->Document()->Body().InnerText() : "";
      pageFile = dialog.wb1->LocationURL();
      answer(dialog);
      // An answer that leaves the dialog open would keep the modal loop running, so it is closed
      // here.
      if (form.ModalResult() == vcl::mrNone) form.Close();
    });
    view->btnXyqdClick(nullptr);
  }
  // Consent comes first, then the route. With a null route the dialog's own selection stays.
  void Agree(TfrmDzwsqrs& dialog, controls::TNuvRadioButton* route) {
    world.driver.Click(*dialog.chkMain);
    if (route != nullptr) world.driver.Click(*route);
  }
  std::string pageShown;
  std::string pageFile;
};

TEST_F(DzwsConfirmationTest, ThePageShowsTheEscapedStartDateAndIsRemovedAfterwards) {
  // The time part is dropped and the date is written out: "2026-07-01 00:00:00" becomes
  // 2026年07月01日.
  settings->xtcs["SWWS_KSRQ"] = "2026-07-01 00:00:00";
  Open();
  Sign([](TfrmDzwsqrs&) {});
  EXPECT_EQ(settings->asked, "社会保险费文书电子送达确认书.html");
  EXPECT_NE(pageShown.find("自2026年07月01日起送达"), std::string::npos) << pageShown;
  ASSERT_EQ(pageFile.rfind("file://", 0), 0u);
  EXPECT_FALSE(std::filesystem::exists(pageFile.substr(7)));
  std::ifstream original(settings->templatePath);
  const std::string kept((std::istreambuf_iterator<char>(original)), std::istreambuf_iterator<char>());
  // The placeholder is still in the template, so the filled page was a separate file and the
  // template can be used again.
  EXPECT_NE(kept.find("{SWWS_KSRQ}"), std::string::npos);
  // The one call comes from opening the view. Leaving the dialog without signing does not read the
  // state again.
  EXPECT_EQ(docs->CallsOf("CheckDocsValid").size(), 1u);

  // A configured value that is no date must neither break the page nor put its markup into the
  // shown text.
  settings->xtcs["SWWS_KSRQ"] = "<b>x</b>";
  Sign([](TfrmDzwsqrs&) {});
  EXPECT_NE(pageShown.find("年"), std::string::npos);
  EXPECT_EQ(pageShown.find("<b>"), std::string::npos);

  // The template is looked up before any dialog appears, so the button is pressed directly here,
  // without a handler for a modal form.
  settings->templatePath.clear();
  view->btnXyqdClick(nullptr);
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"获取确认书模板失败：模板不存在"});
}

TEST_F(DzwsConfirmationTest, OkNeedsConsentAndARoute) {
  Open();
  std::vector<bool> states;
  Sign([&](TfrmDzwsqrs& dialog) {
    states.push_back(dialog.btnOK->Enabled());
    world.driver.Click(*dialog.chkMain);
    states.push_back(dialog.btnOK->Enabled());
    world.driver.Click(*dialog.rbkhd);
    states.push_back(dialog.btnOK->Enabled());
    world.driver.Click(*dialog.chkMain);
    states.push_back(dialog.btnOK->Enabled());
    vcl::RenderToSurface(dialog).SavePng(std::string(M7_BIN_DIR) + "/dzwsqrs_dialog.png");
  });
  // The states after opening, after consent, after the route, and after consent is withdrawn. The
  // button follows both conditions at every click and is not merely enabled once.
  EXPECT_EQ(states, (std::vector<bool>{false, false, true, false}));
  EXPECT_TRUE(docs->CallsOf("SaveDocs").empty());
  EXPECT_EQ(docs->CallsOf("CheckDocsValid").size(), 1u);
}

TEST_F(DzwsConfirmationTest, SigningAndChangingTheRoute) {
  docs->isSigned = true;
  docs->route = 2;
  Open();
  // The same route: nothing is sent and the dialog stays open.
  bool stayedOpen = false;
  Sign([&](TfrmDzwsqrs& dialog) {
    // The dialog opens with the signed route selected: route 2 belongs to rbkhd, route 1 to rbswj.
    EXPECT_TRUE(dialog.rbkhd->Checked());
    world.driver.Click(*dialog.chkMain);
    dialog.btnOKClick(nullptr);
    // Noted inside the handler, because Sign closes a dialog that is still open as soon as the
    // answer returns.
    stayedOpen = dialog.ModalResult() == vcl::mrNone;
  });
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(world.Messages(),
            std::vector<std::string>{"单位已签订社保费文书电子送达确认书，电子文书送达途径为客户端，无需再次签订"});
  EXPECT_TRUE(docs->CallsOf("SaveDocs").empty());

  // The ending fails: no new signature.
  docs->failures["SaveDocs|Y"] = "网络异常";
  Sign([&](TfrmDzwsqrs& dialog) {
    Agree(dialog, dialog.rbswj);
    dialog.btnOKClick(nullptr);
  });
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"【保存税务文书电子送达确认书】接口调用失败：网络异常"});
  // One call, with "Y" and the old route 2. Ending comes first, and its failure stops the signing
  // before an "N" call is sent.
  EXPECT_EQ(docs->CallsOf("SaveDocs"), std::vector<std::string>{"SaveDocs|10114403000046211548|91440300MA5TEST01X|"
                                                                 "深圳测试有限公司|Y|2"});
  docs->failures.clear();
  // Clearing the calls also drops the CheckDocsValid of the opening, so the one counted below is
  // the read after signing.
  docs->calls.clear();

  // A new route: the old confirmation ends first, then the new one is signed and the state read again.
  docs->route = 1;
  Sign([&](TfrmDzwsqrs& dialog) {
    Agree(dialog, dialog.rbswj);
    dialog.btnOKClick(nullptr);
  });
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"签订成功"});
  const auto saves = docs->CallsOf("SaveDocs");
  ASSERT_EQ(saves.size(), 2u);
  // The last four characters are the flag and the route: "|Y|2" ends the old confirmation and
  // "|N|1" signs the new one.
  EXPECT_EQ(saves[0].substr(saves[0].size() - 4), "|Y|2");
  EXPECT_EQ(saves[1].substr(saves[1].size() - 4), "|N|1");
  EXPECT_EQ(docs->CallsOf("CheckDocsValid").size(), 1u);
  // The view takes over the route read back from the service.
  EXPECT_EQ(view->Route(), 1);
}

TEST_F(DzwsConfirmationTest, AFirstSignatureThatIsNotSavedLeavesTheDialogOpen) {
  // The call itself succeeds but returns no confirmation number, which the dialog treats as a
  // failure with its own message.
  docs->notSaved = true;
  Open();
  bool stayedOpen = false;
  Sign([&](TfrmDzwsqrs& dialog) {
    Agree(dialog, dialog.rbkhd);
    dialog.btnOKClick(nullptr);
    stayedOpen = dialog.ModalResult() == vcl::mrNone;
  });
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"【保存税务文书电子送达确认书】接口保存失败：未返回确认书编号"});
  // With nothing signed before there is no confirmation to end, so a single call is sent.
  EXPECT_EQ(docs->CallsOf("SaveDocs").size(), 1u);
  // The count is that of the opening: without a saved signature the state is not read again.
  EXPECT_EQ(docs->CallsOf("CheckDocsValid").size(), 1u);
}

}  // namespace
}  // namespace velquor
