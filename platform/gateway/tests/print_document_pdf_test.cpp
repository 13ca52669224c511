// A print document drawn by the simulated gateway: its lines, and the one-page PDF read back with
// poppler's tools.

#include "gateway/print_document_pdf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gateway/tests/poppler_output.h"

namespace gateway {
namespace {

using ::testing::HasSubstr;
using testing::PopplerOutput;

// Two fields and the rows of a certificate's print document, shaped as the certificate service sends it.
std::string Document(int rows) {
  // The EWM element has no text, which lets the line test check that an empty field still gets a
  // line.
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root>"
                    "<NSRMC node-name=\"纳税人名称\" node-code=\"NSRMC\">深圳市南山区云帆科技有限公司</NSRMC>"
                    "<EWM node-name=\"二维码\" node-code=\"EWM\"/>"
                    "<CS node-name=\"次数\" node-code=\"CS\">(第1次打印)</CS><ITEM_1S>";
  // The day is i % 28 + 1, which stays between 1 and 28 for any row count: row 1 gets day 2, row
  // 28 gets day 1.
  for (int i = 1; i <= rows; ++i) {
    xml += "<ITEM_1 index=\"" + std::to_string(i) + "\"><SZ node-name=\"税种\" node-code=\"SZ\">基本养老保险费</SZ>"
           "<SKSSSQ node-name=\"税款所属时期\" node-code=\"SKSSSQ\">2024-01-01至2024-02-" + std::to_string(i % 28 + 1) +
           "</SKSSSQ></ITEM_1>";
  }
  return xml + "</ITEM_1S></root>";
}

TEST(PrintDocumentPdfTest, FieldsAreCaptionedLinesAndRowsTheirIndexWithTheirFieldsIndented) {
  std::string error;
  const auto lines = PrintDocumentLines(Document(2), error);
  ASSERT_TRUE(lines) << error;
  // Captions come from node-name and a row's heading from its index attribute. ITEM_1S has neither
  // and adds no line of its own. A row's fields are indented by two full-width spaces.
  EXPECT_EQ(*lines, (std::vector<std::string>{"纳税人名称：深圳市南山区云帆科技有限公司",
                                              "二维码：",
                                              "次数：(第1次打印)",
                                              "1",
                                              "　　税种：基本养老保险费",
                                              "　　税款所属时期：2024-01-01至2024-02-2",
                                              "2",
                                              "　　税种：基本养老保险费",
                                              "　　税款所属时期：2024-01-01至2024-02-3"}));
}

TEST(PrintDocumentPdfTest, TheDocumentIsOnePageOfTextEvenWhenLong) {
  // With 400 rows the document has 3 + 400 * 3 = 1203 lines, which must still fit on a single
  // page.
  for (int rows : {1, 400}) {
    std::string error;
    const auto pdf = PrintDocumentPdf(Document(rows), error);
    ASSERT_TRUE(pdf) << error;
    // The newline after the 1 keeps a count such as 10 from matching.
    EXPECT_THAT(PopplerOutput("pdfinfo", *pdf), ::testing::ContainsRegex("Pages: +1\n")) << rows;
    const std::string text = PopplerOutput("pdftotext", *pdf);
    EXPECT_THAT(text, HasSubstr("纳税人名称：深圳市南山区云帆科技有限公司")) << rows;
    EXPECT_THAT(text, HasSubstr("(第1次打印)")) << rows;
    // This repeats the formula in Document for the last row, so 400 rows look for day 400 % 28 + 1
    // = 9.
    EXPECT_THAT(text, HasSubstr("税款所属时期：2024-01-01至2024-02-" + std::to_string(rows % 28 + 1))) << rows;
  }
}

TEST(PrintDocumentPdfTest, TextThatIsNoDocumentIsRefused) {
  // In turn: empty text, elements left open, text without markup, and a declaration with no root
  // element. Each must give no PDF and an error that names the print document.
  for (const char* text : {"", "<root><NSRMC>", "纳税人名称：云帆", "<?xml version=\"1.0\"?>"}) {
    std::string error;
    EXPECT_FALSE(PrintDocumentPdf(text, error)) << text;
    EXPECT_THAT(error, HasSubstr("the print document")) << text;
  }
}

}  // namespace
}  // namespace gateway
