// Printing of a stored declaration from the detail dialog: the form by the first item's data source saved as
// a PDF (its name made ".pdf", never replacing a file), the missing template, the seal picture of area "46",
// and the undeclared items' workbook export under a free name.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "controls/nuv_speed_button.h"
#include "report/preview_form.h"
#include "rtl/tests/test_files.h"
#include "vcl/testing/file_dialog_answers.h"
#include "velquor/core/tests/fake_seal_service.h"
#include "velquor/core/tests/pdf_probe.h"
#include "velquor/core/tests/xls_probe.h"
#include "velquor/declaration/decl_print_data.h"
#include "velquor/declaration/hdsbbbtx/hdsb_mx_dialog.h"
#include "velquor/declaration/hdsbbbtx/tests/hdsbbbtx_test_world.h"

namespace velquor {
namespace {

namespace fs = std::filesystem;
using testing::DeclItemRow;

// The record script holds this id as text, while ShowHdsbMx takes the number; both must agree for
// the dialog to find the record.
constexpr int kPrintedRecordId = 9101;

class DeclPrintTest : public ::testing::Test, public testing::DeclViewWorld {
protected:
  // The company's name and code are looked for in each printed form. The seal service is
  // registered under its interface id, which is how the printing reaches the fake instead of a
  // real one.
  DeclPrintTest() {
    company->SetKjywrmc("深圳市测试科技有限公司");
    company->SetKjywrbm("91440300MA5TEST01X");
    services.library->Register(common::ISealService::IID, seals.Get());
  }
  // The path keeps its forward slashes because the missing-file message is compared with it
  // character by character.
  std::string SubAppFile(const std::string& relative) const { return services.folder.Path() + "/M7/" + relative; }
  // Overwriting lets a test install the same template again, and the folders are made first since
  // copy_file does not create them.
  void InstallTemplate(const std::string& relative) {
    fs::create_directories(fs::path(SubAppFile(relative)).parent_path());
    fs::copy_file(std::string(M7_SOURCE_DIR "/resources/mirex/") + relative, SubAppFile(relative),
                  fs::copy_options::overwrite_existing);
  }
  // One stored record of two items of the data source, of two eleven-digit unit numbers.
  void ScriptRecord(const std::string& sjly) {
    // The amounts are chosen so that the printed totals differ from either row: 1000 + 2500.5 =
    // 3,500.50 and 160 + 400.08 = 560.08.
    nlohmann::json first = DeclItemRow("44030012345", "2024-05", "G1", 1000, 160);
    nlohmann::json second = DeclItemRow("44030012346", "2024-05", "G2", 2500.5, 400.08);
    // The loop goes over pointers so that both rows are changed in place; a list of the rows
    // themselves would hold copies.
    for (auto* item : {&first, &second}) {
      (*item)["sjly"] = sjly;
      (*item)["zjtzlsh"] = "ZJ2024050001";
      (*item)["djje"] = "10";
    }
    Script({{"records",
             {{{"id", std::to_string(kPrintedRecordId)}, {"sbms", 0}, {"sbsj", "2024-05-20 09:30:00"},
               {"bz", "五月申报"}, {"swjgdm", "14403050000"}, {"slswjgDm", "14403050000"}, {"items", {first, second}}}}}});
  }
  // Opens the record's detail dialog with printing allowed and presses the button there.
  void InDetail(const std::function<void(TfrmHdsbbbtx&)>& act) {
    // The flag is checked after the dialog has closed, so a record that does not open fails the
    // test instead of skipping the action unnoticed.
    bool shown = false;
    // The whole action runs while the detail dialog is open, and the dialog must be closed here
    // for ShowHdsbMx to return.
    driver.OnNextModal([&](vcl::TCustomForm& form) {
      auto& dialog = dynamic_cast<TFrmHdsbMx&>(form);
      shown = true;
      act(*dialog.View());
      dialog.btn_CloseClick(nullptr);
    });
    ShowHdsbMx(kPrintedRecordId, 0, 1, "");
    EXPECT_TRUE(shown);
  }

  vcl::driver::TFileDialogAnswers files;
  rtl::testing::TempFolder output;
  rtl::ComPtr<testing::FakeSealService> seals = rtl::MakeCom<testing::FakeSealService>();
};

TEST_F(DeclPrintTest, ThePdfTakesTheTemplateOfTheFirstItemsSourceAndNeverReplacesAFile) {
  // Sources "01" and "03" share a PDF name but not a template: "03" prints no offset amount.
  // Source "02" prints a dash and the levy notice number and leaves out the total of 3,500.50.
  struct PrintKindCase {
    std::string sjly;
    std::string pdfName;
    std::vector<std::string> shown;
    std::vector<std::string> absent;
  } const cases[] = {
      {"01", "社会保险费缴费申报表（适用单位缴费人）.pdf",
       {"社会保险费缴费申报表（适用单位缴费人）", "3,500.50", "560.08", "抵缴金额", "10.00", "备注：五月申报"},
       {"—"}},
      {"02", "社会保险费缴费申报表（适用特殊缴费）.pdf",
       {"社会保险费缴费申报表（适用特殊缴费）", "—", "ZJ2024050001", "560.08", "*备注：五月申报"},
       {"3,500.50"}},
      {"03", "社会保险费缴费申报表（适用单位缴费人）.pdf",
       {"社会保险费缴费申报表（适用单位缴费人）", "3,500.50", "560.08"},
       {"抵缴金额", "—"}},
  };
  // All three templates are installed up front, so a wrong choice shows in the PDF's text and not
  // as a missing file.
  for (const char* name : {"申报记录明细.fr3", "申报记录明细_特殊缴费.fr3", "申报记录明细_03.fr3"}) {
    InstallTemplate(std::string("Templates/print/") + name);
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sjly);
    ScriptRecord(c.sjly);
    // The name asked for ends in ".txt" to show that the ending is replaced, not added to: the
    // file is written as ".pdf" and no ".txt" appears.
    const std::string asked = output.File("申报表" + c.sjly + ".txt");
    const std::string written = output.File("申报表" + c.sjly + ".pdf");
    // The list of asked names grows over all cases, so each case looks at its own part from here.
    const size_t before = files.Asked().size();
    InDetail([&](TfrmHdsbbbtx& detail) {
      // Three presses follow in a fixed order: the first writes the PDF, the second chooses that
      // same file and is refused, the third is cancelled.
      files.Choose(asked);
      detail.btnPrintClick(detail.btnExport);
      files.Choose(written);
      detail.btnPrintClick(detail.btnExport);
      files.Cancel();
      detail.btnPrintClick(detail.btnExport);
      EXPECT_TRUE(detail.btnExport->Enabled());
      EXPECT_TRUE(detail.btnPrint->Enabled());
    });
    // Two messages for three presses, because a cancelled file dialog tells nothing.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"导出PDF成功。", "\"" + written + "\"已经存在。"}));
    ASSERT_EQ(files.Asked().size(), before + 3);
    EXPECT_EQ(files.Asked()[before].fileName, c.pdfName);
    EXPECT_EQ(files.Asked()[before].filter, "*.pdf|*.pdf");
    EXPECT_FALSE(fs::exists(asked));
    // The PDF holds declaration data, and only its owner may read and write it.
    EXPECT_EQ(fs::status(written).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    const std::string text = testing::PdfText(written);
    for (const auto& expected : c.shown) EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    for (const auto& unexpected : c.absent) EXPECT_EQ(text.find(unexpected), std::string::npos) << unexpected;
    // Each of these must be found in one piece; a value broken over two lines in the form would
    // not match.
    for (const char* always : {"深圳市测试科技有限公司", "91440300MA5TEST01X", "*受理税务机关：",
                               "*受理日期：2024年05月20日", "44030012345", "44030012346"}) {
      EXPECT_NE(text.find(always), std::string::npos) << always << " on one line\n" << text;
    }
  }
}

TEST_F(DeclPrintTest, PrintShowsThePreviewWithTheFormAndAsksForNoFile) {
  InstallTemplate("Templates/print/申报记录明细.fr3");
  ScriptRecord("01");
  bool previewed = false;
  InDetail([&](TfrmHdsbbbtx& detail) {
    // This answer is set inside the detail dialog's own answer, so it meets the next modal form,
    // which is the preview.
    driver.OnNextModal([&](vcl::TCustomForm& form) {
      previewed = dynamic_cast<report::TfrxPreviewForm*>(&form) != nullptr;
      form.Close();
    });
    detail.btnPrintClick(detail.btnPrint);
  });
  EXPECT_TRUE(previewed);
  EXPECT_TRUE(Messages().empty());
  // The sender decides the path: btnPrint leads to the preview without a file name, btnExport to
  // the PDF.
  EXPECT_TRUE(files.Asked().empty());
}

TEST_F(DeclPrintTest, AMissingTemplateIsNamedAndNothingIsAsked) {
  ScriptRecord("02");
  InDetail([&](TfrmHdsbbbtx& detail) { detail.btnPrintClick(detail.btnExport); });
  EXPECT_EQ(Messages(), (std::vector<std::string>{"缺少文件：" + SubAppFile("Templates/print/申报记录明细_特殊缴费.fr3")}));
  // The template is looked for before the file dialog opens, so the user is not asked for a name
  // that could not be used.
  EXPECT_TRUE(files.Asked().empty());
}

TEST_F(DeclPrintTest, AreaFortySixPrintsTheOfficesSealPictureUnlessSealedElectronically) {
  seals->picture = testing::kSealPng;
  InstallTemplate("Templates/print/申报记录明细.fr3");
  // The picture is expected in one combination only, area "46" without the electronic seal; either
  // condition changed gives no image.
  struct SealCase {
    std::string area;
    bool electronic;
    int images;
  } const cases[] = {{"46", false, 1}, {"46", true, 0}, {"4403", false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.area + (c.electronic ? " electronic" : ""));
    services.host.platform->SetAreaCode(c.area);
    syspzxx->zjdzqz = c.electronic;
    ScriptRecord("01");
    // Each case has its own file name, because an existing PDF is refused and the second case
    // would otherwise write nothing.
    const std::string file = output.File("seal_" + c.area + (c.electronic ? "_e" : "") + ".pdf");
    InDetail([&](TfrmHdsbbbtx& detail) {
      files.Choose(file);
      detail.btnPrintClick(detail.btnExport);
    });
    EXPECT_EQ(Messages(), (std::vector<std::string>{"导出PDF成功。"}));
    EXPECT_EQ(testing::PdfImageCount(file), c.images);
    // The unit-payer form of area "46" shows the accepting office's label alone.
    EXPECT_EQ(testing::PdfText(file).find("南山区税务局") == std::string::npos, c.area == "46");
  }
  // rfind with position 0 tests for a prefix only: the request must begin with the accepting
  // office's code.
  EXPECT_EQ(seals->asked.rfind("[\"14403050000\"", 0), 0u) << seals->asked;
}

// A time after the date is ignored. The month and day need two digits and the parts need dashes,
// so "2024-5-20" and "2024/05/20" give an empty text.
TEST(DeclPrintDataTest, AcceptanceDateNeedsADateAtTheStart) {
  EXPECT_EQ(AcceptanceDate("2024-05-20 09:30:00"), "2024年05月20日");
  EXPECT_EQ(AcceptanceDate("2024-05-20"), "2024年05月20日");
  for (const char* bad : {"", "20240520", "2024/05/20", "受理中", "2024-5-20"}) EXPECT_EQ(AcceptanceDate(bad), "") << bad;
}

TEST_F(DeclPrintTest, TheStandardWorkbookExportTakesAFreeNameAndTellsTheManagersFailure) {
  // The two answers of ExportWsbxx are used in turn: the first export succeeds, the second fails
  // with the manager's text.
  Script({{"items", {DeclItemRow("DW001", "2024-05", "G1", 1000, 160)}},
          {"DownloadUndeclaredItems", {{"result", 1}}},
          {"ExportWsbxx", {{{"result", true}}, {{"result", false}, {"error", "写入失败"}}}}});
  Open();
  Messages();
  // Pressed before the template exists; this press is told as a failure and asks for no file,
  // which is why two names and not three are counted below.
  view->btnExportYclxxClick(nullptr);
  InstallTemplate("Templates/Export/社保费预处理汇总信息.xls");
  const std::string taken = output.File("汇总.xls");
  std::ofstream(taken) << "kept";
  files.Choose(output.File("新.XLS"));
  view->btnExportYclxxClick(nullptr);
  files.Choose(taken);
  view->btnExportYclxxClick(nullptr);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"导出失败：模板文件不存在。", "导出成功。", "导出失败：写入失败"}));
  ASSERT_EQ(files.Asked().size(), 2u);
  EXPECT_EQ(files.Asked()[0].fileName, "社保费未申报汇总信息.xls");
  EXPECT_EQ(files.Asked()[0].filter, "*.xls|*.xls");
  const auto exports = manager_calls("ExportWsbxx");
  ASSERT_EQ(exports.size(), 2u);
  EXPECT_EQ(exports[0].arguments[0], output.File("新.xls"));
  // The chosen name is taken, so the manager is given the next free one, "(1)", and the existing
  // file stays as it was.
  EXPECT_EQ(exports[1].arguments[0], output.File("汇总(1).xls"));
  EXPECT_EQ(exports[1].arguments[2], 0);
  std::ifstream kept(taken);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
  // The file is there although the manager's export failed: the copy under the free name is not
  // removed again.
  EXPECT_TRUE(fs::exists(output.File("汇总(1).xls")));
}

// The merged workbook of the view holds the checked row groups only, numbered from 1 in the sheet.
TEST_F(DeclPrintTest, TheMergedWorkbookNumbersTheCheckedRowsFromOne) {
  differ->values["/EnableHzl"] = "Y";
  Script({{"items",
           {DeclItemRow("DW001", "2024-05", "G1", 1000, 160), DeclItemRow("DW002", "2024-05", "G2", 2000, 320),
            DeclItemRow("DW003", "2024-05", "G3", 3000, 480)}},
          {"DownloadUndeclaredItems", {{"result", 3}}},
          {"MergeByXzlx", {{"result", true}}}});
  Open();
  ASSERT_TRUE(view->MergedDisplay());
  // Fixes the row positions the clicks rely on: the items fill rows 2 to 4, so rows 3 and 4 are
  // DW002 and DW003.
  ASSERT_EQ(Grid().Cells(kColDwbh, 4), "DW003");
  ClickCell(kColCheck, 3);
  ClickCell(kColCheck, 4);
  Messages();
  InstallTemplate("Templates/Export/社保费预处理汇总信息(行转列).xls");
  const std::string target = output.File("汇总.xls");
  files.Choose(target);
  view->btnExportYclxxClick(nullptr);
  ASSERT_EQ(Messages(), std::vector<std::string>{"导出成功。"});
  const nlohmann::json sheet = testing::ReadXlsLayoutWithXlrd(target, output.File("sheet.json"));
  ASSERT_FALSE(sheet.is_null());
  // One row above the header, the header row, and the two checked items make four; DW001 was not
  // checked and is left out.
  ASSERT_EQ(sheet["cells"].size(), 4u);
  EXPECT_EQ(sheet["cells"][1][0], "序号");
  // The number counts exported rows, so DW002 is 1 here although it is the second item in the
  // grid.
  EXPECT_EQ(sheet["cells"][2][0], "1");
  EXPECT_EQ(sheet["cells"][2][1], "DW002");
  EXPECT_EQ(sheet["cells"][3][0], "2");
  EXPECT_EQ(sheet["cells"][3][1], "DW003");
}

// The merged workbook never replaces a file and tells a copy that cannot be written as the plain failure.
TEST_F(DeclPrintTest, TheMergedWorkbookRefusesAnExistingFileAndTellsAFailedCopyPlainly) {
  differ->values["/EnableHzl"] = "Y";
  Script({{"items", {DeclItemRow("DW001", "2024-05", "G1", 1000, 160)}},
          {"DownloadUndeclaredItems", {{"result", 1}}},
          {"MergeByXzlx", {{"result", true}}}});
  Open();
  ASSERT_TRUE(view->MergedDisplay());
  Messages();
  InstallTemplate("Templates/Export/社保费预处理汇总信息(行转列).xls");
  const std::string taken = output.File("汇总.xls");
  std::ofstream(taken) << "kept";
  struct MergedCopyCase {
    std::string chosen;
    std::string told;
  } const cases[] = {
      {taken, "\"" + taken + "\"已经存在。"},
      {taken + "/汇总.xls", "导出失败。"},  // under a file: no folder can be made there
  };
  // Unlike the standard workbook export, which moves on to a free name, the merged one refuses a
  // name that exists.
  for (const MergedCopyCase& c : cases) {
    files.Choose(c.chosen);
    view->btnExportYclxxClick(nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{c.told}) << c.chosen;
  }
  // The second case uses the file's path as if it were a folder, so its unchanged content matters
  // after both cases.
  std::ifstream kept(taken);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
}

}  // namespace
}  // namespace velquor
