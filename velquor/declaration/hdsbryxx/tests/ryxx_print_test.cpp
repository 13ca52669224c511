// The persons' declaration form: the report by the item's data source saved as a PDF (the reduction
// totals only for "01", no template for "02", the seal picture of area "46"), the Excel form with the
// persons inserted above its 合计 row, and the switch to the Excel form above 1000 persons.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "controls/nuv_speed_button.h"
#include "host/scripted/scripted_rcsb_mx.h"
#include "rtl/json_parse.h"
#include "rtl/tests/test_files.h"
#include "vcl/testing/file_dialog_answers.h"
#include "velquor/core/tests/fake_seal_service.h"
#include "velquor/core/tests/pdf_probe.h"
#include "velquor/declaration/hdsbryxx/hdsbryxx_view.h"
#include "velquor/declaration/hdsbbbtx/tests/hdsbbbtx_test_world.h"
#include "velquor/core/tests/openpyxl_sheet.h"

namespace velquor {
namespace {

namespace fs = std::filesystem;

// Checks the printed form of a declaration record, both as a PDF and as a workbook, by reading the
// written files back. The fixture scripts one record and gives its id to a form that is never
// shown; most tests then hand person rows straight to PrintRymx or ExportAsPrint. The last test
// goes through an item and the buttons instead, so that the rows come from LoadRymx. Templates are
// absent until a test installs them, and the answer for the file dialog must be queued before the
// call that asks for it.
constexpr int kPersonsRecordId = 9201;

// The amounts follow from the wage: 1000 gives 160.00 payable at 16%, less the fixed reduction of
// 1.50 leaves 158.50 due.
nlohmann::json PrintedPerson(const std::string& xm, double zzgz) {
  return {{"xm", xm},          {"zjlx", "201"},        {"zjhm", "440301199001011234"}, {"sbjbjgdm", "440305000"},
          {"dwsbbm", "DW001"}, {"grsbbm", "P" + xm},   {"zsxmdm", "10201"},            {"zspmdm", "102010700"},
          {"zszmdm", ""},      {"ssqq", "2024-05"},    {"ssqz", "2024-05"},            {"zzgz", zzgz},
          {"jfjs", zzgz},      {"fl", 0.16},           {"yjfe", zzgz * 0.16},          {"jmfe", 1.5},
          {"ybtfe", zzgz * 0.16 - 1.5}};
}

// Supplies the company, the seal service and the record from which the form takes its heading
// data.
class RyxxPrintTest : public ::testing::Test, public testing::DeclViewWorld {
protected:
  RyxxPrintTest() {
    company->SetKjywrmc("深圳市测试科技有限公司");
    company->SetKjywrbm("91440300MA5TEST01X");
    services.library->Register(common::ISealService::IID, seals.Get());
    // The id must equal the one given to SetRecordId below. The date in sbsj is what the PDF
    // prints as 受理日期：2024年05月20日.
    Script({{"records",
             {{{"id", std::to_string(kPersonsRecordId)}, {"sbms", 0}, {"sbsj", "2024-05-20 09:30:00"},
               {"swjgdm", "14403050000"}, {"slswjgDm", "14403050000"}, {"items", nlohmann::json::array()}}}}});
    form = vcl::Create<TfrmHdsbryxx>(nullptr);
    form->SetRecordId(kPersonsRecordId);
  }
  // The form was created without an owner, so the fixture frees it, while the services of the base
  // class still exist.
  ~RyxxPrintTest() override { form->Free(); }
  // Copies a shipped template to the same relative path under the test's M7 folder.
  void InstallTemplate(const std::string& relative) {
    const std::string target = services.folder.Path() + "/M7/" + relative;
    fs::create_directories(fs::path(target).parent_path());
    fs::copy_file(std::string(M7_SOURCE_DIR "/resources/mirex/") + relative, target, fs::copy_options::overwrite_existing);
  }
  // Person n earns n times 1000, which keeps totals easy to follow: two persons give 3,000.00 in
  // wages and 480.00 payable.
  static nlohmann::json People(int count) {
    nlohmann::json rows = nlohmann::json::array();
    for (int i = 0; i < count; ++i) rows.push_back(PrintedPerson("员工" + std::to_string(i + 1), 1000 * (i + 1)));
    return rows;
  }

  TfrmHdsbryxx* form = nullptr;
  vcl::driver::TFileDialogAnswers files;
  rtl::testing::TempFolder output;
  rtl::ComPtr<testing::FakeSealService> seals = rtl::MakeCom<testing::FakeSealService>();
};

// Each source prints with its own template, "03" with the _03 one. The same two persons are used
// for both, so the reduction texts are the difference looked for.
TEST_F(RyxxPrintTest, ThePdfTakesTheSourcesTemplateWithTheReductionTotalsOnlyForUnitPayers) {
  InstallTemplate("Templates/print/申报记录人员明细.fr3");
  InstallTemplate("Templates/print/申报记录人员明细_03.fr3");
  struct PersonsPdfCase {
    std::string sjly;
    bool reductions;
  } const cases[] = {{"01", true}, {"03", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sjly);
    const std::string file = output.File("persons" + c.sjly + ".pdf");
    // The name is chosen with .TXT while the file is read as .pdf, so the extension must have been
    // replaced.
    files.Choose(output.File("persons" + c.sjly + ".TXT"));
    form->PrintRymx(1, People(2), c.sjly);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"导出PDF成功。"}));
    EXPECT_EQ(files.Asked().back().fileName, "社会保险费缴费明细申报表（适用职工个人）.pdf");
    const std::string text = testing::PdfText(file);
    for (const char* shown : {"社会保险费缴费明细申报表（适用职工个人）", "员工2", "3,000.00", "480.00", "16%",
                              "深圳市测试科技有限公司", "受理日期：2024年05月20日", "南山区税务局"}) {
      EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    }
    EXPECT_EQ(text.find("减免") != std::string::npos, c.reductions);
    // 480.00 payable less two reductions of 1.50 is 477.00.
    EXPECT_EQ(text.find("477.00") != std::string::npos, c.reductions);  // due total
  }
  // For "02" no template name exists, so the message ends after the colon.
  form->PrintRymx(1, People(1), "02");
  EXPECT_EQ(Messages(), (std::vector<std::string>{"缺少文件："}));
}

TEST_F(RyxxPrintTest, AreaFortySixLeavesTheOfficeOutAndPrintsTheSealPicture) {
  InstallTemplate("Templates/print/申报记录人员明细.fr3");
  seals->picture = testing::kSealPng;
  // Set before printing; the record's office is the same one that the test above finds printed by
  // name.
  services.host.platform->SetAreaCode("46");
  const std::string file = output.File("persons46.pdf");
  files.Choose(file);
  form->PrintRymx(1, People(1), "01");
  EXPECT_EQ(Messages(), (std::vector<std::string>{"导出PDF成功。"}));
  // The seal is the one picture expected in the file.
  EXPECT_EQ(testing::PdfImageCount(file), 1);
  EXPECT_EQ(testing::PdfText(file).find("南山区税务局"), std::string::npos);
}

// The first export has no template, the second writes two persons, and the third, with one person,
// meets the file just written and must leave it alone.
TEST_F(RyxxPrintTest, TheExcelFormGetsThePersonsAboveItsTotalRowAndNeverReplacesAFile) {
  const std::string file = output.File("明细.xlsx");
  files.Choose(file);
  form->ExportAsPrint(People(2));
  InstallTemplate("Templates/Export/申报人员明细.xlsx");
  // The upper-case extension ends up as .xlsx, which is why the third export collides with this
  // file.
  files.Choose(output.File("明细.XLSX"));
  form->ExportAsPrint(People(2));
  files.Choose(file);
  form->ExportAsPrint(People(1));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"缺少文件：" + services.folder.Path() + "/M7/Templates/Export/申报人员明细.xlsx",
                                                  "导出Excel成功。", "\"" + file + "\"已经存在。"}));
  EXPECT_EQ(files.Asked().front().fileName, "社会保险费缴费明细申报表（适用职工个人）.xlsx");
  const nlohmann::json sheet = testing::ReadSheetWithOpenpyxl(file, output.File("form.json"));
  // Three rows of title, company and headings, two persons and the total row. Had the third export
  // replaced the file, there would be five.
  ASSERT_EQ(sheet.size(), 6u);
  EXPECT_EQ(sheet[1][2], "91440300MA5TEST01X");
  EXPECT_EQ(sheet[1][6], "深圳市测试科技有限公司");
  EXPECT_EQ(sheet[2][0], "序号");
  EXPECT_EQ(sheet[3][0], "1");
  EXPECT_EQ(sheet[4][1], "员工2");
  EXPECT_EQ(sheet[4][12], "2,000.00");
  EXPECT_EQ(sheet[4][14], "16%");
  // The template's total row has moved down below the inserted persons; it sums wages, bases and
  // the payable amount, and the other cells keep their dashes.
  EXPECT_EQ(sheet[5], rtl::ParseJson(R"(["合计","— —","— —","— —","— —","— —","— —","— —","— —","— —",
                                              "— —","— —","3,000.00","3,000.00","— —","480.00"])"));
}

// 1000 persons are still printed as a PDF and 1001 are not. The message differs between printing
// and exporting, but both then propose the workbook.
TEST_F(RyxxPrintTest, AboveAThousandPersonsThePrintSwitchesToTheExcelForm) {
  auto script = std::make_shared<host::ScriptedOperations>("IRcsbMx", journal);
  nlohmann::json item = testing::DeclItemRow("DW001", "2024-05", "G1", 8000, 1280);
  item["recordNo"] = kPersonsRecordId;
  struct PersonsLimitCase {
    int persons;
    int kind;
    std::vector<std::string> messages;
    std::string asked;
  } const cases[] = {
      {1000, 1, {}, "社会保险费缴费明细申报表（适用职工个人）.pdf"},
      {1001, 1, {"导出的数据量超出限制，可选择保存在本地后查看。"}, "社会保险费缴费明细申报表（适用职工个人）.xlsx"},
      {1001, 0, {"打印的数据量超出限制，可选择保存在本地后查看。"}, "社会保险费缴费明细申报表（适用职工个人）.xlsx"},
  };
  InstallTemplate("Templates/print/申报记录人员明细.fr3");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.persons) + " kind " + std::to_string(c.kind));
    // Loaded anew for each case, as the number of rows decides the outcome.
    script->Load({{"LoadRymx", {{"out", {{"rows", People(c.persons)}}}}}}, "hdsbMgr.item", {});
    auto* persons = vcl::Create<TfrmHdsbryxx>(nullptr);
    persons->SetItem(rtl::MakeCom<host::ScriptedRcsbMx>(item, script).Get(), 1);
    // The dialog is cancelled, so no file is written; the name it proposed is enough to tell which
    // form was chosen.
    files.Cancel();
    if (c.kind == 0) persons->btnPrintClick(nullptr);
    else persons->PDF1Click(nullptr);
    persons->Free();
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_EQ(files.Asked().back().fileName, c.asked);
    // A page size of -1 asks for all persons, not just the page on display.
    EXPECT_EQ(journal->CallsOf("IRcsbMx.LoadRymx").back().arguments[2], -1);
  }
}

}  // namespace
}  // namespace velquor
