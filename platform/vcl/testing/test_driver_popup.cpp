// What the test driver does with an open popup menu, as a person would: finds the entry by its name or
// the caption it shows and clicks it, passing through the sub-menus above it.
#include "rtl/strings.h"
#include "vcl/controls/menu_item.h"
#include "vcl/controls/popup_menu.h"
#include "vcl/testing/test_driver.h"

namespace vcl::driver {

namespace {

// The wanted text is the name, the caption as it shows, or the caption with its marks.
bool Matches(const TMenuItem& item, const std::string& wanted) {
  std::string shown = StripHotkey(item.Caption());
  return rtl::SameText(item.Name(), wanted) || rtl::SameText(shown, wanted) ||
         rtl::SameText(shown, StripHotkey(wanted));
}

// The entry below menu, a level's own entries before those of its sub-menus; null when none.
TMenuItem* FindEntry(const TMenuItem& menu, const std::string& wanted) {
  for (int i = 0; i < menu.Count(); ++i) {
    if (Matches(*menu.Items(i), wanted)) return menu.Items(i);
  }
  for (int i = 0; i < menu.Count(); ++i) {
    if (TMenuItem* found = FindEntry(*menu.Items(i), wanted)) return found;
  }
  return nullptr;
}

std::string DescribeMenuItem(const TMenuItem& item) {
  return item.Name().empty() ? "'" + StripHotkey(item.Caption()) + "'" : item.Name();
}

}  // namespace

TPopupMenu& TestDriver::OpenPopupMenu() const {
  for (TPopupWindow* window : OpenPopupWindows()) {
    if (auto* menu = dynamic_cast<TPopupMenu*>(window)) return *menu;
  }
  throw EDriverError("No popup menu is open");
}

void TestDriver::PickMenuItem(const std::string& item) {
  TPopupMenu& menu = OpenPopupMenu();
  TMenuItem* entry = FindEntry(menu.Items(), item);
  if (!entry) throw EDriverError("The open popup menu has no entry '" + item + "'");
  for (const TMenuItem* e = entry; e && e != &menu.Items(); e = e->Parent()) {
    if (!e->Visible()) {
      throw EDriverError(DescribeMenuItem(*entry) + " cannot be reached: " + DescribeMenuItem(*e) + " is hidden");
    }
    if (!e->Enabled()) {
      throw EDriverError(DescribeMenuItem(*entry) + " cannot be reached: " + DescribeMenuItem(*e) + " is disabled");
    }
  }
  menu.ChooseItem(*entry);
}

}  // namespace vcl::driver
