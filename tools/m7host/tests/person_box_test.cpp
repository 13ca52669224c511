// The host's box that the person answers lies centred on the form the person works in, also when a
// drop-down of that form (a calendar raising a warning as a date is picked) is the active window.

#include "person_box.h"

#include <gtest/gtest.h>

#include <memory>

#include "host/ui_service.h"
#include "vcl/controls/button.h"
#include "vcl/controls/form.h"
#include "vcl/controls/popup_form.h"
#include "vcl/kernel/screen.h"
#include "vcl/testing/test_driver.h"

namespace {

vcl::TPoint Centre(const vcl::TCustomForm& form) {
  return {form.Left() + form.Width() / 2, form.Top() + form.Height() / 2};
}

TEST(PersonBoxTest, TheBoxLiesOnTheFormADropDownBelongsTo) {
  vcl::driver::TestDriver driver;
  std::unique_ptr<vcl::TForm, vcl::Freer> dialog{vcl::Create<vcl::TForm>(nullptr)};
  dialog->SetBounds(510, 260, 900, 560);
  auto* box = vcl::Create<vcl::TButton>(dialog.get());
  box->SetParent(dialog.get());
  box->SetBounds(169, 300, 200, 30);
  dialog->Show();
  auto* dropDown = vcl::Create<vcl::TPopupForm>(box);
  dropDown->SetBounds(680, 600, 317, 226);
  dropDown->Show();
  vcl::Screen->SetActiveForm(dropDown);
  ASSERT_EQ(vcl::Screen->ActiveForm(), dropDown);
  vcl::TPoint shownAt{-1, -1};
  driver.OnNextModal([&](vcl::TCustomForm& shown) {
    shownAt = Centre(shown);
    shown.SetModalResult(vcl::mrCancel);
  });
  m7host::AskPerson({host::MessageKind::Warning, "停止日期不能大于当前日期。", "", "", 1}, 1);
  const vcl::TPoint expected = Centre(*dialog);
  EXPECT_NEAR(shownAt.X, expected.X, 1);
  EXPECT_NEAR(shownAt.Y, expected.Y, 1);
}

}  // namespace
