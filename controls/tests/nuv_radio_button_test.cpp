// The kit's radio buttons as a group in a dialog, driven by a person's keys and clicks: only the checked
// one (with none checked, the first) is a tab stop, so Tab from the group reaches the dialog's buttons;
// the arrows move the check within the group; Enter on a radio moves on, Enter on a focused button
// presses it.
#include "controls/nuv_radio_button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/nuv_speed_button.h"
#include "vcl/controls/form.h"
#include "vcl/kernel/application.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/kernel/virtual_keys.h"
#include "win/messages.h"

namespace controls {
namespace {

// A print-style choice: 分开样式 and 合并样式, then 确定 (enabled once a style is picked) and 取消.
class NuvRadioGroupTest : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(vcl::Create<vcl::TForm>(nullptr));
    form->SetBounds(0, 0, 400, 200);
    separate = Radio("分开样式", 20);
    merged = Radio("合并样式", 200);
    ok = Button("确定", 80);
    ok->SetEnabled(false);
    cancel = Button("取消", 220);
    form->Show();
  }
  void TearDown() override { form->Hide(); }

  TNuvRadioButton* Radio(const std::string& caption, int left) {
    auto* radio = new TNuvRadioButton(form.get());
    radio->SetParent(form.get());
    radio->SetBounds(left, 40, 110, 22);
    radio->SetCaption(caption);
    radio->OnClick = [this](vcl::TObject*) { ok->SetEnabled(true); };
    return radio;
  }
  TNuvSpeedButton* Button(const std::string& caption, int left) {
    auto* button = new TNuvSpeedButton(form.get());
    button->SetParent(form.get());
    button->SetBounds(left, 120, 100, 32);
    button->SetCaption(caption);
    button->OnClick = [this, caption](vcl::TObject*) { pressed.push_back(caption); };
    return button;
  }
  void Key(uint16_t key, vcl::TShiftState shift = {}) {
    vcl::InputDispatcher().Key(*form, key, shift);
    vcl::Application->ProcessMessages();  // Enter on a radio posts its Tab
  }

  std::unique_ptr<vcl::TForm, vcl::Freer> form;
  TNuvRadioButton* separate = nullptr;
  TNuvRadioButton* merged = nullptr;
  TNuvSpeedButton* ok = nullptr;
  TNuvSpeedButton* cancel = nullptr;
  std::vector<std::string> pressed;
};

TEST_F(NuvRadioGroupTest, OnlyTheCheckedRadioOrWithNoneTheFirstIsATabStop) {
  EXPECT_TRUE(separate->TabStop());  // none checked: the group is reached at its first
  EXPECT_FALSE(merged->TabStop());
  merged->SetChecked(true);
  EXPECT_FALSE(separate->TabStop());
  EXPECT_TRUE(merged->TabStop());
  merged->SetChecked(false);  // by code: none checked again
  EXPECT_TRUE(separate->TabStop());
  EXPECT_FALSE(merged->TabStop());
}

TEST_F(NuvRadioGroupTest, TabFromTheClickedRadioReachesOkAndEnterPressesIt) {
  cancel->SetFocus();
  vcl::InputDispatcher().ClickControl(*separate);
  EXPECT_TRUE(separate->Checked());
  EXPECT_EQ(form->ActiveControl(), separate);  // the click focuses it
  struct Step {
    uint16_t key;
    vcl::TShiftState shift;
    vcl::TWinControl* focused;
    TNuvRadioButton* checked;
  };
  const Step steps[] = {
      {win::VK_TAB, {}, ok, separate},                    // past the unchecked radio
      {win::VK_TAB, {vcl::ssShift}, separate, separate},  // back to the group at its checked radio
      {vcl::VK_UP, {}, merged, merged},                   // round the group
      {vcl::VK_LEFT, {}, separate, separate},
      {vcl::VK_RIGHT, {}, merged, merged},
      {vcl::VK_DOWN, {}, separate, separate},
      {win::VK_RETURN, {}, ok, separate},  // Enter on a radio moves on and presses nothing
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.key);
    Key(step.key, step.shift);
    EXPECT_EQ(form->ActiveControl(), step.focused);
    EXPECT_TRUE(step.checked->Checked());
    EXPECT_NE(separate->Checked(), merged->Checked());
    EXPECT_TRUE(step.checked->TabStop());
    EXPECT_EQ(separate->TabStop() + merged->TabStop(), 1);
  }
  EXPECT_TRUE(pressed.empty());
  Key(win::VK_RETURN);
  EXPECT_EQ(pressed, std::vector<std::string>{"确定"});
}

TEST_F(NuvRadioGroupTest, TabIntoAGroupWithNoneCheckedStopsAtItsFirstOnce) {
  cancel->SetFocus();
  Key(win::VK_TAB);  // round to the start
  EXPECT_EQ(form->ActiveControl(), separate);
  EXPECT_FALSE(separate->Checked());  // Tab checks nothing
  Key(win::VK_TAB);
  EXPECT_EQ(form->ActiveControl(), cancel);  // 确定 still disabled; 合并样式 no stop
}

}  // namespace
}  // namespace controls
