/*
 * Runs the m7report tool through the shell in scratch folders and checks its exit code, messages
 * and output files. One test renders a template with data and looks for its text in the PDF and a
 * seal's colour in the PNG; the other expects a broken template to be refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "report/tests/report_fixture.h"

namespace report {
namespace {

const std::string kTool = std::string(M7_BIN_DIR) + "/m7report";
const std::string kTemplate = std::string(M7_SOURCE_DIR) + "/platform/report/tests/data/notice.fr3";

TEST(M7Report, RendersATemplateWithSampleDataToPdfAndPng) {
  win::testing::ScratchFolder folder;
  vcl::Surface seal(10, 10);
  seal.FillArgb(seal.BoundsRect(), 0xFF00AA00);
  seal.SavePng(folder / "seal.png");
  // The amounts come once as a string and once as a number, and both must print as given:
  // "1200.00" keeps its zeros and 35.5 gains none.
  folder.Write("data.json", R"({"datasets": {"lines": [{"xm": "基本养老保险", "je": "1200.00"}, {"xm": "失业保险", "je": 35.5}]},
                  "pictures": {"picSeal": ")" + (folder / "seal.png") + R"("},
                  "functions": {"Frx_Currency": "￥"}})");
  std::filesystem::create_directories(folder / "png");
  // Relative names are taken from the current folder, as on any command line.
  std::string out = testing::RunCommand("cd " + folder.Path() + " && " + kTool + " " + kTemplate +
                                        " data.json notice.pdf --png png 2>&1; echo rc=$?");
  ASSERT_NE(out.find("rc=0"), std::string::npos) << out;
  const std::string text = testing::PdfText(folder / "notice.pdf");
  for (const char* expected : {"社会保险费缴费通知书", "基本养老保险", "￥1200.00", "失业保险", "￥35.5", "（盖章）"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " not in:\n" << text;

  vcl::Surface page = vcl::Surface::LoadPng(folder / "png/page-1.png");
  const int margin = static_cast<int>(10 * kPixelsPerMm);
  // The margin is 37.8 pixels cut to 37, so the sample is at x 565, y 207, where the seal's plain
  // green must show.
  EXPECT_EQ(page.Pixel(margin + 528, margin + 44 + 2 * 24 + 78), vcl::RGB(0, 0xAA, 0));
  // 210 mm is 793.7 pixels, rounded up to 794.
  EXPECT_EQ(page.Width(), static_cast<int>(std::ceil(210 * kPixelsPerMm)));
}

TEST(M7Report, ReportsABadTemplateWithItsLine) {
  win::testing::ScratchFolder folder;
  // The memo stands directly in the page, on the third line, which the message must name.
  const std::string bad = folder.Write("bad.fr3", "<report>\n  <page>\n    <memo/>\n</page></report>");
  folder.Write("data.json", "{}");
  // Joining the error output and echoing the exit code puts both into the one string searched
  // below.
  std::string out = testing::RunCommand(kTool + " " + bad + " " + (folder / "data.json") + " " +
                                        (folder / "out.pdf") + " 2>&1; echo rc=$?");
  EXPECT_NE(out.find(bad + ": line 3: a page holds bands, not <memo>"), std::string::npos) << out;
  EXPECT_NE(out.find("rc=1"), std::string::npos) << out;
  EXPECT_FALSE(std::filesystem::exists(folder / "out.pdf"));
}

}  // namespace
}  // namespace report
