/*
 * Picks an entry by the same clicks a person would make: opens the list when it is closed, clicks
 * the first built row with that caption, and throws when no list opens or no row matches.
 */
#include "controls/pop_control_driver.h"

#include "controls/pop_menu_control.h"
#include "vcl/controls/panel.h"
#include "vcl/testing/driver_error.h"
#include "vcl/testing/test_driver.h"

namespace controls {

void PickPopEntry(vcl::driver::TestDriver& driver, TPopControl& control, const std::string& item) {
  // Click toggles the list, so a click while it is open would close it.
  if (!control.PopForm().Visible()) driver.Click(control);
  TFrmPopMenuControl& form = control.PopForm();
  if (!form.Visible()) throw vcl::driver::EDriverError(control.Name() + " does not open its list");
  // Rows can be fewer than Listed() because of ShowMaxCount, so an entry past that cap counts as
  // not found.
  for (int i = 0; i < form.RowCount(); ++i) {
    if (form.Listed().at(i)->Caption == item) {
      driver.Click(form.Row(i));
      return;
    }
  }
  throw vcl::driver::EDriverError(control.Name() + " has no entry '" + item + "'");
}

}  // namespace controls
