// What the test driver does with the choice controls, as a person would: picking opens a combo box's
// list and clicks the item, or clicks the item of a list box; checking clicks a check box until it shows
// the mark asked for, and clicks a radio button to check it (a person cannot uncheck one).
#include "rtl/strings.h"
#include "vcl/controls/check_box.h"
#include "vcl/controls/combo_box.h"
#include "vcl/testing/driver_actions.h"
#include "vcl/controls/list_box.h"
#include "vcl/controls/radio_button.h"
#include "vcl/testing/test_driver.h"

namespace vcl::driver {

namespace {

int ItemOf(const TComponent& control, const rtl::StringList& items, const std::string& item) {
  int index = items.IndexOf(item);
  if (index < 0) throw EDriverError(control.Name() + " has no item '" + item + "'");
  return index;
}

void PickInComboBox(TestDriver& driver, TCustomComboBox& box, const std::string& item) {
  int index = ItemOf(box, box.Items(), item);
  driver.Focus(box);
  box.ClickItem(index);
}

void PickInListBox(TestDriver&, TCustomListBox& list, const std::string& item) {
  list.ClickItem(ItemOf(list, list.Items(), item));
}

void CheckCheckBox(TestDriver& driver, TCustomCheckBox& box, bool checked) {
  // Grayed boxes take up to two clicks to reach either mark.
  for (int clicks = 0; box.Checked() != checked || box.State() == cbGrayed; ++clicks) {
    if (clicks == 3) throw EDriverError(box.Name() + " does not take the mark asked for");
    driver.Click(box);
  }
}

void CheckRadioButton(TestDriver& driver, TRadioButton& button, bool checked) {
  if (!checked) {
    if (button.Checked()) throw EDriverError(button.Name() + " is unchecked only by checking another button");
    return;
  }
  if (!button.Checked()) driver.Click(button);
}

const bool kActionsRegistered = [] {
  RegisterPickAction<TCustomComboBox>(&PickInComboBox);
  RegisterPickAction<TCustomListBox>(&PickInListBox);
  RegisterCheckAction<TCustomCheckBox>(&CheckCheckBox);
  RegisterCheckAction<TRadioButton>(&CheckRadioButton);
  return true;
}();

}  // namespace

}  // namespace vcl::driver
