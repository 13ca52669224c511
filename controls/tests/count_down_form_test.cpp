// The count-down dialog from its layout, on the virtual clock: what it shows each second, how it closes,
// and a PNG of it for a person to look at.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/count_down_form.h"
#include "controls/tests/kit_form_layouts.h"
#include "controls/ui_service_ex.h"
#include "rtl/scoped_clock.h"
#include "rtl/virtual_clock.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/testing/test_driver.h"

namespace controls {
namespace {

// The dialog runs modally inside the call under test, so each test registers a hook with the
// driver beforehand and works on the form from there.
class CountDownFormTest : public ::testing::Test {
protected:
  CountDownFormTest() : scopedClock(clock) {}

  struct Shown {
    uint64_t at;
    std::string text;
  };
  // Records the dialog's text at every tick of its timer, with the virtual time of the tick.
  void RecordTicks(vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmCountDown&>(form);
    // Replaces the timer's handler with one that runs the dialog's own first and then looks at the
    // outcome: no modal result means a new text is showing, any other result means that this tick
    // closed the dialog.
    dialog.tmrCountDown->SetOnTimer([this, &dialog](vcl::TObject* sender) {
      dialog.tmrCountDownTimer(sender);
      if (dialog.ModalResult() == vcl::mrNone) shown.push_back({clock.Elapsed(), dialog.mmoText->Text()});
      else closedAt = clock.Elapsed();
    });
    // The starting number is already showing before the first tick, so it is recorded here.
    shown.push_back({clock.Elapsed(), dialog.mmoText->Text()});
  }

  rtl::VirtualClock clock;
  rtl::ScopedClock scopedClock;
  testing::KitFormLayouts layouts;
  vcl::driver::TestDriver driver;
  std::vector<Shown> shown;
  uint64_t closedAt = 0;
};

TEST_F(CountDownFormTest, CountsTenToOneASecondApartAndClosesWithOkASecondAfterOne) {
  driver.OnNextModal([this](vcl::TCustomForm& form) { RecordTicks(form); });
  EXPECT_EQ(ShowCountDownBox("%d秒后自动获取", 10, ""), vcl::mrOk);
  // One text recorded at the start and nine from ticks, 10 down to 1; the tenth tick closes the
  // dialog and adds none.
  ASSERT_EQ(shown.size(), 10u);
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i].text, std::to_string(10 - i) + "秒后自动获取");
    if (i > 0) {
      EXPECT_EQ(shown[i].at - shown[i - 1].at, 1000u) << i;
    }
  }
  EXPECT_EQ(closedAt - shown.back().at, 1000u);
}

TEST_F(CountDownFormTest, CancelGivesCancelAndOkGivesOkAtOnce) {
  driver.OnNextModal([this](vcl::TCustomForm& form) { driver.Click(form, "btnCancel"); });
  EXPECT_EQ(ShowCountDownBox("%d", 10, ""), vcl::mrCancel);
  // Virtual time spent below one second shows that the button closed the dialog, not the
  // countdown.
  uint64_t start = clock.Elapsed();
  driver.OnNextModal([this](vcl::TCustomForm& form) { driver.Click(form, "btnOk"); });
  EXPECT_EQ(ShowCountDownBox("%d", 10, ""), vcl::mrOk);
  EXPECT_LT(clock.Elapsed() - start, 1000u);
}

// The service turns the modal result into a number: 1 for OK, whether clicked or reached by
// counting down, and 2 for the title bar's close image.
TEST_F(CountDownFormTest, ServiceShowsTheDialogWithTheCallersTitleAndAnswersOneOrTwo) {
  std::string title;
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    // Read inside the hook, while the dialog is open.
    title = dynamic_cast<TFrmCountDown&>(form).lblSysTitle->Caption();
    RecordTicks(form);
  });
  EXPECT_EQ(TUIServiceEx::ShowCountDown("系统将在 %d 秒后自动获取申报结果。", 3, "确认提示"), 1);
  EXPECT_EQ(title, "确认提示");
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].text, "系统将在 3 秒后自动获取申报结果。");

  driver.OnNextModal([&](vcl::TCustomForm& form) { driver.Click(form, "imgSysClose"); });
  EXPECT_EQ(TUIServiceEx::ShowCountDown("%d", 10, ""), 2);
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    title = dynamic_cast<TFrmCountDown&>(form).lblSysTitle->Caption();
    driver.Click(form, "btnOk");
  });
  EXPECT_EQ(TUIServiceEx::ShowCountDown("%d", 10, ""), 1);
  EXPECT_EQ(title, "反馈提示");  // an empty title keeps the dialog's own
}

// Zero or a negative number of seconds returns OK without opening a dialog; the hook would notice
// any that ran modally.
TEST_F(CountDownFormTest, NoSecondsCloseAtOnceWithOk) {
  bool shownModally = false;
  vcl::SetModalHook([&](vcl::TCustomForm&) { shownModally = true; });
  EXPECT_EQ(ShowCountDownBox("%d", 0, ""), vcl::mrOk);
  EXPECT_EQ(ShowCountDownBox("%d", -5, ""), vcl::mrOk);
  // The hook refers to a local variable, so it is removed before the test ends.
  vcl::SetModalHook(nullptr);
  EXPECT_FALSE(shownModally);
}

TEST_F(CountDownFormTest, HighlightsTheNumberAndRendersAsLaidOut) {
  std::unique_ptr<TFrmCountDown, vcl::Freer> dialog(vcl::Create<TFrmCountDown>(nullptr));
  EXPECT_EQ(dialog->ClientWidth(), 469);
  EXPECT_EQ(dialog->ClientHeight(), 222);
  EXPECT_EQ(dialog->lblSysTitle->Caption(), "反馈提示");
  dialog->StartCountDown("数据正在准备中，%d秒后将自动获取最新数据。", 10);
  // The first tick after StartCountDown writes the starting number itself, so the text says 10 and
  // not 9. Called directly, it needs no waiting.
  dialog->tmrCountDownTimer(dialog->tmrCountDown);
  EXPECT_EQ(dialog->mmoText->Text(), "数据正在准备中，10秒后将自动获取最新数据。");
  // Positions count characters, not UTF-8 bytes, which would give 24. The two digits stand at 8
  // and 9, so 7 and 10 are the neighbours that must not be red.
  int numberAt = 8;  // characters before the number
  EXPECT_EQ(dialog->mmoText->CharFormat(numberAt).Color, vcl::clRed);
  EXPECT_EQ(dialog->mmoText->CharFormat(numberAt + 1).Color, vcl::clRed);
  EXPECT_NE(dialog->mmoText->CharFormat(numberAt + 2).Color, vcl::clRed);
  EXPECT_NE(dialog->mmoText->CharFormat(numberAt - 1).Color, vcl::clRed);
  dialog->Show();
  vcl::Surface picture = vcl::RenderToSurface(*dialog);
  picture.SavePng(M7_BIN_DIR "/kit_count_down_dialog.png");
  EXPECT_EQ(picture.Width(), 469);
  // The mask drops the alpha byte and leaves the colour as red, green, blue.
  EXPECT_EQ(picture.Argb(440, 18) & 0xFFFFFF, 0x999999u);  // the drawn close cross, in its middle
  EXPECT_EQ(picture.Argb(44, 62) & 0xFFFFFF, 0x358BF4u);   // the notice icon's disc
  EXPECT_EQ(picture.Argb(300, 100) & 0xFFFFFF, 0xFFFFFFu);  // white body
}

// The title's bottom line and the two buttons keep the colours they were designed with.
TEST_F(CountDownFormTest, TitleLineAndButtonsHaveTheirDesignedColours) {
  std::unique_ptr<TFrmCountDown, vcl::Freer> dialog(vcl::Create<TFrmCountDown>(nullptr));
  const struct {
    const char* what;
    // These are TColor values with blue in the high byte: 0xCA8B42 is red 0x42, green 0x8B, blue
    // 0xCA, the reverse of the Argb() readings in the test above.
    vcl::TColor actual, expected;
  } colours[] = {{"取消 face", dialog->btnCancel->Color(), 0xCA8B42},
                 {"取消 hot track", dialog->btnCancel->HotTrackColor(), 0xB9610E},
                 {"立即获取 down", dialog->btnOk->ColorWhenDown(), 0xDB7435},
                 {"立即获取 hot track", dialog->btnOk->HotTrackColor(), 0xF48545}};
  for (const auto& c : colours) EXPECT_EQ(c.actual, c.expected) << c.what;
  dialog->Show();
  const vcl::Surface picture = vcl::RenderToSurface(*dialog);
  // The first column, one in between and the last of the 469 show that the line spans the full
  // width.
  for (int x : {0, 100, 468}) EXPECT_EQ(picture.Pixel(x, 36), 0xE8E4E3) << x;
}

}  // namespace
}  // namespace controls
