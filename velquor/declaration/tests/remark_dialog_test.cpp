// The remark dialog: the weight rule at its limit, editing and reading, the refusal that keeps the dialog
// open, and the read-only memo without a caret.

#include <gtest/gtest.h>

#include <string>

#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "vcl/controls/memo.h"
#include "vcl/testing/test_driver.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/declaration/bz_dialog.h"
#include "velquor/declaration/remark_weight.h"
#include "win/caret.h"

namespace velquor {
namespace {

// Checks the weight rule directly, then through the dialog that applies it on OK. The dialog tests
// queue a handler first, since EditBz and ShowBz run the form modally and the handler has to press
// a button to end them. Long texts are built by repeating one piece, which puts them exactly on or
// just over the limit of 255.
std::string RepeatedRemarkText(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(RemarkWeightTest, ControlAndDoubleByteCharactersWeighOneAndAHalfPerByte) {
  // Each "备" weighs 3, so 85 reach 255 and 86 make 258. A line break weighs 1.5 for each of its
  // two characters: 252 letters and a break give 255 and still fit, 253 give 256 and do not.
  struct {
    std::string text;
    double weight;
    bool fits;
  } const remarkCases[] = {
      {RepeatedRemarkText("备", 85), 255, true},
      {RepeatedRemarkText("备", 86), 258, false},
      {RepeatedRemarkText("a", 255), 255, true},
      {RepeatedRemarkText("a", 256), 256, false},
      {"~ ", 2, true},
      {"a\r\nb", 5, true},
      {RepeatedRemarkText("a", 252) + "\r\n", 255, true},
      {RepeatedRemarkText("a", 253) + "\r\n", 256, false},
      {"", 0, true},
  };
  for (const auto& c : remarkCases) {
    EXPECT_DOUBLE_EQ(RemarkWeight(c.text), c.weight) << c.text;
    EXPECT_EQ(RemarkFits(c.text), c.fits) << c.text;
  }
}

class RemarkDialogTest : public ::testing::Test {
protected:
  std::vector<host::MessageRecord> Boxes() const { return services.host.ui->Journal(); }

  testing::ViewServices services;
  vcl::driver::TestDriver driver;
};

TEST_F(RemarkDialogTest, EightyFiveChineseCharactersAreTakenAndEightySixRefusedUntilShortened) {
  std::string remark = "旧备注";
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmBz&>(form);
    EXPECT_EQ(dialog.mmoBz->Text(), "旧备注");
    EXPECT_FALSE(dialog.mmoBz->ReadOnly());
    EXPECT_TRUE(dialog.btnCancel->Visible());
    dialog.mmoBz->SetText(RepeatedRemarkText("备", 86));
    dialog.btnOkClick(nullptr);
    // mrNone keeps the modal loop running, so the same dialog can take the shortened text and a
    // second OK.
    EXPECT_EQ(dialog.ModalResult(), vcl::mrNone);
    dialog.mmoBz->SetText(RepeatedRemarkText("备", 85));
    dialog.btnOkClick(nullptr);
  });
  ASSERT_TRUE(EditBz(remark));
  EXPECT_EQ(remark, RepeatedRemarkText("备", 85));
  // One box for two presses of OK: the accepted text raises no message.
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].kind, host::MessageKind::Warning);
  EXPECT_EQ(Boxes()[0].text, "备注最长为85个中文字或255个数字、字母及符号，请检查");
}

TEST_F(RemarkDialogTest, CancelKeepsTheRemark) {
  std::string remark = "原样";
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmBz&>(form);
    dialog.mmoBz->SetText("改过");
    dialog.btnCancelClick(nullptr);
  });
  // The edited text is dropped on cancel; the caller's string changes only when EditBz returns
  // true.
  EXPECT_FALSE(EditBz(remark));
  EXPECT_EQ(remark, "原样");
}

TEST_F(RemarkDialogTest, ReadOnlyShowsOneCentredButtonAndNoCaretWhileAnEditableMemoHasOne) {
  // Set by the handler, because its expectations would go unchecked without notice if no dialog
  // opened.
  bool seen = false;
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmBz&>(form);
    seen = true;
    EXPECT_EQ(dialog.mmoBz->Text(), RepeatedRemarkText("长", 90));
    EXPECT_TRUE(dialog.mmoBz->ReadOnly());
    EXPECT_FALSE(dialog.btnCancel->Visible());
    const int left = dialog.btnOk->Left();
    EXPECT_EQ(left + dialog.btnOk->Width() / 2, dialog.pnl_Bottom->Width() / 2);
    dialog.mmoBz->SetFocus();
    // Focus alone would normally bring a caret, so the read-only memo is focused before checking
    // that no window owns one.
    EXPECT_EQ(win::GetCaretOwner(), 0u);
    dialog.btnOkClick(nullptr);
    EXPECT_EQ(dialog.ModalResult(), vcl::mrOk);
  });
  ShowBz(RepeatedRemarkText("长", 90));  // over the limit, but only read
  EXPECT_TRUE(seen);
  EXPECT_TRUE(Boxes().empty());

  // The counterpart to the check above: the same focus call on an editable memo does give it the
  // caret.
  driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TFrmBz&>(form);
    dialog.mmoBz->SetFocus();
    EXPECT_EQ(win::GetCaretOwner(), dialog.mmoBz->Handle());
    dialog.btnCancelClick(nullptr);
  });
  std::string remark = "可编辑";
  EditBz(remark);
}

TEST_F(RemarkDialogTest, AnEmptyRemarkShowsNothing) {
  ShowBz("");
  // No handler is queued here, as ShowBz has to return without opening a form.
  EXPECT_TRUE(driver.ModalsShown().empty());
}

}  // namespace
}  // namespace velquor
