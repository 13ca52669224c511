/*
 * Drives combo boxes, list boxes, check boxes, radio buttons and text boxes by component name and
 * checks that they end up as a user's input would leave them. The fixture builds one shown form
 * with all the controls on it; a test acts through the driver and then reads the control directly.
 * A request that a user could not carry out comes back as EDriverError.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "vcl/controls/check_box.h"
#include "vcl/controls/combo_box.h"
#include "vcl/controls/edit.h"
#include "vcl/controls/form.h"
#include "vcl/controls/list_box.h"
#include "vcl/controls/memo.h"
#include "vcl/controls/radio_button.h"
#include "vcl/testing/test_driver.h"

namespace vcl {
namespace {

using driver::EDriverError;

class DriverChoiceFixture : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(vcl::Create<TForm>(nullptr));
    form->SetBounds(0, 0, 400, 400);
    combo = Add<TComboBox>("cbbKind", 10);
    combo->Items().SetCommaText("请选择,全部,其他");
    combo->SetStyle(csDropDownList);
    // Attached after the items are filled in, so only changes made by a test are counted.
    combo->OnChange = [this](TObject*) { ++comboChanges; };
    list = Add<TListBox>("lstCodes", 40);
    list->Items().SetCommaText("a,b,c");
    check = Add<TCheckBox>("chkAgain", 150);
    radioA = Add<TRadioButton>("rbA", 180);
    radioB = Add<TRadioButton>("rbB", 210);
    edit = Add<TEdit>("edtName", 240);
    memo = Add<TMemo>("mmoBz", 270);
    form->Show();
  }
  // The form is both the owner, which frees the control, and the parent it is shown on. The name
  // is what the driver looks it up by.
  template <class C>
  C* Add(const std::string& name, int top) {
    auto* c = new C(form.get());
    c->SetParent(form.get());
    c->SetName(name);
    c->SetTop(top);
    c->SetLeft(10);
    return c;
  }

  // Declared before the form, so it is destroyed after it.
  driver::TestDriver driver;
  std::unique_ptr<TForm, Freer> form;
  TComboBox* combo = nullptr;
  TListBox* list = nullptr;
  TCheckBox* check = nullptr;
  TRadioButton *radioA = nullptr, *radioB = nullptr;
  TEdit* edit = nullptr;
  TMemo* memo = nullptr;
  int comboChanges = 0;
};

TEST_F(DriverChoiceFixture, PickChoosesAnItemAsTheUserDoes) {
  driver.Pick(*form, "cbbKind", "全部");
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(comboChanges, 1);
  EXPECT_TRUE(combo->Focused());
  driver.Pick(*form, "lstCodes", "C");  // ASCII case ignored, as the list looks items up
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_THROW(driver.Pick(*form, "cbbKind", "没有"), EDriverError);
  combo->SetEnabled(false);
  EXPECT_THROW(driver.Pick(*form, "cbbKind", "其他"), EDriverError);
  // Neither the unknown item nor the disabled box moved the choice.
  EXPECT_EQ(combo->ItemIndex(), 1);
}

TEST_F(DriverChoiceFixture, CheckSetsTheMarkAskedFor) {
  check->SetAllowGrayed(true);
  // Starting from the third state shows that Check aims for a given mark and does not just flip
  // the current one.
  check->SetState(cbGrayed);
  driver.Check(*form, "chkAgain", false);
  EXPECT_EQ(check->State(), cbUnchecked);
  driver.Check(*form, "chkAgain", true);
  EXPECT_EQ(check->State(), cbChecked);
  driver.Check(*form, "chkAgain", true);
  EXPECT_EQ(check->State(), cbChecked);

  driver.Check(*form, "rbA", true);
  driver.Check(*form, "rbB", true);
  EXPECT_FALSE(radioA->Checked());
  EXPECT_TRUE(radioB->Checked());
  driver.Check(*form, "rbA", false);  // already off
  // A radio button that is on goes off only when another in its group is chosen, so this cannot be
  // done.
  EXPECT_THROW(driver.Check(*form, "rbB", false), EDriverError);
}

TEST_F(DriverChoiceFixture, TypeReachesTextBoxes) {
  driver.Type(*form, "edtName", "Zhang 三");
  EXPECT_EQ(edit->Text(), "Zhang 三");
  memo->Clear();  // named in code, it shows its name as the original's do
  // The carriage return acts as the Enter key and starts the second line.
  driver.Type(*form, "mmoBz", "one\rtwo");
  EXPECT_EQ(memo->Lines().Count(), 2);
  EXPECT_EQ(memo->Lines()[1], "two");
}

}  // namespace
}  // namespace vcl
