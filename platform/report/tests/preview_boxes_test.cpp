// The preview's zoom list, page number box, status bar and the caller's own tool button.

#include <gtest/gtest.h>

#include <memory>

#include "report/preview_form.h"
#include "report/tests/report_fixture.h"
#include "vcl/button.h"
#include "vcl/combo_box.h"
#include "vcl/edit.h"
#include "vcl/custom_control.h"
#include "vcl/status_bar.h"
#include "vcl/test_driver.h"

namespace report {
namespace {

TEST(PreviewBoxesTest, ZoomListPageBoxAndStatusBarFollowTheReport) {
  auto data = testing::MakeData({"n"}, {{"1"}, {"2"}, {"3"}});
  TfrxDBDataset rows{"rows", data.get()};
  TfrxReport report;
  report.DataSets.push_back(&rows);
  // Each row gets a page of its own: 30 mm less two margins of 5 leaves about 75 pixels, room for
  // one band of 60 but not two.
  ASSERT_TRUE(report.LoadFromBytes(R"(<report><page width="100" height="30" margin="5">
    <band kind="MasterData" dataset="rows" height="60"><memo width="90" height="20">[rows."n"]</memo></band>
  </page></report>)"));
  ASSERT_TRUE(report.PrepareReport());
  // Declared after the report and its data, so the preview is freed before what it shows.
  std::unique_ptr<TfrxPreviewForm, vcl::Freer> preview(vcl::Create<TfrxPreviewForm>(nullptr));
  preview->SetReport(report, DefaultPreviewButtons());
  vcl::driver::TestDriver driver;

  EXPECT_EQ(preview->StatusBar->SimpleText(), "Page 1 of 3");
  EXPECT_EQ(preview->PageE->Text(), "1");
  // The carriage return acts as Enter. The box counts from 1 and PageIndex() from 0, so typing 3
  // gives index 2.
  driver.Type(*preview->PageE, "3\r");
  EXPECT_EQ(preview->PageIndex(), 2);
  EXPECT_EQ(preview->StatusBar->SimpleText(), "Page 3 of 3");

  driver.Pick(*preview, "ZoomCB", "50%");
  EXPECT_DOUBLE_EQ(preview->Zoom(), 0.5);
  driver.Pick(*preview, "ZoomCB", kZoomPageWidth);
  // Page width depends on the window, so the zoom is checked as the view's width over that of the
  // prepared page; index 2 is the page now shown.
  EXPECT_DOUBLE_EQ(preview->Zoom(), preview->PageView->Width() / report.PreparedPages()[2].Width);

  vcl::TButton* pay = preview->AddToolButton("btnPay", "Pay");
  EXPECT_EQ(preview->FindComponent("btnPay"), pay);
  EXPECT_GT(pay->Left(), preview->PageE->Left());
  EXPECT_NE(preview->FindComponent("ExpandAllMI"), nullptr);

  // Hidden buttons leave no gaps once the tool bar is arranged.
  auto* open = dynamic_cast<vcl::TButton*>(preview->FindComponent("OpenB"));
  auto* save = dynamic_cast<vcl::TButton*>(preview->FindComponent("SaveB"));
  // Noted before the button is hidden, as this is the place SaveB has to move to.
  const int openLeft = open->Left();
  open->SetVisible(false);
  // Called by hand because the form is never shown here, and showing is what otherwise arranges
  // the bar.
  preview->ArrangeToolBar();
  EXPECT_EQ(save->Left(), openLeft);
  EXPECT_NE(preview->FindComponent("PasteCmd"), nullptr);
}

}  // namespace
}  // namespace report
