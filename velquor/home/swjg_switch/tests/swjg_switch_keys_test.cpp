// The unit choice (确认单位) by keys as a person presses them: Down and Up move the radio and the grid's
// row together as in a list, stopping at its ends; Enter confirms the choice as 确定 does; a focused
// 取消 keeps its own Enter.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/nuv_speed_button.h"
#include "grid/adv_string_grid.h"
#include "vcl/kernel/input_dispatcher.h"
#include "vcl/kernel/virtual_keys.h"
#include "velquor/home/homepage/tests/homepage_world.h"
#include "velquor/home/swjg_switch/swjg_switch_dialog.h"
#include "win/messages.h"

namespace velquor {
namespace {

class SwjgSwitchKeysTest : public ::testing::Test {
protected:
  void SetUp() override {
    world.Open();
    // The unit's office is the second registration's.
    world.ScriptRegistrations({{"out", {{"list", {{{"zgswjgDm", "14403990000"}, {"zgswjgMc", "甲"}},
                                                  {{"zgswjgDm", testing::kUnitOffice}, {"zgswjgMc", "乙"}},
                                                  {{"zgswjgDm", "14403970000"}, {"zgswjgMc", "丙"}}}}}}});
  }

  // The data rows whose radio is on.
  static std::vector<int> CheckedRows(const TfrmSwjgSwitch& dialog) {
    std::vector<int> rows;
    for (int row = 1; row < dialog.Grid()->RowCount(); ++row) {
      if (dialog.Grid()->GetRadioButtonState(0, row)) rows.push_back(row);
    }
    return rows;
  }

  testing::HomePageWorld world;
};

TEST_F(SwjgSwitchKeysTest, DownAndUpMoveTheChoiceAndEnterConfirmsIt) {
  struct Step {
    uint16_t key;
    int row;
  };
  const Step steps[] = {{vcl::VK_DOWN, 3}, {vcl::VK_DOWN, 3}, {vcl::VK_UP, 2}, {vcl::VK_UP, 1}, {vcl::VK_UP, 1}};
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TfrmSwjgSwitch&>(form);
    EXPECT_EQ(dialog.ActiveControl(), dialog.Grid());  // the list has the keys from the start
    EXPECT_EQ(dialog.Grid()->Row(), 2);
    for (const Step& step : steps) {
      vcl::InputDispatcher().Key(form, step.key);
      EXPECT_EQ(dialog.SelectedRow(), step.row) << step.key;
      EXPECT_EQ(dialog.Grid()->Row(), step.row) << step.key;
      EXPECT_EQ(CheckedRows(dialog), std::vector<int>{step.row}) << step.key;
    }
    vcl::InputDispatcher().Key(form, static_cast<uint16_t>(win::VK_RETURN));
    EXPECT_EQ(form.ModalResult(), vcl::mrOk);
    if (form.ModalResult() == vcl::mrNone) form.SetModalResult(vcl::mrCancel);
  });
  EXPECT_EQ(SelectRegistration(0), 0);
  EXPECT_EQ(world.unit->GetZgswjg(), "14403990000");
  EXPECT_EQ(world.unit->GetZgswjgmc(), "甲");
}

TEST_F(SwjgSwitchKeysTest, WithNoneChosenDownTakesTheFirstAndEnterAsksToChoose) {
  world.unit->SetZgswjg("14403000000");  // matches no registration
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    auto& dialog = dynamic_cast<TfrmSwjgSwitch&>(form);
    vcl::InputDispatcher().Key(form, static_cast<uint16_t>(win::VK_RETURN));
    EXPECT_EQ(form.ModalResult(), vcl::mrNone);  // nothing chosen: asked to choose, still open
    vcl::InputDispatcher().Key(form, vcl::VK_DOWN);
    EXPECT_EQ(CheckedRows(dialog), std::vector<int>{1});
    // A focused 取消 takes Enter itself.
    dialog.btnCancel->SetFocus();
    vcl::InputDispatcher().Key(form, static_cast<uint16_t>(win::VK_RETURN));
    EXPECT_EQ(form.ModalResult(), vcl::mrCancel);
    if (form.ModalResult() == vcl::mrNone) form.SetModalResult(vcl::mrCancel);
  });
  EXPECT_EQ(SelectRegistration(0), 0);
  EXPECT_EQ(world.Messages(), std::vector<std::string>{"请选择主管税务机关"});
  EXPECT_EQ(world.unit->GetZgswjg(), "14403000000");
}

}  // namespace
}  // namespace velquor
