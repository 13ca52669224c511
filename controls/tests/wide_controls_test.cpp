/*
 * Checks that text held as UTF-8 strings passes unchanged through the edits, the label, the
 * measuring functions and the clipboard, and that a selection can be counted both in characters
 * and in UTF-16 units. The fixture builds and shows a new form with two edits for each of its
 * tests; the clipboard test at the end needs no form. The shared name has three characters but
 * four UTF-16 units, so a count made in the wrong unit gives a wrong number.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/clipboard_w.h"
#include "controls/graphics_w.h"
#include "controls/label_w.h"
#include "controls/nuv_unicode_edit.h"
#include "controls/quilon_edit_w.h"
#include "vcl/graphics/canvas.h"
#include "vcl/controls/form.h"
#include "win/clipboard.h"

namespace controls {
namespace {

const std::string kName = "吉𠮷祥";  // 𠮷 (U+20BB7) lies outside GBK

class WideControlsFixture : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(vcl::Create<vcl::TForm>(nullptr));
    nuvEdit = new TNuvUnicodeEdit(form.get());
    nuvEdit->SetParent(form.get());
    quilonEdit = new TQuilonEditW(form.get());
    quilonEdit->SetParent(form.get());
    form->Show();
  }

  std::unique_ptr<vcl::TForm, vcl::Freer> form;
  TNuvUnicodeEdit* nuvEdit = nullptr;
  TQuilonEditW* quilonEdit = nullptr;
};

TEST_F(WideControlsFixture, ANameOutsideGbkSurvivesTheEditsAndTheClipboard) {
  nuvEdit->SetWideText(kName);
  EXPECT_EQ(nuvEdit->WideText(), kName);
  quilonEdit->SetWideText(kName);
  EXPECT_EQ(quilonEdit->WideText(), kName);

  ClipboardW().SetAsWideText(kName);
  EXPECT_EQ(ClipboardW().AsWideText(), kName);
  quilonEdit->SetWideText("");
  quilonEdit->PasteFromClipboard();
  EXPECT_EQ(quilonEdit->WideText(), kName);  // the terminating zero is not pasted
}

TEST_F(WideControlsFixture, WritingTheSameTextSendsNoChange) {
  int changes = 0;
  quilonEdit->OnChange = [&](vcl::TObject*) { ++changes; };
  quilonEdit->SetWideText(kName);
  // The text is already equal, so this write must not raise OnChange again.
  quilonEdit->SetWideText(kName);
  EXPECT_EQ(changes, 1);
}

TEST_F(WideControlsFixture, SelectionCountsUtf16Units) {
  nuvEdit->SetWideText(kName);  // units: 吉 1, 𠮷 2, 祥 1
  nuvEdit->SetSelStartW(1);
  nuvEdit->SetSelLengthW(2);
  EXPECT_EQ(nuvEdit->SelTextW(), "𠮷");
  EXPECT_EQ(nuvEdit->SelStart(), 1);  // in characters
  EXPECT_EQ(nuvEdit->SelLength(), 1);
  // The other direction: character 2 starts after 1 + 2 = 3 units.
  nuvEdit->SetSelStart(2);
  nuvEdit->SetSelLength(1);
  EXPECT_EQ(nuvEdit->SelStartW(), 3);
  EXPECT_EQ(nuvEdit->SelLengthW(), 1);
  quilonEdit->SetWideText(kName);
  quilonEdit->SelectAll();
  EXPECT_EQ(quilonEdit->SelTextW(), kName);
}

TEST_F(WideControlsFixture, LabelAndMeasuringTakeWideText) {
  auto* label = new TLabelW(form.get());
  label->SetParent(form.get());
  label->SetCaption(kName);
  EXPECT_EQ(label->Caption(), kName);
  vcl::TCanvas canvas;
  // The canvas needs the label's font first, or the two widths would be measured in different
  // fonts.
  canvas.Font().Assign(label->Font());
  EXPECT_EQ(label->Width(), WideTextWidth(&canvas, kName));
  EXPECT_GT(WideTextHeight(&canvas, kName), 0);
  EXPECT_EQ(WideTextExtent(nullptr, kName), (vcl::TSize{0, 0}));
}

TEST(ClipboardWTest, EmptyTextIsOneZeroCharacter) {
  ClipboardW().SetAsWideText("");
  // Opened directly to see the stored terminating zero, which AsWideText leaves out.
  ASSERT_TRUE(win::OpenClipboard(0));
  EXPECT_EQ(win::GetClipboardData(win::CF_UNICODETEXT), std::string(1, '\0'));
  win::CloseClipboard();
  EXPECT_EQ(ClipboardW().AsWideText(), "");
  // Empty text still counts as text on the clipboard.
  EXPECT_TRUE(ClipboardW().HasText());
}

}  // namespace
}  // namespace controls
