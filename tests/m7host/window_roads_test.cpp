// The main job's roads that save a file, worked by hand in m7host --window, bare and under openbox: the
// start-up's login, a view opened from the navigation, its search, and a file saved where the person chose
// it in the desktop's file chooser.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "office/sheet.h"
#include "office/workbook.h"
#include "office/xls_workbook.h"
#include "rtl/tests/await_file.h"
#include "rtl/tests/command_line.h"
#include "rtl/tests/test_files.h"
#include "window_roads.h"

namespace {

using m7test::kRoadStepSeconds;

// The title of the window of the advice to install a PDF reader (its form's name: it draws its own title).
constexpr char kPdfHintTitle[] = "FrmMsgDlg";

class WindowFileRoadsTest : public m7test::WindowRoadsFixture {
protected:
  void SetUp() override {
    WindowRoadsFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (!ChooserInstalled()) GTEST_SKIP() << "zenity is not installed";
  }

  // Where a view's search head is, in the view: its 费款所属期 from and to boxes and its 查询, in a line.
  struct MonthSearch {
    int fromX;
    int toX;
    int searchX;
    int y;
  };

  // The months typed into the boxes (each taken with Enter), then 查询; true once the host's wait hint has
  // come and gone.
  bool SearchMonths(Window frame, const MonthSearch& head, const std::string& from, const std::string& to) {
    for (const auto& [x, month] : {std::pair{head.fromX, from}, std::pair{head.toX, to}}) {
      ClickView(frame, x, head.y);
      person_->Type(month);
      person_->Key(XK_Return);
    }
    person_->HearWaitHints();
    ClickView(frame, head.searchX, head.y);
    return person_->AwaitWaitHintsGone(kRoadStepSeconds);
  }

  // In the desktop's file chooser (titled as the view asks, 另存为 when it gives none), the offered name
  // replaced by the path typed, taken with Enter.
  bool ChooseInChooser(const std::string& title, const std::string& path) {
    const Window chooser = person_->AwaitNetTitled(title, kRoadStepSeconds);
    if (chooser == None) return false;
    person_->Focus(chooser);
    if (!person_->AwaitFocus(chooser, kRoadStepSeconds)) return false;
    person_->Chord(XK_Control_L, XK_a);
    person_->Type(path);
    person_->Key(XK_Return);
    return true;
  }

};

TEST_P(WindowFileRoadsTest, ThePaymentRecordsAreExportedWhereThePersonChose) {
  const Window frame = LogIn();
  ASSERT_NE(frame, None) << (host_ ? host_->Output() : "");
  // 查询 (row 4) › 缴费记录查询, the fourth of its functions.
  ASSERT_TRUE(OpenFromNavigation(frame, 4, 8, "M7300-01-06-05-00")) << host_->Output();
  ASSERT_TRUE(SearchMonths(frame, {140, 286, 820, 93}, "2026-10", "2026-10")) << host_->Output();
  ClickView(frame, 165, 27);  // 导出, beside the view's title

  const std::string path = folder_.File("records.xls");
  ASSERT_TRUE(ChooseInChooser("另存为", path)) << host_->Output();
  ASSERT_NE(person_->AwaitFocusedWindow("提示", kRoadStepSeconds), None) << host_->Output();  // 导出成功。
  ASSERT_TRUE(rtl::testing::AwaitFile(path, kRoadStepSeconds * 1000));
  std::string error;
  std::unique_ptr<office::Workbook> book = office::OpenXls(path, error);
  ASSERT_NE(book, nullptr) << error;
  office::Sheet& sheet = *book->GetSheet(0);
  EXPECT_EQ(sheet.CellText(2, 0), "电子税票号码");
  std::set<std::string> slips;
  for (int row = 1; row <= sheet.LastUsedRow(); ++row) slips.insert(sheet.CellText(2, row));
  // October's records, as the simulator gives them.
  EXPECT_EQ(slips, (std::set<std::string>{"333036261000000011", "333036261000000022", "333036261000000033",
                                          "333036261000000044", "333036261000000055"}));
}

TEST_P(WindowFileRoadsTest, ACertificateIsSavedAsAPdfWhereThePersonChose) {
  const Window frame = LogIn();
  ASSERT_NE(frame, None) << (host_ ? host_->Output() : "");
  // 证明打印 (row 5) › 税收完税证明（非印刷）开具, the fifth of its functions.
  ASSERT_TRUE(OpenFromNavigation(frame, 5, 10, "M7300-01-12-02-00")) << host_->Output();
  ASSERT_TRUE(SearchMonths(frame, {174, 344, 485, 68}, "2026-01", "2026-02")) << host_->Output();
  ClickView(frame, 56, 199);  // the first slip's 开具, in the grid's first column
  // The print style: 分开样式, then 确定 (greyed until a style is chosen).
  const Window style = person_->AwaitFocusedWindow("票样打印方式选择", kRoadStepSeconds);
  ASSERT_NE(style, None) << host_->Output();
  person_->Click(style, 100, 91);
  person_->Click(style, 134, 169);

  const std::string path = folder_.File("certificate.pdf");
  ASSERT_TRUE(ChooseInChooser("另存为", path)) << host_->Output();
  ASSERT_TRUE(AcceptNext("提示")) << host_->Output();  // 开具成功
  ASSERT_TRUE(rtl::testing::AwaitFile(path, kRoadStepSeconds * 1000));
  EXPECT_EQ(rtl::testing::ReadBytes(path).substr(0, 4), "%PDF");
  const std::string text = rtl::testing::RunCommand("pdftotext " + rtl::testing::ShellQuote(path) + " -").output;
  EXPECT_NE(text.find("深圳市南山区云帆科技有限公司"), std::string::npos) << text;

  // Before the certificate opens, the advice to install a PDF reader: drawn above the frame, with the
  // focus, so that Enter answers it; the person's next click, on the navigation, lands.
  const Window hint = AwaitNext(kPdfHintTitle);
  ASSERT_NE(hint, None) << host_->Output();
  const auto [width, height] = person_->Size(hint);
  ASSERT_TRUE(AwaitPlain(hint, {0, 0, width, height}, false));
  EXPECT_TRUE(person_->OnTop(hint));
  person_->Key(XK_Return);
  ASSERT_TRUE(host_->AwaitOutput("m7host: shell open " + path, kRoadStepSeconds)) << host_->Output();
  person_->Click(frame, 40, NavigationRowMiddle(11));  // 税收完税证明（非印刷）补开
  EXPECT_TRUE(host_->AwaitOutput("m7host: opened M7300-01-12-03-00", kRoadStepSeconds)) << host_->Output();
}

WINDOW_ROADS_SUITE(WindowFileRoadsTest);

}  // namespace
