// m7host --window on an X server of the test's own (Xvfb), against the simulator on the main job's
// scenario, worked by a person's pointer and keys only (XTest): the start-up's login, a view opened from
// the navigation, its search, and a file saved where the person chose it in the desktop's file chooser.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gateway_app.h"
#include "host/navigation_pane.h"
#include "host/title_strip.h"
#include "office/sheet.h"
#include "office/workbook.h"
#include "office/xls_workbook.h"
#include "rtl/tests/await_file.h"
#include "rtl/tests/command_line.h"
#include "rtl/tests/test_files.h"
#include "scenario_layers.h"
#include "vcl/display/tests/xvfb_server.h"
#include "win/process.h"
#include "window_host.h"

namespace {

constexpr int kLimit = 120;  // seconds for any step on a loaded machine
// Where the view in front begins in the frame: right of the navigation, below the title strip.
constexpr int kViewLeft = host::kNavigationWidth;
constexpr int kViewTop = host::kTitleStripHeight;

// The middle of a navigation row in the frame.
int NavigationRowMiddle(int row) {
  return kViewTop + row * host::kNavigationRowHeight + host::kNavigationRowHeight / 2;
}

class WindowRoadsTest : public m7test::GatewayAppTest {
protected:
  void SetUp() override {
    if (!vcl::display::testing::XvfbServer::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    if (win::FindProgramFile("zenity").empty()) GTEST_SKIP() << "zenity is not installed";
    // The bare server has no session bus for the chooser's settings.
    setenv("GSETTINGS_BACKEND", "memory", 1);
    ASSERT_FALSE(server_.Name().empty()) << "Xvfb did not start";
  }

  // The simulator and the host on the main job's company, the start-up's login done by hand: the security
  // notice ticked, the operator's password, the declaration password; the main frame, once it is there.
  Window LogIn() {
    const std::string scenario = (m7test::kBin / "resources/scenarios/main_job.json").string();
    const std::string composed = folder_.File("main_job_composed.json");
    rtl::testing::WriteBytes(composed, m7scenario::ComposedScenarioText(scenario));
    gateway_.emplace(scenario, folder_.File("gateway.ready"));
    if (gateway_->Url().empty()) return None;
    PointAtAsRun(*gateway_, composed);
    host_.emplace(std::vector<std::string>{app_ + "/m7host", "--app-dir", app_, "--scenario", scenario,
                                           "--start-param", "nsrsbh=91440300MA5FXK7Q2B", "--bootstrap", "a=1",
                                           "--window"},
                  server_.Name());
    person_ = std::make_unique<m7test::Person>(server_.Name());
    if (!person_->Connected()) return None;

    if (!m7test::LogInByHand(*person_, kLimit)) return None;
    if (!host_->AwaitOutput("m7host: working in the window", kLimit)) return None;
    return person_->AwaitFrame(kLimit);
  }

  // Opens the group of the navigation's row, then its function in the row below it, and waits for the view.
  bool OpenFromNavigation(Window frame, int groupRow, int functionRow, const std::string& menuCode) {
    person_->Click(frame, 40, NavigationRowMiddle(groupRow));
    person_->Click(frame, 40, NavigationRowMiddle(functionRow));
    return host_->AwaitOutput("m7host: opened " + menuCode, kLimit);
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
      person_->Click(frame, kViewLeft + x, kViewTop + head.y);
      person_->Type(month);
      person_->Key(XK_Return);
    }
    person_->HearWaitHints();
    person_->Click(frame, kViewLeft + head.searchX, kViewTop + head.y);
    return person_->AwaitWaitHintsGone(kLimit);
  }

  // In the desktop's file chooser (titled as the view asks, 另存为 when it gives none), the offered name
  // replaced by the path typed, taken with Enter.
  bool ChooseInChooser(const std::string& title, const std::string& path) {
    const Window chooser = person_->AwaitNetTitled(title, kLimit);
    if (chooser == None) return false;
    person_->Focus(chooser);
    if (!person_->AwaitFocus(chooser, kLimit)) return false;
    person_->Chord(XK_Control_L, XK_a);
    person_->Type(path);
    person_->Key(XK_Return);
    return true;
  }

  vcl::display::testing::XvfbServer server_;
  std::optional<m7test::GatewayProgram> gateway_;
  std::optional<m7test::HostProcess> host_;
  std::unique_ptr<m7test::Person> person_;
};

TEST_F(WindowRoadsTest, ThePaymentRecordsAreExportedWhereThePersonChose) {
  const Window frame = LogIn();
  ASSERT_NE(frame, None) << (host_ ? host_->Output() : "");
  // 查询 (row 4) › 缴费记录查询, the fourth of its functions.
  ASSERT_TRUE(OpenFromNavigation(frame, 4, 8, "M7300-01-06-05-00")) << host_->Output();
  ASSERT_TRUE(SearchMonths(frame, {140, 286, 820, 93}, "2026-10", "2026-10")) << host_->Output();
  person_->Click(frame, kViewLeft + 165, kViewTop + 27);  // 导出, beside the view's title

  const std::string path = folder_.File("records.xls");
  ASSERT_TRUE(ChooseInChooser("另存为", path)) << host_->Output();
  ASSERT_NE(person_->AwaitFocusedWindow("提示", kLimit), None) << host_->Output();  // 导出成功。
  ASSERT_TRUE(rtl::testing::AwaitFile(path, kLimit * 1000));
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

TEST_F(WindowRoadsTest, ACertificateIsSavedAsAPdfWhereThePersonChose) {
  const Window frame = LogIn();
  ASSERT_NE(frame, None) << (host_ ? host_->Output() : "");
  // 证明打印 (row 5) › 税收完税证明（非印刷）开具, the fifth of its functions.
  ASSERT_TRUE(OpenFromNavigation(frame, 5, 10, "M7300-01-12-02-00")) << host_->Output();
  ASSERT_TRUE(SearchMonths(frame, {174, 344, 485, 68}, "2026-01", "2026-02")) << host_->Output();
  person_->Click(frame, kViewLeft + 56, kViewTop + 199);  // the first slip's 开具, in the grid's first column
  // The print style: 分开样式, then 确定 (greyed until a style is chosen).
  const Window style = person_->AwaitFocusedWindow("票样打印方式选择", kLimit);
  ASSERT_NE(style, None) << host_->Output();
  person_->Click(style, 100, 91);
  person_->Click(style, 134, 169);

  const std::string path = folder_.File("certificate.pdf");
  ASSERT_TRUE(ChooseInChooser("另存为", path)) << host_->Output();
  ASSERT_NE(person_->AwaitFocusedWindow("提示", kLimit), None) << host_->Output();  // where it was saved
  ASSERT_TRUE(rtl::testing::AwaitFile(path, kLimit * 1000));
  EXPECT_EQ(rtl::testing::ReadBytes(path).substr(0, 4), "%PDF");
  const std::string text = rtl::testing::RunCommand("pdftotext " + rtl::testing::ShellQuote(path) + " -").output;
  EXPECT_NE(text.find("深圳市南山区云帆科技有限公司"), std::string::npos) << text;
}

}  // namespace
