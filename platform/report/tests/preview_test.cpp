/*
 * Works the print preview through the controls a user would press and checks the form, its
 * rendered picture and the spooled job. One test takes the modal path: a create hook changes the
 * form, a modal hook answers it in the user's place, and the print button leaves a PDF with the
 * default printer. The other two create the form themselves, hand it a prepared report and read
 * page, zoom and scroll bars after clicks and picks. Hooks and printer outlive a test, so the
 * fixture resets them.
 */
#include <gtest/gtest.h>

#include "report/preview_form.h"
#include "report/report_printer.h"
#include "report/tests/report_fixture.h"
#include "vcl/kernel/application.h"
#include "vcl/controls/button.h"
#include "vcl/controls/custom_control.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/controls/panel.h"
#include "vcl/controls/combo_box.h"
#include "vcl/controls/edit.h"
#include "vcl/controls/status_bar.h"
#include "vcl/controls/scroll_bar_parts.h"
#include "vcl/controls/scroll_box.h"
#include "win/messages.h"
#include "vcl/testing/test_driver.h"

namespace report {
namespace {

// The data band names no dataset and prints once, which is why one page is expected of it. The
// seal picture has no image here; the OnBeforePrint handler supplies it.
const char* const kNotice = R"(<report><page width="100" height="60" margin="5">
  <band kind="MasterData" name="Data" height="60">
    <memo name="mmoTitle" left="0" top="0" width="300" height="24" size="14">缴费通知书</memo>
    <picture name="picSeal" left="0" top="30" width="40" height="40"/>
  </band>
</page></report>)";

// The folder is a member, so it still exists while TearDown points the printer elsewhere, and is
// destroyed after that.
class PreviewTest : public ::testing::Test {
protected:
  void SetUp() override {
    ReportPrinter::Default().SetSpoolFolder(folder / "spool");
    // The print test expects exactly one job; jobs kept from an earlier test would break that
    // count.
    ReportPrinter::Default().ClearJobs();
  }
  void TearDown() override {
    // The modal hook captures locals of the test body by reference, which are gone by now, so it
    // must not be called again.
    vcl::SetModalHook(nullptr);
    SetPreviewCreateHook(nullptr);
    ReportPrinter::Default().SetSpoolFolder("");
    vcl::Application->ProcessMessages();
  }
  win::testing::ScratchFolder folder;
};

// False both for a hidden control and for a name that is missing or no control, so a false result
// does not prove that the button exists.
bool Shown(vcl::TComponent& form, const char* name) {
  auto* control = dynamic_cast<vcl::TControl*>(form.FindComponent(name));
  return control && control->Visible();
}

TEST_F(PreviewTest, ModalPreviewShowsThePageWithTheHooksButtonAndItsPrintButtonSpoolsAPdf) {
  TfrxReport report;
  ASSERT_TRUE(report.LoadFromBytes(kNotice));
  const std::string blue = testing::SolidPng(0xFF0000FF);
  report.OnBeforePrint = [&](TfrxComponent& sender) {
    // The handler is called for memos too; the cast lets just the pictures through.
    if (auto* picture = dynamic_cast<TfrxPictureView*>(&sender)) {
      rtl::MemoryStream stream(blue);
      picture->LoadPictureFromStream(stream);
    }
  };
  // The two flags work in opposite directions: taking out pbFind hides its button, while putting
  // in pbNoEmail hides the e-mail button.
  report.PreviewButtons.erase(TfrxPreviewButton::pbFind);
  report.PreviewButtons.insert(TfrxPreviewButton::pbNoEmail);

  SetPreviewCreateHook([](TfrxPreviewForm& preview) {
    preview.SetCaption("打印预览");
    static_cast<vcl::TButton*>(preview.FindComponent("PrintB"))->SetCaption("打印");
    // The form passed to the constructor owns the button and frees it, so nothing here deletes it.
    auto* pay = new vcl::TButton(&preview);
    pay->SetName("btnSdyljk");
    pay->SetParent(preview.ToolBar);
    pay->SetCaption("缴费（网银支付）");
    // The button covers x 600 to 799 of the tool bar; the colour scan further down relies on these
    // numbers.
    pay->SetBounds(600, 2, 200, 28);
  });
  bool answered = false;
  // Runs inside ShowReport. Were it not called, its checks would be skipped silently, hence the
  // flag tested afterwards.
  vcl::SetModalHook([&](vcl::TCustomForm& shown) {
    answered = true;
    auto& preview = dynamic_cast<TfrxPreviewForm&>(shown);
    EXPECT_EQ(preview.Caption(), "打印预览");
    EXPECT_TRUE(Shown(preview, "btnSdyljk"));
    EXPECT_TRUE(Shown(preview, "PrintB"));
    EXPECT_FALSE(Shown(preview, "FindB")) << "the report left it out";
    EXPECT_FALSE(Shown(preview, "EmailB"));
    EXPECT_TRUE(Shown(preview, "CancelB"));
    // Rendered before the clicks, while the form is still open; the pixel checks after ShowReport
    // read this file.
    vcl::RenderToPng(preview, folder / "preview.png");
    static_cast<vcl::TButton*>(preview.FindComponent("PrintB"))->Click();
    static_cast<vcl::TButton*>(preview.FindComponent("CancelB"))->Click();
  });
  report.ShowReport();
  ASSERT_TRUE(answered);
  EXPECT_EQ(report.Errors().Count(), 0) << report.Errors().Text();

  // The picture: page view below the tool bar, margin 5 mm, picture at 30 px down in the band.
  vcl::Surface png = vcl::Surface::LoadPng(folder / "preview.png");
  const int margin = static_cast<int>(5 * kPixelsPerMm);
  // At about 3.78 pixels per mm the margin is 18, so the point is x 38, y 100. That is the centre
  // of the 40 by 40 picture: 20 across and 20 below its top at 30.
  EXPECT_EQ(png.Pixel(margin + 20, 32 + margin + 50), vcl::RGB(0, 0, 0xFF));
  // The pay button has its text drawn: not one colour inside.
  std::set<vcl::TColor> colours;
  for (int x = 610; x < 790; ++x) colours.insert(png.Pixel(x, 4 + 2 + 14));
  EXPECT_GT(colours.size(), 2u);

  const std::vector<PrintJob> jobs = ReportPrinter::Default().Jobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].Pages, 1);
  EXPECT_NE(testing::PdfText(jobs[0].SpoolFile).find("缴费通知书"), std::string::npos);
}

// The body is 20 mm high, about 75 pixels, and a row takes 60, so three records make three pages.
TEST_F(PreviewTest, NavigationAndZoomFollowThePreparedPages) {
  auto data = testing::MakeData({"n"}, {{"1"}, {"2"}, {"3"}});
  // The wrapper and the report hold plain pointers, so data, wrapper and report are declared in
  // this order and destroyed in reverse.
  TfrxDBDataset rows{"rows", data.get()};
  TfrxReport report;
  report.DataSets.push_back(&rows);
  ASSERT_TRUE(report.LoadFromBytes(R"(<report><page width="100" height="30" margin="5">
    <band kind="MasterData" dataset="rows" height="60"><memo width="90" height="20">[rows."n"]</memo></band>
  </page></report>)"));
  ASSERT_TRUE(report.PrepareReport());
  ASSERT_EQ(report.PreparedPages().size(), 3u);
  std::unique_ptr<TfrxPreviewForm, vcl::Freer> preview(vcl::Create<TfrxPreviewForm>(nullptr));
  preview->SetReport(report, DefaultPreviewButtons());
  auto click = [&](const char* name) { static_cast<vcl::TButton*>(preview->FindComponent(name))->Click(); };
  click("NextB");
  click("NextB");
  // The third click finds the last page already showing, and the index must stay at 2.
  click("NextB");
  EXPECT_EQ(preview->PageIndex(), 2);
  click("FirstB");
  EXPECT_EQ(preview->PageIndex(), 0);
  click("LastB");
  EXPECT_EQ(preview->PageIndex(), 2);
  click("ZoomPlusB");
  EXPECT_DOUBLE_EQ(preview->Zoom(), 1.25);

  // The page number box and the status bar follow; Enter in the box goes to the page typed.
  vcl::driver::TestDriver driver;
  // The index counts from 0, the texts from 1: index 2 reads as page 3, and typing 2 leads to
  // index 1.
  EXPECT_EQ(preview->StatusBar->SimpleText(), "Page 3 of 3");
  EXPECT_EQ(preview->PageE->Text(), "3");
  preview->PageE->Clear();
  driver.Type(*preview->PageE, "2\r");
  EXPECT_EQ(preview->PageIndex(), 1);
  EXPECT_EQ(preview->StatusBar->SimpleText(), "Page 2 of 3");

  driver.Pick(*preview, "ZoomCB", "50%");
  EXPECT_DOUBLE_EQ(preview->Zoom(), 0.5);
  driver.Pick(*preview, "ZoomCB", kZoomPageWidth);
  // This page is low enough to need no vertical bar, so the full width of the box counts. The test
  // of the tall page subtracts the bar.
  EXPECT_DOUBLE_EQ(preview->Zoom(), preview->PageBox->Width() / report.PreparedPages()[1].Width);

  // A caller's button comes last; hidden buttons leave no gaps once the tool bar is arranged.
  vcl::TButton* pay = preview->AddToolButton("btnPay", "Pay");
  EXPECT_EQ(preview->FindComponent("btnPay"), pay);
  EXPECT_GT(pay->Left(), preview->PageE->Left());
  EXPECT_NE(preview->FindComponent("ExpandAllMI"), nullptr);
  EXPECT_NE(preview->FindComponent("PasteCmd"), nullptr);
  auto* open = static_cast<vcl::TButton*>(preview->FindComponent("OpenB"));
  auto* save = static_cast<vcl::TButton*>(preview->FindComponent("SaveB"));
  // Read before Open is hidden, since Save must move to exactly this place.
  const int openLeft = open->Left();
  open->SetVisible(false);
  preview->ArrangeToolBar();
  EXPECT_EQ(save->Left(), openLeft);
}

// A page taller and wider than the window gets both bars; a press on the down arrow moves it up by a step.
TEST_F(PreviewTest, APageLargerThanTheWindowScrollsInItsBox) {
  TfrxReport report;
  // About 756 by 2268 pixels at zoom 1: too tall for the box but not too wide. At 1.5 the width
  // becomes about 1134, and the horizontal bar appears too.
  ASSERT_TRUE(report.LoadFromBytes(R"(<report><page width="200" height="600" margin="5">
    <band kind="ReportTitle" height="40"><memo width="90" height="20">Title</memo></band>
  </page></report>)"));
  ASSERT_TRUE(report.PrepareReport());
  std::unique_ptr<TfrxPreviewForm, vcl::Freer> preview(vcl::Create<TfrxPreviewForm>(nullptr));
  preview->SetReport(report, DefaultPreviewButtons());
  vcl::TScrollBox& box = *preview->PageBox;
  EXPECT_FALSE(box.ScrollBarRect(vcl::sbVertical).IsEmpty());
  EXPECT_TRUE(box.ScrollBarRect(vcl::sbHorizontal).IsEmpty());
  preview->SetZoom(1.5);
  ASSERT_FALSE(box.ScrollBarRect(vcl::sbHorizontal).IsEmpty());
  EXPECT_EQ(box.VertScrollBar().Range(), preview->PageView->Height());
  const vcl::TRect down = box.ScrollBarParts(vcl::sbVertical).highArrow;
  // Perform hands the press straight to the box, at a point 5 pixels inside the arrow. One step is
  // 20 pixels, so the page view's top goes from 0 to -20.
  box.Perform(win::WM_LBUTTONDOWN, vcl::MK_LBUTTON, win::MAKELPARAM(down.Left + 5, down.Top + 5));
  EXPECT_EQ(preview->PageView->Top(), -20);

  // Fitted to the width, the page leaves room for the vertical bar; fitted whole, it shows without bars.
  vcl::driver::TestDriver driver;
  driver.Pick(*preview, "ZoomCB", kZoomPageWidth);
  EXPECT_DOUBLE_EQ(preview->Zoom(), (box.Width() - vcl::kScrollBarSize) / report.PreparedPages()[0].Width);
  EXPECT_TRUE(box.ScrollBarRect(vcl::sbHorizontal).IsEmpty());
  driver.Pick(*preview, "ZoomCB", kZoomWholePage);
  EXPECT_TRUE(box.ScrollBarRect(vcl::sbVertical).IsEmpty());
  EXPECT_TRUE(box.ScrollBarRect(vcl::sbHorizontal).IsEmpty());
}

}  // namespace
}  // namespace report
