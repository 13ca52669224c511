/*
 * Takes reports from template text to prepared pages and PDF files, then compares the prepared
 * items in memory or reads the PDF back with the poppler tools. A typical test wraps a dataset
 * under the name its template uses, adds it to the report, loads the template, sets handlers and
 * then prepares or exports. Export also works with no prepare call before it, as the paging tests
 * show. Failures come back as a false result plus entries in Errors(), and the error tests check
 * both. Datasets are passed as plain pointers and must outlive the report.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "report/pdf_export.h"
#include "report/tests/report_fixture.h"
#include "vcl/graphics/bitmap.h"
#include "vcl/graphics/jpeg_image.h"

namespace report {
namespace {

using testing::CountOf;
using testing::MakeData;
using testing::PdfPageImage;
using testing::PdfPages;
using testing::PdfText;

// The amount is referenced twice, once in angle brackets, which XML needs written as entities. The
// note memo is empty and the seal has no image, so that handlers can fill them before printing.
const char* const kCertificate = R"(<report>
  <page name="Page1" width="210" height="148" margin="10">
    <band kind="ReportTitle" name="Title" height="50">
      <memo name="mmoTitle" left="0" top="0" width="700" height="40" size="18" bold="1" align="center">社会保险费缴费证明</memo>
    </band>
    <band kind="MasterData" name="Data" height="40" dataset="cert">
      <memo name="mmoName" left="0" top="0" width="400" height="20">单位名称：[cert."dwmc"]</memo>
      <memo name="mmoAmount" left="0" top="20" width="400" height="20">金额：[&lt;cert."je"&gt;] [cert."je"]</memo>
    </band>
    <band kind="Summary" name="Sum" height="160">
      <memo name="mmoSeal" left="420" top="10" width="200" height="20">（盖章）</memo>
      <memo name="mmoNote" left="0" top="40" width="200" height="20" stretch="1" wordwrap="1"></memo>
      <picture name="picSeal" left="420" top="40" width="100" height="100"/>
    </band>
  </page>
</report>)";

// Follows one certificate through handler, preparation and export, then checks the PDF for text,
// fonts, file mode and pixels.
TEST(ReportCertificate, PdfHoldsItsTextsFieldValuesSealWordAndThePictureSetBeforePrint) {
  win::testing::ScratchFolder folder;
  auto data = MakeData({"dwmc", "je"}, {{"深圳市测试科技有限公司", "1234.50"}});
  TfrxDBDataset cert{"cert", data.get()};
  TfrxReport report;
  report.DataSets.push_back(&cert);
  ASSERT_TRUE(report.LoadFromBytes(kCertificate)) << report.Errors().Text();

  const std::string red = testing::SolidPng(0xFFFF0000);
  std::vector<std::string> printed;
  report.OnBeforePrint = [&](TfrxComponent& sender) {
    printed.push_back(sender.Name);
    // Testing the name first makes the static cast valid, since the template declares picSeal as a
    // picture.
    if (sender.Name == "picSeal") {
      rtl::MemoryStream stream(red);
      static_cast<TfrxPictureView&>(sender).LoadPictureFromStream(stream);
    }
    // Names with ideographs beyond the house font (CJK extension B) print through the fallback face.
    if (sender.Name == "mmoNote") static_cast<TfrxMemoView&>(sender).Text = "缴费人：王𠀋\r\n经办人：李𡈽";
  };
  ASSERT_TRUE(report.PrepareReport()) << report.Errors().Text();
  TfrxPDFExport pdf;
  // A file name without a folder is placed in DefaultPath. The other tests put the whole path in
  // FileName instead.
  pdf.DefaultPath = folder.Path();
  pdf.FileName = "证明.pdf";
  ASSERT_TRUE(report.Export(pdf)) << report.Errors().Text();

  const std::string text = PdfText(folder / "证明.pdf");
  for (const char* expected :
       {"社会保险费缴费证明", "单位名称：深圳市测试科技有限公司", "（盖章）", "缴费人：王𠀋", "经办人：李𡈽"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " not in:\n" << text;
  }
  // The fallback face travels in the file, so any reader shows the names.
  const std::string fonts = testing::RunCommand("pdffonts '" + (folder / "证明.pdf") + "' 2>&1");
  const size_t fallback = fonts.find("HanaMin");
  ASSERT_NE(fallback, std::string::npos) << fonts;
  // Cuts out the one row of the font table, so that a "yes" belonging to another font cannot
  // satisfy the check.
  const std::string line = fonts.substr(fallback, fonts.find('\n', fallback) - fallback);
  EXPECT_NE(line.find(" yes "), std::string::npos) << line;  // the "emb" column
  EXPECT_EQ(CountOf(text, "1234.50"), 2u) << "both forms of the field reference";
  // One call per memo and picture in template order, with no entry for the bands. As the list is
  // compared after both prepare and export, the export must not have called the handler again.
  EXPECT_EQ(printed, (std::vector<std::string>{"mmoTitle", "mmoName", "mmoAmount", "mmoSeal", "mmoNote", "picSeal"}));
  // The file must be readable and writable by its owner and by nobody else; the mask drops bits
  // outside the permission set.
  EXPECT_EQ(std::filesystem::status(folder / "证明.pdf").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  // The picture sits at margin + left, below the title and the data band: its centre is red.
  vcl::Surface page = PdfPageImage(folder / "证明.pdf", 1, folder / "page");
  const int margin = static_cast<int>(10 * kPixelsPerMm);
  // With a margin of 37 this is x 507, y 217. The title (50) and data band (40) lie above the
  // summary, where the picture starts at 420, 40 and is 100 square, so its centre is 470, 90.
  const vcl::TColor centre = page.Pixel(margin + 470, margin + 50 + 40 + 90);
  EXPECT_EQ(centre & 0xFF, 0xFF);
  // The low byte of a TColor is red and the next one green. A little green is allowed for the
  // scaling of the image.
  EXPECT_LT((centre >> 8) & 0xFF, 0x20);
  // Ten pixels above the picture's top edge, where the paper must still be white. This catches a
  // picture placed too high.
  const vcl::TColor outside = page.Pixel(margin + 470, margin + 50 + 40 + 30);
  EXPECT_EQ(outside, 0xFFFFFF);
}

TEST(ReportCertificate, StretchedMemoGrowsWithWrappedText) {
  auto data = MakeData({"dwmc", "je"}, {{"x", "1"}});
  TfrxDBDataset cert{"cert", data.get()};
  TfrxReport report;
  report.DataSets.push_back(&cert);
  ASSERT_TRUE(report.LoadFromBytes(kCertificate));
  report.OnBeforePrint = [](TfrxComponent& sender) {
    // Makes 121 bytes: two words of 60 letters with a space between. Each word is by itself wider
    // than the memo, so lines must also break inside words.
    if (sender.Name == "mmoNote") static_cast<TfrxMemoView&>(sender).Text = std::string(40 * 3, 'w').insert(60, " ");
  };
  ASSERT_TRUE(report.PrepareReport());
  const auto& items = report.PreparedPages().at(0).Items;
  // No other text of the certificate reaches 100 bytes, so the length is enough to find the note.
  auto note = std::find_if(items.begin(), items.end(), [](const PreparedItem& i) { return i.Text.size() > 100; });
  ASSERT_NE(note, items.end());
  EXPECT_GT(note->Height, 40) << "120 letters do not fit one line of 200 pixels";
}

// A list: header on every page, one row per record, footer with the page number.
const char* const kList = R"(<report>
  <page width="210" height="100" margin="5">
    <band kind="PageHeader" name="Header" height="24">
      <memo name="mmoHead" left="0" top="0" width="600" height="20">缴费明细表</memo>
    </band>
    <band kind="GroupHeader" name="Group" height="22" condition='rows."grp"' startNewPage="1">
      <memo name="mmoGroup" left="0" top="0" width="600" height="20">凭证 [rows."grp"]</memo>
    </band>
    <band kind="MasterData" name="Row" height="22" dataset="rows">
      <memo name="mmoRow" left="0" top="0" width="600" height="20">行[rows."n"]</memo>
    </band>
    <band kind="PageFooter" name="Footer" height="20">
      <memo name="mmoPage" left="0" top="0" width="600" height="20">第[Page#]页</memo>
    </band>
  </page>
</report>)";

// Removes the group band from its indentation through its line end: 7 characters of closing tag
// plus the newline make 8. The search needs the exact four spaces used in the list; without a
// match, erase would throw.
std::string ListWithoutGroups() {
  std::string text = kList;
  size_t from = text.find("    <band kind=\"GroupHeader\"");
  size_t to = text.find("</band>", from) + 8;
  return text.erase(from, to - from);
}

// Numbers rows from 1 and groups them in runs: with perGroup 3, rows 1 to 3 get G1 and row 4 gets
// G2. perGroup must not be 0 when there are rows.
std::unique_ptr<vcl::TClientDataSet> Rows(int count, int perGroup) {
  std::vector<std::vector<std::string>> rows;
  for (int i = 1; i <= count; ++i) rows.push_back({std::to_string(i), "G" + std::to_string((i - 1) / perGroup + 1)});
  return MakeData({"n", "grp"}, rows);
}

TEST(ReportPaging, RowsFillPagesWithTheHeaderRepeated) {
  // 100 mm high, 5 mm margins: about 340 pixels of body, 14 rows of 22 after the header.
  struct Case {
    int rows;
    bool severalPages;
  } cases[] = {{7, false}, {60, true}};
  // Seven rows need 154 pixels and fit on one page with header and footer; sixty need 1320,
  // several times the body.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    win::testing::ScratchFolder folder;
    auto data = Rows(c.rows, 1000);
    TfrxDBDataset rows{"rows", data.get()};
    TfrxReport report;
    report.DataSets.push_back(&rows);
    ASSERT_TRUE(report.LoadFromBytes(ListWithoutGroups()));
    TfrxPDFExport pdf;
    pdf.FileName = folder / "list.pdf";
    ASSERT_TRUE(report.Export(pdf)) << report.Errors().Text();
    // PdfPages gives -1 when the file cannot be read, which fails either branch below.
    const int pages = PdfPages(folder / "list.pdf");
    if (c.severalPages)
      EXPECT_GT(pages, 1);
    else
      EXPECT_EQ(pages, 1);
    const std::string text = PdfText(folder / "list.pdf");
    EXPECT_EQ(CountOf(text, "缴费明细表"), static_cast<size_t>(pages));
    // The last page's number occurs once, which shows that the footer counts up and does not
    // repeat one value.
    EXPECT_EQ(CountOf(text, "第" + std::to_string(pages) + "页"), 1u);
    // The newline ends the number; without it, the search for row 1 would also count rows 10 to
    // 19.
    for (int i = 1; i <= c.rows; ++i) EXPECT_EQ(CountOf(text, "行" + std::to_string(i) + "\n"), 1u) << i;
  }
}

// The texts of each prepared page of the list over rowCount rows, perGroup rows to a group.
std::vector<std::vector<std::string>> PreparedListTexts(int rowCount, int perGroup) {
  // Goes through preparation alone, with no PDF, so the order of items on a page can be compared
  // exactly.
  auto data = Rows(rowCount, perGroup);
  TfrxDBDataset rows{"rows", data.get()};
  TfrxReport report;
  report.DataSets.push_back(&rows);
  std::vector<std::vector<std::string>> pages;
  if (!report.LoadFromBytes(kList) || !report.PrepareReport()) {
    // The ASSERT macros return without a value and cannot be used in a function that returns one.
    // The failure is recorded here, and the caller gets an empty list.
    ADD_FAILURE() << report.Errors().Text();
    return pages;
  }
  for (const auto& page : report.PreparedPages()) {
    pages.emplace_back();
    for (const auto& item : page.Items) pages.back().push_back(item.Text);
  }
  return pages;
}

// For the second page p is 1, so the texts are the header, group G2, rows 4 to 6 and page number
// 2. Exactly three pages also means that the first group does not leave an empty page before it.
TEST(ReportPaging, EachGroupStartsANewPage) {
  const auto pages = PreparedListTexts(9, 3);
  ASSERT_EQ(pages.size(), 3u);
  for (size_t p = 0; p < pages.size(); ++p) {
    const std::string n = std::to_string(p * 3 + 1);
    EXPECT_EQ(pages[p], (std::vector<std::string>{"缴费明细表", "凭证 G" + std::to_string(p + 1), "行" + n,
                                                  "行" + std::to_string(p * 3 + 2), "行" + std::to_string(p * 3 + 3),
                                                  "第" + std::to_string(p + 1) + "页"}));
  }
}

// Without records neither the group header nor a row appears, yet one page with page header and
// footer is still made.
TEST(ReportPaging, AnEmptyDatasetPrintsTheHeadersOnly) {
  EXPECT_EQ(PreparedListTexts(0, 1), (std::vector<std::vector<std::string>>{{"缴费明细表", "第1页"}}));
}

// The doubled quote stands for one quote inside a string, and one call is an argument of another.
// The names differ in case from those registered.
const char* const kFunctions = R"(<report><page>
  <band kind="MasterData" name="Data" height="20">
    <memo name="mmoCall" width="600" height="20">[frx_join('a''b', frx_JOIN(3, 'x'))]|[Frx_Empty()]</memo>
  </band>
</page></report>)";

TEST(ReportFunctions, TemplateFromBytesCallsRegisteredFunctionsByNameIgnoringCase) {
  TfrxReport report;
  rtl::MemoryStream stream(kFunctions);
  ASSERT_TRUE(report.LoadFromStream(stream)) << report.Errors().Text();
  // Registered after loading: the template loads without knowing its functions, and they are
  // needed by the time it is prepared.
  report.AddFunction("function Frx_Join(a, b: string): string;");
  report.AddFunction("function Frx_Empty: string;");
  std::vector<std::string> calls;
  report.OnUserFunction = [&](const std::string& name, const std::vector<std::string>& args) -> std::string {
    calls.push_back(name);
    // The handler receives the name in capitals, however the template or the declaration spells
    // it.
    if (name == "FRX_JOIN") return args.at(0) + "+" + args.at(1);
    return "";
  };
  ASSERT_TRUE(report.PrepareReport()) << report.Errors().Text();
  // The inner call gives "3+x", and the outer one joins "a'b" to it. The bar is plain text, and
  // the empty result adds nothing after it.
  EXPECT_EQ(report.PreparedPages().at(0).Items.at(0).Text, "a'b+3+x|");
  // Two calls of the join and then the empty one, so no expression is evaluated twice.
  EXPECT_EQ(calls, (std::vector<std::string>{"FRX_JOIN", "FRX_JOIN", "FRX_EMPTY"}));
}

TEST(ReportErrors, BadTemplatesAndUnknownNamesFailWithAnEntry) {
  win::testing::ScratchFolder folder;
  const std::string broken = folder.Write("凭证.fr3", "<report>\n<page>\n<band kind=\"Nope\"/>\n</page></report>");
  {
    TfrxReport report;
    EXPECT_FALSE(report.LoadFromFile(broken));
    ASSERT_EQ(report.Errors().Count(), 1);
    // The entry names the file and the line of the faulty band, which is the third line of the
    // text written above.
    EXPECT_EQ(report.Errors()[0], broken + ": line 3: unknown band kind \"Nope\"");
    // After a failed load, preparing and exporting must refuse as well, and no output file may
    // appear.
    EXPECT_FALSE(report.PrepareReport());
    TfrxPDFExport pdf;
    pdf.FileName = folder / "out.pdf";
    EXPECT_FALSE(report.Export(pdf));
    EXPECT_FALSE(std::filesystem::exists(folder / "out.pdf"));
  }
  // An empty templateText means loading a file that does not exist; error is a part of the first
  // entry expected.
  struct Case {
    const char* name;
    std::string templateText;
    const char* error;
  } cases[] = {
      {"not XML", "<report><page>", "stream: line 1: "},
      {"missing file", "", "cannot read the template"},
      {"unknown dataset", R"(<report><page><band kind="MasterData" dataset="nope" height="9"/></page></report>)",
       "unknown or closed dataset \"nope\""},
      {"unknown field", R"(<report><page><band kind="MasterData" height="9"><memo>[rows."zz"]</memo></band></page></report>)",
       "unknown dataset or field rows.\"zz\""},
      {"unknown function", R"(<report><page><band kind="MasterData" height="9"><memo>[Nope(1)]</memo></band></page></report>)",
       "unknown function Nope"},
      {"script", R"(<report><page><band kind="MasterData" height="9"><memo>[ShowMessage('x'); x := 1]</memo></band></page></report>)",
       "unknown function ShowMessage"},
  };
  auto data = Rows(2, 1);
  TfrxDBDataset rows{"rows", data.get()};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new report for each case, so that entries of one case do not show up in the next.
    TfrxReport report;
    report.DataSets.push_back(&rows);
    bool loaded = c.templateText.empty() ? report.LoadFromFile(folder / "none.fr3") : report.LoadFromBytes(c.templateText);
    // Some cases fail on loading and others on preparing; the test accepts either, as long as no
    // report comes out prepared.
    bool prepared = loaded && report.PrepareReport();
    EXPECT_FALSE(prepared);
    ASSERT_GE(report.Errors().Count(), 1);
    EXPECT_NE(report.Errors()[0].find(c.error), std::string::npos) << report.Errors()[0];
  }
}

TEST(ReportErrors, AFailedExportLeavesTheOldFileWhole) {
  win::testing::ScratchFolder folder;
  const std::string old = folder.Write("out.pdf", "old contents");
  TfrxReport report;
  ASSERT_TRUE(report.LoadFromBytes(kFunctions));  // its functions are not registered
  TfrxPDFExport pdf;
  pdf.FileName = old;
  // Fails while the report is being prepared, so the file already at that path must keep its
  // contents.
  EXPECT_FALSE(report.Export(pdf));
  std::ifstream in(old);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old contents");
  pdf.FileName = folder / "no-such-folder/out.pdf";
  // With the functions known, the missing folder is left as the cause, and the error must speak of
  // the PDF export.
  report.AddFunction("function Frx_Join(a, b: string): string;");
  report.AddFunction("function Frx_Empty: string;");
  EXPECT_FALSE(report.Export(pdf));
  EXPECT_NE(report.Errors().Text().find("PDF export"), std::string::npos);
}

TEST(ReportObjects, FindObjectAndPictures) {
  TfrxReport report;
  EXPECT_EQ(report.FindObject("mmoSeal"), nullptr) << "nothing loaded";
  ASSERT_TRUE(report.LoadFromBytes(kCertificate));
  EXPECT_NE(report.FindMemo("mmoSeal"), nullptr);
  // The name exists but belongs to a memo, so the search for a picture gives null and not a
  // wrongly typed object.
  EXPECT_EQ(report.FindPicture("mmoSeal"), nullptr);
  EXPECT_EQ(report.FindObject("picSeal32"), nullptr);
  EXPECT_NE(report.FindObject("Sum"), nullptr);

  TfrxPictureView* seal = report.FindPicture("picSeal");
  ASSERT_NE(seal, nullptr);
  rtl::MemoryStream good(testing::SolidPng(0xFF00FF00));
  EXPECT_TRUE(seal->LoadPictureFromStream(good));
  EXPECT_EQ(seal->Picture.Width(), 20);
  // The eight signature bytes are those of a PNG and the rest is not image data. The length of 16
  // takes in the literal's closing null.
  rtl::MemoryStream bad(std::string("\x89PNG\r\n\x1a\n broken", 16));
  EXPECT_FALSE(seal->LoadPictureFromStream(bad));
  // A failed load also drops the green picture loaded before it.
  EXPECT_EQ(seal->Picture.Graphic(), nullptr) << "left empty";
}

TEST(ReportObjects, PicturesLoadFromBmpAndJpegStreamsAndFromAnImage) {
  TfrxReport report;
  ASSERT_TRUE(report.LoadFromBytes(kCertificate));
  TfrxPictureView* seal = report.FindPicture("picSeal");
  ASSERT_NE(seal, nullptr);
  vcl::TBitmap bitmap(12, 8);
  vcl::TJPEGImage jpeg;
  jpeg.Assign(bitmap);
  // The casts give both list elements the same base type, so one loop can cover both formats.
  for (const vcl::TGraphic* graphic : {static_cast<const vcl::TGraphic*>(&bitmap), static_cast<const vcl::TGraphic*>(&jpeg)}) {
    rtl::MemoryStream stream;
    graphic->SaveToStream(stream);
    // Saving leaves the position at the end, where a load would find nothing to read.
    stream.Seek(0, rtl::SeekOrigin::Begin);
    // Without this, the 12 pixel width left by the first pass could hide a failed load in the
    // second.
    seal->Picture.SetGraphic(nullptr);
    EXPECT_TRUE(seal->LoadPictureFromStream(stream)) << graphic->ClassType().ClassName();
    EXPECT_EQ(seal->Picture.Width(), 12);
  }
  seal->Picture.SetGraphic(&bitmap);  // an image held by the view
  EXPECT_EQ(seal->Picture.Height(), 8);
}

}  // namespace
}  // namespace report
