// The company-information pages: a platform enterprise's occupational-injury registration, and the choice
// of page by the company's payer kinds.

#include "pellidor/company/comp_info_ptqy_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "controls/nuv_edit.h"
#include "grid/adv_string_grid.h"
#include "host/dictionary_service.h"
#include "pellidor/company/tests/unused_company_service.h"
#include "pellidor/shell/tests/portal_test_host.h"
#include "rtl/json_parse.h"
#include "vcl/controls/form.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/layout/layout_library.h"

// Declared by hand with C linkage, so the linker matches the name alone; a change to the export's
// parameters has to be repeated here.
extern "C" void showCompInfo(intptr_t appHandle, intptr_t parent, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                             intptr_t, intptr_t);

namespace pellidor {
namespace {

// The stored registration and the query that fetches it, as the test scripts them.
class PtqyCompanies : public testing::UnusedCompanyService {
public:
  void GetErrorText(std::string& text) override { text = error; }
  // Succeeds only when the test has set a result, and then copies it into the store as the next
  // read will see it. A failing query leaves the store untouched.
  bool QueryPtqyRegistration(host::IProgressView* progress) override {
    ++queries;
    queriedWithProgress = progress != nullptr;
    if (!fetched.has_value()) return false;
    // A JSON null set as the result still counts as a value: the following read succeeds and hands
    // the page a null record.
    stored = fetched;
    return true;
  }
  bool GetPtqyRegistration(nlohmann::json& record) override {
    if (!stored.has_value()) return false;
    record = *stored;
    return true;
  }

  std::optional<nlohmann::json> stored;
  std::optional<nlohmann::json> fetched;
  std::string error;
  int queries = 0;
  bool queriedWithProgress = false;
};

// Covers the cases the page treats differently: plain texts, codes that need a dictionary, and the
// text "null" both in a field and in the second line of business.
nlohmann::json PtqyRecord() {
  return rtl::ParseJson(R"({
    "ptqyzbmc": "云帆平台科技（深圳）有限公司", "tyshxydm": "91440300MA5PTQY01X", "dwclrq": "2019-03-18",
    "sfxzqh_dm": "440305", "dwzcdz": "深圳市南山区科技园一路1号", "fddbr": "陈立", "frlxdh": "null",
    "sfzjlx_dm": "201", "zjhm": "440305198001010012", "dwlxr": "林晓敏", "lxdh": "0755-86000001",
    "yhyywd_mc": "招商银行深圳南山支行", "khyhzh": "755912345610001", "yhzhmc": "云帆平台科技（深圳）有限公司",
    "shbxjbjgmc": "深圳市社会保险基金管理局南山分局", "shbxdwbh": "30012345",
    "jddzgswjg_dm": "14403050000", "zgswskfj_dm": "14403050100",
    "ywList": [
      {"cjzyshbzdydjyhy_mc": "道路货物运输", "cjzyshbzywly": "即时配送"},
      {"cjzyshbzdydjyhy_mc": "软件和信息技术服务业", "cjzyshbzywly": "null"}
    ]})");
}

struct PtqyServices {
  // Both services exist before this body runs, although they are declared below it, since members
  // are initialised before the constructor's body.
  PtqyServices() {
    testing::PortalTestHost& host = testing::ThePortalTestHost();
    host.Put<host::ICompanyService>(companies.Get());
    host.Put<host::IDictionaryService>(dictionary.Get());
  }
  rtl::ComPtr<PtqyCompanies> companies = rtl::MakeCom<PtqyCompanies>();
  // The real dictionary files are read, so the names the tests expect for codes come from these
  // resources.
  rtl::ComPtr<host::DictionaryService> dictionary =
      rtl::MakeCom<host::DictionaryService>(M7_SOURCE_DIR "/resources/dict");
};

PtqyServices& ThePtqyServices() {
  static auto* services = new PtqyServices();  // outlives the accessors that cached its services
  return *services;
}

// Host and services are shared by all tests of this fixture, so the constructor clears the
// journal, both records and the query count. The error text and the progress flag keep their last
// values; a test that reads them has to bring them about itself.
class CompInfoTest : public ::testing::Test {
protected:
  CompInfoTest() {
    vcl::LayoutLibrary::Global().SetFolder(M7_SOURCE_DIR "/resources/forms");
    host.ui->ClearJournal();
    services.companies->stored.reset();
    services.companies->fetched.reset();
    services.companies->queries = 0;
  }
  ~CompInfoTest() override {
    // The form goes first, while the layout folder it was built from is still set; as a member it
    // would otherwise outlive this body.
    parent.reset();
    vcl::LayoutLibrary::Global().SetFolder(previousForms);
  }

  // The page the export embeds for the payer kinds.
  vcl::TForm* Embedded(const std::string& kinds) {
    // Has to be set before the export is called, which picks the page by it.
    host.company->company.JFRLX = kinds;
    // Frees the parent of an earlier call, so the control count below concerns only the page just
    // embedded. References to an earlier page must not be used after this.
    parent.reset(vcl::Create<vcl::TForm>(nullptr));
    parent->SetBounds(0, 0, 1000, 640);
    showCompInfo(0, reinterpret_cast<intptr_t>(parent.get()), 0, 0, 0, 0, 0, 0, 0);
    // Null unless the export put exactly one control on the parent and that control is a form.
    return parent->ControlCount() == 1 ? dynamic_cast<vcl::TForm*>(parent->Controls(0)) : nullptr;
  }
  TfrmCompInfo_ptqy& PtqyPage() {
    auto* page = dynamic_cast<TfrmCompInfo_ptqy*>(Embedded("3C"));
    // EXPECT rather than ASSERT, because the fatal macros return without a value and so cannot
    // stand in a function that returns one.
    EXPECT_NE(page, nullptr);
    return *page;
  }
  std::string Shown(const TfrmCompInfo_ptqy& page, const char* edit) { return page.Edit(edit)->Text(); }
  std::vector<std::string> Warnings() const {
    std::vector<std::string> texts;
    for (const host::MessageRecord& record : host.ui->Journal()) texts.push_back(record.text);
    return texts;
  }

  // Initialised before the constructor's body changes the folder, so it holds the one to restore.
  std::string previousForms = vcl::LayoutLibrary::Global().Folder().string();
  testing::PortalTestHost& host = testing::ThePortalTestHost();
  PtqyServices& services = ThePtqyServices();
  std::unique_ptr<vcl::TForm, vcl::Freer> parent;
};

TEST_F(CompInfoTest, OnlyAPayerKindWithCShowsThePlatformEnterprisePage) {
  struct PayerKindCase {
    const char* kinds;
    const char* page;
  };
  // With a stored record the platform page opens without a query, for which this test sets no
  // result.
  services.companies->stored = PtqyRecord();
  // "3C" shows that C may stand beside another kind, "c" that case counts, and "34" and "" that
  // the general page is the fallback.
  for (const PayerKindCase c : {PayerKindCase{"3C", "TfrmCompInfo_ptqy"}, PayerKindCase{"C", "TfrmCompInfo_ptqy"},
                                PayerKindCase{"34", "TfrmCompInfo"}, PayerKindCase{"", "TfrmCompInfo"},
                                PayerKindCase{"c", "TfrmCompInfo"}}) {
    vcl::TForm* page = Embedded(c.kinds);
    ASSERT_NE(page, nullptr) << c.kinds;
    EXPECT_EQ(page->ClassName(), c.page) << c.kinds;
  }
}

TEST_F(CompInfoTest, AStoredRecordFillsTheFieldsAndTheLinesOfBusiness) {
  services.companies->stored = PtqyRecord();
  TfrmCompInfo_ptqy& page = PtqyPage();
  // A stored record is enough; opening the page does not query again.
  EXPECT_EQ(services.companies->queries, 0);
  EXPECT_EQ(Shown(page, "edtptqyzbmc"), "云帆平台科技（深圳）有限公司");
  EXPECT_EQ(Shown(page, "edtfrlxdh"), "");  // "null"
  // The record holds the code 440305; the page shows the dictionary's name for it.
  EXPECT_EQ(Shown(page, "edtxzqh"), "南山区");
  EXPECT_EQ(Shown(page, "edtsfzjlx"), "居民身份证");
  EXPECT_EQ(Shown(page, "edtjddzgswjg"), "国家税务总局深圳市南山区税务局");
  EXPECT_EQ(Shown(page, "edtshbxdwbh"), "30012345");
  grid::TAdvStringGrid& grid = *page.Grid();
  // The title row and the two lines of business.
  ASSERT_EQ(grid.RowCount(), 3);
  EXPECT_EQ(grid.Cells(0, 0), "经营行业");
  EXPECT_EQ(grid.Cells(1, 0), "经营业务项目");
  EXPECT_EQ(grid.Cells(0, 1), "道路货物运输");
  EXPECT_EQ(grid.Cells(1, 1), "即时配送");
  // The second line carries the text "null" here, which shows as blank while its row remains.
  EXPECT_EQ(grid.Cells(1, 2), "");
  EXPECT_TRUE(Warnings().empty());
  // The picture is only written out; nothing is compared with it.
  vcl::RenderToSurface(*parent).SavePng(std::string(M7_BIN_DIR) + "/comp_info_ptqy.png");
}

TEST_F(CompInfoTest, WithoutAStoredRecordTheRegistrationIsFetched) {
  services.companies->fetched = PtqyRecord();
  TfrmCompInfo_ptqy& page = PtqyPage();
  // The first read finds nothing, the query copies the scripted record into the store, and the
  // second read supplies the page.
  EXPECT_EQ(services.companies->queries, 1);
  EXPECT_TRUE(services.companies->queriedWithProgress);
  EXPECT_EQ(Shown(page, "edtdwlxr"), "林晓敏");
}

// No result is scripted, so the query returns false and Display is not reached: the edits keep
// their initial text and the grid only its title row.
TEST_F(CompInfoTest, AFailingQueryWarnsWithTheServicesErrorAndLeavesThePageEmpty) {
  services.companies->error = "网络连接失败";
  TfrmCompInfo_ptqy& page = PtqyPage();
  EXPECT_EQ(Warnings(), std::vector<std::string>{"平台企业缴费登记信息查询失败：网络连接失败"});
  EXPECT_EQ(Shown(page, "edtptqyzbmc"), "");
  EXPECT_EQ(page.Grid()->RowCount(), 1);
}

TEST_F(CompInfoTest, RecordsWithoutALineListShowOnlyTheTitleRow) {
  // The list is missing, a text, or JSON null; none of these is an array, so each gives zero data
  // rows.
  for (const char* lines : {R"({"ptqyzbmc": "A"})", R"({"ptqyzbmc": "A", "ywList": "null"})",
                            R"({"ptqyzbmc": "A", "ywList": null})"}) {
    services.companies->stored = rtl::ParseJson(lines);
    TfrmCompInfo_ptqy& page = PtqyPage();
    EXPECT_EQ(Shown(page, "edtptqyzbmc"), "A") << lines;
    EXPECT_EQ(page.Grid()->RowCount(), 1) << lines;
    EXPECT_EQ(page.Grid()->Cells(0, 0), "经营行业") << lines;
  }
}

TEST_F(CompInfoTest, AnUpdateThatStoresNothingWarnsThatNothingLoaded) {
  services.companies->stored = PtqyRecord();
  TfrmCompInfo_ptqy& page = PtqyPage();
  services.companies->fetched = nlohmann::json();  // the query succeeds, the store stays empty
  // The update's query then puts the JSON null into the store, the read succeeds with it, and
  // Display finds no object. The first showing gave no warning, so exactly one is expected.
  services.companies->stored.reset();
  page.btnUpdateClick(nullptr);
  EXPECT_EQ(Warnings(), std::vector<std::string>{"加载数据失败"});
}

}  // namespace
}  // namespace pellidor
