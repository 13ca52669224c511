/*
 * Turns mouse messages and key presses on an open popup menu into changes of one shared stack,
 * levels_, whose first entry is the top menu and stays for the object's life. Mouse finds the
 * level and entry under the point and hands them to PointAt; KeyDown picks its level through
 * KeyLevel. Both paths move the highlight through SetHotIndex, which drops the deeper levels
 * first, so that an open sub-menu belongs to the highlighted entry of the level before it.
 * Choosing an entry and closing the whole menu are left to the TPopupMenu.
 */
#include "vcl/controls/menu_tracking.h"

#include <algorithm>

#include "rtl/exception.h"
#include "vcl/kernel/accelerator.h"
#include "vcl/controls/menu_item.h"
#include "vcl/controls/popup_menu.h"
#include "vcl/controls/popup_menu_view.h"
#include "vcl/kernel/screen.h"
#include "vcl/controls/sub_menu_window.h"
#include "vcl/kernel/virtual_keys.h"
#include "win/messages.h"

namespace vcl {

namespace {

bool Selectable(const TMenuItem& item) { return item.Visible() && item.Enabled() && !item.IsLine(); }

bool HasSubItems(const TMenuItem* item) { return item && item->Count() > 0; }

bool IsButtonUp(unsigned msg) { return msg == win::WM_LBUTTONUP || msg == win::WM_RBUTTONUP; }

// Where a sub-menu of size opens for the entry at entry (screen) of the menu at parent: right of the
// parent menu, its first entry level with the parent entry; left of it when the work area ends first.
TPoint SubMenuOrigin(const TRect& parent, const TRect& entry, TSize size) {
  TRect work = Screen->WorkAreaRect();
  int x = parent.Right;
  // With a work area ending at 1000, a parent from 700 to 900 and a sub-menu 200 wide, 900 + 200
  // passes the edge, so x becomes 700 - 200 = 500.
  if (x + size.cx > work.Right) x = parent.Left - size.cx;
  int y = entry.Top - MenuView::kFrame;
  if (y + size.cy > work.Bottom) y = work.Bottom - size.cy;
  // The left and top limits are applied last and win: a sub-menu too big for the work area keeps
  // its first entries on the screen and runs over the far edge.
  return {std::max(x, work.Left), std::max(y, work.Top)};
}

}  // namespace

// Level 0 is pushed here and CloseFrom keeps it, which is why Reset may use levels_[0] unchecked.
// The level points at the menu's own items, so the menu must outlive this object.
MenuTracking::MenuTracking(TPopupMenu& menu) : menu_(menu) { levels_.push_back({&menu.Items(), {}, -1, nullptr}); }

// Defined here because deleting the windows needs the full TSubMenuWindow, which the header only
// declares.
MenuTracking::~MenuTracking() = default;

void MenuTracking::Reset() {
  CloseFrom(1);
  levels_[0].hot = -1;
}

const MenuTracking::MenuLevel& MenuTracking::Level(int level) const {
  if (level < 0 || level >= LevelCount()) {
    throw rtl::EOutOfRange("Menu level out of bounds (" + std::to_string(level) + ")");
  }
  return levels_[static_cast<size_t>(level)];
}

MenuTracking::MenuLevel& MenuTracking::Level(int level) {
  return const_cast<MenuLevel&>(static_cast<const MenuTracking&>(*this).Level(level));
}

TRect MenuTracking::LevelBounds(int level) const {
  const MenuLevel& l = Level(level);
  TPoint origin = level == 0 ? menu_.PopupPoint() : l.origin;
  // The same default font has to be used here, in OpenSubMenu and in Mouse; otherwise the entry
  // found under a point may not match these bounds.
  TSize size = MenuView(*l.items, TFont()).Size();
  return {origin.X, origin.Y, origin.X + size.cx, origin.Y + size.cy};
}

TMenuItem* MenuTracking::HotItem(int level) const {
  const MenuLevel& l = Level(level);
  // The upper check covers a menu that has lost entries since the highlight was set; such an index
  // counts as no highlight.
  return l.hot >= 0 && l.hot < l.items->Count() ? l.items->Items(l.hot) : nullptr;
}

void MenuTracking::SetHotIndex(int level, int index) {
  MenuLevel& l = Level(level);
  if (index < -1 || index >= l.items->Count()) {
    throw rtl::EOutOfRange("Menu index out of bounds (" + std::to_string(index) + ")");
  }
  // Deeper levels show the sub-items of the old highlight, so they go first. This happens even
  // when index is already the highlight. Removing them from the end leaves the reference l valid.
  CloseFrom(level + 1);
  l.hot = index;
}

int MenuTracking::LevelAt(TPoint screen) const {
  // Innermost first, because a sub-menu moved to fit the work area can cover its parent, and the
  // point then belongs to the sub-menu.
  for (int level = LevelCount() - 1; level >= 0; --level) {
    if (LevelBounds(level).Contains(screen)) return level;
  }
  return -1;
}

void MenuTracking::CloseFrom(int level) {
  // The innermost first, so each sub-menu leaves the open windows before its parent.
  while (LevelCount() > std::max(level, 1)) levels_.pop_back();
}

void MenuTracking::OpenSubMenu(int level) {
  // The level must have a highlighted entry, since parent is dereferenced below, and must be the
  // innermost, since the new level goes to the end of levels_.
  const TMenuItem* parent = HotItem(level);
  TRect bounds = LevelBounds(level);
  TRect entry = MenuView(*Level(level).items, TFont()).ItemRect(Level(level).hot).Offset(bounds.Left, bounds.Top);
  TPoint origin = SubMenuOrigin(bounds, entry, MenuView(*parent, TFont()).Size());
  levels_.push_back({parent, origin, -1, nullptr});
  // The level is pushed before its window is made, so the index given to the window already
  // exists: opening from level 0 makes two levels and passes 1. The push may move the levels in
  // memory, so a MenuLevel reference taken before it must not be used afterwards.
  levels_.back().window = std::make_unique<TSubMenuWindow>(*this, LevelCount() - 1);
}

void MenuTracking::EnterSubMenu(int level) {
  // A sub-menu already opened by the mouse is reused. Clearing its highlight makes MoveHot start
  // at the top; if nothing in it is selectable, the keys stay with the parent level.
  if (LevelCount() == level + 1) OpenSubMenu(level);
  SetHotIndex(level + 1, -1);
  MoveHot(level + 1, +1);
}

void MenuTracking::PointAt(int level, int index) {
  MenuLevel& l = Level(level);
  bool wantsSubMenu = index >= 0 && HasSubItems(l.items->Items(index));
  bool subMenuOpen = LevelCount() > level + 1;
  if (l.hot == index && wantsSubMenu && subMenuOpen) {
    // Back on the parent entry: its sub-menu stays open, the keys go to this level again.
    SetHotIndex(level + 1, -1);
    return;
  }
  if (l.hot == index && !wantsSubMenu) return;
  // Also reached when the entry is highlighted but its sub-menu is closed, as after Left; pointing
  // at it then opens the sub-menu again.
  SetHotIndex(level, index);
  if (wantsSubMenu) OpenSubMenu(level);
}

bool MenuTracking::Mouse(unsigned msg, TPoint screen) {
  int level = LevelAt(screen);
  if (level < 0) return false;
  TRect bounds = LevelBounds(level);
  // This refers to the menu item and not to the MenuLevel, so it stays valid when PointAt changes
  // levels_.
  const TMenuItem& items = *Level(level).items;
  int index = MenuView(items, TFont()).ItemAt({screen.X - bounds.Left, screen.Y - bounds.Top});
  // A separator or disabled entry counts as no entry: pointing at it clears the level's highlight
  // and closes the deeper levels.
  if (index >= 0 && !Selectable(*items.Items(index))) index = -1;
  PointAt(level, index);
  if (IsButtonUp(msg) && index >= 0 && !HasSubItems(items.Items(index))) {
    menu_.ChooseItem(*items.Items(index));
  }
  return true;
}

int MenuTracking::KeyLevel() const {
  // A sub-menu opened by pointing has no highlight yet, so it is passed over and Down still moves
  // in its parent.
  for (int level = LevelCount() - 1; level > 0; --level) {
    if (Level(level).hot >= 0) return level;
  }
  return 0;
}

void MenuTracking::MoveHot(int level, int step) {
  const MenuLevel& l = Level(level);
  int count = l.items->Count();
  // From no highlight, Down starts at the first entry and Up at the last.
  int index = l.hot >= 0 ? l.hot : step > 0 ? -1 : count;
  for (int tried = 0; tried < count; ++tried) {
    // Adding count keeps the sum from going negative. With 4 entries, Up from the first gives (0 -
    // 1 + 4) % 4 = 3, and Down from no highlight gives (-1 + 1 + 4) % 4 = 0. The loop tries each
    // entry once, so a menu with nothing selectable keeps its highlight, and an empty one never
    // reaches the modulo.
    index = (index + step + count) % count;
    if (Selectable(*l.items->Items(index))) {
      SetHotIndex(level, index);
      return;
    }
  }
}

void MenuTracking::ChooseOrEnter(int level) {
  TMenuItem* item = HotItem(level);
  if (!item) {
    menu_.CloseMenu();
  } else if (HasSubItems(item)) {
    EnterSubMenu(level);
  } else {
    menu_.ChooseItem(*item);
  }
}

void MenuTracking::Accelerate(char32_t key) {
  int level = KeyLevel();
  const MenuLevel& l = Level(level);
  std::vector<int> matches;
  for (int i = 0; i < l.items->Count(); ++i) {
    const TMenuItem& item = *l.items->Items(i);
    if (Selectable(item) && IsAccel(key, item.Caption())) matches.push_back(i);
  }
  if (matches.empty()) return;
  if (matches.size() > 1) {
    // The matches are in ascending order, as the search needs. For matches 1, 4 and 6, a highlight
    // at 4 moves to 6, and one at 6 wraps to 1.
    auto next = std::upper_bound(matches.begin(), matches.end(), l.hot);
    SetHotIndex(level, next == matches.end() ? matches.front() : *next);
    return;
  }
  // The highlight must be set first, because ChooseOrEnter acts on the highlighted entry.
  SetHotIndex(level, matches.front());
  ChooseOrEnter(level);
}

void MenuTracking::KeyDown(uint16_t key) {
  int level = KeyLevel();
  int innermost = LevelCount() - 1;
  switch (key) {
    case VK_DOWN:
    case VK_UP:
      MoveHot(level, key == VK_DOWN ? +1 : -1);
      break;
    case VK_RIGHT:
      if (HasSubItems(HotItem(level))) EnterSubMenu(level);
      break;
    case VK_LEFT:
      // The innermost level may lie deeper than the one the keys go to: with a sub-menu just
      // opened by the mouse, level is 0 and innermost is 1.
      if (innermost > 0) CloseFrom(innermost);
      break;
    case win::VK_ESCAPE:
      if (innermost > 0) {
        CloseFrom(innermost);
      } else {
        menu_.CloseMenu();
      }
      break;
    case win::VK_RETURN:
      ChooseOrEnter(level);
      break;
    default:
      // The virtual key codes of letters and digits equal their upper-case ASCII codes, so the key
      // can serve directly as the character.
      if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) Accelerate(key);
  }
}

bool MenuTracking::Key(unsigned msg, uintptr_t key) {
  if (msg == win::WM_KEYDOWN) KeyDown(static_cast<uint16_t>(key));
  // Characters and releases belong to the menu's own strokes.
  return true;
}

}  // namespace vcl
