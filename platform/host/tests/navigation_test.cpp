// The main frame's navigation as a person uses it: rows clicked, groups opened one at a time, views opened
// and brought to the front again, the front view closed from the title strip.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "host/main_frame.h"
#include "host/navigation_pane.h"
#include "host/tarvex/tarvex.h"
#include "host/tests/test_view.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/graphics/surface.h"
#include "vcl/kernel/application.h"
#include "vcl/testing/test_driver.h"
#include "win/messages.h"

namespace {

using host::kNavigationRowHeight;
using host::NavigationEntry;
using host::TNavigationPane;
using host::testing::TTestView;

constexpr char kHome[] = "M7300-01-01-01-00";
constexpr char kDeclaration[] = "M7300-01-04-01-00";
constexpr char kPayment[] = "M7300-01-05-01-00";
constexpr vcl::TColor kAccentColor = 0x8A5A1E;

std::vector<NavigationEntry> Menu() {
  return {{kHome, "首页", {}},
          {"M7300-NONFUNCTION-01", "申报缴费", {{kDeclaration, "社保费申报", {}}, {kPayment, "在线缴费", {}}}},
          {"M7300-NONFUNCTION-02", "职工参保", {{"M7300-01-02-01-00", "员工参保信息", {}}}},
          {"M7300-NONFUNCTION-21", "系统设置", {{"M7300-01-21-01-00", "用户管理", {}}}}};
}

// The rows as a person reads them: a group "+" when open, a group's function indented.
std::vector<std::string> Shown(const TNavigationPane& pane) {
  std::vector<std::string> shown;
  for (const TNavigationPane::Row& row : pane.Rows()) {
    shown.push_back((row.level == 1 ? "  " : "") + row.entry->caption + (row.open ? "+" : ""));
  }
  return shown;
}

class NavigationTest : public ::testing::Test {
protected:
  NavigationTest() {
    // The view centre answers a test view per function; views open through the frame as the menu's do.
    frame_->SetLinks({nullptr, nullptr, [this](const std::string& code, const std::string&) {
                        auto* view = vcl::Create<TTestView>(vcl::Application);
                        views_[host::kMenuFunctionPrefix + code] = view;
                        return view->Handle();
                      }});
    frame_->Show();
  }
  ~NavigationTest() override {
    vcl::FreeAndNil(frame_);
    host::HostState::Instance().Reset();
  }

  void Show(std::function<std::set<std::string>()> hidden = nullptr) {
    frame_->ShowNavigation({Menu(), std::move(hidden), [this](const std::string& funcCode) {
                              opened_.push_back(funcCode);
                              frame_->OpenFunction(funcCode);
                            }});
  }
  TNavigationPane& Pane() { return *frame_->Navigation(); }

  // A left click on the row's middle, as a person clicks it.
  void ClickRow(int row) {
    driver_.ClickAt(Pane(), {40, (row - Pane().TopRow()) * kNavigationRowHeight + kNavigationRowHeight / 2});
    vcl::Application->ProcessMessages();
  }

  std::string FrontCode() const { return frame_->FrontView() ? frame_->FrontView()->FuncCode() : ""; }

  host::TMainFrame* frame_ = vcl::Create<host::TMainFrame>(nullptr);
  vcl::driver::TestDriver driver_;
  std::map<std::string, TTestView*> views_;
  std::vector<std::string> opened_;
};

TEST_F(NavigationTest, AGroupsRowOpensItsFunctionsAndClosesTheGroupOpenBefore) {
  Show();
  using Rows = std::vector<std::string>;
  EXPECT_EQ(Shown(Pane()), (Rows{"首页", "申报缴费", "职工参保", "系统设置"}));
  struct Case {
    int row;
    Rows shown;
  };
  const Case cases[] = {
      {1, {"首页", "申报缴费+", "  社保费申报", "  在线缴费", "职工参保", "系统设置"}},
      {4, {"首页", "申报缴费", "职工参保+", "  员工参保信息", "系统设置"}},
      {2, {"首页", "申报缴费", "职工参保", "系统设置"}},  // the open group's row closes it
  };
  for (const Case& click : cases) {
    ClickRow(click.row);
    EXPECT_EQ(Shown(Pane()), click.shown) << "row " << click.row;
  }
  EXPECT_TRUE(opened_.empty());
  EXPECT_EQ(Pane().RowAt(4 * kNavigationRowHeight), -1);  // below the last row
}

TEST_F(NavigationTest, FunctionsTheHostsMenusHideAreLeftOutAndSoIsAGroupWithoutOne) {
  std::set<std::string> hidden = {kPayment, "M7300-01-02-01-00"};
  Show([&] { return hidden; });
  ClickRow(1);
  EXPECT_EQ(Shown(Pane()), (std::vector<std::string>{"首页", "申报缴费+", "  社保费申报", "系统设置"}));
  // The menus follow what is hidden now.
  hidden = {kHome};
  EXPECT_EQ(Shown(Pane()),
            (std::vector<std::string>{"申报缴费+", "  社保费申报", "  在线缴费", "职工参保", "系统设置"}));
}

TEST_F(NavigationTest, AFunctionsRowOpensItsViewOnceAndBringsItToTheFrontAgain) {
  Show();
  ClickRow(1);
  ClickRow(2);  // 社保费申报
  ASSERT_EQ(opened_, std::vector<std::string>{kDeclaration});
  EXPECT_EQ(FrontCode(), kDeclaration);
  std::string current;
  GetCurFuncCode(&current);
  EXPECT_EQ(current, kDeclaration);
  EXPECT_EQ(Pane().Current(), kDeclaration);
  // Its row is marked with the accent bar; the home row is not.
  const vcl::Surface picture = vcl::RenderToSurface(*frame_);
  const int paneTop = Pane().Top();
  EXPECT_EQ(picture.Pixel(1, paneTop + 2 * kNavigationRowHeight + 5), kAccentColor);
  EXPECT_NE(picture.Pixel(1, paneTop + 5), kAccentColor);

  ClickRow(0);  // 首页
  EXPECT_EQ(FrontCode(), kHome);
  // The group of the front view's function stays open; its view comes to the front again without a
  // second view.
  ClickRow(2);
  EXPECT_EQ(opened_, (std::vector<std::string>{kDeclaration, kHome}));
  EXPECT_EQ(FrontCode(), kDeclaration);
  EXPECT_EQ(frame_->Views().size(), 2u);
  EXPECT_TRUE(views_[kDeclaration]->Visible());
  EXPECT_EQ(Pane().Current(), kDeclaration);
  ClickRow(0);
  EXPECT_EQ(FrontCode(), kHome);
  EXPECT_EQ(opened_.size(), 2u);
}

TEST_F(NavigationTest, TheTitleStripsCloseBoxClosesTheFrontViewAndTheOneBehindComesForward) {
  EXPECT_TRUE(frame_->CloseBox().IsEmpty());  // no navigation
  Show();
  EXPECT_TRUE(frame_->CloseBox().IsEmpty());  // no view
  ClickRow(0);
  ClickRow(1);
  ClickRow(3);  // 在线缴费
  ASSERT_EQ(FrontCode(), kPayment);
  const vcl::TRect box = frame_->CloseBox();
  ASSERT_FALSE(box.IsEmpty());
  driver_.ClickAt(*frame_, {box.Left + box.Width() / 2, box.Top + box.Height() / 2});
  vcl::Application->ProcessMessages();
  EXPECT_EQ(FrontCode(), kHome);
  EXPECT_EQ(Pane().Current(), kHome);
  EXPECT_EQ(frame_->Views().size(), 1u);
  // A view that refuses stays in front.
  views_[kHome]->canClose = [] { return false; };
  driver_.ClickAt(*frame_, {box.Left + box.Width() / 2, box.Top + box.Height() / 2});
  vcl::Application->ProcessMessages();
  EXPECT_EQ(FrontCode(), kHome);
}

TEST_F(NavigationTest, AViewOpenedByAnotherMarksItsRowWithItsGroupOpen) {
  Show();
  ClickRow(0);
  frame_->OpenFunction(kPayment);  // as a view asks the host
  vcl::Application->ProcessMessages();
  EXPECT_EQ(Pane().Current(), kPayment);
  EXPECT_EQ(Shown(Pane()), (std::vector<std::string>{"首页", "申报缴费+", "  社保费申报", "  在线缴费", "职工参保",
                                                      "系统设置"}));
}

TEST_F(NavigationTest, RowsBelowTheFramesEdgeScrollWithTheWheelAsFarAsTheLastRow) {
  Show();
  ClickRow(1);
  // Room for three rows: six rows scroll by three at a notch, no further than the last row at the bottom.
  frame_->SetBounds(0, 0, 800, 28 + 24 + 3 * kNavigationRowHeight);
  ASSERT_EQ(Pane().Height(), 3 * kNavigationRowHeight);
  auto wheel = [&](int delta) {
    Pane().Perform(win::WM_MOUSEWHEEL, win::MAKEWPARAM(0, static_cast<uint16_t>(delta)), 0);
  };
  wheel(-120);
  EXPECT_EQ(Pane().TopRow(), 3);
  EXPECT_EQ(Pane().RowAt(0), 3);
  wheel(-120);
  EXPECT_EQ(Pane().TopRow(), 3);
  ClickRow(3);  // 在线缴费, at the pane's top now
  EXPECT_EQ(opened_, std::vector<std::string>{kPayment});
  wheel(120);
  EXPECT_EQ(Pane().TopRow(), 0);
}

}  // namespace
